#include "MyViewController.h"

MyViewController::MyViewController() = default;

void MyViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("我"), QStringLiteral("邀请"), view(), false);
}
