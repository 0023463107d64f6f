#include "support/Launcher.h"
#include "support/ProcessMaps.h"
#include "support/ScriptedServer.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/Application.h"
#include "platform/HttpClient.h"
#include "platform/Window.h"

using platform::Application;
using platform::HttpClient;
using testsupport::ScriptedServer;
using testsupport::UiDriver;

// A launch whose window never comes up still reaches the server, a moment later.
class tst_HiddenLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void launchRequestsLeaveWithoutAFirstFrame()
    {
        ScriptedServer server;
        server.serve(QStringLiteral("/launch"), testsupport::ScriptedAnswer::body("up", "text/plain"));
        auto launcher = std::make_shared<testsupport::Launcher>();
        // Its window is never shown, so never drawn.
        launcher->shown = false;
        launcher->launchUrl = server.url(QStringLiteral("/launch"));
        Application &application = Application::shared();
        application.setDelegate(launcher);
        QVERIFY(application.launch());
        UiDriver::processEvents();
        QVERIFY(!launcher->window->hasDrawnFirstFrame());
        QCOMPARE(HttpClient::inFlight().size(), 1);

        UiDriver::advance(999);
        QVERIFY(!testsupport::isMapped("qelux_http"));
        UiDriver::advance(1);
        QVERIFY(testsupport::isMapped("qelux_http"));
        QVERIFY(UiDriver::waitFor([&] { return launcher->answered; }));
        QVERIFY2(launcher->launchAnswer.error.isEmpty(), qPrintable(launcher->launchAnswer.error));
        QCOMPARE(launcher->launchAnswer.body, QByteArray("up"));
        QVERIFY(!launcher->window->hasDrawnFirstFrame());
        application.setDelegate(nullptr);
    }
};

QELUX_TEST_MAIN(tst_HiddenLaunch)
#include "tst_HiddenLaunch.moc"
