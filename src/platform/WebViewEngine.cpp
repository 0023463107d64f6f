// The web engine module: Qt WebEngine behind platform::WebViewBackend. Built as a module of its own and
// loaded at the first page, so the client starts without the engine. It links Qt only: the platform's
// singletons (clock, settings) stay in the client.

#include "WebViewBackend.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickWindow>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

Q_LOGGING_CATEGORY(lcWeb, "qelux.web")

namespace {

QLoggingCategory::CategoryFilter filterBeforeEngine = nullptr;

void withoutEngineReport(QLoggingCategory *category)
{
    if (filterBeforeEngine)
        filterBeforeEngine(category);
    if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

// Pages are drawn in software, as the rest of the client is: Chromium composites them without a GPU and the
// view shows its frames through Qt Quick's software adaptation. The window under the view stays the raster
// window it was (a view drawn with OpenGL has Qt re-create the window beneath it, which a person sees), and
// no GL library, driver or LLVM is loaded for a page. Said before the first view exists.
void prepareEngine()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The engine reports its GL set-up when it starts, by default at info level, and that report reads an
    // OpenGL context shared by the application: without one, it crashes the process. It is left out.
    filterBeforeEngine = QLoggingCategory::installFilter(withoutEngineReport);
}

// Only web pages are shown: a link or a redirect to any other scheme (file, javascript, an app's own)
// goes nowhere. The HTML text the client itself loads arrives as a data URL and is let through once.
class GuardedPage final : public QWebEnginePage
{
public:
    explicit GuardedPage(QObject *parent) : QWebEnginePage(parent) {}

    void expectHtml() { m_htmlPending = true; }
    void setDecision(std::function<bool(const QUrl &)> decision) { m_decision = std::move(decision); }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        Q_UNUSED(type);
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            return !m_decision || m_decision(url);
        if (m_htmlPending && isMainFrame && scheme == QLatin1String("data")) {
            m_htmlPending = false;
            return true;
        }
        if (url == QUrl(QStringLiteral("about:blank")))
            return true;
        qCWarning(lcWeb) << "web view: not opening a page that is not http or https:" << scheme;
        return false;
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                  const QString &) override
    {
        // Pages' console output is theirs, not the client's log.
    }

private:
    bool m_htmlPending = false;
    std::function<bool(const QUrl &)> m_decision;
};

class EngineBackend final : public platform::WebViewBackend
{
public:
    explicit EngineBackend(QWidget *parent)
        : m_view(new QWebEngineView(parent)), m_page(new GuardedPage(m_view))
    {
        m_view->setPage(m_page);
        QWebEngineSettings *settings = m_page->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        // A page that cannot be had shows the client's own notice, not the engine's page in English.
        settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        // Text a page leaves to the browser's defaults reads in the family of the screens around it, Latin
        // letters included, not in the engine's own serif.
        const QString family = QFontInfo(QGuiApplication::font()).family();
        settings->setFontFamily(QWebEngineSettings::StandardFont, family);
        settings->setFontFamily(QWebEngineSettings::SansSerifFont, family);
        QObject::connect(m_page, &QWebEnginePage::loadStarted, m_view, [this] {
            if (m_callbacks.started)
                m_callbacks.started();
        });
        QObject::connect(m_page, &QWebEnginePage::loadFinished, m_view, [this](bool ok) {
            if (m_callbacks.finished)
                m_callbacks.finished(ok);
        });
        QObject::connect(m_page, &QWebEnginePage::loadingChanged, m_view,
                         [this](const QWebEngineLoadingInfo &loading) {
                             // A navigation refused or overtaken by another ends as aborted: the page
                             // shown stays.
                             constexpr int kAborted = -3;
                             if (loading.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
                                 loading.errorCode() != kAborted && m_callbacks.failed)
                                 m_callbacks.failed();
                         });
    }

    ~EngineBackend() override
    {
        if (m_view)
            delete m_view.data();
    }

    QWidget *widget() const override { return m_view; }
    void setCallbacks(Callbacks callbacks) override
    {
        m_callbacks = std::move(callbacks);
        m_page->setDecision(m_callbacks.shouldStartLoad);
    }

    void loadUrl(const QUrl &url) override
    {
        m_page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        m_page->load(url);
    }

    void loadHtml(const QString &html) override
    {
        m_page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        m_page->expectHtml();
        m_page->setHtml(html);
    }

    void loadScriptedHtml(const QString &html) override
    {
        m_page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        m_page->expectHtml();
        m_page->setHtml(html);
    }

    void runIsolatedScript(const QString &script, std::function<void(const QVariant &)> result) override
    {
        m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [result](const QVariant &value) {
            if (result)
                result(value);
        });
    }

    QUrl url() const override { return m_page->url(); }
    void setBackgroundColor(const QColor &color) override { m_page->setBackgroundColor(color); }

private:
    QPointer<QWebEngineView> m_view;
    GuardedPage *m_page;
    Callbacks m_callbacks;
};

} // namespace

extern "C" Q_DECL_EXPORT platform::WebViewBackend *qelux_create_web_view_backend(QWidget *parent)
{
    static const bool prepared = (prepareEngine(), true);
    Q_UNUSED(prepared);
    return new EngineBackend(parent);
}
