#include "support/TestMain.h"

#include "platform/Settings.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>

using platform::Settings;
using platform::UserDefaults;

class tst_Storage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsSurviveARestart()
    {
        auto &defaults = UserDefaults::standard();
        defaults.setString("MYUSERID", "10086");
        defaults.setValue("MYINFO", QJsonObject{{"userid", "10086"}, {"bank_id", "0"}});
        defaults.setBool("showGuide", true);
        defaults.reload();
        QCOMPARE(defaults.string("MYUSERID"), QString("10086"));
        QCOMPARE(defaults.object("MYINFO").value("bank_id").toString(), QString("0"));
        QVERIFY(defaults.boolValue("showGuide"));
        QCOMPARE(QFile(defaults.filePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        defaults.remove("MYUSERID");
        defaults.reload();
        QVERIFY(!defaults.contains("MYUSERID"));
    }

    void corruptDefaultsAreMovedAsideNotFatal()
    {
        auto &defaults = UserDefaults::standard();
        defaults.setString("MYUSERID", "1");
        {
            QFile file(defaults.filePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("{\"MYUSERID\": \"1\", trunc");
        }
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("user defaults: the stored file was unreadable.*"));
        defaults.reload();
        QVERIFY(!defaults.contains("MYUSERID"));
        const QStringList aside = QDir(testsupport::dataDir()).entryList({"defaults.json.corrupt-*"});
        QCOMPARE(aside.size(), 1);
        defaults.setString("MYUSERID", "2");
        defaults.reload();
        QCOMPARE(defaults.string("MYUSERID"), QString("2"));
    }

    void settingsComeFromFileThenEnvironment()
    {
        const QString path = QDir(testsupport::dataDir()).filePath("custom.conf");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("endpoint=https://api.example.test/api\nmerchantNumber=123\n");
        }
        auto &settings = Settings::instance();
        settings.load(path);
        QCOMPARE(settings.value(Settings::kEndpoint), QString("https://api.example.test/api"));
        QCOMPARE(settings.value(Settings::kMerchantNumber), QString("123"));

        qputenv("QELUX_ENDPOINT", "http://127.0.0.1:9/api");
        settings.load(path);
        QCOMPARE(settings.value(Settings::kEndpoint), QString("http://127.0.0.1:9/api"));
        qunsetenv("QELUX_ENDPOINT");
        settings.load();
        QCOMPARE(settings.value(Settings::kSigningKey).size(), 32);
    }

    void secretsAreNeverDescribed()
    {
        auto &settings = Settings::instance();
        for (const QString &key : {QString(Settings::kSigningKey), QString(Settings::kWechatAppSecret),
                                   QString(Settings::kQqAppKey), QString(Settings::kShareAppKey)}) {
            QVERIFY(Settings::isSecret(key));
            QVERIFY(!settings.describe(key).contains(settings.value(key)));
        }
        QVERIFY(settings.describe(Settings::kEndpoint).contains(settings.value(Settings::kEndpoint)));
        QCOMPARE(Settings::environmentName("signingKey"), QString("QELUX_SIGNING_KEY"));
    }
};

QELUX_TEST_MAIN(tst_Storage)
#include "tst_Storage.moc"
