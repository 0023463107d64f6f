/*
 * Checks that util's image loading shows a placeholder on a label at once and swaps in the
 * downloaded image when it arrives. Each slot starts with a fresh scripted server serving a red
 * and a blue PNG, and with both image caches emptied, so every image is fetched over the network
 * rather than reused from an earlier slot.
 */
#include "support/ScriptedServer.h"
#include "support/TestImages.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "core/util/ImageViewLoading.h"

#include "platform/ImageLoader.h"

#include <QLabel>

using testsupport::placeholder;
using testsupport::png;
using testsupport::ScriptedAnswer;
using testsupport::ScriptedServer;
using testsupport::shown;
using testsupport::UiDriver;

class tst_ImageViewLoading : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScriptedServer> m_server;

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<ScriptedServer>();
        m_server->serve("/banner.png", ScriptedAnswer::body(png(Qt::red), "image/png"));
        m_server->serve("/agent.png", ScriptedAnswer::body(png(Qt::blue), "image/png"));
        platform::ImageLoader::shared().clearMemoryCache();
        platform::ImageLoader::shared().clearDiskCache();
    }

    void cleanup() { m_server.reset(); }

    void placeholderUntilTheImageArrives()
    {
        QLabel banner;
        util::setImageURLStr(&banner, m_server->url("/banner.png").toString(), placeholder());
        // The download is asynchronous, so right after the call the label still shows the gray
        // placeholder.
        QCOMPARE(shown(banner), QColor(Qt::gray));
        QVERIFY(UiDriver::waitFor([&] { return shown(banner) == QColor(Qt::red); }));
    }

    void urlForm()
    {
        QLabel picture;
        util::setImageURL(&picture, m_server->url("/agent.png"), placeholder());
        QCOMPARE(shown(picture), QColor(Qt::gray));
        QVERIFY(UiDriver::waitFor([&] { return shown(picture) == QColor(Qt::blue); }));
    }

    void placeholderStaysForWhatCannotLoad()
    {
        testsupport::ImageAnswers answers;
        const QUrl missingUrl = m_server->url("/missing.png");
        QLabel missing;
        util::setImageURLStr(&missing, missingUrl.toString(), placeholder());
        // missing.png is not served; waiting for its answer puts the gray check after the failed
        // load.
        QVERIFY(answers.waitFor(missingUrl));
        QCOMPARE(shown(missing), QColor(Qt::gray));

        QLabel notAUrl;
        util::setImageURLStr(&notAUrl, QStringLiteral("不是网址"), placeholder());
        QCOMPARE(shown(notAUrl), QColor(Qt::gray));
        // With no label, nothing is requested.
        util::setImageURLStr(nullptr, m_server->url("/banner.png").toString(), placeholder());
        QCOMPARE(testsupport::requestsUnderWay(m_server->url("/banner.png")), 0);
    }
};

QELUX_TEST_MAIN(tst_ImageViewLoading)

#include "tst_ImageViewLoading.moc"
