#pragma once

#include <QString>
#include <QUrl>

class QJsonObject;

namespace platform {
class WebView;
}

// Addresses that the server hands over (a contract page, a share picture) are outside input: only web
// addresses are followed.
namespace webaddress {

// The text as a URL when it is an http or https address with a host; an empty URL otherwise.
QUrl fromServer(const QString &text);

// Loads the page whose address a successful answer carries in "data"."url"; anything but a web address
// leaves the web view as it is (blank). True when a page was asked for.
bool loadPageOfAnswer(platform::WebView *webView, const QJsonObject &answer);

} // namespace webaddress
