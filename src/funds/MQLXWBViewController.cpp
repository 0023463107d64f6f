#include "MQLXWBViewController.h"

#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/View.h"

MQLXWBViewController::MQLXWBViewController() = default;

void MQLXWBViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("我的银行卡"), view(), true);
}

void MQLXWBViewController::popVCAction(QObject *sender)
{
    if (!m_isBack) {
        BaseViewController::popVCAction(sender);
        return;
    }
    shell::tabBarAnimateHidden();
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}
