#include "SetTableViewController.h"

#include "ui/common/Style.h"

#include "platform/View.h"

SetTableViewController::SetTableViewController() = default;

void SetTableViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("设置"), QString(), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}
