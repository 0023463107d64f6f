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
#include <QNetworkAccessManager>
#include <QNetworkReply>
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

    QNetworkRequest request(url);
    request.setPriority(options.testFlag(LowPriority) ? QNetworkRequest::LowPriority
                                                      : QNetworkRequest::NormalPriority);
    request.setTransferTimeout(0);
    QNetworkReply *reply = HttpClient::network().get(request);
    const std::shared_ptr<QByteArray> received =
        HttpClient::guardTransfer(reply, kTimeoutMs, kMaxImageBytes, {});
    connect(reply, &QNetworkReply::finished, this, [this, reply, key, received] {
        HttpClient::clearDeadline(reply);
        reply->deleteLater();
        const QList<QPointer<QWidget>> views = d->waiting.take(key);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray bytes = reply->error() == QNetworkReply::NoError ? *received : QByteArray();
        QImage image;
        if (status / 100 != 2 || bytes.size() > kMaxImageBytes || !image.loadFromData(bytes)) {
            d->failed.insert(key);
            qCInfo(lcQelux).noquote()
                << "image: cannot load" << reply->url().toDisplayString(QUrl::RemoveUserInfo)
                << (reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                             : QStringLiteral("not an image"));
            return;
        }
        d->failed.remove(key);
        const QPixmap pixmap = QPixmap::fromImage(image);
        d->remember(key, pixmap);
        d->store(key, bytes);
        for (const QPointer<QWidget> &view : views) {
            if (view && view->property(kUrlProperty).toString() == key)
                apply(view, pixmap);
        }
    });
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
