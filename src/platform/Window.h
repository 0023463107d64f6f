#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace platform {

class ViewController;
class AlertView;
class ActionSheet;
class ModalPanel;

// The phone's window: a top-level widget of the main screen's size. Its content is the root view
// controller's view and whatever the app lays over it (the tab bar, the guide); above that it stacks, in
// this order, presented screens, alerts and action sheets, and the progress indicator, all inside the
// window. Nothing blocks in a nested event loop.
//
// No text field takes the focus unasked: when Qt would hand it on by itself (the window coming back to
// the front with nothing focused, the focused widget hidden or disabled as an alert closes or a screen
// goes), the window itself holds it, so no keyboard notice lifts a screen nobody typed in.
//
// What is laid over the content holds the keyboard while it is up: an alert, an action sheet, a dialog (see
// setDialogButtons) or a presented screen, the top-most one. No key reaches what it covers, Tab and Backtab
// cycle within it, and when it goes the focus returns to where it was before it came. A dialog or sheet
// with a field gives it the focus as it comes, so that what is typed goes there; a presented screen keeps
// it until the person picks a field.
//
// Enter confirms the default button of the alert, action sheet or dialog on top, Escape presses its cancel
// button, whichever widget of the window has the focus; with none up, they press the main button and the
// back of the top-most form (setReturnButton, setEscapeButton) inside what holds the keyboard.
//
// A presented screen hides the web pages it covers: the web engine paints them over whatever lies above.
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
    void showModalPanel(std::shared_ptr<ModalPanel> panel);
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

    // What holds the keyboard: the top-most alert, action sheet, dialog or presented screen that is up;
    // null when nothing is laid over the content.
    QWidget *keyboardOwner() const;
    // Whether a presented screen lies over the view.
    bool isCoveredByPresentedScreen(const QWidget *view) const;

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
    // What is laid over the content and up, bottom first.
    QList<QWidget *> overlaysUp() const;
    // Follows what is up: the focus moves into an overlay that came and back from one that went.
    void settleKeyboard();
    void scheduleSettle();
    bool moveFocusWithin(QWidget *overlay, bool next);
    void coverPages();

    struct HeldFocus
    {
        QPointer<QWidget> overlay;
        // Where the focus was when the overlay came.
        QPointer<QWidget> focus;
    };

    std::shared_ptr<ViewController> m_root;
    std::vector<QPointer<QWidget>> m_presented;
    std::vector<std::shared_ptr<QObject>> m_panels;
    QPointer<QWidget> m_progress;
    std::vector<HeldFocus> m_heldFocus;
    bool m_settlePending = false;
    bool m_drawn = false;
};

} // namespace platform
