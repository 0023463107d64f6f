#include "RuleViewController.h"

#include "ui/common/Shell.h"

#include "platform/NavigationController.h"

RuleViewController::RuleViewController() = default;

void RuleViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("推广规则"), view(), true);
}

void RuleViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
    shell::tabBarAnimateShow();
}
