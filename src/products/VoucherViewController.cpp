#include "VoucherViewController.h"

#include "ui/common/Style.h"

#include "platform/View.h"

VoucherViewController::VoucherViewController() = default;

void VoucherViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("代金劵"), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}
