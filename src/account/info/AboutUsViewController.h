#pragma once

#include "platform/WebView.h"
#include "ui/common/BaseViewController.h"

#include <QPointer>

// A page of HTML text supplied by the server (an agreement, a help entry, a message) under a bar with its
// title and a back control. The text is shown as it is, without running any of its scripts, its body text
// enlarged.
class AboutUsViewController final : public BaseViewController
{
    Q_OBJECT
public:
    AboutUsViewController();

    QString titleStr() const { return m_titleStr; }
    void setTitleStr(const QString &title) { m_titleStr = title; }
    // The HTML text to show (not an address).
    QString urlStr() const { return m_urlStr; }
    void setUrlStr(const QString &html) { m_urlStr = html; }

    platform::WebView *webView() const { return m_webView; }

    void getUi();

protected:
    void viewDidLoad() override;

private:
    QString m_titleStr;
    QString m_urlStr;
    QPointer<platform::WebView> m_webView;
};
