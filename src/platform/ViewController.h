#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace platform {

class NavigationController;
class Window;

// A screen. The view is created once, on first access (loadView, then viewDidLoad). The will/did
// appear and disappear hooks run on every push, pop, present and dismiss, in the platform's order.
// A view controller owns its root widget; containers and presenters own their view controllers.
class ViewController : public QObject, public std::enable_shared_from_this<ViewController>
{
    Q_OBJECT
public:
    ViewController();
    ~ViewController() override;

    QWidget *view();
    bool isViewLoaded() const { return m_view != nullptr; }
    // Replaces the root view; the controller takes ownership.
    void setView(QWidget *view);

    // This controller as the screen class that it is, held weakly: what a callback that must not keep the
    // screen alive captures. Empty when no shared_ptr owns the controller.
    template<class T = ViewController> std::weak_ptr<T> weakThis()
    {
        return std::static_pointer_cast<T>(weak_from_this().lock());
    }

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    // The navigation controller whose stack holds this controller (or one of its parents).
    NavigationController *navigationController() const;
    std::shared_ptr<NavigationController> navigationControllerShared() const;
    ViewController *parentViewController() const { return m_parent; }

    // Presents over everything this window shows. Does nothing while another presentation slides in, or
    // while a screen of the controller's class (for a navigation controller: of its first screen) is
    // presented.
    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this controller presented; called on a presented controller, dismisses itself.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return m_presented; }
    ViewController *presentingViewController() const { return m_presenting; }

    Window *window() const;
    bool isVisible() const
    {
        return m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing;
    }

    // Called by containers and presenters; they keep the appearance calls balanced.
    void beginAppearance(bool appearing, bool animated);
    void endAppearance();
    void setParentViewController(ViewController *parent) { m_parent = parent; }

    static constexpr double kTransitionSeconds = 0.3;

protected:
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    // Containers pass appearance on to the child that is on screen.
    virtual ViewController *appearanceChild() const { return nullptr; }

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    QPointer<QWidget> m_view;
    QString m_title;
    ViewController *m_parent = nullptr;
    std::shared_ptr<ViewController> m_presented;
    ViewController *m_presenting = nullptr;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_lastAnimated = false;
    bool m_presentationRunning = false;
};

} // namespace platform
