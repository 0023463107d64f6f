#pragma once

#include <QByteArray>
#include <QMutex>
#include <QNetworkRequest>
#include <QSet>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QObject;
class QThread;
class QNetworkAccessManager;

// A URL cache that answers GET requests from files of its own: a cached body is the answer until it is
// cacheTime seconds old; a URL not cached (or expired) is fetched once in the background, and stored
// when a successful answer arrives. Two files per URL under diskPath/URLCACHE, named by MD5: the body
// and its information (fetch time, MIME type, text encoding). Other methods are not cached here.
// Asking is safe from any thread.
class QVLocalSubstitutionCache final
{
public:
    struct CachedResponse
    {
        QUrl url;
        QByteArray data;
        QString mimeType;
        QString textEncodingName;
        qint64 expectedContentLength = 0;
    };

    // cacheTime 0 or less: a cached body never expires. An empty diskPath means the data folder's
    // "Caches". The capacities are kept for the record; the store is not trimmed by size.
    QVLocalSubstitutionCache(qint64 memoryCapacity, qint64 diskCapacity, const QString &diskPath,
                             int cacheTime);
    ~QVLocalSubstitutionCache();
    QVLocalSubstitutionCache(const QVLocalSubstitutionCache &) = delete;
    QVLocalSubstitutionCache &operator=(const QVLocalSubstitutionCache &) = delete;

    std::optional<CachedResponse> cachedResponseForRequest(const QNetworkRequest &request,
                                                           const QByteArray &method = "GET");
    void removeCachedResponseForRequest(const QNetworkRequest &request);
    void removeAllCachedResponses();

    // The path of a file in the store; the store folder is made when missing.
    QString cacheFilePath(const QString &file);
    static QString cacheRequestFileName(const QString &requestUrl);
    static QString cacheRequestOtherInfoFileName(const QString &requestUrl);

    int cacheTime() const { return m_cacheTime; }
    QString diskPath() const { return m_diskPath; }
    qint64 memoryCapacity() const { return m_memoryCapacity; }
    qint64 diskCapacity() const { return m_diskCapacity; }
    // URLs being fetched now.
    bool isFetching(const QString &url) const;

private:
    std::optional<CachedResponse> dataFromRequest(const QNetworkRequest &request);
    void fetch(const QNetworkRequest &request, const QString &url, double startedAt);
    void fetched(const QString &url, double startedAt, int status, const QString &error,
                 const QByteArray &body, const QString &contentType);

    qint64 m_memoryCapacity;
    qint64 m_diskCapacity;
    QString m_diskPath;
    int m_cacheTime;
    // The marks of the URLs in flight: asked from any thread, cleared by the fetching thread.
    mutable QMutex m_mutex;
    QSet<QString> m_responseDictionary;
    QMutex m_storeMutex;
    // The fetches run on a thread of their own.
    std::unique_ptr<QThread> m_queue;
    QObject *m_worker = nullptr;
    QNetworkAccessManager *m_network = nullptr;
};
