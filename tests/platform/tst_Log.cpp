#include "support/TestMain.h"

#include "platform/Log.h"

class tst_Log : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A URL in a log line keeps its scheme, host and path; a user name and password given in it are gone.
    void urlsLoseTheirUserInformation_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logged");
        QTest::newRow("password") << "refusing http://admin:s3cret@api.qelux.example/api"
                                  << "refusing http://api.qelux.example/api";
        QTest::newRow("user only") << "GET https://user@img.qelux.example/a.png"
                                   << "GET https://img.qelux.example/a.png";
        QTest::newRow("@ inside the password") << "http://a:p@ss@host:8640/api?x=1"
                                               << "http://host:8640/api?x=1";
        QTest::newRow("quoted, two URLs") << "\"http://u:p@h1/\" and ftp://x:y@h2"
                                          << "\"http://h1/\" and ftp://h2";
        QTest::newRow("mail address is no URL") << "kefu@qelux.example"
                                                << "kefu@qelux.example";
        QTest::newRow("@ in the path stays") << "https://h/a@b"
                                             << "https://h/a@b";
    }

    void urlsLoseTheirUserInformation()
    {
        QFETCH(QString, message);
        QTEST(platform::loggable(message), "logged");
    }

    void longMessagesKeepABoundedPrefix()
    {
        const QString logged = platform::loggable(QString(1 << 20, 'x'));
        QVERIFY(logged.startsWith(QString(platform::kLogMessageMaxChars, 'x')));
        QVERIFY(logged.size() < platform::kLogMessageMaxChars + 40);
        QVERIFY(logged.endsWith("(1028576 more characters)"));
    }

    // Once installed, the filter stands between every message and the handler before it.
    void theFilterSitsBeforeThePreviousHandler()
    {
        static QStringList seen;
        qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { seen << message; });
        platform::installLogFilter();
        qCWarning(lcQelux) << "endpoint"
                           << "http://root:toor@10.0.0.1/api";
        qInstallMessageHandler(nullptr);
        QCOMPARE(seen.size(), 1);
        QVERIFY2(!seen.first().contains("toor"), qPrintable(seen.first()));
        QVERIFY(seen.first().contains("10.0.0.1/api"));
    }
};

QELUX_TEST_MAIN(tst_Log)
#include "tst_Log.moc"
