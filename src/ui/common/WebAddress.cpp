/*
 * Accepts server-given address text as a URL only when the web view judges it a web address, and
 * loads such an address from an answer's data into a web view.
 */
#include "WebAddress.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"

#include "platform/Log.h"
#include "platform/WebView.h"

namespace webaddress {

QUrl fromServer(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return platform::WebView::isWebAddress(url) ? url : QUrl();
}

bool loadPageOfAnswer(platform::WebView *webView, const QJsonObject &answer)
{
    const QString address = json::text(json::object(envelope::data(answer)), QStringLiteral("url"));
    const QUrl url = fromServer(address);
    if (url.isEmpty()) {
        qCWarning(lcQelux) << "A page address that is not a web address was not opened";
        return false;
    }
    if (webView)
        webView->loadRequest(url);
    // A valid address with no web view still returns false.
    return webView != nullptr;
}

} // namespace webaddress
