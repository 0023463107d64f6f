#pragma once

#include "BaseViewController.h"

#include "platform/WebView.h"

#include <QPointer>

// A web page from a URL under a bar with its title and a back control; the page is laid out at the
// screen's width and cannot be zoomed.
class WebUrlViewController final : public BaseViewController
{
    Q_OBJECT
public:
    WebUrlViewController();

    QString titleStr() const { return m_titleStr; }
    void setTitleStr(const QString &title) { m_titleStr = title; }
    QString WebViewStr() const { return m_webViewStr; }
    void setWebViewStr(const QString &url) { m_webViewStr = url; }

    platform::WebView *webView() const { return m_webView; }

    void webViewDidStartLoad();
    void webViewDidFinishLoad();
    void webViewDidFailLoadWithError(const QString &error);

protected:
    void viewDidLoad() override;

private:
    QString m_titleStr;
    QString m_webViewStr;
    QPointer<platform::WebView> m_webView;
};
