#pragma once

#include "ui/common/ScreenRequest.h"

#include "platform/WebView.h"

#include <QJsonObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

class QWidget;

namespace platform {
class ViewController;
} // namespace platform

// A broker page of HTML text that the server supplies ("System"/"GetAgreement"): asked for once, with its
// "type" alone and the progress indicator; a refusal or a failure leaves the screen empty under its bar,
// without a word. The text under the page's key is shown in a web view at the frame the screen gives,
// running none of the page's scripts; a record without that key shows an empty page. After every finished
// load (a link followed inside the page too) the client's text-size script enlarges the body text.
class BrokerHtmlPage final
{
public:
    BrokerHtmlPage(platform::ViewController *screen, int type, QString key, std::function<QRectF()> frame);

    void loadData();
    // The page record (data[0]); empty until it has arrived.
    QJsonObject contentDict() const { return m_contentDict; }
    // Null until the page record has arrived.
    platform::WebView *showWebView() const { return m_showWebView; }

    // A web view for server HTML as the broker pages show it: clear, laid out at its width, the HTML
    // loaded with no base address, the text-size script run after every finished load.
    static platform::WebView *makeWebView(QWidget *parent, const QRectF &frame, const QString &html);
    // The body text at 260 %.
    static QString textSizeScript();

private:
    void pageLoaded(const QJsonObject &answer);
    void createUI();

    platform::ViewController *m_screen;
    int m_type;
    QString m_key;
    std::function<QRectF()> m_frame;
    QJsonObject m_contentDict;
    QPointer<platform::WebView> m_showWebView;
    ScreenRequest m_request;
};
