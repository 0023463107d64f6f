#pragma once

#include <QColor>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

namespace platform {

// What the web view needs of the web engine. The engine lives in a module of its own that the web view
// loads when the first page is shown, so that a process that never shows a page never loads it. The
// module exports one C function, kWebViewBackendFactory, that makes a backend with its widget in the
// given parent.
class WebViewBackend
{
public:
    struct Callbacks
    {
        std::function<void()> started;
        std::function<void(bool ok)> finished;
        // The page itself could not be had (no answer, a broken connection), as against a load stopped on
        // purpose: told beside finished(false).
        std::function<void()> failed;
        // Asked before every navigation of the page (a link, a redirect, a form's post), not before the HTML
        // text the client loads itself; false: the navigation does not happen.
        std::function<bool(const QUrl &url)> shouldStartLoad;
    };

    virtual ~WebViewBackend() = default;

    virtual QWidget *widget() const = 0;
    virtual void setCallbacks(Callbacks callbacks) = 0;
    // A page from the web: its own scripts run.
    virtual void loadUrl(const QUrl &url) = 0;
    // A page made from HTML text: none of its scripts run.
    virtual void loadHtml(const QString &html) = 0;
    // A page made from HTML text whose own scripts run, as a page from the web would (a bank's form).
    virtual void loadScriptedHtml(const QString &html) = 0;
    // Runs a script of the client's own in a world apart from the page's scripts.
    virtual void runIsolatedScript(const QString &script, std::function<void(const QVariant &)> result) = 0;
    virtual QUrl url() const = 0;
    // What shows where the page paints nothing: transparent lets the view's parent show through.
    virtual void setBackgroundColor(const QColor &color) = 0;
};

using WebViewBackendFactory = WebViewBackend *(*)(QWidget *parent);
inline constexpr const char *kWebViewBackendFactory = "qelux_create_web_view_backend";

} // namespace platform
