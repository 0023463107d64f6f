#include "support/LogRecorder.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "app/StartupRefusal.h"

#include "platform/HttpClient.h"

#include <QLabel>
#include <QPushButton>

#include <optional>

using testsupport::LogRecorder;
using testsupport::UiDriver;

namespace {

StartupRefusal *shownRefusal()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (auto *refusal = qobject_cast<StartupRefusal *>(widget); refusal && refusal->isVisible())
            return refusal;
    }
    return nullptr;
}

} // namespace

class tst_StartupRefusal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A client started from the desktop with an endpoint that would send passwords in clear says so in a
    // window (and in the log), without the password written into the endpoint, then ends with code 2.
    void refusedEndpointIsShownInAWindowThenEndsTheProgram_data()
    {
        QTest::addColumn<bool>("closeByButton");
        QTest::newRow("退出") << true;
        QTest::newRow("window closed") << false;
    }

    void refusedEndpointIsShownInAWindowThenEndsTheProgram()
    {
        QFETCH(bool, closeByButton);
        QString why;
        QVERIFY(
            !platform::HttpClient::checkEndpoint(QUrl("http://admin:s3cret@api.qelux.example/api"), &why));
        QString headline, reason;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                StartupRefusal *window = shownRefusal();
                QVERIFY(window);
                headline = window->findChild<QLabel *>("startupRefusalHeadline")->text();
                reason = window->findChild<QLabel *>("startupRefusalReason")->text();
                if (closeByButton)
                    QVERIFY(UiDriver::tap(window->findChild<QPushButton *>("startupRefusalQuit")));
                else
                    window->close();
            },
            Qt::QueuedConnection);
        std::optional<LogRecorder> recorder(std::in_place, LogRecorder::Output::Quiet, "qelux");
        const int code = StartupRefusal::run("服务器地址不安全，程序无法启动。", why, 2);
        const QStringList logged = recorder->lines();
        recorder.reset();

        QCOMPARE(code, 2);
        QCOMPARE(headline, QString("服务器地址不安全，程序无法启动。"));
        QVERIFY2(reason.contains("http://api.qelux.example/api") && reason.contains("https"),
                 qPrintable(reason));
        QCOMPARE(logged.size(), 1);
        QVERIFY(logged.first().contains(reason));
        for (const QString &text : {reason, logged.first()})
            QVERIFY2(!text.contains("s3cret") && !text.contains("admin"), qPrintable(text));
        QVERIFY(!shownRefusal());
    }

    // A second client on a data folder in use says so in a window that goes by itself, then ends with
    // its code.
    void refusalMayCloseByItself()
    {
        bool shownUntilThen = false;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                shownUntilThen = shownRefusal() != nullptr;
                if (shownUntilThen)
                    UiDriver::screenshot(QStringLiteral("screenshots/data-folder-in-use.png"),
                                         shownRefusal());
                UiDriver::advance(3999);
                shownUntilThen = shownUntilThen && shownRefusal();
                UiDriver::advance(1);
            },
            Qt::QueuedConnection);
        std::optional<LogRecorder> recorder(std::in_place, LogRecorder::Output::Quiet, "qelux");
        const int code = StartupRefusal::run("Qelux 已在运行",
                                             "The data folder /home/user/.local/share/qelux/qelux is in use "
                                             "by qelux (process 4242 on desk). One "
                                             "client at a time may use a data folder: use the window already "
                                             "open, or start this one with another "
                                             "QELUX_HOME.",
                                             3, 4000);
        const QStringList logged = recorder->lines();
        recorder.reset();
        QCOMPARE(code, 3);
        QVERIFY(shownUntilThen);
        QVERIFY(!shownRefusal());
        QCOMPARE(logged.size(), 1);
        QVERIFY(logged.first().contains("Qelux 已在运行"));
    }
};

QELUX_TEST_MAIN(tst_StartupRefusal)
#include "tst_StartupRefusal.moc"
