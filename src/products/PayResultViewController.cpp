#include "PayResultViewController.h"

#include "ui/common/Style.h"

#include "platform/View.h"

PayResultViewController::PayResultViewController() = default;

void PayResultViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("购买提示"), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}
