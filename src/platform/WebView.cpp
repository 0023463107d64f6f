#include "WebView.h"

#include "Module.h"

#include "Log.h"
#include "View.h"
#include "WebViewBackend.h"
#include "Window.h"

#include <QEvent>
#include <QLabel>

namespace platform {

namespace {

bool engineLoaded = false;

// The engine module, loaded with the first page.
WebViewBackendFactory engineFactory()
{
#ifdef QELUX_WEBENGINE_MODULE
    const QString built = QStringLiteral(QELUX_WEBENGINE_MODULE);
#else
    const QString built;
#endif
    static const auto factory = [&built] {
        const auto make = reinterpret_cast<WebViewBackendFactory>(
            loadModule(built, QStringLiteral("qelux_webengine"), kWebViewBackendFactory, "web view"));
        engineLoaded = make != nullptr;
        return make;
    }();
    return factory;
}

} // namespace

WebView::WebView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("webView"));
}

WebView::~WebView()
{
    m_backend.reset();
}

bool WebView::isEngineLoaded()
{
    return engineLoaded;
}

bool WebView::ensureBackend()
{
    if (m_backend)
        return true;
    if (m_unavailable)
        return false;
    if (WebViewBackendFactory make = engineFactory()) {
        m_backend.reset(make(this));
        QWidget *page = m_backend->widget();
        m_backend->setBackgroundColor(pageBackground());
        page->setGeometry(rect());
        // A page first loaded under a presented screen waits for it to go.
        if (const auto *host = qobject_cast<const Window *>(window()))
            m_covered = host->isCoveredByPresentedScreen(this);
        page->setVisible(!m_covered);
        m_backend->setCallbacks(
            {[this] {
                 m_loading = true;
                 Q_EMIT didStartLoad();
             },
             [this](bool ok) {
                 m_loading = false;
                 if (ok)
                     Q_EMIT didFinishLoad();
                 else
                     Q_EMIT didFailLoad(QStringLiteral("the page could not be loaded"));
             },
             [this](const QUrl &url) { return !m_shouldStartLoad || m_shouldStartLoad(url); }});
        return true;
    }
    auto *label = new QLabel(QStringLiteral("无法显示网页"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(rect());
    label->show();
    m_unavailable = label;
    return false;
}

void WebView::loadRequest(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCWarning(lcQelux) << "web view: not opening a page that is not http or https";
        Q_EMIT didFailLoad(QStringLiteral("not a web page"));
        return;
    }
    if (!ensureBackend()) {
        Q_EMIT didFailLoad(QStringLiteral("no web engine"));
        return;
    }
    m_backend->loadUrl(url);
}

void WebView::loadHTMLString(const QString &html)
{
    if (!ensureBackend()) {
        Q_EMIT didFailLoad(QStringLiteral("no web engine"));
        return;
    }
    m_backend->loadHtml(html);
}

void WebView::loadScriptedHTMLString(const QString &html)
{
    if (!ensureBackend()) {
        Q_EMIT didFailLoad(QStringLiteral("no web engine"));
        return;
    }
    m_backend->loadScriptedHtml(html);
}

void WebView::evaluateJavaScript(const QString &script, std::function<void(const QVariant &)> result)
{
    m_evaluated << script;
    if (!m_backend)
        return;
    QPointer<WebView> self(this);
    m_backend->runIsolatedScript(script, [self, result](const QVariant &value) {
        if (self && result)
            result(value);
    });
}

void WebView::setCovered(bool covered)
{
    m_covered = covered;
    if (m_backend)
        m_backend->widget()->setVisible(!covered);
}

bool WebView::isPageShown() const
{
    return m_backend && isVisible() && m_backend->widget()->isVisible();
}

QUrl WebView::url() const
{
    return m_backend ? m_backend->url() : QUrl();
}

QColor WebView::pageBackground() const
{
    // A view whose background was never set is opaque white, as a page is in any browser.
    return hasBackgroundColor(this) ? backgroundColor(this) : QColor(Qt::white);
}

void WebView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_backend)
        m_backend->setBackgroundColor(pageBackground());
}

void WebView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (const auto *host = qobject_cast<const Window *>(window()))
        setCovered(host->isCoveredByPresentedScreen(this));
}

void WebView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_backend)
        m_backend->widget()->setGeometry(rect());
    if (m_unavailable)
        m_unavailable->setGeometry(rect());
}

} // namespace platform
