#include "BangDingBankViewController.h"

#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/View.h"

BangDingBankViewController::BangDingBankViewController() = default;

void BangDingBankViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("绑定银行卡"), view(), true);
}

void BangDingBankViewController::popVCAction(QObject *sender)
{
    if (!m_isBack) {
        BaseViewController::popVCAction(sender);
        return;
    }
    shell::tabBarAnimateHidden();
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}
