#include "VerifyViewController.h"

#include "ui/common/Style.h"

#include "platform/View.h"

VerifyViewController::VerifyViewController() = default;

void VerifyViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("支付验证"), view(), true);
}
