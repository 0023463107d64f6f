/*
 * Shows a web page below a 64-point top area titled with m_titleStr, loading m_webViewStr when the
 * view loads. After each finished load it rewrites the page's viewport to the web view's width.
 */
#include "WebUrlViewController.h"

#include "platform/View.h"
#include "platform/WebView.h"

WebUrlViewController::WebUrlViewController() = default;

void WebUrlViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(m_titleStr, view(), true);

    m_webView = new platform::WebView;
    // The web view starts 64 points down and is that much shorter than the view; for example, a
    // 320 by 568 view gives a 320 by 504 page area.
    platform::setFrame(m_webView, QRectF(0, 64, view()->width(), view()->height() - 64));
    m_webView->setScalesPageToFit(true);
    connect(m_webView, &platform::WebView::didStartLoad, this, &WebUrlViewController::webViewDidStartLoad);
    connect(m_webView, &platform::WebView::didFinishLoad, this, &WebUrlViewController::webViewDidFinishLoad);
    connect(m_webView, &platform::WebView::didFailLoad, this,
            &WebUrlViewController::webViewDidFailLoadWithError);
    platform::addSubview(view(), m_webView);
    m_webView->loadRequest(QUrl(m_webViewStr.trimmed()));
}

void WebUrlViewController::webViewDidStartLoad() {}

void WebUrlViewController::webViewDidFinishLoad()
{
    // Lays the page out at the view's width and keeps it from being zoomed.
    const QString script =
        QStringLiteral("document.getElementsByName(\"viewport\")[0].content = \"width=%1, initial-scale=1.0, "
                       "minimum-scale=1.0, maximum-scale=1.0, user-scalable=no\"")
            .arg(QString::asprintf("%f", double(m_webView->width())));
    // The script addresses the first element named viewport and formats the width with %f; for
    // example, a width of 320 gives "width=320.000000".
    m_webView->evaluateJavaScript(script);
}

void WebUrlViewController::webViewDidFailLoadWithError(const QString &error)
{
    Q_UNUSED(error);
}
