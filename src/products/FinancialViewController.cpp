#include "FinancialViewController.h"

#include "ui/common/Shell.h"

FinancialViewController::FinancialViewController() = default;

void FinancialViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("产品列表"), view(), false);
}

void FinancialViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    shell::tabBarAnimateShow();
}
