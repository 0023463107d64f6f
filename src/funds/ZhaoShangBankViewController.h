#pragma once

#include "ui/common/BaseViewController.h"

#include "platform/WebView.h"

#include <QPointer>
#include <QUrl>

#include <functional>

// The bank's own card-password page during a card binding, shown modally from the page's HTML as the server
// gave it. It closes itself, and tells its opener, as soon as the page heads for an address holding the
// return marker; its back button closes it without a word.
class ZhaoShangBankViewController final : public BaseViewController
{
    Q_OBJECT
public:
    ZhaoShangBankViewController();

    // The page's whole HTML.
    QString WebViewStr() const { return m_WebViewStr; }
    void setWebViewStr(const QString &html) { m_WebViewStr = html; }
    QString titleStr() const { return m_titleStr; }
    void setTitleStr(const QString &title) { m_titleStr = title; }
    std::function<void()> block() const { return m_block; }
    void setBlock(std::function<void()> block) { m_block = std::move(block); }

    platform::WebView *webViewt() const { return m_webViewt; }

    // Whether the page may go to the address; one holding the return marker closes the screen.
    bool shouldStartLoadWithRequest(const QUrl &url);

protected:
    void viewDidLoad() override;

private:
    QString m_WebViewStr;
    QString m_titleStr;
    std::function<void()> m_block;
    QPointer<platform::WebView> m_webViewt;
    bool m_returned = false;
};
