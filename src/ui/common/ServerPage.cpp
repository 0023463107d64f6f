/*
 * Wraps a single ScreenRequest to "System"/"GetAgreement" and sends it for one page type at a
 * time. load() checks the type against serverpages, sends its form, and records the type only once
 * the request has gone out. Every answer passes through answered(): if pageOf() finds a page
 * record, it is stored and handed to the page handler; otherwise the not-loaded handler runs. The
 * static showHtml helpers build the web view that displays server HTML.
 */
#include "ServerPage.h"

#include "ServerPages.h"

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/WebView.h"

ServerPage::ServerPage(std::function<std::weak_ptr<const void>()> lifetime, Handler onPage)
    : m_onPage(std::move(onPage)),
      m_request(QStringLiteral("System"), QStringLiteral("GetAgreement"), std::move(lifetime),
                [this](const QJsonObject &answer) { answered(answer); })
{
    // A page the server refuses leaves the screen as it was, without a word; one that cannot be reached is
    // told by the kit's failure tip.
    m_request.setSilentRefusal(true);
}

void ServerPage::setNotLoadedHandler(std::function<void()> notLoaded)
{
    m_notLoaded = std::move(notLoaded);
    // Failure and refusal share this lambda. It reads m_notLoaded at call time, so the latest
    // handler that was set is the one that runs.
    const auto failed = [this] {
        if (m_notLoaded)
            m_notLoaded();
    };
    m_request.setFailureHandler(failed);
    m_request.setRefusalHandler([failed](const QJsonObject &) { failed(); });
}

bool ServerPage::load(int type)
{
    if (serverpages::pageKeys(type).isEmpty())
        return false;
    if (!m_request.send(serverpages::params(type)))
        return false;
    // m_type changes only after a send succeeds, so a rejected load keeps the previous type.
    m_type = type;
    return true;
}

bool ServerPage::isLoading() const
{
    return m_request.isInFlight();
}

void ServerPage::answered(const QJsonObject &answer)
{
    const std::optional<QJsonObject> page = serverpages::pageOf(answer);
    if (!page) {
        // Reached by a successful answer that holds no page, such as one with an empty data list.
        if (m_notLoaded)
            m_notLoaded();
        return;
    }
    // The page is stored before the handler runs, so page() already returns it from inside the
    // handler.
    m_page = *page;
    if (m_onPage)
        m_onPage(m_page);
}

QString ServerPage::textSizeScript()
{
    return QStringLiteral("document.getElementsByTagName('body')[0].style.webkitTextSizeAdjust= '260%'");
}

platform::WebView *ServerPage::showHtml(QWidget *parent, const QRectF &frame, const QString &html)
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
    QObject::connect(web, &platform::WebView::didFinishLoad, web,
                     [web] { web->evaluateJavaScript(textSizeScript()); });
    platform::addSubview(parent, web);
    web->loadHTMLString(html);
    return web;
}

platform::WebView *ServerPage::showHtmlBelowBar(QWidget *parent, const QString &html)
{
    const QRectF screen = platform::Screen::main().bounds();
    // For a 375 by 667 screen this gives the frame 0, 64, 375, 603.
    return showHtml(parent, QRectF(0, 64, screen.width(), screen.height() - 64), html);
}
