/*
 * The tests drive the login screen end to end against a scripted server, starting from an app
 * launched logged out. Each one types credentials, taps the login button and then checks several
 * results: what was sent, what landed in the user defaults file and in the shared UserModel, which
 * tip or alert appeared, and which screen and tab end up shown. The helpers openLoginFromMe,
 * typeAndTapLogin and waitForAnswer are called in that order, so a check made after waitForAnswer
 * sees the UI once the progress indicator is gone. Data-driven slots pair a _data slot with QFETCH
 * columns of the same names.
 */
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/LoginViewController.h"
#include "account/MyViewController.h"
#include "app/AppDelegate.h"
#include "app/BaseQVNavigationController.h"
#include "core/model/UserModel.h"
#include "products/FinancialViewController.h"
#include "products/HomeViewController.h"

#include "platform/Keyboard.h"
#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>

using testsupport::expectNothingSent;
using testsupport::expectTip;
using testsupport::RecordedRequest;
using testsupport::requestsInFlight;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

using testsupport::kCas;
// Endpoint name that, together with kCas, keys the scripted answers, the recorded requests, the
// in-flight count and the request count.
const QString kLogin = QStringLiteral("Login");

// Reads the persisted defaults straight from the file behind the standard UserDefaults, so checks
// see what was written to disk. If the file cannot be opened, or does not hold a JSON object, the
// result is an empty object, so contains() reports every key as absent.
QJsonObject storedDefaults()
{
    QFile file(platform::UserDefaults::standard().filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Builds the user record that a successful answer returns as the first row of data. Its is_ecoman,
// contacts_person and address values are later compared with what reached UserModel and the stored
// MYINFO.
QJsonObject demoRecord()
{
    return demo::kUser.login({{"parent_id", "0"},
                              {"bank_id", "1"},
                              {"username", demo::kUser.name},
                              {"idcard", "110101199003078888"},
                              {"pay_pwd", ""},
                              {"asset", "100000.00"},
                              {"is_buy", "0"},
                              {"ictime", "2015-06-01"},
                              {"user_code", "QX10001"},
                              {"is_ecoman", "1"},
                              {"user_remark", "备注"},
                              {"contacts_person", "李四"},
                              {"contacts_phone", "13900139000"},
                              {"zip_code", "100000"},
                              {"address", "北京市朝阳区"}});
}

} // namespace

// login() yields the presented LoginViewController or null, so QVERIFY(login()) asserts the screen
// is still shown and QVERIFY(!login()) asserts it was dismissed.
class tst_LoginViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    LoginViewController *login() const { return presented<LoginViewController>(); }

    // Launches logged out and opens the login through the "我" gate (the tab stays unselected).
    void openLoginFromMe()
    {
        QVERIFY(launchAs({}));
        QVERIFY(tapTab(3));
        QVERIFY(login());
    }

    void typeAndTapLogin(const QString &phone, const QString &passWord)
    {
        // Clearing before typing keeps an earlier value from merging in; typing an empty QString
        // leaves the field empty, which the blank rows rely on.
        UiDriver::clearAndType(login()->phoneTextField(), phone);
        UiDriver::clearAndType(login()->passWordTextField(), passWord);
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton"))));
    }

    // count is the cumulative number of login requests to wait for, so a retry after a failure
    // passes 2. Waiting until the progress indicator is hidden ensures the answer has been handled
    // before any check runs.
    void waitForAnswer(int count = 1)
    {
        QVERIFY(server().waitForRequest(kCas, kLogin, count));
        platform::Window *window = app()->window();
        QVERIFY(UiDriver::waitFor([window] { return !window->isProgressVisible(); }));
    }

private Q_SLOTS:
    // Installs the platform keyboard once, before any slot taps a text field, so keyboard frames
    // and the keyboard toolbar exist in every test.
    void initTestCase() { platform::Keyboard::install(); }

    // Whitespace-only text and the literal text "null" count as a blank phone. The "both blank"
    // row expects the phone message, so the phone is checked before the password.
    void blankFieldsAreRefused_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("passWord");
        QTest::addColumn<QString>("message");
        QTest::newRow("phone blank") << QString() << QStringLiteral("abc123")
                                     << QStringLiteral("手机号不能为空");
        QTest::newRow("phone only blanks")
            << QStringLiteral("   ") << QStringLiteral("abc123") << QStringLiteral("手机号不能为空");
        QTest::newRow("phone the text null")
            << QStringLiteral("null") << QStringLiteral("abc123") << QStringLiteral("手机号不能为空");
        QTest::newRow("both blank") << QString() << QString() << QStringLiteral("手机号不能为空");
        QTest::newRow("password blank")
            << QStringLiteral("13800138000") << QString() << QStringLiteral("密码不能为空");
    }

    // The refusal happens on the client side: no request leaves, the tip names the empty field,
    // and the screen stays presented.
    void blankFieldsAreRefused()
    {
        QFETCH(QString, phone);
        QFETCH(QString, passWord);
        QFETCH(QString, message);
        openLoginFromMe();
        typeAndTapLogin(phone, passWord);
        expectNothingSent(kCas, kLogin);
        expectTip(message);
        QVERIFY(login());
    }

    void successStoresFillsDismissesThenRunsTheBlockThenReselects()
    {
        server().answer(kCas, kLogin, ScriptedAnswer::ok(QJsonArray{demoRecord()}));
        openLoginFromMe();
        shot(QStringLiteral("account/login"));

        // The gate's block switches to "我"; around it we note what the user would see at that moment.
        LoginViewController *screen = login();
        // The gate's own block is kept and called from the wrapper below, so the tab switch it
        // performs still happens while the wrapper records the state at that moment.
        LoginViewController::Block gateBlock = screen->block();
        int blockRuns = 0;
        bool presentedDuringBlock = true;
        QJsonValue argument;
        int selectedDuringBlock = -1;
        screen->setBlock([&](const QJsonValue &isEcoman) {
            ++blockRuns;
            argument = isEcoman;
            presentedDuringBlock = presented<LoginViewController>() != nullptr;
            selectedDuringBlock = app()->tabBarSelectedIndex();
            gateBlock(isEcoman);
        });

        // A phone number of any length goes to the server as typed; the password in clear.
        typeAndTapLogin(QStringLiteral("1380013"), QStringLiteral("abc 123"));
        waitForAnswer();
        const RecordedRequest sent = server().requests(kCas, kLogin).last();
        QCOMPARE(sent.form.value(QStringLiteral("phone")), QStringLiteral("1380013"));
        QCOMPARE(sent.form.value(QStringLiteral("password")), QStringLiteral("abc 123"));

        // Stored and filled at once, before the dismissal ends.
        QCOMPARE(storedDefaults().value(QStringLiteral("MYUSERID")).toString(), demo::kUser.id);
        const QJsonObject stored = storedDefaults().value(QStringLiteral("MYINFO")).toObject();
        QCOMPARE(stored.value(QStringLiteral("phone")).toString(), demo::kUser.phone);
        QCOMPARE(stored.value(QStringLiteral("address")).toString(), QStringLiteral("北京市朝阳区"));
        UserModel &model = UserModel::sharedModel();
        QCOMPARE(model.use_id(), demo::kUser.id);
        QCOMPARE(model.use_phone(), demo::kUser.phone);
        QCOMPARE(model.use_is_ecoman(), QStringLiteral("1"));
        QCOMPARE(model.use_contacts_person(), QStringLiteral("李四"));
        QCOMPARE(model.use_address(), QStringLiteral("北京市朝阳区"));
        // Zero runs here shows that storing and filling the model happen as soon as the answer
        // arrives, while the block waits for the dismissal.
        QCOMPARE(blockRuns, 0);

        // settle lets the dismissal finish. The block then runs once with is_ecoman "1", after the
        // screen is gone and while tab 0 is still selected, since the gate left the tab
        // unselected. Tab 3 is selected and highlighted afterwards, with MyViewController on top.
        settle();
        QCOMPARE(blockRuns, 1);
        QCOMPARE(argument, QJsonValue(QStringLiteral("1")));
        QVERIFY(!presentedDuringBlock);
        QCOMPARE(selectedDuringBlock, 0);
        QVERIFY(!login());
        QVERIFY(top<MyViewController>());
        QCOMPARE(app()->tabBarSelectedIndex(), 3);
        QCOMPARE(app()->tabBar()->highlightedIndex(), 3);
    }

    // A refusal says the server's words; one without words says that the login failed, never nothing.
    void refusalShowsMsgAndStoresNothing_data()
    {
        // An Undefined msg means the key is left out of the answer entirely, unlike a null msg,
        // which is sent as JSON null.
        QTest::addColumn<QJsonValue>("msg");
        QTest::addColumn<QString>("shown");
        const QString failed = QStringLiteral("登录失败，请稍后重试");
        QTest::newRow("msg a text") << QJsonValue(QStringLiteral("用户名或密码错误"))
                                    << QStringLiteral("用户名或密码错误");
        QTest::newRow("msg null") << QJsonValue() << failed;
        QTest::newRow("msg missing") << QJsonValue(QJsonValue::Undefined) << failed;
        QTest::newRow("msg empty") << QJsonValue(QString()) << failed;
        QTest::newRow("msg only spaces") << QJsonValue(QStringLiteral("  ")) << failed;
    }

    void refusalShowsMsgAndStoresNothing()
    {
        QFETCH(QJsonValue, msg);
        QFETCH(QString, shown);
        // Status 2 is the refusal case; the answer's msg goes into the alert when it has visible
        // text.
        QJsonObject answer{{QStringLiteral("status"), 2}};
        if (!msg.isUndefined())
            answer.insert(QStringLiteral("msg"), msg);
        server().answer(kCas, kLogin, ScriptedAnswer(answer));
        openLoginFromMe();
        typeAndTapLogin(QStringLiteral("13800138000"), QStringLiteral("wrong1"));
        waitForAnswer();
        QCOMPARE(UiDriver::alertTitle(), QStringLiteral("温馨提示"));
        QCOMPARE(UiDriver::alertMessage(), shown);
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        // After the alert is dismissed, the screen stays with both fields holding what was typed,
        // ready for another attempt, and nothing is stored.
        QVERIFY(login());
        QCOMPARE(login()->phoneTextField()->text(), QStringLiteral("13800138000"));
        QCOMPARE(login()->passWordTextField()->text(), QStringLiteral("wrong1"));
        QVERIFY(!storedDefaults().contains(QStringLiteral("MYUSERID")));
        QVERIFY(!storedDefaults().contains(QStringLiteral("MYINFO")));
    }

    // The first six rows carry status 0 with data that holds no usable record. The rest carry a
    // status that is missing or not a number. Every row must end in the generic failure alert.
    void oddAnswersLogNobodyIn_data()
    {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<QJsonValue>("data");
        const QJsonValue zero(0);
        QTest::newRow("data an empty list") << zero << QJsonValue(QJsonArray());
        QTest::newRow("data missing") << zero << QJsonValue();
        QTest::newRow("data an object") << zero << QJsonValue(demoRecord());
        QTest::newRow("data a text") << zero << QJsonValue(QStringLiteral("ok"));
        QTest::newRow("first row not an object") << zero << QJsonValue(QJsonArray{QStringLiteral("10001")});
        QTest::newRow("record without userid")
            << zero
            << QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("phone"), QStringLiteral("13800138000")}}});
        // No status at all, whatever the rest holds: never an empty alert.
        const QJsonValue records(QJsonArray{demoRecord()});
        QTest::newRow("status missing") << QJsonValue(QJsonValue::Undefined) << records;
        QTest::newRow("status missing, no data") << QJsonValue(QJsonValue::Undefined) << QJsonValue();
        QTest::newRow("status null") << QJsonValue() << records;
        QTest::newRow("status a word") << QJsonValue(QStringLiteral("ok")) << records;
        QTest::newRow("status a fraction") << QJsonValue(0.5) << records;
        QTest::newRow("status a list") << QJsonValue(QJsonArray{0}) << records;
    }

    void oddAnswersLogNobodyIn()
    {
        QFETCH(QJsonValue, status);
        QFETCH(QJsonValue, data);
        // msg is an empty string in every row, so the alert must fall back to the generic failure
        // text.
        QJsonObject answer{{QStringLiteral("msg"), QString()}};
        if (!status.isUndefined())
            answer.insert(QStringLiteral("status"), status);
        // A null data value stands for a missing key, which is how the "data missing" and "status
        // missing, no data" rows leave data out.
        if (!data.isNull())
            answer.insert(QStringLiteral("data"), data);
        server().answer(kCas, kLogin, ScriptedAnswer(answer));
        openLoginFromMe();
        int blockRuns = 0;
        // A counting block replaces the gate's, so any run of it would show up as a nonzero count.
        login()->setBlock([&](const QJsonValue &) { ++blockRuns; });

        typeAndTapLogin(QStringLiteral("13800138000"), QStringLiteral("abc123"));
        waitForAnswer();
        QCOMPARE(UiDriver::alertTitle(), QStringLiteral("温馨提示"));
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("登录失败，请稍后重试"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        QVERIFY(login());
        QCOMPARE(blockRuns, 0);
        QVERIFY(!storedDefaults().contains(QStringLiteral("MYUSERID")));
        QVERIFY(!storedDefaults().contains(QStringLiteral("MYINFO")));
        // The tab stays at 0 because the gate's block, which would switch to "我", never runs.
        QCOMPARE(app()->tabBarSelectedIndex(), 0);
    }

    void aSecondTapWhileInFlightSendsNothing()
    {
        // The answer is held back for 2000 ms of driver time, which keeps the first request in
        // flight while further taps arrive.
        server().answer(kCas, kLogin, ScriptedAnswer::ok(QJsonArray{demoRecord()}).after(2000));
        openLoginFromMe();
        UiDriver::clearAndType(login()->phoneTextField(), QStringLiteral("13800138000"));
        UiDriver::clearAndType(login()->passWordTextField(), QStringLiteral("abc123"));
        auto *button = qobject_cast<QAbstractButton *>(UiDriver::findByName(QStringLiteral("loginButton")));
        QVERIFY(button);
        // Both clicks reach the button, whatever covers it.
        button->click();
        button->click();
        // Two clicks in a row still leave exactly one request in flight.
        QCOMPARE(requestsInFlight(kCas, kLogin), 1);
        QVERIFY(server().waitForRequest(kCas, kLogin));
        // A third click, after the server has received the request, still adds nothing.
        button->click();
        QCOMPARE(requestsInFlight(kCas, kLogin), 1);
        // 500 ms stays below the 2000 ms delay, so the answer is still pending and the server
        // count must remain 1.
        UiDriver::advance(500);
        UiDriver::processEvents();
        QCOMPARE(server().count(kCas, kLogin), 1);

        // Advancing another 2000 ms passes the delay, so the answer is released and the login
        // completes with a single request.
        UiDriver::advance(2000);
        QVERIFY(UiDriver::waitFor([this] { return !app()->window()->isProgressVisible(); }));
        settle();
        QVERIFY(!login());
        QVERIFY(top<MyViewController>());
        QCOMPARE(server().count(kCas, kLogin), 1);
    }

    void transportFailureKeepsTheScreen()
    {
        // An HTTP 500 counts as a transport failure even with an ok body: the result is a network
        // tip, not an alert, and the screen stays.
        server().answer(kCas, kLogin, ScriptedAnswer::ok().withStatusCode(500));
        openLoginFromMe();
        typeAndTapLogin(QStringLiteral("13800138000"), QStringLiteral("abc123"));
        waitForAnswer();
        expectTip(QStringLiteral("网络连接失败，请稍后重试"));
        QVERIFY(login());
        // The form takes a new attempt.
        server().answer(kCas, kLogin, ScriptedAnswer::ok(QJsonArray{demoRecord()}));
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton"))));
        waitForAnswer(2);
        settle();
        QVERIFY(top<MyViewController>());
    }

    // isHome true means a back tap returns to tab 0 and HomeViewController. Otherwise the tab
    // already shown, 1 here, stays selected with FinancialViewController on top.
    void backSelectsATabAndSkipsTheBlock_data()
    {
        QTest::addColumn<bool>("isHome");
        QTest::addColumn<int>("selected");
        QTest::newRow("after a logout: home") << true << 0;
        QTest::newRow("from a gate: the tab shown") << false << 1;
    }

    void backSelectsATabAndSkipsTheBlock()
    {
        QFETCH(bool, isHome);
        QFETCH(int, selected);
        QVERIFY(launchAs({}));
        // The product list loads its first page behind the progress indicator.
        QVERIFY(openTab(1));

        // The screen is built by hand rather than through the gate, so isHome and the block are
        // set before it is presented inside its own NavigationController, whose bar is expected to
        // be hidden.
        auto screen = std::make_shared<LoginViewController>();
        int blockRuns = 0;
        screen->setBlock([&](const QJsonValue &) { ++blockRuns; });
        screen->setIsHome(isHome);
        rootNavigation()->presentViewController(std::make_shared<platform::NavigationController>(screen),
                                                false);
        QVERIFY(login());
        QVERIFY(screen->navigationController()->isNavigationBarHidden());

        QVERIFY(tapBack());
        QVERIFY(!login());
        QCOMPARE(blockRuns, 0);
        QCOMPARE(app()->tabBarSelectedIndex(), selected);
        QCOMPARE(app()->tabBar()->highlightedIndex(), selected);
        if (isHome)
            QVERIFY(top<HomeViewController>());
        else
            QVERIFY(top<FinancialViewController>());
    }

    // getphone only fills the two fields. The extra 1000 ms checks that no delayed send follows
    // either.
    void getphoneFillsTheFieldsOnly()
    {
        openLoginFromMe();
        login()->getphone(QStringLiteral("13900001111"), QStringLiteral("abc123"));
        QCOMPARE(login()->phoneTextField()->text(), QStringLiteral("13900001111"));
        QCOMPARE(login()->passWordTextField()->text(), QStringLiteral("abc123"));
        expectNothingSent(kCas, kLogin);
        UiDriver::advance(1000);
        QCOMPARE(server().count(kCas, kLogin), 0);
    }

    // device is the screen size in points. On 320x568 the form rises 60. On 375x667 it rises 60 ×
    // 667 / 568 ≈ 70.5, which is expected as 70. The toolbar is 30 high except on the largest
    // screen, where it is 40.
    void keyboardMovesTheForm_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QRectF>("raised");
        QTest::addColumn<double>("toolbarHeight");
        // The form rises by its fixed amount whatever the keyboard covers: 100 points on the smallest
        // screen, 60 points scaled to the screen's height on the middle ones, not at all on the largest.
        QTest::newRow("640 x 960 pixels") << QStringLiteral("320x480") << QRectF(0, -100, 320, 480) << 30.0;
        QTest::newRow("640 x 1136 pixels") << QStringLiteral("320x568") << QRectF(0, -60, 320, 568) << 30.0;
        QTest::newRow("750 x 1334 pixels") << QStringLiteral("375x667") << QRectF(0, -70, 375, 667) << 30.0;
        QTest::newRow("1242 x 2208 pixels") << QStringLiteral("414x736") << QRectF(0, 0, 414, 736) << 40.0;
    }

    void keyboardMovesTheForm()
    {
        QFETCH(QString, device);
        QFETCH(QRectF, raised);
        QFETCH(double, toolbarHeight);
        QVERIFY(useDevice(device));
        openLoginFromMe();
        QWidget *form = login()->view();
        const QRectF rest = platform::frame(form);
        QCOMPARE(rest.topLeft(), QPointF(0, 0));

        // The phone field brings the keyboard without the bar; the form waits 0.2 s, then moves.
        UiDriver::tap(login()->phoneTextField());
        QVERIFY(login()->phoneTextField()->hasFocus());
        QVERIFY(!UiDriver::isShown(login()->keyboardToolbar()));
        // At 150 ms the form is still at rest because of the 0.2 s delay; by 500 ms the move has
        // finished.
        UiDriver::advance(150);
        QCOMPARE(platform::frame(form), rest);
        UiDriver::advance(350);
        QCOMPARE(platform::frame(form), raised);

        // The password field carries the bar right on the keyboard.
        UiDriver::tap(login()->passWordTextField());
        UiDriver::advance(500);
        QWidget *toolbar = login()->keyboardToolbar();
        QVERIFY(UiDriver::isShown(toolbar));
        QCOMPARE(double(toolbar->height()), toolbarHeight);
        const QPoint onWindow = toolbar->mapTo(app()->window(), QPoint(0, toolbar->height()));
        // The toolbar's bottom edge, mapped into window coordinates, must equal the top of the
        // shown keyboard frame.
        QCOMPARE(double(onWindow.y()), platform::Keyboard::shownFrame().top());
        shot(QStringLiteral("account/login-keyboard"));

        // "收起键盘" takes the keyboard down and the form back.
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("收起键盘"))));
        QVERIFY(!login()->passWordTextField()->hasFocus());
        QVERIFY(!UiDriver::isShown(toolbar));
        // 300 ms is enough for the form to return to the origin once editing ends.
        UiDriver::advance(300);
        QCOMPARE(platform::frame(form).topLeft(), QPointF(0, 0));
    }

    // Ending editing at 100 ms, before the 0.2 s delay runs out, cancels the pending move, so
    // after a further second the form has never moved.
    void keyboardGoingDownBeforeTheMoveLeavesTheFormInPlace()
    {
        openLoginFromMe();
        QWidget *form = login()->view();
        UiDriver::tap(login()->phoneTextField());
        UiDriver::advance(100);
        platform::endEditing(form);
        UiDriver::advance(1000);
        QCOMPARE(platform::frame(form).topLeft(), QPointF(0, 0));
    }

    // Tapping "免费注册" pushes another screen, and the phone field must lose focus before that
    // happens.
    void pushedScreensEndEditing()
    {
        openLoginFromMe();
        QLineEdit *phone = login()->phoneTextField();
        UiDriver::tap(phone);
        QVERIFY(phone->hasFocus());
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("免费注册"))));
        QVERIFY(!phone->hasFocus());
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this .cpp file.
QELUX_TEST_MAIN(tst_LoginViewController)
#include "tst_LoginViewController.moc"
