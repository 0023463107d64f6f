/*
 * Exercises a URL substitution cache against a local HTTP server that counts its hits. A first ask
 * for a page misses and starts a background fetch, and later asks are answered from files under
 * the store's URLCACHE folder until the entry expires. The tests share the server, the hit counter
 * and a temporary store, and init empties the store before each test. The log recorder is created
 * once in initTestCase and dropped in cleanupTestCase. Each test waits through waitForFetch, which
 * polls isFetching with the fully encoded URL, before it counts hits or reads the cache again.
 */
#include "support/LogRecorder.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "core/util/QVLocalSubstitutionCache.h"

#include <QAtomicInt>
#include <QDir>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>

#include <optional>

using testsupport::UiDriver;

namespace {

// What the cache logs, from whichever thread it logs on.
std::optional<testsupport::LogRecorder> logged;

} // namespace

class tst_QVLocalSubstitutionCache : public QObject
{
    Q_OBJECT

    QHttpServer m_server;
    // Port that listen returned; request builds every URL from it, so it stays 0 until
    // initTestCase runs.
    quint16 m_port = 0;
    // Bumped by both routes and reset to 0 in init, so each test counts only the fetches it
    // caused; atomic because the counter is read from the test thread.
    QAtomicInt m_hits;
    // Root of each cache's store; init wipes and recreates it so no test sees files left by
    // another.
    QTemporaryDir m_store;
    // A real file with content, so a cache that read file URLs would have something to store.
    QTemporaryFile m_secret;

    QNetworkRequest request(const QString &path) const
    {
        return QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path)));
    }

    // Asks until the background fetch of the URL is over.
    bool waitForFetch(QVLocalSubstitutionCache &cache, const QString &path)
    {
        // The key is the fully encoded URL text, the same form passed to isFetching in
        // onlyWebAddressesAreFetched.
        const QString url = request(path).url().toString(QUrl::FullyEncoded);
        // Returns what waitFor reports, so a fetch that does not end in time makes the caller's
        // QVERIFY fail.
        return UiDriver::waitFor([&] { return !cache.isFetching(url); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // In place before any cache exists, so every test's log lines are caught;
        // onlyWebAddressesAreFetched clears it and searches it.
        logged.emplace();
        // The content type carries a charset, which the first test expects the cache to split into
        // a MIME type and an encoding name.
        m_server.route("/page", [this] {
            m_hits.fetchAndAddRelaxed(1);
            return QHttpServerResponse("text/html; charset=utf-8", QByteArray("<p>产品</p>"));
        });
        // A 404 answer, which the cache does not keep, so each ask for it fetches again.
        m_server.route("/missing", [this] {
            m_hits.fetchAndAddRelaxed(1);
            return QHttpServerResponse("text/html", QByteArray("no such page"),
                                       QHttpServerResponse::StatusCode::NotFound);
        });
        // Port 0 lets the system choose a free port; a failed listen returns 0, which the next
        // check catches.
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
        QVERIFY(m_port != 0);
        QVERIFY(m_secret.open());
        // Flushed so the contents are on disk for any reader that opens the file by name.
        m_secret.write("<p>secret</p>");
        m_secret.flush();
    }

    void cleanupTestCase() { logged.reset(); }

    void init()
    {
        m_hits = 0;
        // Removing and then recreating leaves the folder present but empty.
        QDir(m_store.path()).removeRecursively();
        QDir().mkpath(m_store.path());
    }

    void aPageIsFetchedOnceThenAnsweredUntilItExpires()
    {
        // The last argument is the lifetime in seconds; the advance steps below are in
        // milliseconds against that 60-second lifetime.
        QVLocalSubstitutionCache cache(0, 0, m_store.path(), 60);
        QVERIFY(!cache.cachedResponseForRequest(request("/page")));
        // The second ask also misses, but it starts no second fetch: the hit count below is 1.
        QVERIFY(!cache.cachedResponseForRequest(request("/page")));
        QVERIFY(waitForFetch(cache, "/page"));
        QCOMPARE(m_hits.loadRelaxed(), 1);

        auto cached = cache.cachedResponseForRequest(request("/page"));
        QVERIFY(cached);
        QCOMPARE(QString::fromUtf8(cached->data), QStringLiteral("<p>产品</p>"));
        // "text/html; charset=utf-8" splits into the MIME type text/html and the encoding utf-8.
        QCOMPARE(cached->mimeType, QStringLiteral("text/html"));
        QCOMPARE(cached->textEncodingName, QStringLiteral("utf-8"));
        QCOMPARE(cached->expectedContentLength, cached->data.size());
        QCOMPARE(cached->url, request("/page").url());
        // The stored file is named by cacheRequestFileName from the plain URL string.
        QVERIFY(
            QFile::exists(m_store.path() + "/URLCACHE/" +
                          QVLocalSubstitutionCache::cacheRequestFileName(request("/page").url().toString())));

        // At 59 s the entry is inside its 60 s life; two more seconds take it to 61 s, past
        // expiry, so the ask misses and refetches, giving 2 hits.
        UiDriver::advance(59 * 1000);
        QVERIFY(cache.cachedResponseForRequest(request("/page")));
        UiDriver::advance(2 * 1000);
        QVERIFY(!cache.cachedResponseForRequest(request("/page")));
        QVERIFY(waitForFetch(cache, "/page"));
        QCOMPARE(m_hits.loadRelaxed(), 2);
        QVERIFY(cache.cachedResponseForRequest(request("/page")));
    }

    void withoutExpiryAPageStays()
    {
        // A lifetime of 0 means no expiry: a year later the one fetched copy still answers.
        QVLocalSubstitutionCache cache(0, 0, m_store.path(), 0);
        cache.cachedResponseForRequest(request("/page"));
        QVERIFY(waitForFetch(cache, "/page"));
        UiDriver::advance(365LL * 24 * 3600 * 1000);
        QVERIFY(cache.cachedResponseForRequest(request("/page")));
        QCOMPARE(m_hits.loadRelaxed(), 1);
    }

    void errorPagesAndOtherMethodsAreNotCached()
    {
        QVLocalSubstitutionCache cache(0, 0, m_store.path(), 0);
        // The 404 is fetched but not stored, so the second ask misses again and makes a second
        // hit.
        QVERIFY(!cache.cachedResponseForRequest(request("/missing")));
        QVERIFY(waitForFetch(cache, "/missing"));
        QVERIFY(!cache.cachedResponseForRequest(request("/missing")));
        QVERIFY(waitForFetch(cache, "/missing"));
        QCOMPARE(m_hits.loadRelaxed(), 2);

        // The second argument is the method; a POST ask misses and starts no fetch, so the count
        // stays at 2.
        QVERIFY(!cache.cachedResponseForRequest(request("/page"), "POST"));
        QCOMPARE(m_hits.loadRelaxed(), 2);
    }

    // Only web pages are fetched and stored: a file or a data URL answers nothing, now or later.
    void onlyWebAddressesAreFetched_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("a local file") << QUrl::fromLocalFile(m_secret.fileName());
        QTest::newRow("a data URL") << QUrl(QStringLiteral("data:text/html,%3Cp%3Esecret%3C/p%3E"));
        // Without a scheme the text parses as a relative URL, not an http address.
        QTest::newRow("no scheme") << QUrl(QStringLiteral("127.0.0.1/page"));
    }

    void onlyWebAddressesAreFetched()
    {
        QFETCH(QUrl, url);
        QVLocalSubstitutionCache cache(0, 0, m_store.path(), 0);
        const QNetworkRequest request(url);
        const QString key = url.toString(QUrl::FullyEncoded);
        // Cleared so that only this row's log lines are searched.
        logged->clear();
        QVERIFY(!cache.cachedResponseForRequest(request));
        // Checked at once after the miss: no fetch is marked as running.
        QVERIFY(!cache.isFetching(key));
        // A fetch, had one started, says so before its mark goes.
        QVERIFY(UiDriver::waitFor([&] { return !cache.isFetching(key); }));
        // No log line names the URL, so no fetch was attempted.
        QVERIFY(logged->containing(key).isEmpty());
        QVERIFY(!cache.cachedResponseForRequest(request));
        // Nothing was written to the store.
        QVERIFY(QDir(m_store.path() + "/URLCACHE").entryList(QDir::Files).isEmpty());
    }

    // Many threads asking for one URL at once start one fetch.
    void askingFromManyThreadsFetchesOnce()
    {
        QVLocalSubstitutionCache cache(0, 0, m_store.path(), 0);
        std::vector<std::unique_ptr<QThread>> threads;
        for (int i = 0; i < 8; ++i) {
            // Eight threads asking 200 times each make 1600 concurrent asks for one URL, yet the
            // server sees one request.
            threads.emplace_back(QThread::create([&] {
                for (int n = 0; n < 200; ++n)
                    cache.cachedResponseForRequest(request("/page"));
            }));
            threads.back()->start();
        }
        // Every thread is joined first, so no ask can still be starting a fetch when the count is
        // read.
        for (auto &thread : threads)
            thread->wait();
        QVERIFY(waitForFetch(cache, "/page"));
        QCOMPARE(m_hits.loadRelaxed(), 1);
        QVERIFY(cache.cachedResponseForRequest(request("/page")));
    }

    void removingForgetsTheFiles()
    {
        QVLocalSubstitutionCache cache(0, 0, m_store.path(), 0);
        cache.cachedResponseForRequest(request("/page"));
        QVERIFY(waitForFetch(cache, "/page"));
        // Removal drops the stored entry, so the next ask misses and starts a new fetch.
        cache.removeCachedResponseForRequest(request("/page"));
        QVERIFY(!cache.cachedResponseForRequest(request("/page")));
        QVERIFY(waitForFetch(cache, "/page"));
        // Removing all entries deletes the URLCACHE folder itself, not only its files.
        cache.removeAllCachedResponses();
        QVERIFY(!QDir(m_store.path() + "/URLCACHE").exists());
        // The store comes back when next needed.
        QVERIFY(!cache.cachedResponseForRequest(request("/page")));
        QVERIFY(waitForFetch(cache, "/page"));
        QVERIFY(cache.cachedResponseForRequest(request("/page")));
    }
};

QELUX_TEST_MAIN(tst_QVLocalSubstitutionCache)
#include "tst_QVLocalSubstitutionCache.moc"
