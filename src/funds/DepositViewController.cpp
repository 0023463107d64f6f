#include "DepositViewController.h"

#include "ui/common/Shell.h"

#include "platform/NavigationController.h"

DepositViewController::DepositViewController() = default;

void DepositViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("提现"), QString(), view(), true);
}

void DepositViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
    if (m_isAgent)
        shell::tabBarAnimateShow();
}
