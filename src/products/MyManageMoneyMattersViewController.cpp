#include "MyManageMoneyMattersViewController.h"

#include "ui/common/Style.h"

#include "platform/View.h"

MyManageMoneyMattersViewController::MyManageMoneyMattersViewController() = default;

void MyManageMoneyMattersViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("我的理财"), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}
