/*
 * Shows the loan agreement under its opener's title: viewDidLoad builds a page-fitting web view
 * below the 64-high bar and asks "Cas"/"Aggrement", and agreementLoaded loads the page the answer
 * gives into it.
 */
#include "DelegateViewController.h"

#include "ui/common/Shell.h"
#include "ui/common/WebAddress.h"

#include "platform/View.h"
#include "platform/WebView.h"

DelegateViewController::DelegateViewController()
{
    // Back pops without moving the tab bar.
    setBackStyle(Back::LeaveTabBar);
}

void DelegateViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(m_titleString, view(), true);

    m_webView = new platform::WebView;
    platform::setFrame(m_webView, QRectF(0, 64, view()->width(), view()->height() - 64));
    m_webView->setScalesPageToFit(true);
    platform::addSubview(view(), m_webView);

    // Sent with no parameters, once per view load, not on each appearance.
    m_agreement.send();
}

void DelegateViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    shell::tabBarAnimateHide();
}

void DelegateViewController::agreementLoaded(const QJsonObject &answer)
{
    webaddress::loadPageOfAnswer(m_webView, answer);
}
