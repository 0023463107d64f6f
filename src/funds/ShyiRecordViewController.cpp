#include "ShyiRecordViewController.h"

#include "ui/common/Style.h"

#include "platform/View.h"

ShyiRecordViewController::ShyiRecordViewController() = default;

void ShyiRecordViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("收益记录"), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}
