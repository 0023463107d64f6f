#include "AboutUsViewController.h"

#include "platform/NavigationController.h"
#include "platform/View.h"
#include "platform/WebView.h"
#include "ui/common/Shell.h"

AboutUsViewController::AboutUsViewController() = default;

QString AboutUsViewController::textSizeScript()
{
    return QStringLiteral("document.getElementsByTagName('body')[0].style.webkitTextSizeAdjust= '260%'");
}

void AboutUsViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    getUi();
}

void AboutUsViewController::getUi()
{
    TshowNavBarWithTwoBtnHUDByNavTitle(m_titleStr, QString(), view(), true);

    const double w = view()->width();
    const double h = view()->height();
    m_webView = new platform::WebView;
    platform::setFrame(m_webView, QRectF(0, 64, w, h - 64));
    platform::setBackgroundColor(m_webView, Qt::transparent);
    m_webView->setScalesPageToFit(true);
    connect(m_webView, &platform::WebView::didFinishLoad, this, &AboutUsViewController::webViewDidFinishLoad);
    platform::addSubview(view(), m_webView);
    m_webView->loadHTMLString(m_urlStr);
}

void AboutUsViewController::webViewDidFinishLoad()
{
    if (m_webView)
        m_webView->evaluateJavaScript(textSizeScript());
}

void AboutUsViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    shell::tabBarAnimateHidden();
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}
