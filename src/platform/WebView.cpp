#include "WebView.h"

#include "Module.h"

#include "Clock.h"
#include "Log.h"
#include "View.h"
#include "WebViewBackend.h"
#include "Window.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QWheelEvent>

namespace platform {

namespace {

bool engineLoaded = false;

QtMessageHandler handlerBeforeEngine = nullptr;

// The engine draws in software here and needs no OpenGL (WebViewEngine.cpp). Loaded into a running
// application, it still advises sharing OpenGL contexts from the application's start, and it says it found
// no GPU to draw with when it starts: neither is a fault of this client, and both stay out of the log.
void withoutGraphicsAdvice(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && (message.startsWith(QLatin1String("Qt WebEngine seems to be initialized")) ||
                                 message.startsWith(QLatin1String("No suitable graphics backend found"))))
        return;
    if (handlerBeforeEngine)
        handlerBeforeEngine(type, context, message);
}

// The engine module, loaded with the first page.
WebViewBackendFactory engineFactory()
{
#ifdef QELUX_WEBENGINE_MODULE
    const QString built = QStringLiteral(QELUX_WEBENGINE_MODULE);
#else
    const QString built;
#endif
    static const auto factory = [&built] {
        handlerBeforeEngine = qInstallMessageHandler(withoutGraphicsAdvice);
        const auto make = reinterpret_cast<WebViewBackendFactory>(
            loadModule(built, QStringLiteral("qelux_webengine"), kWebViewBackendFactory, "web view"));
        engineLoaded = make != nullptr;
        return make;
    }();
    return factory;
}

// Hands a wheel turn (at pos in `from`) to the views around `from`, nearest first, as Qt hands on one a
// widget ignores; true when one of them took it.
bool passWheelOutward(QWidget *from, const QPointF &pos, const QWheelEvent *event)
{
    for (QWidget *w = from->parentWidget(); w; w = w->parentWidget()) {
        QWheelEvent passed(from->mapTo(w, pos), event->globalPosition(), event->pixelDelta(),
                           event->angleDelta(), event->buttons(), event->modifiers(), event->phase(),
                           event->inverted(), event->source(), event->pointingDevice());
        passed.ignore();
        QCoreApplication::sendEvent(w, &passed);
        if (passed.isAccepted())
            return true;
        if (w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation))
            break;
    }
    return false;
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
        followWheel(page);
        m_backend->setBackgroundColor(pageBackground());
        page->setGeometry(rect());
        // A page first loaded under a presented screen waits for it to go.
        if (const auto *host = qobject_cast<const Window *>(window()))
            m_covered = host->isCoveredByPresentedScreen(this);
        page->setVisible(!m_covered);
        m_backend->setCallbacks(
            {[this] {
                 m_loading = true;
                 if (m_loadFailed)
                     m_loadFailed->hide();
                 Q_EMIT didStartLoad();
             },
             [this](bool ok) {
                 m_loading = false;
                 askPageScroll();
                 if (ok)
                     Q_EMIT didFinishLoad();
                 else
                     Q_EMIT didFailLoad(QStringLiteral("the page could not be loaded"));
             },
             [this] { showLoadFailed(); },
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

void WebView::showLoadFailed()
{
    if (!m_loadFailed) {
        auto *notice = new QLabel(QStringLiteral("网页加载失败"), this);
        notice->setObjectName(QStringLiteral("webViewLoadFailed"));
        notice->setAlignment(Qt::AlignCenter);
        setBackgroundColor(notice, Qt::white);
        m_loadFailed = notice;
    }
    m_loadFailed->setGeometry(rect());
    m_loadFailed->raise();
    m_loadFailed->show();
}

bool WebView::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

void WebView::loadRequest(const QUrl &url)
{
    if (!isWebAddress(url)) {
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

void WebView::followWheel(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

void WebView::askPageScroll()
{
    if (!m_backend)
        return;
    // Asked of the page itself, in the client's own world: where it stands and how far it can go down.
    const QString script =
        QStringLiteral("(function() { var e = document.scrollingElement || document.documentElement;"
                       " return [Math.round(window.scrollY), Math.max(0, Math.round(e.scrollHeight - "
                       "window.innerHeight))]; })()");
    QPointer<WebView> self(this);
    m_backend->runIsolatedScript(script, [self](const QVariant &value) {
        const QVariantList figures = value.toList();
        if (!self || figures.size() != 2)
            return;
        self->m_pageScrollY = figures.at(0).toInt();
        self->m_pageScrollEnd = figures.at(1).toInt();
    });
}

bool WebView::pageTakesWheel(const QWheelEvent *event) const
{
    const int turn = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->pixelDelta().y();
    // Sideways turns, and any turn before the page has said how far it scrolls, are the page's.
    if (turn == 0 || m_pageScrollEnd < 0)
        return true;
    return turn > 0 ? m_pageScrollY > 0 : m_pageScrollY < m_pageScrollEnd;
}

bool WebView::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *page = m_backend ? m_backend->widget() : nullptr;
    if (!page || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    if (widget != page && !page->isAncestorOf(widget))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ChildAdded) {
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            followWheel(child);
    } else if (event->type() == QEvent::Wheel) {
        // A page that cannot scroll the way the wheel turns (a text as high as its view, or a page at its
        // end) leaves the turn to the list around the view, as any view that does not scroll does. The
        // engine hands the page's widget a turn the page gave back; it goes the same way.
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (widget == page || !pageTakesWheel(wheel)) {
            wheel->setAccepted(passWheelOutward(this, mapFromGlobal(wheel->globalPosition()), wheel));
            return true;
        }
        // The page scrolls: where it then stands decides the next turn.
        askPageScroll();
    }
    return QWidget::eventFilter(watched, event);
}

void WebView::wheelEvent(QWheelEvent *event)
{
    event->setAccepted(passWheelOutward(this, event->position(), event));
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
    if (m_backend) {
        m_backend->widget()->setGeometry(rect());
        // The page takes its new size a moment later: asked again then.
        askPageScroll();
        callAfter(250, this, [this] { askPageScroll(); });
    }
    if (m_unavailable)
        m_unavailable->setGeometry(rect());
    if (m_loadFailed)
        m_loadFailed->setGeometry(rect());
}

} // namespace platform
