/*
 * Shows one order's electronic contract: on load it puts a page-fitting web view below the 64-high
 * bar and asks "Cas"/"ElectronicContract", and contractLoaded loads the page the answer gives into
 * that view.
 */
#include "AgentWebViewController.h"

#include "ui/common/WebAddress.h"

#include "platform/View.h"
#include "platform/WebView.h"

AgentWebViewController::AgentWebViewController()
{
    // Back pops without moving the tab bar.
    setBackStyle(Back::LeaveTabBar);
}

void AgentWebViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("电子合同"), QString(), view(), true);

    m_webView = new platform::WebView;
    platform::setFrame(m_webView, QRectF(0, 64, view()->width(), view()->height() - 64));
    m_webView->setScalesPageToFit(true);
    platform::addSubview(view(), m_webView);

    QVariantMap params;
    // With no order number the request goes out without "order_no".
    if (!m_orderid.isEmpty())
        params.insert(QStringLiteral("order_no"), m_orderid);
    m_contract.send(params);
}

void AgentWebViewController::contractLoaded(const QJsonObject &answer)
{
    webaddress::loadPageOfAnswer(m_webView, answer);
}
