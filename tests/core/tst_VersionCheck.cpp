/*
 * Tests the version check. Each run posts a signed "GetVersion" request to "Trend" carrying the
 * build's version, and shows a progress indicator that blocks touches until the answer arrives.
 * The answer then becomes an alert or nothing. A row status of 1, as a number or a string, raises
 * the outdated alert, hands the guide URL to the onOutdated callback, and opens it on "确定" unless
 * a delegate was given. A refusal shows the server's msg, cut and cleaned, and every other answer
 * shows nothing. Two cases run against a local sandbox server, with the endpoint setting swapped
 * in only for that run.
 */
#include "support/ScriptedServer.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "core/net/QVAfnNetworkHandler.h"
#include "core/net/VersionCheck.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/ProgressHud.h"
#include "platform/Settings.h"
#include "platform/Window.h"

#include "SandboxServer.h"

#include <QJsonArray>
#include <QLabel>

using platform::Application;
using testsupport::ScriptedAnswer;
using testsupport::ScriptedServer;
using testsupport::UiDriver;

namespace {

const QString kOutdated = QStringLiteral("您目前不是最新的版本，请升级最新的版本");

// Builds a successful envelope (status 0) whose data is a one-row array. rowStatus is a QJsonValue
// so a case can pass a number or a string, as versionAnswer("1") does in the delegate case.
QJsonObject versionAnswer(const QJsonValue &rowStatus, const QString &url = "https://dl.qelux.test/app")
{
    return QJsonObject{{"status", 0},
                       {"msg", ""},
                       {"data", QJsonArray{QJsonObject{{"status", rowStatus}, {"guide_url", url}}}}};
}

// Records every button index it is told of. The test holds it in a shared_ptr and the check gets
// only a weak_ptr, so the test's pointer is what keeps it alive.
class TapDelegate : public platform::AlertViewDelegate
{
public:
    QList<int> taps;
    void alertViewClickedButtonAtIndex(platform::AlertView *, int index) override { taps << index; }
};

} // namespace

class tst_VersionCheck : public QObject
{
    Q_OBJECT

private:
    // Created once for all cases and made key and visible, so alerts and the touch-blocking
    // progress indicator have a window to appear on.
    platform::Window *m_window = nullptr;

    // Runs the check and waits until the road is idle again.
    static bool runCheck(std::function<void(const QString &)> onOutdated = {},
                         std::weak_ptr<platform::AlertViewDelegate> delegate = {})
    {
        // run only starts the request, so the helper waits for the shared handler's item list to
        // empty before callers read the alert or callback result.
        versioncheck::run(std::move(onOutdated), std::move(delegate));
        return UiDriver::waitFor(
            [] { return QVAfnNetworkHandler::sharedInstance().networkItems().isEmpty(); });
    }

    // The check against another server: the endpoint is its while the check runs, then put back.
    static bool runCheckAgainst(const QString &endpoint)
    {
        // The old endpoint is saved and written back after the run, so later cases talk to the
        // scripted server again.
        auto &settings = platform::Settings::instance();
        const QString saved = settings.value(platform::Settings::kEndpoint);
        settings.setValue(platform::Settings::kEndpoint, endpoint);
        const bool ran = runCheck();
        settings.setValue(platform::Settings::kEndpoint, saved);
        return ran;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_window = new platform::Window;
        m_window->makeKeyAndVisible();
    }

    void cleanup()
    {
        // Re-reads UiDriver::alert() after each dismissal, so every stacked alert is cleared
        // before the next case. The outdated case leaves its second alert open.
        while (UiDriver::alert())
            UiDriver::alert()->dismiss();
    }

    void cleanupTestCase() { delete m_window; }

    void sendsTheBuildsVersionWithTheIndicator()
    {
        ScriptedServer server;
        // Calls run directly rather than runCheck, so the indicator and touch blocking can be seen
        // while the request is still pending.
        versioncheck::run();
        QVERIFY(platform::ProgressHud::isVisible());
        QVERIFY(m_window->progressBlocksTouches());
        QVERIFY(server.waitForRequest("Trend", "GetVersion"));
        QVERIFY(UiDriver::waitFor([] { return !platform::ProgressHud::isVisible(); }));
        const auto request = server.requests("Trend", "GetVersion").last();
        QCOMPARE(request.form.value("code"), QString(QELUX_PROJECT_VERSION));
        QCOMPARE(versioncheck::installedVersion(), QString(QELUX_PROJECT_VERSION));
        // The request also carries the fixed form field status "2" and a signature the scripted
        // server accepts.
        QCOMPARE(request.form.value("status"), QString("2"));
        QVERIFY(request.signValid);
    }

    void outdatedAnswerShowsTheAlertWhoseButtonOpensTheDownloadPage()
    {
        ScriptedServer server;
        server.answer("Trend", "GetVersion", versionAnswer(1));
        QString stored;
        // Counts the URLs already opened by earlier cases, so only this tap's opening is checked.
        const int opened = int(Application::shared().openedURLs().size());
        QVERIFY(runCheck([&](const QString &url) { stored = url; }));
        QCOMPARE(stored, QString("https://dl.qelux.test/app"));
        QCOMPARE(UiDriver::alertTitle(), QString("温馨提示"));
        QCOMPARE(UiDriver::alertMessage(), kOutdated);
        QCOMPARE(UiDriver::alertButtons(), QStringList{"确定"});
        QVERIFY(UiDriver::tapAlertButton("确定"));
        QVERIFY(!UiDriver::alert());
        QCOMPARE(Application::shared().openedURLs().size(), opened + 1);
        QCOMPARE(Application::shared().openedURLs().last(), QUrl("https://dl.qelux.test/app"));

        // Every activation asks again, and an outdated client is told again.
        QVERIFY(runCheck());
        QCOMPARE(UiDriver::alertMessage(), kOutdated);
        // A second run sends a second request, so the answer is not cached between activations.
        QCOMPARE(server.count("Trend", "GetVersion"), 2);
    }

    void alertDelegateGetsTheTapInstead()
    {
        ScriptedServer server;
        server.answer("Trend", "GetVersion", versionAnswer("1"));
        auto delegate = std::make_shared<TapDelegate>();
        const int opened = int(Application::shared().openedURLs().size());
        QVERIFY(runCheck({}, delegate));
        QVERIFY(UiDriver::tapAlertButton("确定"));
        // With a delegate, the tap reaches it as index 0 and no URL is opened.
        QCOMPARE(delegate->taps, QList<int>{0});
        QCOMPARE(Application::shared().openedURLs().size(), opened);
    }

    void answersThatShowNothing_data()
    {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<bool>("transportFailure");
        QTest::newRow("data empty") << ScriptedAnswer::ok(QJsonArray()) << false;
        QTest::newRow("row status 0") << ScriptedAnswer(versionAnswer(0)) << false;
        QTest::newRow("row status 2") << ScriptedAnswer(versionAnswer(2)) << false;
        QTest::newRow("data an object") << ScriptedAnswer::ok(QJsonObject{{"status", 1}}) << false;
        // A 502 reply is a transport failure, which logs a warning instead of showing an alert.
        QTest::newRow("transport failure") << ScriptedAnswer::ok().withStatusCode(502) << true;
    }

    void answersThatShowNothing()
    {
        QFETCH(ScriptedAnswer, answer);
        QFETCH(bool, transportFailure);
        ScriptedServer server;
        server.answer("Trend", "GetVersion", answer);
        if (transportFailure)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("访问错误 error:\n.*502"));
        bool outdated = false;
        QVERIFY(runCheck([&](const QString &) { outdated = true; }));
        QVERIFY(!UiDriver::alert());
        QVERIFY(!outdated);
        QVERIFY(!platform::ProgressHud::isVisible());
    }

    void refusalShowsTheServersMessage()
    {
        ScriptedServer server;
        server.answer("Trend", "GetVersion", ScriptedAnswer::refusal(3, "版本信息暂不可用"));
        const int opened = int(Application::shared().openedURLs().size());
        QVERIFY(runCheck());
        QCOMPARE(UiDriver::alertTitle(), QString("温馨提示"));
        QCOMPARE(UiDriver::alertMessage(), QString("版本信息暂不可用"));
        QVERIFY(UiDriver::tapAlertButton("确定"));
        QCOMPARE(Application::shared().openedURLs().size(), opened);
    }

    // The server's "msg" is outside input: the alert shows a screenful of it, without the characters that
    // would hide or reorder what it says.
    void hostileMessageIsShownCutAndClean_data()
    {
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("shown");
        // The first row sends 1 << 20 = 1048576 copies of U+4E00, and the alert shows
        // kAlertMessageMaxChars - 1 of them plus "…", which is exactly the maximum length.
        const QString megabyte = QString(1 << 20, QChar(0x4e00));
        QTest::newRow("a megabyte") << megabyte
                                    << QString(platform::kAlertMessageMaxChars - 1, QChar(0x4e00)) + "…";
        // The bidirectional formatting characters U+202E, U+202C, U+2066, U+2069 and U+200F are
        // dropped, leaving the readable text in order.
        QTest::newRow("direction override")
            << QString::fromUtf8("余额\u202e不足\u202c，请\u2066充值\u2069\u200f")
            << QString("余额不足，请充值");
        // CRLF becomes LF, BEL and ESC are removed (the "[31m" that follows ESC stays as text),
        // the tab becomes a space and U+0085 is dropped.
        QTest::newRow("controls and line breaks")
            << QString::fromUtf8("第一行\r\n第二行\u0007\u001b[31m\t红\u0085")
            << QString("第一行\n第二行[31m 红");
        // A hundred lines are cut to kAlertMessageMaxLines lines, with "…" on the last one.
        QTest::newRow("a hundred lines")
            << QString("行\n").repeated(100)
            << QString("行\n").repeated(platform::kAlertMessageMaxLines - 1) + "行…";
    }

    void hostileMessageIsShownCutAndClean()
    {
        QFETCH(QString, msg);
        QFETCH(QString, shown);
        ScriptedServer server;
        server.answer("Trend", "GetVersion", ScriptedAnswer::refusal(3, msg));
        QVERIFY(runCheck());
        QCOMPARE(UiDriver::alertMessage(), shown);
        // The on-screen label is checked as well, so the text actually displayed matches and not
        // only the alert's stored message.
        auto *label = qobject_cast<QLabel *>(UiDriver::findByName("alertMessage"));
        QVERIFY(label);
        QCOMPARE(label->text(), shown);
    }

    // "status" must be a whole number to mean anything: a fraction is refused, never rounded to success.
    void fractionalStatusIsARefusal()
    {
        ScriptedServer server;
        QJsonObject answer = versionAnswer(1);
        // An envelope status of 0.5 counts as a refusal: msg is shown and the row's status 1 is
        // never acted on.
        answer["status"] = 0.5;
        answer["msg"] = "版本信息暂不可用";
        server.answer("Trend", "GetVersion", answer);
        bool outdated = false;
        QVERIFY(runCheck([&](const QString &) { outdated = true; }));
        QVERIFY(!outdated);
        QCOMPARE(UiDriver::alertMessage(), QString("版本信息暂不可用"));
    }

    void downloadPageOtherThanHttpIsNotOpened()
    {
        ScriptedServer server;
        server.answer("Trend", "GetVersion", versionAnswer(1, "file:///etc/passwd"));
        QVERIFY(runCheck());
        // The warning is logged on the tap, so it is declared just before the tap, after the alert
        // is up.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("not opening a page that is not http or https"));
        QVERIFY(UiDriver::tapAlertButton("确定"));
    }

    void endToEndAgainstTheSandbox_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("alert");
        QTest::newRow("sandbox has a newer version") << "9.9.9" << true;
        // When the sandbox's version equals the build's, no alert is shown, and alertMessage reads
        // empty.
        QTest::newRow("sandbox has this version") << QELUX_PROJECT_VERSION << false;
    }

    void endToEndAgainstTheSandbox()
    {
        QFETCH(QString, latest);
        QFETCH(bool, alert);
        sandbox::Store store;
        QVERIFY(store.load(sandbox::Store::defaultSeedPath()));
        QJsonObject seed = store.seed();
        seed["version"] = QJsonObject{{"code", latest}, {"guide_url", "{base}/download"}};
        store.setSeed(seed);
        // The server is given the client's signing key, so its signature check passes.
        sandbox::SandboxServer server(store,
                                      platform::Settings::instance().value(platform::Settings::kSigningKey));
        // Port 0 lets the system pick a free port, which is read back through endpoint().
        QVERIFY(server.listen(0));
        QVERIFY(runCheckAgainst(server.endpoint().toString()));
        QCOMPARE(UiDriver::alertMessage(), alert ? kOutdated : QString());
        if (alert) {
            QVERIFY(UiDriver::tapAlertButton("确定"));
            QCOMPARE(Application::shared().openedURLs().last(),
                     QUrl(QString("http://127.0.0.1:%1/download").arg(server.endpoint().port())));
        }
    }

    void sandboxRefusesAWrongSign()
    {
        sandbox::Store store;
        QVERIFY(store.load(sandbox::Store::defaultSeedPath()));
        // A key the client does not share makes the sandbox refuse, and the refusal message "签名错误"
        // is shown as an alert.
        sandbox::SandboxServer server(store, "a-key-the-client-does-not-have-00");
        QVERIFY(server.listen(0));
        QVERIFY(runCheckAgainst(server.endpoint().toString()));
        QCOMPARE(UiDriver::alertMessage(), QString("签名错误"));
    }
};

QELUX_TEST_MAIN(tst_VersionCheck)
#include "tst_VersionCheck.moc"
