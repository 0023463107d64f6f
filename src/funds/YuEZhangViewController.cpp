#include "YuEZhangViewController.h"

#include "ui/common/Style.h"

#include "platform/View.h"

YuEZhangViewController::YuEZhangViewController() = default;

void YuEZhangViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("账户余额"), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}
