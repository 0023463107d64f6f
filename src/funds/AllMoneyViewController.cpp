#include "AllMoneyViewController.h"

#include "ui/common/Style.h"

#include "platform/View.h"

AllMoneyViewController::AllMoneyViewController() = default;

void AllMoneyViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("总资产"), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}
