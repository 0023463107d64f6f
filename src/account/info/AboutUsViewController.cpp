#include "AboutUsViewController.h"

#include "ui/common/ServerPage.h"
#include "ui/common/Shell.h"

#include "platform/NavigationController.h"
#include "platform/WebView.h"

AboutUsViewController::AboutUsViewController() = default;

void AboutUsViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    getUi();
}

void AboutUsViewController::getUi()
{
    TshowNavBarWithTwoBtnHUDByNavTitle(m_titleStr, QString(), view(), true);
    m_webView = ServerPage::showHtmlBelowBar(view(), m_urlStr);
}

void AboutUsViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    shell::tabBarAnimateHidden();
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}
