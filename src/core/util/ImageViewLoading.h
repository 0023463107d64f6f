#pragma once

#include <QPixmap>
#include <QString>
#include <QUrl>

class QLabel;

// Loading an image view from a URL through the platform's image loader (memory and disk cache): the
// placeholder shows until the image has arrived, and stays when it cannot be loaded.
namespace util {

void setImageURLStr(QLabel *view, const QString &urlStr, const QPixmap &placeholder);
// The same for a URL, retrying URLs that failed before, at low priority.
void setImageURL(QLabel *view, const QUrl &url, const QPixmap &placeholder);

} // namespace util
