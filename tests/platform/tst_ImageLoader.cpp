/*
 * Checks the shared ImageLoader end to end: a view shows the placeholder at once, then the fetched
 * picture, and later loads of the same URL are served from a memory cache or a disk cache. Each
 * test starts from the scripted server that init builds and from empty caches, so request counts
 * start at zero. A few tests run their own server to script conditional answers. The colour that
 * shown reads back tells which picture a view holds, with gray meaning the placeholder.
 * UiDriver::advance is paired with the 1000 ms delay of /slow-green.png so that a late answer can
 * be forced.
 */
#include "support/ScriptedServer.h"
#include "support/TestImages.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/ImageLoader.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include <sys/stat.h>

using platform::ImageLoader;
using testsupport::placeholder;
using testsupport::png;
using testsupport::ScriptedAnswer;
using testsupport::ScriptedServer;
using testsupport::shown;
using testsupport::UiDriver;

class tst_ImageLoader : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init and deleted by cleanup around each test function, so no scripted path or
    // request count carries over between tests.
    ScriptedServer *m_server = nullptr;

private Q_SLOTS:
    void init()
    {
        m_server = new ScriptedServer;
        m_server->serve("/red.png", ScriptedAnswer::body(png(Qt::red), "image/png"));
        m_server->serve("/blue.png", ScriptedAnswer::body(png(Qt::blue), "image/png"));
        // Answered only after 1000, the same amount the tests pass to UiDriver::advance so this
        // answer arrives late on purpose.
        m_server->serve("/slow-green.png", ScriptedAnswer::body(png(Qt::green), "image/png").after(1000));
        // A real answer whose body is not a picture, used by the failure test.
        m_server->serve("/page.html", ScriptedAnswer::body("<html></html>", "text/html"));
        // Both caches are emptied so the first load in each test goes to the server; the count of
        // one request in placeholderThenImageThenCaches depends on it.
        ImageLoader::shared().clearMemoryCache();
        ImageLoader::shared().clearDiskCache();
    }

    void cleanup() { delete m_server; }

    void placeholderThenImageThenCaches()
    {
        QLabel first;
        ImageLoader::shared().loadInto(&first, m_server->url("/red.png"), placeholder());
        // The placeholder is in place synchronously, before any answer.
        QCOMPARE(shown(first), QColor(Qt::gray));
        QVERIFY(UiDriver::waitFor([&] { return shown(first) == QColor(Qt::red); }));

        QLabel fromMemory;
        ImageLoader::shared().loadInto(&fromMemory, m_server->url("/red.png"), placeholder());
        // Checked without waiting, so the red must come from the memory copy.
        QCOMPARE(shown(fromMemory), QColor(Qt::red));

        ImageLoader::shared().clearMemoryCache();
        QLabel fromDisk;
        ImageLoader::shared().loadInto(&fromDisk, m_server->url("/red.png"), placeholder());
        // With memory cleared the disk copy still shows at once; one request in all and one file
        // in ImageCache show neither reload went to the network.
        QCOMPARE(shown(fromDisk), QColor(Qt::red));
        QCOMPARE(m_server->requestsTo("/red.png").size(), 1);
        QVERIFY(QDir(testsupport::dataDir() + "/ImageCache").entryList(QDir::Files).size() == 1);
    }

    // Under a umask that would let anyone write, the cache folder and its pictures are the user's alone.
    void theDiskCacheIsOwnerOnlyWhateverTheUmask()
    {
        // A umask of 0 masks nothing from the creation modes, so the modes checked below come from
        // the loader alone.
        const mode_t before = ::umask(0);
        // The guard puts the umask back even when a QCOMPARE fails and returns early.
        const auto restore = qScopeGuard([before] { ::umask(before); });
        QLabel view;
        ImageLoader::shared().loadInto(&view, m_server->url("/red.png"), placeholder());
        QVERIFY(UiDriver::waitFor([&] { return shown(view) == QColor(Qt::red); }));
        const QString folder = testsupport::dataDir() + "/ImageCache";
        const QStringList files = QDir(folder).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        // Zero-initialised before stat fills it.
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits, so the folder must be exactly 0700.
        QCOMPARE(int(info.st_mode & 07777), 0700);
        QCOMPARE(::stat(QFile::encodeName(folder + "/" + files[0]).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 07777), 0600);
    }

    // A server that puts new bytes at an address it used before: the copy kept shows at once while the
    // server is asked, with the validator the copy came with, whether it changed; the new picture then takes
    // its place, from a copy in memory or on disk alike. The same picture asked again comes back as
    // unchanged, without its bytes. A validator too long to keep is not sent back: the picture is asked for
    // again whole, never left unchecked.
    void aReusedAddressShowsItsNewPicture_data()
    {
        QTest::addColumn<QByteArray>("validator");
        QTest::addColumn<bool>("fromDisk");
        QTest::newRow("ETag, copy in memory") << QByteArray("ETag") << false;
        QTest::newRow("ETag, copy on disk") << QByteArray("ETag") << true;
        QTest::newRow("Last-Modified, copy in memory") << QByteArray("Last-Modified") << false;
        QTest::newRow("Last-Modified, copy on disk") << QByteArray("Last-Modified") << true;
        QTest::newRow("ETag over 1 KB, copy in memory") << QByteArray("long ETag") << false;
        QTest::newRow("ETag over 1 KB, copy on disk") << QByteArray("long ETag") << true;
    }

    void aReusedAddressShowsItsNewPicture()
    {
        QFETCH(QByteArray, validator);
        QFETCH(bool, fromDisk);
        QColor colour = Qt::red;
        QByteArray stamp = "Tue, 15 Dec 2026 08:00:00 GMT";
        QList<QByteArray> asked;
        int bodies = 0;
        peer::Server server([&](const peer::Request &request, const peer::Server::Reply &reply) {
            // Keeps whichever conditional header came last; it stays empty for an unconditional
            // request, which the checks on asked rely on.
            QByteArray condition;
            for (const auto &[name, value] : request.headers) {
                if (name == "if-none-match" || name == "if-modified-since")
                    condition = value;
            }
            asked << condition;
            peer::Response response;
            // 2000 bytes plus the quoted colour name is well over 1 KB, and the tag changes with
            // the colour, so a new picture gets a new tag.
            const QByteArray longTag = '"' + QByteArray(2000, 'e') + colour.name().toLatin1() + '"';
            if (validator == "ETag") {
                response = peer::Response::validated(request, png(colour), "image/png");
            } else if (validator == "long ETag") {
                // Matched by hand here; since the loader is expected never to send this tag back,
                // every request in this row gets a full 200 body.
                response = condition == longTag ? peer::Response::raw({}, {}, 304)
                                                : peer::Response::raw(png(colour), "image/png");
                response.headers.append({"ETag", longTag});
            } else if (condition == stamp) {
                response = peer::Response::raw({}, {}, 304);
            } else {
                response = peer::Response::raw(png(colour), "image/png");
                response.headers.append({"Last-Modified", stamp});
            }
            // Counts full bodies; a 304 adds nothing.
            bodies += response.statusCode == 200;
            reply(response);
        });
        QVERIFY(server.listenOnLoopback());
        const QUrl url = server.url(QStringLiteral("/cards/1.png"));
        // In disk rows, dropping the memory copy makes the next load fall back to the disk copy.
        const auto forget = [fromDisk] {
            if (fromDisk)
                ImageLoader::shared().clearMemoryCache();
        };

        QLabel first;
        ImageLoader::shared().loadInto(&first, url, placeholder());
        QVERIFY(UiDriver::waitFor([&] { return shown(first) == QColor(Qt::red); }));
        QCOMPARE(asked, QList<QByteArray>{QByteArray()});

        forget();
        // From here the server answers with blue and a new stamp, so the second, conditional
        // request misses.
        colour = Qt::blue;
        stamp = "Wed, 16 Dec 2026 08:00:00 GMT";
        QLabel second;
        ImageLoader::shared().loadInto(&second, url, placeholder());
        // The stale red copy shows at once, before the server has answered.
        QCOMPARE(shown(second), QColor(Qt::red));
        QVERIFY(UiDriver::waitFor([&] { return shown(second) == QColor(Qt::blue); }));
        QCOMPARE(asked.size(), 2);
        // Every row but the long ETag sends a validator; there the second request goes out bare.
        QCOMPARE(asked.last().isEmpty(), validator == "long ETag");
        if (validator == "Last-Modified")
            QCOMPARE(asked.last(), QByteArray("Tue, 15 Dec 2026 08:00:00 GMT"));

        forget();
        // Set up before the load so the answer to this third request is caught.
        testsupport::ImageAnswers answers;
        QLabel third;
        ImageLoader::shared().loadInto(&third, url, placeholder());
        QCOMPARE(shown(third), QColor(Qt::blue));
        QVERIFY(answers.waitFor(url));
        QCOMPARE(asked.size(), 3);
        // Worked through: the ETag and Last-Modified rows get 200, 200, then 304 for the unchanged
        // blue, so 2 bodies; the long-ETag row never validates, so all 3 requests carry bodies.
        QCOMPARE(bodies, validator == "long ETag" ? 3 : 2);
        // After the 304 the kept blue copy stays.
        QCOMPARE(shown(third), QColor(Qt::blue));
    }

    void lateAnswerForAReusedViewIsDropped()
    {
        QLabel cell;
        ImageLoader::shared().loadInto(&cell, m_server->url("/slow-green.png"), placeholder());
        // Waits until the slow request is really out before the view is reused.
        QVERIFY(UiDriver::waitFor([&] { return m_server->requestsTo("/slow-green.png").size() == 1; }));
        // Same view, new URL: the pending green answer must not land on it.
        ImageLoader::shared().loadInto(&cell, m_server->url("/blue.png"), placeholder());
        QVERIFY(UiDriver::waitFor([&] { return shown(cell) == QColor(Qt::blue); }));

        QLabel other;
        // Lets the delayed green answer arrive.
        UiDriver::advance(1000);
        ImageLoader::shared().loadInto(&other, m_server->url("/slow-green.png"), placeholder());
        QVERIFY(UiDriver::waitFor([&] { return shown(other) == QColor(Qt::green); }));
        QCOMPARE(shown(cell), QColor(Qt::blue));
        // The other view got green without a second request, so the late answer was kept for its
        // URL while being dropped for cell.
        QCOMPARE(m_server->requestsTo("/slow-green.png").size(), 1);
    }

    void failuresKeepThePlaceholder()
    {
        testsupport::ImageAnswers answers;
        const QUrl nothing = m_server->url("/nothing.png");
        const QUrl page = m_server->url("/page.html");
        QLabel missing;
        ImageLoader::shared().loadInto(&missing, nothing, placeholder());
        QLabel notAnImage;
        ImageLoader::shared().loadInto(&notAnImage, page, placeholder());
        QVERIFY(answers.waitFor(nothing));
        QVERIFY(answers.waitFor(page));
        // Both answers have come back, so the gray here is final rather than not yet replaced.
        QCOMPARE(shown(missing), QColor(Qt::gray));
        QCOMPARE(shown(notAnImage), QColor(Qt::gray));

        // A failed URL is not asked again unless the caller wants a retry.
        ImageLoader::shared().loadInto(&missing, nothing, placeholder());
        // Loading the failed URL again starts no request and leaves the placeholder.
        QCOMPARE(testsupport::requestsUnderWay(nothing), 0);
        QCOMPARE(shown(missing), QColor(Qt::gray));
        // With RetryFailed the URL is fetched again; the second answer fails too.
        ImageLoader::shared().loadInto(&missing, nothing, placeholder(), ImageLoader::RetryFailed);
        QCOMPARE(testsupport::requestsUnderWay(nothing), 1);
        QVERIFY(answers.waitFor(nothing, 2));
        QCOMPARE(m_server->requestsTo("/nothing.png").size(), 2);
        QCOMPARE(shown(missing), QColor(Qt::gray));
    }

    // A picture is decoded just large enough for the view that shows it, never larger than it is.
    void decodedAtTheSizeShown_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<QSize>("viewSize");
        QTest::addColumn<QSize>("decoded");
        // The decode follows the larger of the two scale factors, so the picture covers the view:
        // for the tall row, 160/1000 = 0.16 beats 80/2000 = 0.04, so 1000 x 2000 becomes 160 x
        // 320.
        QTest::newRow("wide picture, banner") << QSize(2000, 1000) << QSize(160, 80) << QSize(160, 80);
        QTest::newRow("tall picture, banner") << QSize(1000, 2000) << QSize(160, 80) << QSize(160, 320);
        // No upscaling: a picture smaller than the view keeps its own size.
        QTest::newRow("smaller than the view") << QSize(100, 50) << QSize(160, 80) << QSize(100, 50);
        // 4096 x 4096 is 16,777,216 pixels and still loads; the refused case uses 5000 x 4000.
        QTest::newRow("at the pixel limit") << QSize(4096, 4096) << QSize(64, 64) << QSize(64, 64);
    }

    void decodedAtTheSizeShown()
    {
        QFETCH(QSize, pictureSize);
        QFETCH(QSize, viewSize);
        QFETCH(QSize, decoded);
        m_server->serve("/picture.png", ScriptedAnswer::body(png(Qt::red, pictureSize), "image/png"));
        QLabel view;
        view.setScaledContents(true);
        view.resize(viewSize);
        ImageLoader::shared().loadInto(&view, m_server->url("/picture.png"), placeholder());
        // Waits for the pixmap to stop having the placeholder's size.
        QVERIFY(UiDriver::waitFor([&] { return view.pixmap().size() != placeholder().size(); }));
        QVERIFY(shown(view) != QColor(Qt::gray));
        QCOMPARE(view.pixmap().size(), decoded);

        // A larger view of the same picture gets it decoded again from the disk, not the small copy.
        QLabel larger;
        // Checked below without waiting, so the bigger decode is expected to happen at once from
        // the disk copy.
        larger.resize(viewSize * 2);
        ImageLoader::shared().loadInto(&larger, m_server->url("/picture.png"), placeholder());
        QCOMPARE(shown(larger), shown(view));
        // For the wide row the view is 320 x 160 and so is the new decode; the smaller-than-view
        // row stays at 100 x 50.
        QCOMPARE(larger.pixmap().size(), decoded == pictureSize ? decoded : decoded * 2);
        QCOMPARE(m_server->requestsTo("/picture.png").size(), 1);
    }

    // A header that claims more pixels than the limit is refused before a pixel is decoded: the
    // placeholder stays, and the log says why.
    void picturesOverThePixelLimitAreRefused()
    {
        testsupport::ImageAnswers answers;
        // 5000 x 4000 is 20,000,000 pixels, above the 4096 x 4096 that loads in
        // decodedAtTheSizeShown.
        m_server->serve("/huge.png", ScriptedAnswer::body(png(Qt::red, QSize(5000, 4000)), "image/png"));
        const QUrl url = m_server->url("/huge.png");
        QLabel view;
        view.resize(160, 80);
        // The test fails unless this info line is logged.
        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression("image: cannot load .*huge.png 5000 x 4000 pixels.*"));
        ImageLoader::shared().loadInto(&view, url, placeholder());
        QVERIFY(answers.waitFor(url));
        QCOMPARE(shown(view), QColor(Qt::gray));
        // 8 x 8 is the placeholder's size, so no decoded picture replaced it.
        QCOMPARE(view.pixmap().size(), QSize(8, 8));
    }

    // The loader's bound on what a decode may allocate is its own: a reader elsewhere in the client (the
    // picture chooser, a resource) still reads a picture of 16 bits a channel that takes 128 MB.
    void theLoadersLimitHoldsForItsOwnReadsOnly()
    {
        QByteArray deep;
        {
            // At 8 bytes a pixel this takes 4000 x 4000 x 8 = 128,000,000 bytes decoded.
            QImage photo(4000, 4000, QImage::Format_RGBX64);
            photo.fill(Qt::darkGreen);
            QBuffer buffer(&deep);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(photo.save(&buffer, "PNG", 80));
        }
        // The loader decodes once first, so its own limit has been in force before the plain
        // reader below runs.
        QVERIFY(!ImageLoader::decode(png(Qt::red), QSize()).isNull());
        QBuffer buffer(&deep);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QImage read = reader.read();
        // The reader's error text explains a failure.
        QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(read.size(), QSize(4000, 4000));
    }

    void onlyWebAddressesAreLoaded()
    {
        QLabel label;
        // A file URL and an empty URL both leave the placeholder.
        ImageLoader::shared().loadInto(&label, QUrl("file:///etc/passwd"), placeholder());
        QCOMPARE(shown(label), QColor(Qt::gray));
        ImageLoader::shared().loadInto(&label, QUrl(), placeholder());
        QCOMPARE(shown(label), QColor(Qt::gray));
    }

    void buttonGetsTheImageAsItsIcon()
    {
        QPushButton button;
        button.resize(40, 20);
        ImageLoader::shared().loadInto(&button, m_server->url("/blue.png"), placeholder());
        // Samples one pixel of an 8 x 8 rendering of the icon.
        QVERIFY(UiDriver::waitFor(
            [&] { return button.icon().pixmap(8, 8).toImage().pixelColor(2, 2) == QColor(Qt::blue); }));
        // The icon is sized to the whole button.
        QCOMPARE(button.iconSize(), QSize(40, 20));
    }

    void viewDestroyedBeforeTheAnswerIsSkipped()
    {
        auto *label = new QLabel;
        ImageLoader::shared().loadInto(label, m_server->url("/slow-green.png"), placeholder());
        QVERIFY(UiDriver::waitFor([&] { return m_server->requestsTo("/slow-green.png").size() == 1; }));
        // Deleted while its request is still out.
        delete label;
        UiDriver::advance(1000);
        QLabel after;
        ImageLoader::shared().loadInto(&after, m_server->url("/slow-green.png"), placeholder());
        // The answer still reaches a new view of the same URL after the deleted one is skipped.
        QVERIFY(UiDriver::waitFor([&] { return shown(after) == QColor(Qt::green); }));
    }
};

// The class is declared in this .cpp, so its Q_OBJECT meta code comes from the moc file included
// below.
QELUX_TEST_MAIN(tst_ImageLoader)
#include "tst_ImageLoader.moc"
