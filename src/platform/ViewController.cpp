#include "ViewController.h"

#include "Animation.h"
#include "Application.h"
#include "InputRules.h"
#include "Log.h"
#include "NavigationController.h"
#include "Screen.h"
#include "View.h"
#include "Window.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace platform {

namespace {

// Every controller presented so far that still exists; it is on screen while it has a presenter.
std::vector<std::weak_ptr<ViewController>> &presentedControllers()
{
    static std::vector<std::weak_ptr<ViewController>> list;
    return list;
}

// The screen a presented controller shows: a navigation controller shows the screen it was made with.
const ViewController *shownScreen(const ViewController *controller)
{
    if (const auto *nav = qobject_cast<const NavigationController *>(controller)) {
        if (!nav->viewControllers().empty())
            return nav->viewControllers().front().get();
    }
    return controller;
}

} // namespace

ViewController::ViewController() = default;

ViewController::~ViewController()
{
    if (m_view)
        delete m_view.data();
}

QWidget *ViewController::view()
{
    if (!m_view) {
        loadView();
        if (!m_view) {
            auto *fallback = new QWidget;
            fallback->resize(Screen::main().bounds().size().toSize());
            setView(fallback);
        }
        viewDidLoad();
    }
    return m_view;
}

void ViewController::setView(QWidget *view)
{
    if (m_view == view)
        return;
    if (m_view)
        delete m_view.data();
    m_view = view;
}

void ViewController::loadView()
{
    auto *root = new QWidget;
    root->resize(Screen::main().bounds().size().toSize());
    setBackgroundColor(root, Qt::white);
    setView(root);
}

NavigationController *ViewController::navigationController() const
{
    for (ViewController *p = m_parent; p; p = p->m_parent) {
        if (auto *nav = qobject_cast<NavigationController *>(p))
            return nav;
    }
    return nullptr;
}

std::shared_ptr<NavigationController> ViewController::navigationControllerShared() const
{
    NavigationController *nav = navigationController();
    if (!nav)
        return nullptr;
    return std::static_pointer_cast<NavigationController>(nav->shared_from_this());
}

Window *ViewController::window() const
{
    if (m_view) {
        if (auto *w = qobject_cast<Window *>(m_view->window()))
            return w;
    }
    return Application::shared().keyWindow();
}

void ViewController::beginAppearance(bool appearing, bool animated)
{
    m_lastAnimated = animated;
    if (appearing) {
        if (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing)
            return;
        view();
        m_appearance = Appearance::Appearing;
        viewWillAppear(animated);
    } else {
        if (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing)
            return;
        m_appearance = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    if (ViewController *child = appearanceChild())
        child->beginAppearance(appearing, animated);
}

void ViewController::endAppearance()
{
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_lastAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_lastAnimated);
    } else {
        return;
    }
    if (ViewController *child = appearanceChild())
        child->endAppearance();
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion)
{
    if (!controller || controller->m_presenting)
        return;
    // One screen per action: while a screen slides in, or while a screen of the same kind is up, a second
    // present comes from a second click meant for the first (a double-click on "退出登录" would stack two
    // login screens, and the one left after a login would look logged out).
    Window *target = window();
    auto &presented = presentedControllers();
    presented.erase(
        std::remove_if(presented.begin(), presented.end(), [](const auto &weak) { return weak.expired(); }),
        presented.end());
    const ViewController &wanted = *shownScreen(controller.get());
    for (const auto &weak : presented) {
        const std::shared_ptr<ViewController> up = weak.lock();
        if (!up->m_presenting || up->window() != target)
            continue;
        const ViewController &shown = *shownScreen(up.get());
        if (up->m_presentationRunning || typeid(shown) == typeid(wanted)) {
            qCInfo(lcQelux) << "present: one is sliding in or up already; not presenting another";
            return;
        }
    }
    // Presenting from a screen that already presents goes on top of what it presents.
    if (m_presented) {
        m_presented->presentViewController(std::move(controller), animated, std::move(completion));
        return;
    }
    Window *win = window();
    if (!win) {
        qWarning("presentViewController: no window to present in");
        return;
    }
    m_presented = controller;
    controller->m_presenting = this;
    controller->m_presentationRunning = true;
    presented.push_back(controller);

    // What is on screen below goes away: the top-most screen of this presenter's chain.
    ViewController *covered = this;
    while (covered->m_parent)
        covered = covered->m_parent;

    QWidget *presentedView = controller->view();
    const QRectF full = Screen::main().bounds();
    win->addPresentedView(presentedView);
    covered->beginAppearance(false, animated);
    controller->beginAppearance(true, animated);
    std::weak_ptr<ViewController> weakCovered = covered->weak_from_this();
    auto finish = [weakCovered, controller, completion](bool) {
        controller->m_presentationRunning = false;
        if (auto c = weakCovered.lock())
            c->endAppearance();
        controller->endAppearance();
        if (completion)
            completion();
    };
    if (animated) {
        setFrame(presentedView, full.translated(0, full.height()));
        animateFrame(presentedView, full, kTransitionSeconds, finish);
    } else {
        setFrame(presentedView, full);
        finish(true);
    }
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    if (!m_presented) {
        // A presented screen (or a screen inside one) asks its presenter.
        ViewController *top = this;
        while (top->m_parent)
            top = top->m_parent;
        if (top->m_presenting) {
            top->m_presenting->dismissViewController(animated, std::move(completion));
            return;
        }
        if (completion)
            completion();
        return;
    }
    // Whatever the presented screen presents goes first, without animation.
    if (m_presented->m_presented)
        m_presented->dismissViewController(false);

    std::shared_ptr<ViewController> presented = std::move(m_presented);
    m_presented.reset();
    presented->m_presenting = nullptr;

    ViewController *uncovered = this;
    while (uncovered->m_parent)
        uncovered = uncovered->m_parent;

    QWidget *presentedView = presented->view();
    presented->beginAppearance(false, animated);
    uncovered->beginAppearance(true, animated);
    std::weak_ptr<ViewController> weakUncovered = uncovered->weak_from_this();
    QPointer<Window> win = qobject_cast<Window *>(presentedView->window());
    // A screen on its way out takes no more input: a second Return or click meant for it (its main button
    // was just pressed) would act again.
    if (animated)
        holdInput(presentedView);
    auto finish = [weakUncovered, presented, presentedView, win, completion, animated](bool) {
        if (animated)
            releaseInput(presentedView);
        if (win)
            win->removePresentedView(presentedView);
        presented->endAppearance();
        if (auto u = weakUncovered.lock())
            u->endAppearance();
        if (completion)
            completion();
    };
    if (animated) {
        const QRectF full = Screen::main().bounds();
        animateFrame(presentedView, full.translated(0, full.height()), kTransitionSeconds, finish);
    } else {
        finish(true);
    }
}

} // namespace platform
