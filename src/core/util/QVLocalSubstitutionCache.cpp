/*
 * Answers GET requests for http and https URLs from a folder of files and fills that folder by
 * fetching in the background. A lookup first tries the stored body and its JSON information file
 * under the store mutex, and drops them once they are older than the cache time. On a miss it
 * marks the URL under a second mutex and queues a fetch to a worker object living on the cache's
 * own thread. The finished reply writes both files, then clears the mark. The caller gets no
 * answer for a URL until a later lookup finds the files written.
 */
#include "QVLocalSubstitutionCache.h"

#include "StringHelpers.h"

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QThread>

namespace {

constexpr const char *kStoreFolder = "URLCACHE";

// QSaveFile writes to a temporary file and renames it only on commit, so a reader under the store
// mutex never finds a half-written file; commit also reports a failed write, and false comes back
// on any failure.
bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

// Epoch milliseconds from the platform clock turned into seconds with a fraction, e.g. 1500 ms
// gives 1.5.
double secondsNow()
{
    return double(platform::Clock::instance().currentDateTime().toMSecsSinceEpoch()) / 1000.0;
}

// "text/html; charset=utf-8" gives the MIME type and the encoding name.
std::pair<QString, QString> splitContentType(const QString &contentType)
{
    // For "text/html; charset=\"UTF-8\"" the quotes are stripped and the name lowered, giving
    // ("text/html", "utf-8"); without a charset part the encoding stays empty, and an empty input
    // gives two empty strings.
    const QStringList parts = contentType.split(QLatin1Char(';'));
    const QString mime = parts.value(0).trimmed();
    QString encoding;
    for (const QString &part : parts.mid(1)) {
        const QString p = part.trimmed();
        if (p.startsWith(QLatin1String("charset="), Qt::CaseInsensitive))
            encoding = p.mid(8).remove(QLatin1Char('"')).trimmed().toLower();
    }
    return {mime, encoding};
}

} // namespace

QVLocalSubstitutionCache::QVLocalSubstitutionCache(qint64 memoryCapacity, qint64 diskCapacity,
                                                   const QString &diskPath, int cacheTime)
    : m_memoryCapacity(memoryCapacity), m_diskCapacity(diskCapacity),
      m_diskPath(diskPath.isEmpty() ? platform::dataPath(QStringLiteral("Caches")) : diskPath),
      m_cacheTime(cacheTime), m_queue(std::make_unique<QThread>())
{
    // The worker is moved to the thread before it starts, so every lambda queued to the worker
    // runs on that thread.
    m_queue->setObjectName(QStringLiteral("QVLocalSubstitutionCache"));
    m_worker = new QObject;
    m_worker->moveToThread(m_queue.get());
    m_queue->start();
}

// The network manager was made on the worker thread, so it is deleted there; the blocking call
// waits for that before the thread is stopped and the worker deleted.
QVLocalSubstitutionCache::~QVLocalSubstitutionCache()
{
    // Fetches still running are dropped, in their own thread.
    QMetaObject::invokeMethod(
        m_worker, [this] { delete m_network; }, Qt::BlockingQueuedConnection);
    m_queue->quit();
    m_queue->wait();
    delete m_worker;
}

QString QVLocalSubstitutionCache::cacheRequestFileName(const QString &requestUrl)
{
    // The store key is the MD5 of the fully encoded URL text; the "-otherInfo" suffix gives the
    // information file a different name.
    return util::md5(requestUrl);
}

QString QVLocalSubstitutionCache::cacheRequestOtherInfoFileName(const QString &requestUrl)
{
    return util::md5(requestUrl + QStringLiteral("-otherInfo"));
}

QString QVLocalSubstitutionCache::cacheFilePath(const QString &file)
{
    // Runs on every lookup and write: if a plain file stands where the folder should be, it is
    // removed and the folder is made again.
    const QString folder = m_diskPath + QLatin1Char('/') + QLatin1String(kStoreFolder);
    const QFileInfo info(folder);
    if (!info.isDir()) {
        if (info.exists())
            QFile::remove(folder);
        QDir().mkpath(folder);
    }
    return folder + QLatin1Char('/') + file;
}

bool QVLocalSubstitutionCache::isFetching(const QString &url) const
{
    QMutexLocker lock(&m_mutex);
    return m_responseDictionary.contains(url);
}

std::optional<QVLocalSubstitutionCache::CachedResponse>
QVLocalSubstitutionCache::cachedResponseForRequest(const QNetworkRequest &request, const QByteArray &method)
{
    // The method is compared in upper case, so "get" counts too; any other method gets no answer
    // and starts no fetch.
    if (method.toUpper() != "GET")
        return std::nullopt;
    return dataFromRequest(request);
}

std::optional<QVLocalSubstitutionCache::CachedResponse>
QVLocalSubstitutionCache::dataFromRequest(const QNetworkRequest &request)
{
    const QUrl url = request.url();
    // Only http and https URLs are looked up or fetched.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return std::nullopt;
    const QString urlText = url.toString(QUrl::FullyEncoded);
    const QString bodyPath = cacheFilePath(cacheRequestFileName(urlText));
    const QString infoPath = cacheFilePath(cacheRequestOtherInfoFileName(urlText));
    const double now = secondsNow();

    {
        // The store mutex keeps a lookup from reading files while fetched is writing them or a
        // removal is deleting them.
        QMutexLocker store(&m_storeMutex);
        QFile body(bodyPath);
        if (body.exists()) {
            QJsonObject info;
            QFile infoFile(infoPath);
            if (infoFile.open(QIODevice::ReadOnly))
                info = QJsonDocument::fromJson(infoFile.readAll()).object();
            // The time is kept as a string and cut to whole seconds here; with a missing
            // information file it reads as 0, so with a cache time set the body counts as expired.
            // Example: cacheTime 60, stored 1000, now 1061 gives 1060 < 1061, so both files go and
            // a new fetch starts.
            const qint64 stored = info.value(QStringLiteral("time")).toString().toDouble();
            if (m_cacheTime >= 1 && double(stored + m_cacheTime) < now) {
                QFile::remove(bodyPath);
                QFile::remove(infoPath);
            } else if (body.open(QIODevice::ReadOnly)) {
                CachedResponse response;
                response.url = url;
                response.data = body.readAll();
                response.mimeType = info.value(QStringLiteral("MIMEType")).toString();
                response.textEncodingName = info.value(QStringLiteral("textEncodingName")).toString();
                response.expectedContentLength = response.data.size();
                return response;
            }
        }
    }

    {
        // The test and the insert share one lock, so two threads asking for the same URL start
        // only one fetch; the second gets no answer.
        QMutexLocker lock(&m_mutex);
        if (m_responseDictionary.contains(urlText))
            return std::nullopt;
        m_responseDictionary.insert(urlText);
    }
    // The URL asked for gets no answer even while a fetch starts; its body is served only by a
    // lookup made after the files are written.
    fetch(request, urlText, now);
    return std::nullopt;
}

void QVLocalSubstitutionCache::fetch(const QNetworkRequest &request, const QString &url, double startedAt)
{
    QNetworkRequest copy(request);
    // The fetch itself must not be answered from any cache.
    copy.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QMetaObject::invokeMethod(
        m_worker,
        [this, copy, url, startedAt] {
            // Made lazily, on the worker thread, so that its replies belong to that thread.
            if (!m_network)
                m_network = new QNetworkAccessManager;
            QNetworkReply *reply = m_network->get(copy);
            // The reply is the context, so this handler runs on the worker thread and fetched is
            // called there.
            QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, url, startedAt] {
                reply->deleteLater();
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                const QString error =
                    reply->error() == QNetworkReply::NoError ? QString() : reply->errorString();
                fetched(url, startedAt, status, error, reply->readAll(),
                        reply->header(QNetworkRequest::ContentTypeHeader).toString());
            });
        },
        Qt::QueuedConnection);
}

void QVLocalSubstitutionCache::fetched(const QString &url, double startedAt, int status, const QString &error,
                                       const QByteArray &body, const QString &contentType)
{
    // Only a successful answer stands in for the page later; an error page is not kept.
    if (!error.isEmpty() || status < 200 || status >= 300) {
        qCWarning(lcQelux).noquote() << "error :"
                                     << (error.isEmpty() ? QStringLiteral("HTTP %1").arg(status) : error);
        qCWarning(lcQelux).noquote() << "not cached:" << url;
    } else {
        const auto [mime, encoding] = splitContentType(contentType);
        QJsonObject info;
        // Written with six decimals; dataFromRequest reads it back as whole seconds.
        info.insert(QStringLiteral("time"), QString::asprintf("%f", startedAt));
        if (!mime.isEmpty())
            info.insert(QStringLiteral("MIMEType"), mime);
        if (!encoding.isEmpty())
            info.insert(QStringLiteral("textEncodingName"), encoding);
        // Both files are written under the store mutex, so a lookup sees either neither or both.
        QMutexLocker store(&m_storeMutex);
        writeAtomically(cacheFilePath(cacheRequestOtherInfoFileName(url)), QJsonDocument(info).toJson());
        writeAtomically(cacheFilePath(cacheRequestFileName(url)), body);
    }
    // The mark goes once the files are there, so that no one asking meanwhile starts the fetch again.
    QMutexLocker lock(&m_mutex);
    m_responseDictionary.remove(url);
}

void QVLocalSubstitutionCache::removeCachedResponseForRequest(const QNetworkRequest &request)
{
    // A fetch already in flight for this URL still stores its answer when it arrives.
    const QString urlText = request.url().toString(QUrl::FullyEncoded);
    QMutexLocker store(&m_storeMutex);
    QFile::remove(cacheFilePath(cacheRequestFileName(urlText)));
    QFile::remove(cacheFilePath(cacheRequestOtherInfoFileName(urlText)));
}

void QVLocalSubstitutionCache::removeAllCachedResponses()
{
    QMutexLocker store(&m_storeMutex);
    // The folder itself goes; cacheFilePath makes it again on the next lookup or write.
    QDir(m_diskPath + QLatin1Char('/') + QLatin1String(kStoreFolder)).removeRecursively();
}
