#include "RechargeViewController.h"

#include "ui/common/Style.h"

#include "platform/View.h"

RechargeViewController::RechargeViewController() = default;

void RechargeViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("充值"), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}
