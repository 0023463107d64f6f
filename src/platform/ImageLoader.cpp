#include "ImageLoader.h"

#include "HttpClient.h"
#include "Log.h"
#include "Paths.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCache>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QRecursiveMutex>
#include <QSaveFile>
#include <QSet>

#include <algorithm>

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

// The size in device pixels a view shows its picture at; an empty size when it has none yet.
QSize shownSize(const QWidget *view)
{
    const QSize size = (QSizeF(view->size()) * view->devicePixelRatioF()).toSize();
    return size.isEmpty() ? QSize() : size;
}

// The smallest size that covers both; empty (the picture's own size) when either is.
QSize coveringBoth(const QSize &a, const QSize &b)
{
    return a.isEmpty() || b.isEmpty() ? QSize() : a.expandedTo(b);
}

// A cached picture's file: the picture's bytes as they came, after a header with their validators when the
// server sent any. The header starts with bytes that begin no picture format. A header with no validator in
// it stands for validators sent but too long to keep: the copy is then asked for again, whole, each time it
// is shown, rather than never checked.
const QByteArray kValidatedMagic = "QXIMG1\n";
// A validator longer than this, or with a control character in it, is not kept: it would only be sent back.
const qsizetype kMaxValidatorBytes = 1024;

bool isKeptValidator(const QByteArray &value)
{
    if (value.size() > kMaxValidatorBytes)
        return false;
    return std::none_of(value.begin(), value.end(), [](char c) { return uchar(c) < 0x20 || c == 0x7f; });
}

HttpClient::Validators keptValidators(const HttpClient::Validators &validators)
{
    return {isKeptValidator(validators.etag) ? validators.etag : QByteArray(),
            isKeptValidator(validators.lastModified) ? validators.lastModified : QByteArray()};
}

QByteArray cacheFile(const QByteArray &bytes, const HttpClient::Validators &validators, bool askAgain)
{
    if (validators.isEmpty() && !askAgain)
        return bytes;
    return kValidatedMagic + validators.etag + '\n' + validators.lastModified + '\n' + bytes;
}

// The picture's bytes and validators from a cache file; a file of an earlier client, with no header, is the
// picture's bytes alone.
QByteArray readCacheFile(const QByteArray &file, HttpClient::Validators *validators, bool *askAgain)
{
    *validators = {};
    *askAgain = false;
    if (!file.startsWith(kValidatedMagic))
        return file;
    const qsizetype etagEnd = file.indexOf('\n', kValidatedMagic.size());
    const qsizetype lastModifiedEnd = etagEnd < 0 ? -1 : file.indexOf('\n', etagEnd + 1);
    if (lastModifiedEnd < 0)
        return {};
    *validators = keptValidators({file.mid(kValidatedMagic.size(), etagEnd - kValidatedMagic.size()),
                                  file.mid(etagEnd + 1, lastModifiedEnd - etagEnd - 1)});
    *askAgain = validators->isEmpty();
    return file.mid(lastModifiedEnd + 1);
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
    struct Decoded
    {
        QPixmap pixmap;
        // What it was decoded to cover; empty when it has the picture's own size.
        QSize bound;
        // What the server said tells these bytes from others at the same address.
        HttpClient::Validators validators;
        // The server sent validators too long to keep: asked for again, whole, each time it is shown.
        bool askAgain = false;

        bool covers(const QSize &wanted) const
        {
            return bound.isEmpty() || (!wanted.isEmpty() && bound.width() >= wanted.width() &&
                                       bound.height() >= wanted.height());
        }
    };

    // Cost in kilobytes: about 48 MB of decoded images.
    QCache<QString, Decoded> memory{48 * 1024};
    QHash<QString, QList<QPointer<QWidget>>> waiting;
    QSet<QString> failed;

    static QString diskDir() { return dataPath(QStringLiteral("ImageCache")); }
    static QString diskPath(const QString &key)
    {
        return diskDir() + QLatin1Char('/') +
               QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex());
    }

    // Decodes for views of that size; a null pixmap when the bytes are refused.
    QPixmap decodeFor(const QString &key, const QByteArray &bytes, const HttpClient::Validators &validators,
                      bool askAgain, const QSize &bound, QString *why = nullptr)
    {
        bool reduced = false;
        const QImage image = ImageLoader::decode(bytes, bound, why, &reduced);
        if (image.isNull())
            return {};
        const QPixmap pixmap = QPixmap::fromImage(image);
        memory.insert(key, new Decoded{pixmap, reduced ? bound : QSize(), validators, askAgain},
                      qMax(1, int(qint64(pixmap.width()) * pixmap.height() * 4 / 1024)));
        return pixmap;
    }

    // The copy held for views of that size, with its validators and whether it is to be asked for again
    // without them; a null pixmap when there is none.
    QPixmap cached(const QString &key, const QSize &bound, HttpClient::Validators *validators, bool *askAgain)
    {
        const Decoded *hit = memory.object(key);
        *validators = hit ? hit->validators : HttpClient::Validators();
        *askAgain = hit && hit->askAgain;
        if (hit && hit->covers(bound))
            return hit->pixmap;
        // Smaller than this view shows it, or no longer in memory: decoded again from the disk copy when
        // there is one.
        QByteArray file;
        if (readStoredFile(diskPath(key), &file, nullptr,
                           kMaxImageBytes + 2 * kMaxValidatorBytes + kValidatedMagic.size() + 2) !=
            StoredFile::Read) {
            if (hit)
                return hit->pixmap;
            return {};
        }
        HttpClient::Validators stored;
        bool storedAskAgain = false;
        const QByteArray bytes = readCacheFile(file, &stored, &storedAskAgain);
        const QPixmap shown =
            decodeFor(key, bytes, stored, storedAskAgain, coveringBoth(bound, hit ? hit->bound : QSize()));
        if (shown.isNull())
            return hit ? hit->pixmap : QPixmap();
        *validators = stored;
        *askAgain = storedAskAgain;
        return shown;
    }

    void store(const QString &key, const QByteArray &bytes, const HttpClient::Validators &validators,
               bool askAgain)
    {
        // Owner-only whatever the umask, as the files in it are.
        if (!QFileInfo::exists(diskDir()))
            QDir().mkdir(diskDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QSaveFile file(diskPath(key));
        const QByteArray content = cacheFile(bytes, validators, askAgain);
        // Owner-only, as every file read back from the data folder must be. Bytes and validators are
        // written together: a picture is never taken for the one its validators name.
        if (!file.open(QIODevice::WriteOnly) ||
            !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            file.write(content) != content.size() || !file.commit())
            qCWarning(lcQelux) << "image cache: cannot write" << file.fileName();
    }
};

namespace {

// A photo is read off the window's thread: one reader at a time holds the limit, or each would read with
// the other's.
QRecursiveMutex &readLimitHeld()
{
    static QRecursiveMutex held;
    return held;
}

} // namespace

ImageReadLimit::ImageReadLimit(int megabytes)
{
    readLimitHeld().lock();
    m_before = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(megabytes);
}

ImageReadLimit::~ImageReadLimit()
{
    QImageReader::setAllocationLimit(m_before);
    readLimitHeld().unlock();
}

QImage ImageLoader::decode(const QByteArray &bytes, const QSize &bound, QString *why, bool *reduced)
{
    if (reduced)
        *reduced = false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size comes from the header, before a pixel is decoded.
    const QSize size = reader.size();
    if (size.isEmpty()) {
        if (why)
            *why = QStringLiteral("not an image");
        return {};
    }
    if (qint64(size.width()) * size.height() > kMaxPixels) {
        if (why)
            *why = QStringLiteral("%1 x %2 pixels, more than an image may have")
                       .arg(size.width())
                       .arg(size.height());
        return {};
    }
    if (!bound.isEmpty()) {
        const QSize covering = size.scaled(bound, Qt::KeepAspectRatioByExpanding).expandedTo(QSize(1, 1));
        if (covering.width() < size.width() && covering.height() < size.height()) {
            reader.setScaledSize(covering);
            if (reduced)
                *reduced = true;
        }
    }
    // In megabytes: what kMaxPixels take at four bytes each, for a decoder that reads past its header.
    const ImageReadLimit limit(int(kMaxPixels * 4 / (1024 * 1024)));
    QImage image = reader.read();
    if (image.isNull() && why)
        *why = reader.errorString();
    return image;
}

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
    HttpClient::Validators held;
    bool askAgain = false;
    const QPixmap hit = d->cached(key, shownSize(view), &held, &askAgain);
    if (!hit.isNull()) {
        apply(view, hit);
        // A server may put new bytes at an address it used before (a picture uploaded again): the copy shows
        // until the server, asked with the copy's validators, says whether it still holds. Without
        // validators there is nothing to ask with, and the copy stands; with validators too long to keep,
        // the picture is asked for again whole.
        if (held.isEmpty() && !askAgain)
            return;
    } else {
        apply(view, placeholder);
        if (d->failed.contains(key) && !options.testFlag(RetryFailed))
            return;
    }

    auto queued = d->waiting.find(key);
    if (queued != d->waiting.end()) {
        queued->append(view);
        return;
    }
    d->waiting.insert(key, {view});

    const bool revalidating = !hit.isNull();
    HttpClient::get(
        url, kTimeoutMs, kMaxImageBytes,
        [this, key, revalidating](const HttpClient::Download &download) {
            const QList<QPointer<QWidget>> views = d->waiting.take(key);
            // The copy shown is still the server's.
            if (download.notModified)
                return;
            QSize bound = views.isEmpty() ? QSize() : QSize(1, 1);
            for (const QPointer<QWidget> &waiter : views) {
                if (waiter)
                    bound = coveringBoth(bound, shownSize(waiter));
            }
            QString why = download.error;
            const HttpClient::Validators validators = keptValidators(download.validators);
            const bool unkept = validators.isEmpty() && !download.validators.isEmpty();
            QPixmap pixmap;
            if (why.isEmpty())
                pixmap = d->decodeFor(key, download.body, validators, unkept, bound, &why);
            if (pixmap.isNull()) {
                // A copy that could not be checked keeps showing; only a picture never had is a failure.
                if (!revalidating)
                    d->failed.insert(key);
                qCInfo(lcQelux).noquote()
                    << "image: cannot load" << download.url.toDisplayString(QUrl::RemoveUserInfo) << why;
                return;
            }
            d->failed.remove(key);
            d->store(key, download.body, validators, unkept);
            for (const QPointer<QWidget> &waiter : views) {
                if (waiter && waiter->property(kUrlProperty).toString() == key)
                    apply(waiter, pixmap);
            }
        },
        options.testFlag(LowPriority) ? HttpClient::Priority::Low : HttpClient::Priority::Normal, held);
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
