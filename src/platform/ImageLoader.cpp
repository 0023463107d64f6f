#include "ImageLoader.h"

#include "HttpClient.h"
#include "Log.h"
#include "Paths.h"

#include <QAbstractButton>
#include <QCache>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSaveFile>
#include <QSet>

namespace platform {

namespace {

// The URL a view was last asked to show; a late answer for another URL is dropped by comparing with it.
const char kUrlProperty[] = "qeluxImageUrl";
const qint64 kTimeoutMs = 60000;
const qint64 kMaxImageBytes = 16 * 1024 * 1024;

void apply(QWidget *view, const QPixmap &pixmap)
{
    if (auto *label = qobject_cast<QLabel *>(view)) {
        label->setPixmap(pixmap);
    } else if (auto *button = qobject_cast<QAbstractButton *>(view)) {
        button->setIcon(QIcon(pixmap));
        if (!button->size().isEmpty())
            button->setIconSize(button->size());
    }
}

QImage decode(const QByteArray &bytes)
{
    QImage image;
    image.loadFromData(bytes);
    return image;
}

bool isLoadable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

struct ImageLoader::Private
{
    // Cost in kilobytes: about 48 MB of decoded images.
    QCache<QString, QPixmap> memory{48 * 1024};
    QHash<QString, QList<QPointer<QWidget>>> waiting;
    QSet<QString> failed;

    static QString diskDir() { return dataPath(QStringLiteral("ImageCache")); }
    static QString diskPath(const QString &key)
    {
        return diskDir() + QLatin1Char('/') +
               QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex());
    }

    void remember(const QString &key, const QPixmap &pixmap)
    {
        memory.insert(key, new QPixmap(pixmap),
                      qMax(1, int(qint64(pixmap.width()) * pixmap.height() * 4 / 1024)));
    }

    QPixmap cached(const QString &key)
    {
        if (QPixmap *hit = memory.object(key))
            return *hit;
        QFile file(diskPath(key));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QImage image;
        if (!image.loadFromData(file.readAll()))
            return {};
        const QPixmap pixmap = QPixmap::fromImage(image);
        remember(key, pixmap);
        return pixmap;
    }

    void store(const QString &key, const QByteArray &bytes)
    {
        QDir().mkpath(diskDir());
        QSaveFile file(diskPath(key));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            qCWarning(lcQelux) << "image cache: cannot write" << file.fileName();
    }
};

ImageLoader::ImageLoader(QObject *parent) : QObject(parent), d(std::make_unique<Private>()) {}

ImageLoader::~ImageLoader() = default;

ImageLoader &ImageLoader::shared()
{
    static ImageLoader *loader = new ImageLoader;
    return *loader;
}

void ImageLoader::loadInto(QLabel *view, const QUrl &url, const QPixmap &placeholder, Options options)
{
    load(view, url, placeholder, options);
}

void ImageLoader::loadInto(QAbstractButton *button, const QUrl &url, const QPixmap &placeholder,
                           Options options)
{
    load(button, url, placeholder, options);
}

void ImageLoader::load(QWidget *view, const QUrl &url, const QPixmap &placeholder, Options options)
{
    if (!view)
        return;
    const QString key = isLoadable(url) ? url.toString(QUrl::FullyEncoded) : QString();
    view->setProperty(kUrlProperty, key);
    if (key.isEmpty()) {
        apply(view, placeholder);
        return;
    }
    const QPixmap hit = d->cached(key);
    if (!hit.isNull()) {
        apply(view, hit);
        return;
    }
    apply(view, placeholder);
    if (d->failed.contains(key) && !options.testFlag(RetryFailed))
        return;

    auto waiting = d->waiting.find(key);
    if (waiting != d->waiting.end()) {
        waiting->append(view);
        return;
    }
    d->waiting.insert(key, {view});

    HttpClient::get(
        url, kTimeoutMs, kMaxImageBytes,
        [this, key](const HttpClient::Download &download) {
            const QList<QPointer<QWidget>> views = d->waiting.take(key);
            QImage image;
            if (download.error.isEmpty())
                image = decode(download.body);
            if (image.isNull()) {
                d->failed.insert(key);
                qCInfo(lcQelux).noquote()
                    << "image: cannot load" << download.url.toDisplayString(QUrl::RemoveUserInfo)
                    << (download.error.isEmpty() ? QStringLiteral("not an image") : download.error);
                return;
            }
            d->failed.remove(key);
            const QPixmap pixmap = QPixmap::fromImage(image);
            d->remember(key, pixmap);
            d->store(key, download.body);
            for (const QPointer<QWidget> &view : views) {
                if (view && view->property(kUrlProperty).toString() == key)
                    apply(view, pixmap);
            }
        },
        options.testFlag(LowPriority) ? HttpClient::Priority::Low : HttpClient::Priority::Normal);
}

void ImageLoader::clearMemoryCache()
{
    d->memory.clear();
}

void ImageLoader::clearDiskCache()
{
    QDir(Private::diskDir()).removeRecursively();
}

} // namespace platform
