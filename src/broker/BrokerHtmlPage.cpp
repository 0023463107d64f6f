/*
 * Fetches one server HTML page for a broker screen and shows it in a web view. loadData sends the
 * page's type through m_request, which is tied to the screen by a weak reference. pageLoaded keeps
 * the page record that serverpages::pageOf finds in the answer. createUI then builds the view
 * once, reading the text under m_key. The screen, key and frame callback come from the owner and
 * are read only when the page arrives.
 */
#include "BrokerHtmlPage.h"

#include "account/info/ServerPages.h"
#include "core/util/JsonReaders.h"

#include "platform/Log.h"
#include "platform/View.h"
#include "platform/ViewController.h"
#include "platform/WebView.h"

BrokerHtmlPage::BrokerHtmlPage(platform::ViewController *screen, int type, QString key,
                               std::function<QRectF()> frame)
    : m_screen(screen), m_type(type), m_key(std::move(key)), m_frame(std::move(frame)),
      m_request(
          QStringLiteral("System"), QStringLiteral("GetAgreement"),
          [screen] { return std::weak_ptr<const void>(screen->weak_from_this()); },
          [this](const QJsonObject &answer) { pageLoaded(answer); })
{
    m_request.silentRefusal();
}

QString BrokerHtmlPage::textSizeScript()
{
    return QStringLiteral("document.getElementsByTagName('body')[0].style.webkitTextSizeAdjust= '260%'");
}

void BrokerHtmlPage::loadData()
{
    m_request.send(serverpages::params(m_type));
}

void BrokerHtmlPage::pageLoaded(const QJsonObject &answer)
{
    const std::optional<QJsonObject> page = serverpages::pageOf(answer);
    // With no page in the answer, nothing is built, and contentDict stays empty.
    if (!page)
        return;
    m_contentDict = *page;
    createUI();
}

void BrokerHtmlPage::createUI()
{
    // A second answer, for example after a repeated loadData, replaces m_contentDict but keeps the
    // first view and the HTML it already shows.
    if (m_showWebView)
        return;
    // m_frame is called only now, so the view takes the screen's layout as it is when the page
    // arrives, not as it was at construction.
    m_showWebView = makeWebView(m_screen->view(), m_frame(), json::text(m_contentDict, m_key));
    m_showWebView->setObjectName(QStringLiteral("showWebView"));
}

platform::WebView *BrokerHtmlPage::makeWebView(QWidget *parent, const QRectF &frame, const QString &html)
{
    auto *web = new platform::WebView;
    platform::setFrame(web, frame);
    platform::setBackgroundColor(web, Qt::transparent);
    web->setScalesPageToFit(true);
    QObject::connect(web, &platform::WebView::didStartLoad, web,
                     [] { qCInfo(lcQelux) << "webViewDidStartLoad"; });
    QObject::connect(web, &platform::WebView::didFailLoad, web, [](const QString &error) {
        qCInfo(lcQelux).noquote() << QStringLiteral("didFailLoadWithError:%1").arg(error);
    });
    // With the view as the connection context, these handlers are removed when the view is
    // destroyed.
    QObject::connect(web, &platform::WebView::didFinishLoad, web,
                     [web] { web->evaluateJavaScript(textSizeScript()); });
    platform::addSubview(parent, web);
    // The HTML loads only after the signals are connected, so the first finished load also runs
    // the text-size script.
    web->loadHTMLString(html);
    return web;
}
