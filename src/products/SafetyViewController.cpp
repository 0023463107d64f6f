/*
 * Shows the safety HTML held by this screen in a web view below the navigation bar, built once
 * when the view loads.
 */
#include "SafetyViewController.h"

#include "ui/common/ServerPage.h"

#include "platform/WebView.h"

SafetyViewController::SafetyViewController() = default;

void SafetyViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("安全保障"), view(), true);
    createUI();
}

void SafetyViewController::createUI()
{
    if (!m_webView)
        m_webView = ServerPage::showHtmlBelowBar(view(), m_safetyString);
}
