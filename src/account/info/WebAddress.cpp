/*
 * Checks web addresses that come from the server and uses them. fromServer keeps only well-formed
 * http or https addresses that have a host, and gives an empty QUrl for anything else.
 * fetchPicture downloads and decodes a picture for sharing. loadPageOfAnswer opens the "url" of an
 * answer's data in a web view. An empty QUrl means nothing is fetched or opened.
 */
#include "WebAddress.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"

#include "platform/HttpClient.h"
#include "platform/ImageLoader.h"
#include "platform/Log.h"
#include "platform/ShareKit.h"
#include "platform/WebView.h"

namespace webaddress {

namespace {

// A picture that takes longer than this is shared without it.
constexpr qint64 kPictureTimeoutMs = 30000;
// Share pictures are small; a larger body is not a picture for sharing.
constexpr qint64 kMaxPictureBytes = 10 * 1024 * 1024;

} // namespace

QUrl fromServer(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return QUrl();
    return url;
}

void fetchPicture(const QString &address, std::function<void(const QImage &picture)> done)
{
    const QUrl url = fromServer(address);
    if (url.isEmpty()) {
        // A rejected address calls done at once, with a null picture.
        done(QImage());
        return;
    }
    platform::HttpClient::get(url, kPictureTimeoutMs, kMaxPictureBytes,
                              [done = std::move(done)](const platform::HttpClient::Download &download) {
                                  QImage picture;
                                  // Any download error, including the time or size limits, leaves
                                  // the picture null. Decoding is bounded to a square of
                                  // ShareKit's largest side.
                                  if (download.error.isEmpty()) {
                                      const int side = platform::ShareKit::kImageMaxSide;
                                      picture =
                                          platform::ImageLoader::decode(download.body, QSize(side, side));
                                  }
                                  done(picture);
                              });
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
    // The result is true only when the address passed and there was a web view to load it into.
    return webView != nullptr;
}

} // namespace webaddress
