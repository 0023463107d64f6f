/*
 * Keeps the views laid over the root navigation's container, such as the floating tab bar, above
 * every screen. The first addFloatingView call makes this controller an event filter of the
 * container and of its widget children at that moment; from then on eventFilter puts the filter on
 * each new widget child and raises the floating views again whenever a child is added or a watched
 * view changes its stacking order. m_raising stops a call made while raising from starting the
 * loop a second time.
 */
#include "BaseQVNavigationController.h"

#include "platform/View.h"

#include <QChildEvent>
#include <QEvent>

BaseQVNavigationController::BaseQVNavigationController() = default;

void BaseQVNavigationController::viewDidLoad()
{
    platform::NavigationController::viewDidLoad();
    setNavigationBarHidden(true, false);
}

void BaseQVNavigationController::addFloatingView(QWidget *floating)
{
    // A null view is ignored, so it never enters the list.
    if (!floating)
        return;
    QWidget *container = view();
    // Only the first floating view installs the filters; children added later get theirs in
    // eventFilter.
    if (m_floating.empty()) {
        // Screens are laid out as children of the container and raised when they come on top; watch both.
        container->installEventFilter(this);
        for (QObject *child : container->children()) {
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
    }
    // Listed before it is parented, so the ChildAdded event its addSubview sends is recognised as
    // a floating view and it gets no filter.
    m_floating.emplace_back(floating);
    platform::addSubview(container, floating);
    raiseFloatingViews();
}

// A linear scan; the QPointer of a deleted floating view is null and so matches no live object.
bool BaseQVNavigationController::isFloating(QObject *object) const
{
    for (const auto &view : m_floating) {
        if (view == object)
            return true;
    }
    return false;
}

void BaseQVNavigationController::raiseFloatingViews()
{
    if (m_raising)
        return;
    m_raising = true;
    for (const auto &floating : m_floating) {
        if (floating)
            floating->raise();
    }
    m_raising = false;
}

bool BaseQVNavigationController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        // Filtering the new screen's widget lets its later raise, which sends ZOrderChange, be
        // seen too.
        if (child->isWidgetType() && !isFloating(child)) {
            child->installEventFilter(this);
            raiseFloatingViews();
        }
    } else if (event->type() == QEvent::ZOrderChange && !isFloating(watched)) {
        raiseFloatingViews();
    }
    // The event is never consumed here: it always goes on to the base class.
    return platform::NavigationController::eventFilter(watched, event);
}
