/*
 * Builds a web view the width of the screen below the 64-point bar and adds it to the given view.
 * It loads the HTML, and once loading finishes it enlarges the body text with kTextSizeScript.
 */
#include "ProductHtmlPage.h"

#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/WebView.h"

#include <QPointer>

namespace productpage {

platform::WebView *showWebView(QWidget *view, const QString &html)
{
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    auto *webView = new platform::WebView;
    webView->setObjectName(QStringLiteral("productWebView"));
    platform::setFrame(webView, QRectF(0, 64, w, h - 64));
    platform::setBackgroundColor(webView, Qt::transparent);
    webView->setScalesPageToFit(true);
    // The load handler holds only a weak pointer, so a web view deleted before its page finishes
    // is never touched.
    QPointer<platform::WebView> weak(webView);
    QObject::connect(webView, &platform::WebView::didFinishLoad, webView, [weak] {
        if (weak)
            weak->evaluateJavaScript(kTextSizeScript);
    });
    platform::addSubview(view, webView);
    webView->show();
    webView->loadHTMLString(html);
    return webView;
}

} // namespace productpage
