#pragma once

#include <QString>

class QWidget;
namespace platform {
class WebView;
}

// What the product's description and safety pages share: the record's HTML below the bar, read without its
// own scripts, its body text enlarged once loaded.
namespace productpage {

// The script that enlarges the body's text once a page has loaded.
inline const QString kTextSizeScript =
    QStringLiteral("document.getElementsByTagName('body')[0].style.webkitTextSizeAdjust= '260%'");

// A web view at (0, 64) filling the rest of the screen, added to view, loading html.
platform::WebView *showWebView(QWidget *view, const QString &html);

} // namespace productpage
