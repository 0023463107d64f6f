#include "FinancialDetailViewController.h"

#include "ui/common/Shell.h"

#include "platform/NavigationController.h"

FinancialDetailViewController::FinancialDetailViewController() = default;

void FinancialDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(m_goodsname, QString(), view(), true);
}

void FinancialDetailViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    shell::tabBarAnimateHide();
}

void FinancialDetailViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}
