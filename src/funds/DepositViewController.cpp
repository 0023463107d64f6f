#include "DepositViewController.h"

#include "ui/common/Style.h"

#include "platform/View.h"

DepositViewController::DepositViewController() = default;

void DepositViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("提现"), QString(), view(), true);
}
