#include "AboutUsViewController.h"

#include "ui/common/ServerPage.h"

#include "platform/WebView.h"

AboutUsViewController::AboutUsViewController()
{
    // Every opener is itself a screen without the tab bar, so the bar stays out of sight.
    setBackStyle(Back::KeepTabBarHidden);
}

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
