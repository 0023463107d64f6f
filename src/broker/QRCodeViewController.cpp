#include "QRCodeViewController.h"

#include "ui/common/Style.h"

#include "platform/View.h"

QRCodeViewController::QRCodeViewController() = default;

void QRCodeViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("二维码"), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}
