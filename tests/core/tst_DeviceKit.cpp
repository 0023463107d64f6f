/*
 * Exercises device-side helpers: JSON conversion and its logged failures, conversion between the
 * WGS-84, GCJ-02 and BD-09 coordinate systems, the file-backed keychain, and the shared GPS, sound
 * and store managers. LogRecorder captures log lines while it exists; each slot holds it in an
 * optional and resets it after taking the lines, so the capture ends before the comparisons.
 * UiDriver advances a driven clock and reads the alert on screen, so deferred location reports and
 * timed alerts are checked without real waiting. The managers are shared instances, so what one
 * call sets, such as the music name or a callback, holds for later calls.
 */
#include "support/LogRecorder.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "core/util/GPSLocationManager.h"
#include "core/util/JsonManager.h"
#include "core/util/KeyChain.h"
#include "core/util/KeychainManager.h"
#include "core/util/QVLocationConverter.h"
#include "core/util/SoundManager.h"
#include "core/util/StoreKitManager.h"

#include "platform/AlertView.h"
#include "platform/Window.h"

#include <QFile>
#include <QRegularExpression>

#include <optional>

using testsupport::LogRecorder;
using testsupport::UiDriver;

class tst_DeviceKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jsonTextAndContainers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("parsed");
        QTest::newRow("object") << R"({"a": 1, "b": ["x"]})"
                                << QVariant(QVariantMap{{"a", 1}, {"b", QVariantList{"x"}}});
        QTest::newRow("array") << "[1, 2]" << QVariant(QVariantList{1, 2});
        QTest::newRow("broken") << R"({"a": )" << QVariant();
        // A bare number is rejected like broken text; only the object and array rows parse.
        QTest::newRow("a bare number") << "123" << QVariant();
    }

    void jsonTextAndContainers()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, parsed);
        QCOMPARE(JsonManager::JSONValue(text), parsed);
        // Invalid rows skip the round trip; valid ones must survive conversion to text and back
        // unchanged.
        if (parsed.isValid())
            QCOMPARE(JsonManager::dictWithJson(JsonManager::jsonWithDict(parsed)), parsed);
    }

    void jsonFailuresAreLogged()
    {
        std::optional<LogRecorder> recorder(std::in_place, LogRecorder::Output::Quiet);
        // Each call below fails and logs exactly one line, in this order: a string and a number
        // are not containers, a map is not JSON text, and the data is empty or malformed.
        QVERIFY(JsonManager::dataWithObject(QStringLiteral("text")).isNull());
        QVERIFY(JsonManager::jsonWithDict(42).isNull());
        QVERIFY(!JsonManager::dictWithJson(QVariantMap{}).isValid());
        QVERIFY(!JsonManager::objectWithData(QByteArray()).isValid());
        QVERIFY(!JsonManager::objectWithData("{nope").isValid());
        const QStringList logged = recorder->lines();
        recorder.reset();
        QCOMPARE(logged.size(), 5);
        QCOMPARE(logged[0], QStringLiteral("dataFromDict dict error"));
        QCOMPARE(logged[1], QStringLiteral("jsonFromDict dict error"));
        QCOMPARE(logged[2], QStringLiteral("dictFromJson json error"));
        QCOMPARE(logged[3], QStringLiteral("JsonManager objectWithData data is nil"));
        // The parser's message follows the prefix, so only the prefix is fixed.
        QVERIFY(logged[4].startsWith(QStringLiteral("JsonManager objectWithData error:")));
        QVERIFY(JsonManager::dataWithObject(QVariantMap{{"k", "v"}}).contains("\n"));
    }

    void coordinates_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<double>("gcjLat");
        QTest::addColumn<double>("gcjLon");
        QTest::newRow("Beijing") << 39.9 << 116.4 << 39.9014035298 << 116.4062427849;
        QTest::newRow("Shanghai") << 31.23 << 121.47 << 31.2280674819 << 121.4745349004;
        // A longitude of 72.0 counts as outside China, so the conversion returns the point
        // unchanged.
        QTest::newRow("longitude 72.0, outside") << 39.9 << 72.0 << 39.9 << 72.0;
        QTest::newRow("Tokyo, outside") << 35.68 << 139.76 << 35.68 << 139.76;
    }

    void coordinates()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(double, gcjLat);
        QFETCH(double, gcjLon);
        const LocationCoordinate gcj = QVLocationConverter::wgs84ToGcj02({lat, lon});
        QVERIFY(qAbs(gcj.latitude - gcjLat) < 1e-9);
        QVERIFY(qAbs(gcj.longitude - gcjLon) < 1e-9);
        // Back to WGS-84 within a metre or so; a point outside China exactly.
        const LocationCoordinate back = QVLocationConverter::gcj02ToWgs84(gcj);
        // Inside China the inverse is approximate, so only a 2e-5 degree tolerance holds there.
        QVERIFY(qAbs(back.latitude - lat) < 2e-5 && qAbs(back.longitude - lon) < 2e-5);
        if (QVLocationConverter::outOfChina(lat, lon)) {
            QCOMPARE(back.latitude, lat);
            QCOMPARE(back.longitude, lon);
        }
        // BD-09 there and back.
        const LocationCoordinate bd = QVLocationConverter::gcj02ToBd09(gcj);
        const LocationCoordinate gcjAgain = QVLocationConverter::bd09ToGcj02(bd);
        // Going to BD-09 and back keeps the GCJ-02 point to within 1e-6 degrees.
        QVERIFY(qAbs(gcjAgain.latitude - gcj.latitude) < 1e-6 &&
                qAbs(gcjAgain.longitude - gcj.longitude) < 1e-6);
    }

    void bd09OfBeijing()
    {
        const LocationCoordinate bd = QVLocationConverter::wgs84ToBd09({39.9, 116.4});
        QVERIFY(qAbs(bd.latitude - 39.9075029334) < 1e-9);
        // These BD-09 values are the ones the GPS slot expects for the same position, because the
        // manager reports BD-09.
        QVERIFY(qAbs(bd.longitude - 116.4127022670) < 1e-9);
    }

    void theKeychainKeepsSecretsOutOfTheLog()
    {
        const QString password = QStringLiteral("s3cret-密码");
        std::optional<LogRecorder> recorder(std::in_place, LogRecorder::Output::Quiet);
        KeychainManager::savePassword(password, QStringLiteral("13800000000"));
        QCOMPARE(KeychainManager::readPassword(), password);
        QCOMPARE(KeychainManager::readUserName(), QStringLiteral("13800000000"));
        // The mask 0x0077 covers the group and other permission bits, so none of them may be set
        // on the file.
        QCOMPARE(QFile::permissions(KeyChain::filePath()) & 0x0077, QFileDevice::Permissions());

        KeychainManager::deletePassword();
        QVERIFY(KeychainManager::readPassword().isNull());
        QCOMPARE(KeychainManager::readUserName(), QStringLiteral("13800000000"));
        KeychainManager::deleteData();
        QVERIFY(KeychainManager::readUserName().isNull());

        // An item that cannot be read back is reported by name only.
        KeyChain::saveKeychain(QStringLiteral("item"), password);
        QFile file(KeyChain::filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray stored = file.readAll();
        file.close();
        QVERIFY(!stored.contains(password.toUtf8()));
        // Replacing the stored string under the value key with the number 12 leaves the file in
        // place, but the item can no longer be decoded, so the failure path is taken.
        stored = QString::fromUtf8(stored)
                     .replace(QRegularExpression(QStringLiteral("\"value\":\"[^\"]*\"")),
                              QStringLiteral("\"value\":12"))
                     .toUtf8();
        // Truncate ensures that no bytes of the old content follow the rewritten text.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(stored);
        file.close();
        QVERIFY(!KeyChain::loadKeychain(QStringLiteral("item")).isValid());
        const QStringList logged = recorder->lines();
        recorder.reset();
        QVERIFY(logged.join('\n').startsWith(QStringLiteral("Unarchive of item failed")));
        for (const QString &line : std::as_const(logged))
            QVERIFY(!line.contains(password));
    }

    void theLocationReportsBd09UntilStopped()
    {
        // The manager is shared, so the callbacks added here stay registered after the slot.
        GPSLocationManager &gps = GPSLocationManager::sharedGPSLocationManager();
        QList<QPair<double, double>> fixes;
        int failures = 0;
        gps.addGpsSuccessCallback(
            [&](double longitude, double latitude) { fixes << qMakePair(longitude, latitude); });
        gps.addGpsFailureCallback([&] { ++failures; });

        LocationManager::setLocationServicesEnabled(false);
        gps.startGPSLocation();
        QVERIFY(!gps.locationManager());

        LocationManager::setLocationServicesEnabled(true);
        LocationManager::setPosition({39.9, 116.4});
        gps.startGPSLocation();
        // A start with services on asks for authorization before any position is reported.
        QVERIFY(gps.locationManager()->authorizationRequested());
        // The first report is deferred and only arrives once the driver runs pending work.
        UiDriver::advance(0);
        QCOMPARE(fixes.size(), 1);
        // Reports come as longitude then latitude in BD-09: the Beijing point gives the values
        // checked in bd09OfBeijing.
        QVERIFY(qAbs(fixes[0].first - 116.4127022670) < 1e-9);
        QVERIFY(qAbs(gps.latitude() - 39.9075029334) < 1e-9);

        LocationManager::setPosition({31.23, 121.47});
        // Later positions are reported at once, without advancing the driver.
        QCOMPARE(fixes.size(), 2);
        LocationManager::failWithError(QStringLiteral("denied"));
        QCOMPARE(failures, 1);

        gps.stopGPSLocation();
        LocationManager::setPosition({30.0, 120.0});
        QCOMPARE(fixes.size(), 2);

        // No geocoder answers here: the block is not run.
        bool named = false;
        gps.gpsLocationInfoByLong(116.41, 39.91, [&](const Placemark &) { named = true; });
        // Ten units of time pass with no answer, so the block stays unrun.
        UiDriver::advance(10);
        QVERIFY(!named);
    }

    void musicAndSoundFollowTheirSwitches()
    {
        SoundManager &sound = SoundManager::sharedSoundManager();
        sound.setMusicName(QStringLiteral("bgmusic"));
        QCOMPARE(sound.musicPlayer()->name, QStringLiteral("bgmusic"));
        // A music player loops without end (-1) at volume 0.8.
        QCOMPARE(sound.musicPlayer()->loops, -1);
        QCOMPARE(sound.musicPlayer()->volume, 0.8);

        sound.setMusicOff(true);
        // Turning music off drops the player; play and playFirst then start nothing and leave no
        // name queued for the next loop.
        QVERIFY(!sound.musicPlayer());
        sound.musicPlay();
        QVERIFY(!sound.musicPlayer());
        sound.musicPlayFirst(QStringLiteral("intro"), QStringLiteral("theme"));
        QVERIFY(!sound.musicPlayer());
        QVERIFY(sound.musicNextLoopName().isEmpty());

        sound.setMusicOff(false);
        QCOMPARE(sound.musicPlayer()->name, QStringLiteral("bgmusic"));

        sound.musicPlayFirst(QStringLiteral("intro"), QStringLiteral("theme"));
        // playFirst plays the intro once; when it finishes, the theme takes over looping without
        // end and the queued name is cleared.
        QCOMPARE(sound.musicPlayer()->loops, 0);
        sound.audioPlayerDidFinishPlaying(true);
        QCOMPARE(sound.musicPlayer()->name, QStringLiteral("theme"));
        QCOMPARE(sound.musicPlayer()->loops, -1);
        QVERIFY(sound.musicNextLoopName().isEmpty());

        sound.setMusicName(QString());
        QVERIFY(!sound.musicPlayer());

        // There are no sound files here: a sound is reported as misnamed and nothing plays.
        std::optional<LogRecorder> recorder(std::in_place, LogRecorder::Output::Quiet);
        // With no sound file the first play logs one line; with sound off the second logs nothing,
        // so the log holds a single line.
        sound.soundPlay(QStringLiteral("click"));
        sound.setSoundOff(true);
        sound.soundPlay(QStringLiteral("click"));
        const QStringList logged = recorder->lines();
        recorder.reset();
        QCOMPARE(logged, QStringList{QStringLiteral("！！！有声音文件名写错了：click")});
        QVERIFY(!sound.soundPlayer());
        sound.hackDelay();
        // hackDelay loads bgmusic into a sound player without playing it, even though the music
        // name was cleared above.
        QCOMPARE(sound.soundPlayer()->name, QStringLiteral("bgmusic"));
        QVERIFY(!sound.soundPlayer()->playing);
    }

    void purchasesAreUnavailableHere()
    {
        platform::Window window;
        window.makeKeyAndVisible();
        StoreKitManager &store = StoreKitManager::sharedStoreKitManager();
        store.initStoreKit();
        store.purchaseItem(QStringLiteral("com.qelux.product"));
        // With no store the purchase ends in an alert with no buttons.
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("商店访问失败，请重试..."));
        QVERIFY(UiDriver::alertButtons().isEmpty());
        // The alert stays for 2000 units of the driven clock: it is still up at 1999 and gone one
        // unit later.
        UiDriver::advance(1999);
        QVERIFY(UiDriver::alert());
        UiDriver::advance(1);
        QVERIFY(!UiDriver::alert());
        QVERIFY(store.queuedPayments().isEmpty());

        // What a store that answers would lead to.
        QStringList bought;
        store.setStoreKitSuccessBlock(
            [&](const PaymentTransaction &, const QString &identifier) { bought << identifier; });
        // A purchased transaction reports its own identifier, a restored one reports its original
        // identifier, and one still purchasing neither reports nor is finished.
        store.paymentQueueUpdatedTransactions(
            {{PaymentTransaction::State::Purchased, QStringLiteral("a"), {}},
             {PaymentTransaction::State::Restored, QStringLiteral("b"), QStringLiteral("original")},
             {PaymentTransaction::State::Purchasing, QStringLiteral("c"), {}}});
        QCOMPARE(bought, (QStringList{"a", "original"}));
        // Finished transactions are listed by their own identifiers, so the restored one appears
        // as b, not as original.
        QCOMPARE(store.finishedTransactions(), (QStringList{"a", "b"}));
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("恭喜，您已成功购买"));
        UiDriver::advance(2000);
        QVERIFY(!UiDriver::alert());
    }
};

QELUX_TEST_MAIN(tst_DeviceKit)
#include "tst_DeviceKit.moc"
