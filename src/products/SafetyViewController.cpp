#include "SafetyViewController.h"

#include "ProductHtmlPage.h"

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
        m_webView = productpage::showWebView(view(), m_safetyString);
}
