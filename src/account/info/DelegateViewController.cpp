#include "DelegateViewController.h"

#include "ui/common/Shell.h"
#include "ui/common/WebAddress.h"

#include "platform/NavigationController.h"
#include "platform/View.h"
#include "platform/WebView.h"

DelegateViewController::DelegateViewController() = default;

void DelegateViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(m_titleString, view(), true);

    m_webView = new platform::WebView;
    platform::setFrame(m_webView, QRectF(0, 64, view()->width(), view()->height() - 64));
    m_webView->setScalesPageToFit(true);
    platform::addSubview(view(), m_webView);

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

void DelegateViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}
