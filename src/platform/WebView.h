#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace platform {

class WebViewBackend;

// A web page inside a screen. Pages from URLs run their scripts; pages made from HTML text run none of
// theirs, unless loaded as a bank's form (loadScriptedHTMLString). The client's own fixed scripts (viewport,
// text size, height) run in a world apart from the page's. Only http and https pages are opened, and pages
// cannot read files. A screen may decide on every navigation (links, redirects, form posts).
//
// The web engine is loaded with the first page a web view shows, not before: a client that shows no page
// never loads it. Should the engine be missing, the view says so and reports the load as failed; a page that
// cannot be had (no answer, a broken connection) shows the view's own notice in place of the engine's.
class WebView final : public QWidget
{
    Q_OBJECT
public:
    explicit WebView(QWidget *parent = nullptr);
    ~WebView() override;

    // The one rule for an address a web view opens: http or https, with a host.
    static bool isWebAddress(const QUrl &url);
    // Opens the page when its address is a web address; anything else fails the load and opens nothing.
    void loadRequest(const QUrl &url);
    void loadHTMLString(const QString &html);
    // HTML text whose own scripts run: only for a page that needs them to work (the bank's card-password
    // form).
    void loadScriptedHTMLString(const QString &html);
    // Asked before every navigation of the page: a link, a redirect, a form's post, whatever the page does
    // (not the HTML text the screen loads itself); false stops it. None set: every web page is opened.
    using Decision = std::function<bool(const QUrl &url)>;
    void setShouldStartLoad(Decision decision) { m_shouldStartLoad = std::move(decision); }
    // Runs one of the client's own scripts in the page; the result arrives later, on the main thread.
    void evaluateJavaScript(const QString &script, std::function<void(const QVariant &)> result = {});

    QUrl url() const;
    bool isLoading() const { return m_loading; }
    // Pages are laid out at the view's width; kept for the screens that ask for it.
    bool scalesPageToFit() const { return m_scalesPageToFit; }
    void setScalesPageToFit(bool on) { m_scalesPageToFit = on; }

    // While a presented screen lies over the view its page is hidden: the engine paints the page over
    // everything else in the window. The window says when.
    void setCovered(bool covered);
    bool isCovered() const { return m_covered; }
    // Whether the page shows: loaded, and not hidden under a presented screen.
    bool isPageShown() const;

    // The scripts run in this view so far, in order.
    QStringList evaluatedScripts() const { return m_evaluated; }
    // Whether this process has loaded the web engine.
    static bool isEngineLoaded();

Q_SIGNALS:
    void didStartLoad();
    void didFinishLoad();
    void didFailLoad(const QString &error);

protected:
    // A view given a transparent background ("clear") shows a transparent page; any other a white one.
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A view shown in a screen that came under a presented one stays covered.
    void showEvent(QShowEvent *event) override;
    // A wheel turn the page cannot use goes to the views around this one.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QColor pageBackground() const;
    bool ensureBackend();
    // Over a page that could not be had: the notice says so.
    void showLoadFailed();
    void followWheel(QWidget *widget);
    void askPageScroll();
    bool pageTakesWheel(const QWheelEvent *event) const;

    std::unique_ptr<WebViewBackend> m_backend;
    QPointer<QWidget> m_unavailable;
    QPointer<QWidget> m_loadFailed;
    QStringList m_evaluated;
    Decision m_shouldStartLoad;
    bool m_loading = false;
    bool m_scalesPageToFit = false;
    bool m_covered = false;
    // Where the page stands and how far down it can scroll, in its points; -1 until it has said.
    int m_pageScrollY = -1;
    int m_pageScrollEnd = -1;
};

} // namespace platform
