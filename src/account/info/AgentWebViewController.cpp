#include "AgentWebViewController.h"

#include "platform/NavigationController.h"

AgentWebViewController::AgentWebViewController() = default;

void AgentWebViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("电子合同"), QString(), view(), true);
}

void AgentWebViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}
