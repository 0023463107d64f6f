/*
 * Exercises the signed request functions of QVAfnNetworkAPI and the shared QVAfnNetworkHandler
 * against a scripted local server whose answers wait on a test clock. Each test sends requests,
 * moves the clock with UiDriver::advance, and then checks several things: what the success or
 * failure block recorded in an Outcome, whether the progress indicator is up, the show and hide
 * notifications, the handler's registered items and indicator count, the form the server received,
 * and the log. The handler singleton, Settings, ProgressHud and the window are shared across
 * tests, so init asserts a clean start and cleanup clears whatever a failed test left behind. One
 * LogRecorder spans the whole run, and cleanupTestCase checks that no logged message contains the
 * signing key.
 */
#include "support/LogRecorder.h"
#include "support/ScriptedServer.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "core/net/QVAfnNetworkAPI.h"
#include "core/net/QVAfnNetworkHandler.h"
#include "core/net/QVAfnNetworkItem.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHud.h"
#include "platform/Settings.h"
#include "platform/Window.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QPointer>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>

#include <optional>

using platform::ProgressHud;
using platform::Settings;
using testsupport::RecordedRequest;
using testsupport::ScriptedAnswer;
using testsupport::ScriptedServer;
using testsupport::UiDriver;

namespace {

// Hex digest of the UTF-8 bytes, in lowercase as toHex writes it. The tests recompute the expected
// sign field with it, for example md5("AdvertGetContent" + signingKey()).
QString md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Read from Settings on every call rather than cached, so both the expected sign and the final log
// scan use the key the client actually signs with.
QString signingKey()
{
    return Settings::instance().value(Settings::kSigningKey);
}

// One request's outcome as its blocks saw it.
struct Outcome
{
    // A counter rather than a flag, so a block that runs twice shows up as 2 in a QCOMPARE.
    int successes = 0;
    int failures = 0;
    QJsonObject answer;
    QString error;
    // Copied from the failure. It is set when the server may have acted on the request, and clear
    // when nothing reached it and a resend is harmless.
    bool mayHaveArrived = false;
    // Sampled inside the block, so a test can tell whether the indicator was still up when the
    // caller's code ran.
    bool indicatorDuringBlock = false;
    // Stays -1 unless the success block ran, because the failure block never sets it.
    int itemsDuringBlock = -1;
    // True once either block has run at least once. The wait helpers poll this.
    bool done() const { return successes + failures > 0; }
};

// Sends through baseHomePageAdByAppName with both blocks writing into outcome. The shared_ptr
// captured by each lambda keeps the Outcome alive for as long as the handler holds the blocks.
void send(const QString &app, const QString &action, const QVariantMap &params, bool showHUD,
          std::shared_ptr<Outcome> outcome)
{
    QVAfnNetworkAPI::baseHomePageAdByAppName(
        app, action, params,
        [outcome](const QJsonObject &answer) {
            ++outcome->successes;
            outcome->answer = answer;
            // Read before the block returns: together with the item count below, this is how the
            // tests prove that the block runs before the request unregisters and the indicator
            // hides.
            outcome->indicatorDuringBlock = ProgressHud::isVisible();
            outcome->itemsDuringBlock = int(QVAfnNetworkHandler::sharedInstance().networkItems().size());
        },
        [outcome](const QVAfnNetworkAPI::Failure &failure) {
            ++outcome->failures;
            outcome->error = failure.error;
            outcome->mayHaveArrived = failure.mayHaveArrived;
            outcome->indicatorDuringBlock = ProgressHud::isVisible();
        },
        showHUD);
}

bool waitDone(const std::shared_ptr<Outcome> &outcome)
{
    // Polls through UiDriver::waitFor until either block has run. It returns false if that never
    // happens, which the callers turn into a QVERIFY failure.
    return UiDriver::waitFor([&] { return outcome->done(); });
}

// Not done a millisecond before the clock reaches ms, done when it does.
bool doneAt(const std::shared_ptr<Outcome> &outcome, int ms)
{
    // Stop one millisecond short of the deadline and let due events run. For ms = 800 the clock
    // moves 799, the outcome must still be pending, and then 1 more ms must finish it.
    UiDriver::advance(ms - 1);
    UiDriver::processEvents();
    // Finishing early breaks the deadline being tested, so this counts as a failure even though a
    // block ran.
    if (outcome->done())
        return false;
    UiDriver::advance(1);
    return waitDone(outcome);
}

QImage filled(const QColor &color)
{
    // A fixed 24x16 image of one colour. The upload tests decode the sent PNG and compare its size
    // and a pixel against these values.
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

} // namespace

// Qt Test runs the private slots in order, calling init before each test and cleanup after it.
class tst_QVAfnNetworkAPI : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and deleted in cleanupTestCase. The tests ask it whether the current
    // indicator blocks touches.
    platform::Window *m_window = nullptr;
    // Names of the show and hide notifications in the order they arrived. They are cleared in
    // init, so each comparison sees only the current test's sequence.
    QStringList m_notifications;
    // Every message the client logs in this run, to check what the log shows and what it never shows.
    std::optional<testsupport::LogRecorder> m_log;

private Q_SLOTS:
    void initTestCase()
    {
        // Created before the window and the observers, so every message from here on is recorded.
        m_log.emplace();
        m_window = new platform::Window;
        m_window->makeKeyAndVisible();
        // One observer per notification name, both appending to the same list so their relative
        // order is kept.
        for (const char *name :
             {QVAfnNetworkHandler::kShowHUDNotification, QVAfnNetworkHandler::kHideHUDNotification}) {
            platform::NotificationCenter::defaultCenter().addObserver(
                QString::fromLatin1(name), this,
                [this](const platform::Notification &note) { m_notifications << note.name; });
        }
    }

    void init()
    {
        m_notifications.clear();
        // Holds only because cleanup empties the registry and hides the indicator after every
        // test, including failed ones.
        QVERIFY(QVAfnNetworkHandler::sharedInstance().networkItems().isEmpty());
        QVERIFY(!ProgressHud::isVisible());
    }

    void cleanup()
    {
        // A test that failed half way leaves its requests behind; the next one starts clean.
        QVAfnNetworkHandler::sharedInstance().setNetworkItems({});
        // Hiding as well as clearing the items, since init also requires the indicator to be down.
        ProgressHud::hide();
    }

    void cleanupTestCase()
    {
        // Copied before the recorder is destroyed by reset; each line is then checked for the
        // signing key.
        const QStringList logged = m_log->lines();
        m_log.reset();
        for (const QString &message : logged)
            QVERIFY2(!message.contains(signingKey()), qPrintable(message));
        delete m_window;
    }

    void loneRequestShowsTheModalIndicatorUntilItsBlockHasRun()
    {
        ScriptedServer server;
        // The answer is released only after the test clock moves 800 ms, which keeps the request
        // in flight while the indicator state is checked.
        server.answer("Cas", "ConfirmEcoman", ScriptedAnswer::ok(QJsonObject{{"is_ecoman", "1"}}).after(800));
        auto outcome = std::make_shared<Outcome>();
        send("Cas", "ConfirmEcoman", {{"userid", "10001"}}, true, outcome);

        // Checked straight after the send with no clock movement: the indicator, touch blocking, a
        // count of 1 and one show notification all come from starting the request.
        QVERIFY(ProgressHud::isVisible());
        QVERIFY(m_window->progressBlocksTouches());
        QCOMPARE(QVAfnNetworkHandler::sharedInstance().showHUDReqCount(), 1u);
        QCOMPARE(m_notifications, QStringList{"qv_afn_show_hud"});

        QVERIFY(server.waitForRequest("Cas", "ConfirmEcoman"));
        // The answer must arrive at exactly 800 ms, not a millisecond sooner.
        QVERIFY(doneAt(outcome, 800));
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(outcome->answer.value("data").toObject().value("is_ecoman").toString(), QString("1"));
        // Indicator up and one item still registered inside the block show that unregistering
        // happens after the block returns.
        QVERIFY2(outcome->indicatorDuringBlock, "the block runs before the item unregisters");
        QCOMPARE(outcome->itemsDuringBlock, 1);
        QVERIFY(!ProgressHud::isVisible());
        QCOMPARE(QVAfnNetworkHandler::sharedInstance().showHUDReqCount(), 0u);
        QCOMPARE(m_notifications, (QStringList{"qv_afn_show_hud", "qv_afn_hide_hud"}));
        // The newest log line is the parsed-answer entry, and its JSON object starts on the line
        // after the prefix.
        QVERIFY(m_log->lines().last().startsWith("QVAfnNetWorkPOST 数据解析:\n{"));
    }

    void requestStartedInsideASuccessBlockKeepsTheIndicatorUp()
    {
        ScriptedServer server;
        server.answer("Pay", "PayResult", ScriptedAnswer::ok().after(1000));
        auto second = std::make_shared<Outcome>();
        auto first = std::make_shared<Outcome>();
        // Called directly instead of through send, so that the success block can start the
        // follow-up request before the first one unregisters.
        QVAfnNetworkAPI::baseHomePageAdByAppName(
            "Pay", "SubmitCode", {},
            [first, second](const QJsonObject &) {
                ++first->successes;
                send("Pay", "PayResult", {}, true, second);
            },
            {}, true);

        QVERIFY(waitDone(first));
        // The follow-up registers while the first is still counted, so the count never reaches
        // zero and the indicator is not hidden between the two.
        QVERIFY2(ProgressHud::isVisible(), "the indicator stays while the follow-up request runs");
        QCOMPARE(QVAfnNetworkHandler::sharedInstance().networkItems().size(), 1);
        QVERIFY(server.waitForRequest("Pay", "PayResult"));
        UiDriver::advance(1000);
        QVERIFY(waitDone(second));
        QVERIFY(second->indicatorDuringBlock);
        QVERIFY(!ProgressHud::isVisible());
        // A single show/hide pair across both requests confirms there was no hide and re-show in
        // between.
        QCOMPARE(m_notifications, (QStringList{"qv_afn_show_hud", "qv_afn_hide_hud"}));
    }

    void requestWithTheIndicatorJoiningOneWithoutShowsNothing()
    {
        ScriptedServer server;
        server.answer("Advert", "GetContent", ScriptedAnswer::ok(QJsonArray()).after(1000));
        server.answer("Goods", "GetGoodsList", ScriptedAnswer::ok().after(500));
        auto quiet = std::make_shared<Outcome>();
        auto loud = std::make_shared<Outcome>();
        // The request without the indicator is sent first and finishes last: 1000 ms against 500
        // ms.
        send("Advert", "GetContent", {}, false, quiet);
        send("Goods", "GetGoodsList", {{"p", "1"}, {"psize", "10"}}, true, loud);

        // The counter takes the loud request, but the indicator stays down because it joined a
        // request already running without one.
        QVERIFY(!ProgressHud::isVisible());
        QCOMPARE(QVAfnNetworkHandler::sharedInstance().showHUDReqCount(), 1u);
        QVERIFY(server.waitForRequest("Goods", "GetGoodsList"));
        QVERIFY(server.waitForRequest("Advert", "GetContent"));
        UiDriver::advance(500);
        QVERIFY(waitDone(loud));
        // At 500 ms only the loud request has answered; the quiet one needs another 500.
        QVERIFY(!quiet->done());
        QCOMPARE(QVAfnNetworkHandler::sharedInstance().showHUDReqCount(), 0u);
        UiDriver::advance(500);
        QVERIFY(waitDone(quiet));
        QVERIFY(!ProgressHud::isVisible());
        QVERIFY(QVAfnNetworkHandler::sharedInstance().networkItems().isEmpty());
    }

    void failuresReachTheFailureBlockAndTheLog_data()
    {
        // Each row pairs a scripted answer with text the failure's error must contain. The empty
        // text of the truncated row is contained in any string, so that row checks only that the
        // failure path is taken.
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<QString>("error");
        QTest::newRow("status 500") << ScriptedAnswer::ok().withStatusCode(500) << "unacceptable status 500";
        QTest::newRow("HTML body") << ScriptedAnswer::body("<html><body>维护中</body></html>", "text/html")
                                   << "not JSON";
        QTest::newRow("JSON array") << ScriptedAnswer::body("[0, 1]", "application/json")
                                    << "JSON but not an object";
        QTest::newRow("JSON text") << ScriptedAnswer::body("\"ok\"", "application/json") << "not JSON";
        QTest::newRow("2xx with a wrong content type")
            << ScriptedAnswer::ok().withContentType("application/octet-stream")
            << "unacceptable content type";
        QTest::newRow("truncated body")
            << ScriptedAnswer::ok(QJsonObject{{"goods_name", "稳盈宝"}}).cutShort() << "";
        QTest::newRow("empty body") << ScriptedAnswer::body("", "application/json") << "not JSON";
    }

    void failuresReachTheFailureBlockAndTheLog()
    {
        QFETCH(ScriptedAnswer, answer);
        QFETCH(QString, error);
        ScriptedServer server;
        server.answer("Goods", "GetGoodsDetail", answer);
        auto outcome = std::make_shared<Outcome>();
        const QString url = server.endpoint().toString();
        // Qt Test fails the test if this warning never appears, so it both silences and requires
        // the logged URL and error.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^网络请求接口url:\n" + QRegularExpression::escape(url) +
                                                "\n访问错误 error:\n.+"));
        send("Goods", "GetGoodsDetail", {{"goods_id", "2"}}, true, outcome);
        QVERIFY(waitDone(outcome));
        QCOMPARE(outcome->successes, 0);
        QCOMPARE(outcome->failures, 1);
        QVERIFY2(outcome->error.contains(error), qPrintable(outcome->error));
        // The server had the request: what it did with it is not known.
        QVERIFY(outcome->mayHaveArrived);
        // The indicator is still up while the failure block runs, matching the success path.
        QVERIFY(outcome->indicatorDuringBlock);
        QVERIFY(!ProgressHud::isVisible());
        QVERIFY(QVAfnNetworkHandler::sharedInstance().networkItems().isEmpty());
    }

    void connectionRefusedReachesTheFailureBlock()
    {
        // Binding and then closing gives a local port with no listener, so the connection is
        // refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const QString url = QString("http://127.0.0.1:%1/api").arg(probe.serverPort());
        probe.close();
        const QString saved = Settings::instance().value(Settings::kEndpoint);
        // Every signed request reads its address from this setting, so the request goes to the
        // closed port.
        Settings::instance().setValue(Settings::kEndpoint, url);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^网络请求接口url:\n" + QRegularExpression::escape(url) +
                                                "\n访问错误 error:\n.*refused"));
        auto outcome = std::make_shared<Outcome>();
        send("Cas", "Login", {{"phone", "13800138000"}}, true, outcome);
        QVERIFY(waitDone(outcome));
        // Restored as soon as the answer is in; the test's later checks do not depend on the
        // address.
        Settings::instance().setValue(Settings::kEndpoint, saved);
        QCOMPARE(outcome->failures, 1);
        // Nothing left: the caller may send it again.
        QVERIFY(!outcome->mayHaveArrived);
        QVERIFY(!ProgressHud::isVisible());
    }

    void timeOutAfterSixtySecondsOfTheClock()
    {
        ScriptedServer server;
        // Scheduled at 120 s, well past the timeout, so only the timeout can end the request.
        server.answer("Pay", "PayResult", ScriptedAnswer::ok().after(120000));
        auto outcome = std::make_shared<Outcome>();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("访问错误 error:\n.*time-out"));
        send("Pay", "PayResult", {}, true, outcome);
        QVERIFY(server.waitForRequest("Pay", "PayResult"));
        // Fails if the request ends before 60 000 ms of the test clock, and requires it to end at
        // that point.
        QVERIFY(doneAt(outcome, 60000));
        QCOMPARE(outcome->failures, 1);
        QVERIFY(!ProgressHud::isVisible());
    }

    // A server that announces a long login answer and then sends a byte every 20 s: the modal indicator
    // closes, and the failure block runs, 60 s after the start, not after the last byte plus 60 s.
    void trickledAnswerEndsSixtySecondsAfterItsStart()
    {
        // A raw server, so the test decides exactly when each byte of the answer is written.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // QPointer becomes null if the accepted socket is destroyed, so the wait below never
        // touches a dead object.
        QPointer<QTcpSocket> socket;
        connect(&server, &QTcpServer::newConnection, this, [&] { socket = server.nextPendingConnection(); });
        const QString url = QString("http://127.0.0.1:%1/api").arg(server.serverPort());
        const QString saved = Settings::instance().value(Settings::kEndpoint);
        Settings::instance().setValue(Settings::kEndpoint, url);
        // The guard restores the endpoint even when a QVERIFY returns from the test early.
        const auto restore = qScopeGuard([&] { Settings::instance().setValue(Settings::kEndpoint, saved); });
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("访问错误 error:\n.*no whole answer within 60 s"));
        auto outcome = std::make_shared<Outcome>();
        send("Cas", "Login", {{"phone", "13800138000"}}, true, outcome);
        // Waits until the client's request bytes have reached the server, so there is a connection
        // to answer on.
        QVERIFY(UiDriver::waitFor([&] { return socket && socket->bytesAvailable() > 0; }));
        QVERIFY(ProgressHud::isVisible());
        // Body bytes counted by the single transfer in flight, or -1 when there is not exactly
        // one, which keeps the waits below from matching the wrong transfer.
        const auto received = [] {
            const QList<platform::HttpClient::Flight> flights = platform::HttpClient::inFlight();
            return flights.size() == 1 ? flights.first().bytesReceived : -1;
        };
        // The headers promise 5000 bytes but only "[" follows, so the client has 1 body byte and
        // keeps waiting.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 5000\r\n\r\n[");
        QVERIFY(UiDriver::waitFor([&] { return received() == 1; }));
        // Runs for second = 20 and 40: at 20 s the count becomes 2, at 40 s it becomes 3, and
        // neither byte ends the request.
        for (int second = 20; second < 60; second += 20) {
            UiDriver::advance(20000);
            socket->write(" ");
            // Each byte reaches the client, as the server's would.
            QVERIFY(UiDriver::waitFor([&] { return received() == 1 + second / 20; }));
            QVERIFY(!outcome->done());
            QVERIFY(ProgressHud::isVisible());
        }
        // 40 s have passed, so 20 000 ms more reach 60 s from the start, even though the last byte
        // came only 20 s earlier.
        QVERIFY(doneAt(outcome, 20000));
        QCOMPARE(outcome->failures, 1);
        QVERIFY(!ProgressHud::isVisible());
        QVERIFY(QVAfnNetworkHandler::sharedInstance().networkItems().isEmpty());
    }

    void refusalIsAnAnswerForTheScreen()
    {
        ScriptedServer server;
        // An application-level refusal with a code and message still counts as an answer and goes
        // to the success block.
        server.answer("Cas", "Login", ScriptedAnswer::refusal(1, "密码错误"));
        auto outcome = std::make_shared<Outcome>();
        send("Cas", "Login", {}, true, outcome);
        QVERIFY(waitDone(outcome));
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(outcome->answer.value("msg").toString(), QString("密码错误"));
    }

    void formWithoutParametersHoldsOnlyTheSignedFields()
    {
        ScriptedServer server;
        auto outcome = std::make_shared<Outcome>();
        // No caller parameters, so the form must hold only the fields the client adds itself.
        send("Advert", "GetContent", {}, false, outcome);
        QVERIFY(waitDone(outcome));
        const RecordedRequest request = server.requests("Advert", "GetContent").last();
        QCOMPARE(request.form.keys(), (QStringList{"app", "class", "sign"}));
        QCOMPARE(request.form.value("app"), QString("Advert"));
        QCOMPARE(request.form.value("class"), QString("GetContent"));
        // The sign covers app, class and key only, concatenated in that order with no separators.
        QCOMPARE(request.form.value("sign"), md5("AdvertGetContent" + signingKey()));
        // The server checks the signature with its own copy of the key, independently of the
        // expected value computed here.
        QVERIFY(request.signValid);
        QCOMPARE(request.contentType, QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    }

    void signDependsOnModuleAndActionOnly()
    {
        ScriptedServer server;
        // Three Login forms with different parameters: if the sign covered parameters, the three
        // signs would differ.
        const QList<QVariantMap> forms{
            {}, {{"phone", "13800138000"}, {"password", "qelux123"}}, {{"p", "2"}}};
        for (const QVariantMap &params : forms) {
            auto outcome = std::make_shared<Outcome>();
            send("Cas", "Login", params, false, outcome);
            QVERIFY(waitDone(outcome));
        }
        auto other = std::make_shared<Outcome>();
        send("Cas", "Register", {{"phone", "13800138000"}}, false, other);
        QVERIFY(waitDone(other));

        const QList<RecordedRequest> logins = server.requests("Cas", "Login");
        QCOMPARE(logins.size(), 3);
        for (const RecordedRequest &request : logins)
            QCOMPARE(request.form.value("sign"), logins.first().form.value("sign"));
        // Also ties the wire value to the handler's public sign function.
        QCOMPARE(logins.first().form.value("sign"), QVAfnNetworkHandler::sign("Cas", "Login"));
        QVERIFY(server.requests("Cas", "Register").last().form.value("sign") !=
                logins.first().form.value("sign"));
        // The parameters are still sent as form fields even though they are not signed.
        QCOMPARE(logins[1].form.value("password"), QString("qelux123"));
    }

    void callerValuesUnderAppClassAndSignAreReplaced()
    {
        ScriptedServer server;
        auto outcome = std::make_shared<Outcome>();
        // The caller's app, class and sign must be overwritten by the request's own, while the
        // other values, including &, =, spaces, + and non-ASCII text, must arrive unchanged after
        // form encoding.
        send("Cas", "GetUserInfo",
             {{"app", "System"},
              {"class", "GetAgreement"},
              {"sign", "0123"},
              {"userid", "10001"},
              {"note", "a&b=c 中文+"}},
             false, outcome);
        QVERIFY(waitDone(outcome));
        QCOMPARE(outcome->successes, 1);
        const RecordedRequest request = server.requests("Cas", "GetUserInfo").last();
        QCOMPARE(request.form.value("app"), QString("Cas"));
        QCOMPARE(request.form.value("class"), QString("GetUserInfo"));
        QVERIFY(request.signValid);
        QCOMPARE(request.form.value("userid"), QString("10001"));
        QCOMPARE(request.form.value("note"), QString("a&b=c 中文+"));
        // Nothing was routed under the caller's app and class values.
        QVERIFY(server.requests("System", "GetAgreement").isEmpty());
    }

    void wrongSigningKeyIsRefusedByThePeer()
    {
        ScriptedServer server;
        // The server signs with a key different from the client's, so the client's sign cannot
        // match.
        server.setSigningKey("another-key-of-the-server-0000000");
        auto outcome = std::make_shared<Outcome>();
        send("Cas", "Login", {}, false, outcome);
        QVERIFY(waitDone(outcome));
        // The server's 401 arrives as an answer object in the success block, not as a transport
        // failure.
        QCOMPARE(outcome->answer.value("status").toInt(), 401);
        QVERIFY(!server.requests("Cas", "Login").last().signValid);
    }

    void uploadSendsTheSignedFieldsAndOnePngPart()
    {
        ScriptedServer server;
        server.answer("Cas", "UploadCard", ScriptedAnswer::ok().after(100));
        auto outcome = std::make_shared<Outcome>();
        // Taken before the call. The part's file name must equal this time formatted to the
        // second.
        const QDateTime before = platform::Clock::instance().currentDateTime();
        QVAfnNetworkAPI::baseImagePageAdByAppName(
            "Cas", "UploadCard", "10001", {{"avatar", filled(Qt::red)}},
            [outcome](const QJsonObject &answer) {
                ++outcome->successes;
                outcome->answer = answer;
            },
            {}, true);
        QVERIFY(ProgressHud::isVisible());
        // Unlike the plain request in the first test, the upload's indicator does not block
        // touches.
        QVERIFY2(!m_window->progressBlocksTouches(), "the upload's indicator lets touches through");
        QVERIFY(server.waitForRequest("Cas", "UploadCard"));
        UiDriver::advance(100);
        QVERIFY(waitDone(outcome));
        QVERIFY(!ProgressHud::isVisible());

        const RecordedRequest request = server.requests("Cas", "UploadCard").last();
        QVERIFY(request.contentType.startsWith("multipart/form-data; boundary="));
        // The user id is sent as an ordinary field next to the signed fields; the image goes as a
        // separate part.
        QCOMPARE(request.form.keys(), (QStringList{"app", "class", "sign", "userid"}));
        QCOMPARE(request.form.value("userid"), QString("10001"));
        QVERIFY(request.signValid);
        QCOMPARE(request.parts.size(), 1);
        const peer::Part part = request.parts.first();
        QCOMPARE(part.name, QString("avatar"));
        QCOMPARE(part.contentType, QByteArray("image/png"));
        // The file name is exactly 14 digits, yyyyMMddHHmmss with no extension.
        QVERIFY2(QRegularExpression("^\\d{14}$").match(part.fileName).hasMatch(), qPrintable(part.fileName));
        QCOMPARE(part.fileName, before.toString("yyyyMMddHHmmss"));
        // The PNG is decoded and its size and one pixel are compared with the image from filled().
        const QImage sent = QImage::fromData(part.data, "PNG");
        QCOMPARE(sent.size(), QSize(24, 16));
        QCOMPARE(sent.pixelColor(3, 3), QColor(Qt::red));
        const QStringList logged = m_log->lines();
        QVERIFY(logged.contains("图片上传nameKey: avatar"));
        QVERIFY(std::any_of(logged.begin(), logged.end(),
                            [](const QString &m) { return m.startsWith("图片上传成功: "); }));
    }

    void uploadFailureIsLogged()
    {
        ScriptedServer server;
        // Status 413 makes the upload fail on the HTTP status alone.
        server.answer("Cas", "UploadCard", ScriptedAnswer::ok().withStatusCode(413));
        auto outcome = std::make_shared<Outcome>();
        // Two warnings are required: one with the method and URL, and one with the upload failure
        // naming 413.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^返回数据内容:\nPOST http://127.0.0.1:\\d+/api$"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^图片上传失败: .*413"));
        QVAfnNetworkAPI::baseImagePageAdByAppName(
            "Cas", "UploadCard", "10001", {{"card", filled(Qt::blue)}}, {},
            [outcome](const QVAfnNetworkAPI::Failure &) { ++outcome->failures; }, false);
        QVERIFY(waitDone(outcome));
    }

    void screenClosedBeforeItsAnswerStillGetsItsBlocks()
    {
        ScriptedServer server;
        // The answer waits 300 ms, giving time to drop the screen while the request is in flight.
        server.answer("Order", "GetOrderDetail",
                      ScriptedAnswer::ok(QJsonObject{{"order_no", "Q1"}}).after(300));
        struct Screen
        {
            QString shown;
        };
        auto screen = std::make_shared<Screen>();
        std::weak_ptr<Screen> weak = screen;
        bool ran = false;
        QVAfnNetworkAPI::baseHomePageAdByAppName(
            "Order", "GetOrderDetail", {{"order_id", "7"}},
            [weak, &ran](const QJsonObject &answer) {
                ran = true;
                if (auto alive = weak.lock())
                    alive->shown = answer.value("data").toObject().value("order_no").toString();
            },
            {}, true);
        QVERIFY(server.waitForRequest("Order", "GetOrderDetail"));
        // The screen is dropped after the server has the request but before the answer is
        // released.
        screen.reset();
        UiDriver::advance(300);
        QVERIFY(UiDriver::waitFor([&] { return ran; }));
        // The block ran even though the screen was gone, and wrote nothing.
        QVERIFY(weak.expired());
        QVERIFY(!ProgressHud::isVisible());
    }

    void logMasksPasswordsAndCardNumbers()
    {
        ScriptedServer server;
        // Each value below must reach the block unchanged but must never appear in the logged
        // entry.
        const QJsonObject user{{"userid", "10001"},
                               {"idcard", "110101199003078888"},
                               {"pay_pwd", "s3cret-pay"},
                               {"bank_no", "6222020200112233445"},
                               {"phone", "13800138000"}};
        server.answer("Cas", "Login", ScriptedAnswer::ok(QJsonArray{user}));
        auto outcome = std::make_shared<Outcome>();
        send("Cas", "Login", {{"password", "qelux123"}}, false, outcome);
        QVERIFY(waitDone(outcome));
        // The block gets the original identity number, so masking applies only to the log.
        QCOMPARE(outcome->answer.value("data").toArray().first().toObject().value("idcard").toString(),
                 QString("110101199003078888"));
        const QStringList logged = m_log->lines();
        // Searching from the end finds the entry for this request rather than one from an earlier
        // test.
        const auto found = std::find_if(logged.rbegin(), logged.rend(), [](const QString &m) {
            return m.startsWith("QVAfnNetWorkPOST 数据解析:");
        });
        QVERIFY(found != logged.rend());
        const QString entry = *found;
        // A phone number keeps its first 3 and last 4 digits; the rest becomes ****.
        QVERIFY(entry.contains("\"phone\": \"138****8000\""));
        for (const char *secret :
             {"110101199003078888", "s3cret-pay", "6222020200112233445", "qelux123", "13800138000"})
            QVERIFY2(!entry.contains(secret), secret);
        // The identity number is replaced by six asterisks regardless of its length.
        QVERIFY(entry.contains("\"idcard\": \"******\""));
    }

    void unsignedOperationsUseTheirOwnAddresses()
    {
        ScriptedServer server;
        // These two operations use their own addresses from Settings, not the signed endpoint.
        server.serve("/kvrd/app/common/findHomePageAd", ScriptedAnswer::ok(QJsonArray{}));
        server.serve("/upload", ScriptedAnswer::ok());
        const QString savedAdvert = Settings::instance().value(Settings::kAdvertServer);
        const QString savedUpload = Settings::instance().value(Settings::kPrivateUploadUrl);
        Settings::instance().setValue(Settings::kAdvertServer, server.url("/").toString());
        Settings::instance().setValue(Settings::kPrivateUploadUrl, server.url("/upload").toString());

        int answers = 0;
        QVAfnNetworkAPI::findHomePageAdByAppName(
            "ignored", [&](const QJsonObject &) { ++answers; }, {}, false);
        QVAfnNetworkAPI::getModiyUserInfoByDictionary(
            {{"userid", "10001"}}, {{"head", filled(Qt::green)}}, {}, [&](const QJsonObject &) { ++answers; },
            {}, false);
        QVERIFY(UiDriver::waitFor([&] { return answers == 2; }));
        Settings::instance().setValue(Settings::kAdvertServer, savedAdvert);
        Settings::instance().setValue(Settings::kPrivateUploadUrl, savedUpload);

        const RecordedRequest advert = server.requestsTo("/kvrd/app/common/findHomePageAd").last();
        // No app, class or sign fields are added to the advert request.
        QVERIFY(advert.form.isEmpty());
        const RecordedRequest upload = server.requestsTo("/upload").last();
        // The upload form holds only the caller's fields, with the image as its single part.
        QCOMPARE(upload.form.keys(), QStringList{"userid"});
        QCOMPARE(upload.parts.size(), 1);
        QCOMPARE(upload.parts.first().name, QString("head"));
    }

    void cancelForDelegateUnregistersButTheTransferGoesOn()
    {
        ScriptedServer server;
        server.serve("/news", ScriptedAnswer::ok(3).after(200));
        QObject owner;
        QVAfnNetworkHandler &handler = QVAfnNetworkHandler::sharedInstance();
        int answers = 0;
        // Registered directly with owner as the delegate and with the indicator requested. The
        // returned value is the owner's hash and is never 0.
        const uint hash = handler.conURL(server.url("/news").toString(), QVAfnNetworkItem::kPost, {}, &owner,
                                         true, [&](const QJsonObject &) { ++answers; }, {});
        QCOMPARE(hash, QVAfnNetworkHandler::hashOf(&owner));
        QVERIFY(hash != 0);
        // Goes to a port nothing answers on, using the same owner. The registry still holds a
        // single item afterwards.
        handler.downloadURL("http://127.0.0.1:1/never", &owner, {}, {}, {});
        QCOMPARE(handler.networkItems().size(), 1);
        // The first cancel removes the owner's item and reports true; the second finds nothing and
        // reports false.
        QVERIFY(handler.cancelForDelegate(&owner));
        QVERIFY(!handler.cancelForDelegate(&owner));
        QVERIFY(handler.networkItems().isEmpty());
        QCOMPARE(handler.showHUDReqCount(), 0u);
        // Cancelling only unregisters: the request still reaches the server and its block still
        // runs once the answer comes.
        QVERIFY(UiDriver::waitFor([&] { return server.requestsTo("/news").size() == 1; }));
        UiDriver::advance(200);
        QVERIFY(UiDriver::waitFor([&] { return answers == 1; }));
        QVERIFY(!ProgressHud::isVisible());
    }

    // A cancelled item still answers later; that answer must not count as the end of another request,
    // whose indicator stays up until its own answer.
    void aCancelledItemsLateAnswerLeavesTheOthersCounted()
    {
        ScriptedServer server;
        server.serve("/news", ScriptedAnswer::ok(1).after(200));
        server.serve("/orders", ScriptedAnswer::ok(2).after(1000));
        QVAfnNetworkHandler &handler = QVAfnNetworkHandler::sharedInstance();
        QObject closedScreen;
        QObject openScreen;
        int newsAnswers = 0;
        int ordersAnswers = 0;
        handler.conURL(server.url("/news").toString(), QVAfnNetworkItem::kPost, {}, &closedScreen, true,
                       [&](const QJsonObject &) { ++newsAnswers; }, {});
        handler.conURL(server.url("/orders").toString(), QVAfnNetworkItem::kPost, {}, &openScreen, true,
                       [&](const QJsonObject &) { ++ordersAnswers; }, {});
        // Both requests asked for the indicator, so the count is 2; cancelling one lowers it to 1.
        QCOMPARE(handler.showHUDReqCount(), 2u);
        QVERIFY(handler.cancelForDelegate(&closedScreen));
        QCOMPARE(handler.showHUDReqCount(), 1u);

        QVERIFY(UiDriver::waitFor([&] {
            return server.requestsTo("/news").size() == 1 && server.requestsTo("/orders").size() == 1;
        }));
        UiDriver::advance(200);
        // The cancelled request's answer arrives at 200 ms but leaves the open screen's request
        // counted, registered and with its indicator up.
        QVERIFY(UiDriver::waitFor([&] { return newsAnswers == 1; }));
        QCOMPARE(handler.showHUDReqCount(), 1u);
        QCOMPARE(handler.networkItems().size(), 1);
        QVERIFY(!m_notifications.contains(QString::fromLatin1(QVAfnNetworkHandler::kHideHUDNotification)));
        QVERIFY(ProgressHud::isVisible());

        // 200 + 800 = 1000 ms, when the orders answer is due; only then do the count and the
        // registry reach zero.
        UiDriver::advance(800);
        QVERIFY(UiDriver::waitFor([&] { return ordersAnswers == 1; }));
        QCOMPARE(handler.showHUDReqCount(), 0u);
        QVERIFY(handler.networkItems().isEmpty());
        QVERIFY(!ProgressHud::isVisible());
    }
};

QELUX_TEST_MAIN(tst_QVAfnNetworkAPI)
#include "tst_QVAfnNetworkAPI.moc"
