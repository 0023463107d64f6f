/*
 * Shows the description HTML held by this screen in a web view below the navigation bar, built
 * once when the view loads. The tab bar slides away each time the screen appears.
 */
#include "ProductDescriptionViewController.h"

#include "ui/common/ServerPage.h"
#include "ui/common/Shell.h"

#include "platform/WebView.h"

ProductDescriptionViewController::ProductDescriptionViewController() = default;

void ProductDescriptionViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("产品详情"), QString(), view(), true);
    createUI();
}

void ProductDescriptionViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    shell::tabBarAnimateHide();
}

void ProductDescriptionViewController::createUI()
{
    // The guard keeps a repeated call from stacking a second web view.
    if (!m_webView)
        m_webView = ServerPage::showHtmlBelowBar(view(), m_descriptionString);
}
