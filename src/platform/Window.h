#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace platform {

class ViewController;
class AlertView;
class ActionSheet;

// The phone's window: a top-level widget of the main screen's size. Its content is the root view
// controller's view and whatever the app lays over it (the tab bar, the guide); above that it stacks, in
// this order, presented screens, alerts and action sheets, and the progress indicator, all inside the
// window. Nothing blocks in a nested event loop.
//
// No text field takes the focus unasked: when Qt would hand it on by itself (the window coming back to
// the front with nothing focused, the focused widget hidden or disabled as an alert closes or a screen
// goes), the window itself holds it, so no keyboard notice lifts a screen nobody typed in.
//
// Enter confirms the default button of the alert, action sheet or dialog on top, Escape presses its cancel
// button, whichever widget of the window has the focus.
class Window final : public QWidget
{
    Q_OBJECT
public:
    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    void setRootViewController(std::shared_ptr<ViewController> controller);
    std::shared_ptr<ViewController> rootViewController() const { return m_root; }
    void makeKeyAndVisible();

    // Presented screens, bottom first.
    void addPresentedView(QWidget *view);
    void removePresentedView(QWidget *view);

    // Alerts and action sheets are kept alive by the window while shown. Tests and the UI driver
    // read them here.
    void showAlert(std::shared_ptr<AlertView> alert);
    void showActionSheet(std::shared_ptr<ActionSheet> sheet);
    void closeModalPanel(QObject *panel);
    AlertView *visibleAlert() const;
    ActionSheet *visibleActionSheet() const;
    int alertCount() const;

    // The progress indicator: one per window. A blocking indicator swallows touches without dimming.
    void showProgress(bool blocksTouches);
    void hideProgress();
    bool isProgressVisible() const;
    bool progressBlocksTouches() const;

    // Keeps presented screens, panels and the indicator above the content, in their order.
    void restack();

    // The window's first frame has been drawn and shown.
    bool hasDrawnFirstFrame() const { return m_drawn; }

Q_SIGNALS:
    // Emitted once, after the first frame of the window is drawn.
    void firstFrameDrawn();

protected:
    bool event(QEvent *event) override;
    // Enter and Escape typed anywhere in the window answer the top-most alert, action sheet or dialog.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Enter (isDefault) or Escape for what is on top; false when nothing there takes the key.
    bool answerDialogKey(bool isDefault);

    std::shared_ptr<ViewController> m_root;
    std::vector<QPointer<QWidget>> m_presented;
    std::vector<std::shared_ptr<QObject>> m_panels;
    QPointer<QWidget> m_progress;
    bool m_drawn = false;
};

} // namespace platform
