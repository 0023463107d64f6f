#include "MessageViewController.h"

#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/View.h"

#include <QMetaObject>

MessageViewController::MessageViewController() = default;

void MessageViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("消息列表"), view(), true);
}

void MessageViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    const auto target = m_target.lock();
    if (target)
        QMetaObject::invokeMethod(target.get(), "UpdataPoint");
    shell::tabBarAnimateShow();
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    if (target && target->navigationController() == nav)
        nav->popToViewController(target.get(), true);
    else
        nav->popViewController(true);
}
