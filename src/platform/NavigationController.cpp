#include "NavigationController.h"

#include "Animation.h"
#include "InputRules.h"
#include "Screen.h"
#include "View.h"

#include <algorithm>

namespace platform {

NavigationController::NavigationController(std::shared_ptr<ViewController> root)
{
    if (root) {
        root->setParentViewController(this);
        m_stack.push_back(std::move(root));
    }
}

NavigationController::~NavigationController()
{
    for (auto &controller : m_stack)
        controller->setParentViewController(nullptr);
}

void NavigationController::loadView()
{
    auto *container = new QWidget;
    container->resize(Screen::main().bounds().size().toSize());
    setBackgroundColor(container, Qt::white);
    setView(container);
    for (auto &controller : m_stack)
        layoutChild(controller.get());
    for (size_t i = 0; i + 1 < m_stack.size(); ++i)
        m_stack[i]->view()->hide();
}

void NavigationController::layoutChild(ViewController *controller)
{
    QWidget *child = controller->view();
    QWidget *container = view();
    if (child->parentWidget() != container)
        child->setParent(container);
    setFrame(child, bounds(container));
    child->raise();
    child->show();
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated)
{
    if (!controller)
        return;
    if (std::find(m_stack.begin(), m_stack.end(), controller) != m_stack.end()) {
        qWarning("pushViewController: the screen is already on the stack");
        return;
    }
    // One push per slide: a second one asked while a screen slides in came from a click that was meant
    // for the screen going away. A push while a screen slides out is a screen's own way back and goes on.
    if (m_transitioning && m_transitionPushes)
        return;
    ViewController *from = topViewController();
    controller->setParentViewController(this);
    m_stack.push_back(controller);
    if (!isViewLoaded())
        return;
    transition(from, controller.get(), true, animated, {});
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated)
{
    if (m_stack.size() < 2)
        return nullptr;
    auto popped = popToViewController(m_stack[m_stack.size() - 2].get(), animated);
    return popped.empty() ? nullptr : popped.front();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(ViewController *target,
                                                                                       bool animated)
{
    auto it =
        std::find_if(m_stack.begin(), m_stack.end(), [target](const auto &c) { return c.get() == target; });
    if (it == m_stack.end() || it + 1 == m_stack.end())
        return {};
    std::shared_ptr<ViewController> from = m_stack.back();
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, m_stack.end());
    m_stack.erase(it + 1, m_stack.end());
    if (isViewLoaded())
        transition(from.get(), target, false, animated, popped);
    for (auto &controller : popped)
        controller->setParentViewController(nullptr);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated)
{
    if (m_stack.empty())
        return {};
    return popToViewController(m_stack.front().get(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated)
{
    std::shared_ptr<ViewController> from = m_stack.empty() ? nullptr : m_stack.back();
    std::vector<std::shared_ptr<ViewController>> released;
    for (auto &old : m_stack) {
        if (std::find(controllers.begin(), controllers.end(), old) == controllers.end())
            released.push_back(old);
    }
    m_stack = std::move(controllers);
    for (auto &controller : m_stack)
        controller->setParentViewController(this);
    if (isViewLoaded() && topViewController() != from.get())
        transition(from.get(), topViewController(), true, animated, released);
    for (auto &controller : released)
        controller->setParentViewController(nullptr);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated);
    m_barHidden = hidden;
}

void NavigationController::transition(ViewController *from, ViewController *to, bool pushing, bool animated,
                                      std::vector<std::shared_ptr<ViewController>> released)
{
    if (!to)
        return;
    // Appearance follows the container: a stack that is not on screen only swaps its views.
    const bool onScreen = isVisible();
    std::shared_ptr<ViewController> keepFrom = from ? from->shared_from_this() : nullptr;
    std::shared_ptr<ViewController> keepTo = to->shared_from_this();
    QWidget *container = view();
    QWidget *toView = to->view();
    QWidget *fromView = from ? from->view() : nullptr;
    layoutChild(to);
    if (!pushing && fromView)
        fromView->raise();
    if (onScreen) {
        if (from)
            from->beginAppearance(false, animated);
        to->beginAppearance(true, animated);
    }
    m_transitioning = true;
    m_transitionPushes = pushing;
    const bool held = animated && fromView;
    if (held) {
        holdInput(fromView);
        holdInput(toView);
    }
    std::weak_ptr<ViewController> self = weak_from_this();
    auto finish = [self, keepFrom, keepTo, fromView = QPointer<QWidget>(fromView), heldFrom = fromView,
                   heldTo = toView, held, onScreen, released = std::move(released)](bool) {
        if (held) {
            releaseInput(heldFrom);
            releaseInput(heldTo);
        }
        auto nav = std::static_pointer_cast<NavigationController>(self.lock());
        if (nav)
            nav->m_transitioning = false;
        if (fromView && (!nav || nav->topViewController() != keepFrom.get()))
            fromView->hide();
        if (onScreen) {
            if (keepFrom)
                keepFrom->endAppearance();
            keepTo->endAppearance();
        }
        // Popped screens are released here, after their last appearance call.
        Q_UNUSED(released);
    };
    const QRectF full = bounds(container);
    if (animated && fromView) {
        if (pushing) {
            setFrame(toView, full.translated(full.width(), 0));
            animateFrame(fromView, full.translated(-full.width() / 3, 0), kTransitionSeconds);
            animateFrame(toView, full, kTransitionSeconds, finish);
        } else {
            setFrame(toView, full.translated(-full.width() / 3, 0));
            animateFrame(toView, full, kTransitionSeconds);
            animateFrame(fromView, full.translated(full.width(), 0), kTransitionSeconds, finish);
        }
    } else {
        setFrame(toView, full);
        finish(true);
    }
}

} // namespace platform
