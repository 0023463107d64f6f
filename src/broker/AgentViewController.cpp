#include "AgentViewController.h"

AgentViewController::AgentViewController() = default;

void AgentViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("经纪人"), QStringLiteral("规则"), view(), false);
}
