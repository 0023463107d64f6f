/*
 * Null-checked wrappers that hand an image view, a URL and a placeholder to the shared platform
 * image loader; the QUrl form also asks for retrying and low priority.
 */
#include "ImageViewLoading.h"

#include "platform/ImageLoader.h"

#include <QLabel>

namespace util {

void setImageURLStr(QLabel *view, const QString &urlStr, const QPixmap &placeholder)
{
    if (!view)
        return;
    platform::ImageLoader::shared().loadInto(view, QUrl(urlStr), placeholder);
}

void setImageURL(QLabel *view, const QUrl &url, const QPixmap &placeholder)
{
    if (!view)
        return;
    platform::ImageLoader::shared().loadInto(
        view, url, placeholder,
        platform::ImageLoader::Options(platform::ImageLoader::RetryFailed |
                                       platform::ImageLoader::LowPriority));
}

} // namespace util
