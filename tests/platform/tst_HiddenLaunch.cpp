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

namespace {

// Launches with a key window that is never shown, so never drawn, and asks the server for something at once.
class HiddenLauncher final : public platform::ApplicationDelegate
{
public:
    std::unique_ptr<platform::Window> window;
    QUrl launchUrl;
    HttpClient::Download launchAnswer;
    bool answered = false;

    bool didFinishLaunching() override
    {
        window = std::make_unique<platform::Window>();
        Application::shared().setKeyWindow(window.get());
        HttpClient::get(launchUrl, 10000, 1024, [this](const HttpClient::Download &download) {
            launchAnswer = download;
            answered = true;
        });
        return true;
    }
};

} // namespace

// A launch whose window never comes up still reaches the server, a moment later.
class tst_HiddenLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void launchRequestsLeaveWithoutAFirstFrame()
    {
        ScriptedServer server;
        server.serve(QStringLiteral("/launch"), testsupport::ScriptedAnswer::body("up", "text/plain"));
        auto launcher = std::make_shared<HiddenLauncher>();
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
