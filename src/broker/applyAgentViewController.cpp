#include "applyAgentViewController.h"

#include "ui/common/Shell.h"

applyAgentViewController::applyAgentViewController() = default;

void applyAgentViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("经纪人"), view(), m_whereComes == QLatin1String("1"));
}

void applyAgentViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (m_whereComes == QLatin1String("1"))
        shell::tabBarAnimateHide();
}
