#include "support/Launcher.h"
#include "support/LogRecorder.h"
#include "support/ProcessMaps.h"
#include "support/ScriptedServer.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/Application.h"
#include "platform/HttpClient.h"
#include "platform/ScreenSaverInhibitor.h"
#include "platform/Window.h"

#include <optional>

using platform::Application;
using platform::HttpClient;
using testsupport::ScriptedServer;
using testsupport::UiDriver;

namespace {

// A text of Qt's own dialogs, in the language Qt's translations give it.
QString qtText()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// Every message logged in this run.
std::optional<testsupport::LogRecorder> logged;

} // namespace

// What the launch leaves until the first frame is up.
class tst_FirstFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // No desktop answers in this run, whatever session the tests were started from.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/qelux-test-bus");
        logged.emplace();
    }

    void cleanupTestCase() { logged.reset(); }

    // The screen saver is asked for (here: found missing, and said so) only once the first frame is drawn;
    // work queued for then runs after that frame, in the order given. What the launch asks of the server
    // is under way from the start, but the HTTP machinery loads, and the request leaves, after that frame;
    // Qt's own texts turn Chinese then too.
    void launchWorkWaitsForTheFirstFrame()
    {
        ScriptedServer server;
        server.serve(QStringLiteral("/launch"), testsupport::ScriptedAnswer::body("up", "text/plain"));
        QVERIFY(!testsupport::isMapped("qelux_http"));
        auto launcher = std::make_shared<testsupport::Launcher>();
        launcher->launchUrl = server.url(QStringLiteral("/launch"));
        Application &application = Application::shared();
        application.setDelegate(launcher);
        QStringList ran;
        bool drawnWhenRun = false;
        application.afterFirstFrame([&] {
            ran << QStringLiteral("first");
            drawnWhenRun = launcher->window->hasDrawnFirstFrame();
        });
        application.afterFirstFrame([&] { ran << QStringLiteral("second"); });
        QVERIFY(application.launch());
        QVERIFY(application.isIdleTimerDisabled());
        QVERIFY(!launcher->window->hasDrawnFirstFrame());
        QVERIFY(ran.isEmpty());
        QVERIFY(logged->containing(QStringLiteral("screen saver")).isEmpty());
        QCOMPARE(HttpClient::inFlight().size(), 1);
        QVERIFY(!testsupport::isMapped("qelux_http"));
        QCOMPARE(qtText(), QStringLiteral("Cancel"));

        QVERIFY(UiDriver::waitFor([&] { return !ran.isEmpty(); }));
        QVERIFY(launcher->window->hasDrawnFirstFrame());
        QVERIFY(application.hasDrawnFirstFrame());
        QCOMPARE(ran, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QVERIFY(drawnWhenRun);
        QCOMPARE(logged->containing(QStringLiteral("screen saver")).size(), 1);
        QVERIFY(!application.screenSaverInhibitor()->isAvailable());
        QCOMPARE(qtText(), QStringLiteral("取消"));
        QVERIFY(UiDriver::waitFor([&] { return launcher->answered; }));
        QVERIFY2(launcher->launchAnswer.error.isEmpty(), qPrintable(launcher->launchAnswer.error));
        QCOMPARE(launcher->launchAnswer.body, QByteArray("up"));
        QCOMPARE(server.requestsTo(QStringLiteral("/launch")).size(), 1);

        // Once the frame is up, asked work runs at the next turn of the event loop.
        bool later = false;
        application.afterFirstFrame([&] { later = true; });
        QVERIFY(!later);
        QVERIFY(UiDriver::waitFor([&] { return later; }));
        application.setIdleTimerDisabled(false);
        application.setDelegate(nullptr);
    }
};

QELUX_TEST_MAIN(tst_FirstFrame)
#include "tst_FirstFrame.moc"
