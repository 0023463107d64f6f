/*
 * Exercises registration for a logged-out user. Tapping tab index 3 presents the login, and its
 * 免费注册 opens step 1 inside the login's own navigation. Step 1 asks the server for a code, counts
 * down 60 seconds and has the entered code checked; a checked code pushes step 2. Step 2 signs up
 * and returns to the login with phone and password filled, and can open the agreement page fetched
 * from the server. Each step validates locally before sending, allows one request in flight per
 * control and reports refusals as tips without leaving the step.
 */
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/LoginViewController.h"
#include "account/RegisterTWOViewController.h"
#include "account/RegisterViewController.h"
#include "account/info/AboutUsViewController.h"
#include "app/AppDelegate.h"

#include "platform/NavigationController.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QJsonArray>
#include <QLineEdit>

using testsupport::expectNothingSent;
using testsupport::expectTip;
using testsupport::RecordedRequest;
using testsupport::requestsInFlight;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

using testsupport::kCas;
using testsupport::kSendCode;
using testsupport::kSystem;
// CheckCode and Signup are action names sent to kCas. kPhone has 11 digits, the only length step 1
// accepts.
const QString kCheckCode = QStringLiteral("CheckCode");
const QString kSignup = QStringLiteral("Signup");
const QString kPhone = QStringLiteral("13912345678");

} // namespace

// Every test starts logged out at the login. m_login keeps only a weak handle to it, so the steps'
// targat can be compared with it without the test keeping the login alive.
class tst_RegisterViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    std::weak_ptr<LoginViewController> m_login;

    // Null once the login has been released.
    platform::NavigationController *loginNavigation() const
    {
        auto login = m_login.lock();
        return login ? login->navigationController() : nullptr;
    }

    // Logged out, "我" opens the login (the tab stays unselected); "免费注册" opens step 1 inside the
    // login's navigation.
    void openRegistration()
    {
        // An empty record launches without a logged-in user.
        QVERIFY(launchAs({}));
        QVERIFY(tapTab(3));
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        // shared_from_this yields the owning pointer, and only a weak copy of it is kept.
        m_login = std::static_pointer_cast<LoginViewController>(login->shared_from_this());
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("免费注册"))));
        QVERIFY(presented<RegisterViewController>());
        // Step 1 holds the login as its targat.
        QVERIFY(presented<RegisterViewController>()->targat().get() == login);
    }

    // Step 1 done with a checked code: step 2 on top.
    void openStepTwo()
    {
        openRegistration();
        auto *step1 = presented<RegisterViewController>();
        UiDriver::type(step1->phoneTextField(), kPhone);
        UiDriver::type(step1->codeTextField(), QStringLiteral("123456"));
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("下一步"))));
        QVERIFY(server().waitForRequest(kCas, kCheckCode));
        settle();
        QVERIFY(presented<RegisterTWOViewController>());
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        // The agreement answer is an array holding one object. Its register_agreement HTML is what
        // agreementLinkOpensTheServersPage expects the page to receive.
        server().answer(kSystem, QStringLiteral("GetAgreement"),
                        ScriptedAnswer::ok(QJsonArray{
                            QJsonObject{{QStringLiteral("register_agreement"),
                                         QStringLiteral("<h3>网站服务协议</h3><p>第一条 总则</p>")}}}));
    }

    // A blank phone gets the format tip from this button, unlike 下一步, which has its own blank
    // message.
    void codeButtonRefusesAPhoneNotOfElevenCharacters_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::newRow("blank") << QString();
        QTest::newRow("ten digits") << QStringLiteral("1391234567");
        QTest::newRow("twelve digits") << QStringLiteral("139123456789");
    }

    void codeButtonRefusesAPhoneNotOfElevenCharacters()
    {
        QFETCH(QString, phone);
        openRegistration();
        QLineEdit *field = presented<RegisterViewController>()->phoneTextField();
        UiDriver::type(field, phone);
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("获取验证码"))));
        expectNothingSent(kCas, kSendCode);
        expectTip(QStringLiteral("手机号格式不正确"));
    }

    // Trace of the countdown: the answer shows 60S, one second later 59S and 58 seconds after that
    // 1S. At 999 ms more it still reads 1S. At the next millisecond, 60 seconds after the answer,
    // the button comes back as 发送验证码 and is enabled again.
    void codeCountsDownOnceSent()
    {
        openRegistration();
        auto *step1 = presented<RegisterViewController>();
        shot(QStringLiteral("account/register-step1"));
        QAbstractButton *button = step1->codeButton();
        QCOMPARE(button->text(), QStringLiteral("获取验证码"));
        UiDriver::type(step1->phoneTextField(), kPhone);
        QVERIFY(UiDriver::tap(button));
        QVERIFY(server().waitForRequest(kCas, kSendCode));
        awaitAnswers();
        const RecordedRequest sent = server().requests(kCas, kSendCode).last();
        // action "1" goes with the phone; the code check sends the same value.
        QCOMPARE(sent.form.value(QStringLiteral("send_to")), kPhone);
        QCOMPARE(sent.form.value(QStringLiteral("action")), QStringLiteral("1"));

        // The first tick comes with the answer; the button stays disabled to the end.
        QCOMPARE(button->text(), QStringLiteral("已发送 60S"));
        QVERIFY(!button->isEnabled());
        shot(QStringLiteral("account/register-step1-countdown"));
        UiDriver::advance(1000);
        QCOMPARE(button->text(), QStringLiteral("已发送 59S"));
        UiDriver::advance(58000);
        QCOMPARE(button->text(), QStringLiteral("已发送 1S"));
        QVERIFY(!button->isEnabled());
        // A tap now asks for nothing.
        UiDriver::tap(button);
        UiDriver::advance(999);
        QCOMPARE(button->text(), QStringLiteral("已发送 1S"));
        UiDriver::advance(1);
        // The restored text differs from the first one, 获取验证码.
        QCOMPARE(button->text(), QStringLiteral("发送验证码"));
        QVERIFY(button->isEnabled());
        // Five more seconds change nothing, so the countdown stopped instead of going below 1S.
        UiDriver::advance(5000);
        QCOMPARE(button->text(), QStringLiteral("发送验证码"));
        QCOMPARE(server().count(kCas, kSendCode), 1);
    }

    // A refusal shows its message as a tip and leaves the button enabled, with its first text and
    // no countdown.
    void refusedCodeLeavesTheButtonAsItWas()
    {
        server().answer(kCas, kSendCode, ScriptedAnswer::refusal(1, QStringLiteral("该手机号已注册")));
        openRegistration();
        auto *step1 = presented<RegisterViewController>();
        UiDriver::type(step1->phoneTextField(), kPhone);
        QVERIFY(UiDriver::tap(step1->codeButton()));
        QVERIFY(server().waitForRequest(kCas, kSendCode));
        awaitAnswers();
        expectTip(QStringLiteral("该手机号已注册"));
        QCOMPARE(step1->codeButton()->text(), QStringLiteral("获取验证码"));
        QVERIFY(step1->codeButton()->isEnabled());
    }

    // Leaving step 1 during the countdown does not release it at once. It stays held until the 60
    // seconds have run, and then it goes without raising any alert.
    void countdownOutlivesTheScreen()
    {
        openRegistration();
        auto *step1 = presented<RegisterViewController>();
        std::weak_ptr<platform::ViewController> screen = step1->weak_from_this();
        UiDriver::type(step1->phoneTextField(), kPhone);
        QVERIFY(UiDriver::tap(step1->codeButton()));
        QVERIFY(server().waitForRequest(kCas, kSendCode));
        awaitAnswers();

        QVERIFY(tapBack());
        QVERIFY(presented<LoginViewController>());
        // Still held after going back, though no longer on screen.
        QVERIFY(!screen.expired());
        UiDriver::advance(60000);
        // Released once the full countdown has elapsed.
        QVERIFY(screen.expired());
        QVERIFY(!UiDriver::alert());
    }

    // The phone is checked first, then the code: a blank phone, then a length other than 11, then
    // a code of only spaces, which counts as blank.
    void nextChecksInOrder_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("phone blank") << QString() << QString() << QStringLiteral("手机号不能为空");
        QTest::newRow("ten digits") << QStringLiteral("1391234567") << QStringLiteral("1234")
                                    << QStringLiteral("手机号格式不正确");
        QTest::newRow("twelve digits")
            << QStringLiteral("139123456789") << QStringLiteral("1234") << QStringLiteral("手机号格式不正确");
        QTest::newRow("code blank") << kPhone << QStringLiteral("  ") << QStringLiteral("验证码为空");
    }

    void nextChecksInOrder()
    {
        QFETCH(QString, phone);
        QFETCH(QString, code);
        QFETCH(QString, message);
        openRegistration();
        auto *step1 = presented<RegisterViewController>();
        UiDriver::type(step1->phoneTextField(), phone);
        UiDriver::type(step1->codeTextField(), code);
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("下一步"))));
        expectNothingSent(kCas, kCheckCode);
        expectTip(message);
        QVERIFY(presented<RegisterViewController>());
    }

    // The CheckCode answer is held for 1000 ms, and the phone is edited while it waits. Step 2
    // then shows 13900000000, so the number is read when the answer arrives, not when 下一步 was
    // tapped.
    void checkedCodeOpensStepTwoWithTheNumberThenStanding()
    {
        server().answer(kCas, kCheckCode, ScriptedAnswer::ok().after(1000));
        openRegistration();
        auto *step1 = presented<RegisterViewController>();
        UiDriver::type(step1->phoneTextField(), kPhone);
        UiDriver::type(step1->codeTextField(), QStringLiteral("123456"));
        // No code was asked for here: only the server decides.
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("下一步"))));
        QVERIFY(server().waitForRequest(kCas, kCheckCode));
        const RecordedRequest sent = server().requests(kCas, kCheckCode).last();
        QCOMPARE(sent.form.value(QStringLiteral("send_to")), kPhone);
        QCOMPARE(sent.form.value(QStringLiteral("action")), QStringLiteral("1"));
        QCOMPARE(sent.form.value(QStringLiteral("code")), QStringLiteral("123456"));

        step1->phoneTextField()->setText(QStringLiteral("13900000000"));
        UiDriver::advance(1000);
        settle();
        auto *step2 = presented<RegisterTWOViewController>();
        QVERIFY(step2);
        QCOMPARE(step2->phoneStr(), QStringLiteral("13900000000"));
        // Step 2 is handed the same login as its targat.
        QVERIFY(step2->targat() == m_login.lock());
        shot(QStringLiteral("account/register-step2"));
    }

    void refusedCheckStaysOnStepOne()
    {
        server().answer(kCas, kCheckCode, ScriptedAnswer::refusal(1, QStringLiteral("验证码错误")));
        openRegistration();
        auto *step1 = presented<RegisterViewController>();
        UiDriver::type(step1->phoneTextField(), kPhone);
        UiDriver::type(step1->codeTextField(), QStringLiteral("000000"));
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("下一步"))));
        QVERIFY(server().waitForRequest(kCas, kCheckCode));
        awaitAnswers();
        expectTip(QStringLiteral("验证码错误"));
        settle();
        QVERIFY(presented<RegisterViewController>());
    }

    // Going back from step 2 and then from step 1 must leave the tab bar's frame as it was while
    // step 2 was shown.
    void backFromEitherStepLeavesTheTabBar()
    {
        openStepTwo();
        QWidget *bar = app()->tabBar();
        const QRectF barFrame = platform::frame(bar);
        QVERIFY(tapBack());
        QVERIFY(presented<RegisterViewController>());
        QVERIFY(tapBack());
        QVERIFY(presented<LoginViewController>());
        QCOMPARE(platform::frame(bar), barFrame);
    }

    // Accepted passwords have 6 to 16 characters and contain both letters and digits. Letters
    // only, digits only, 5 characters and 17 characters are refused.
    void passwordRule_data()
    {
        QTest::addColumn<QString>("passWord");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("blank") << QString() << false;
        QTest::newRow("six letters") << QStringLiteral("abcdef") << false;
        QTest::newRow("six digits") << QStringLiteral("123456") << false;
        QTest::newRow("five mixed") << QStringLiteral("abc12") << false;
        QTest::newRow("seventeen mixed") << QStringLiteral("abcdefgh123456789") << false;
        QTest::newRow("six mixed") << QStringLiteral("abc123") << true;
        QTest::newRow("sixteen mixed") << QStringLiteral("abcdefgh12345678") << true;
    }

    void passwordRule()
    {
        QFETCH(QString, passWord);
        QFETCH(bool, accepted);
        openStepTwo();
        auto *step2 = presented<RegisterTWOViewController>();
        UiDriver::type(step2->passWordTextField(), passWord);
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("注册完成"))));
        if (accepted) {
            QVERIFY(server().waitForRequest(kCas, kSignup));
            // The password is sent exactly as typed.
            QCOMPARE(server().requests(kCas, kSignup).last().form.value(QStringLiteral("password")),
                     passWord);
            // The answer must land before the screen goes with the test, or it races the teardown.
            awaitAnswers();
        } else {
            expectNothingSent(kCas, kSignup);
            expectTip(QStringLiteral("请输入6-16位,同时包含数字和字母两种"));
        }
    }

    void signupReturnsToTheLoginWithTheFieldsFilled_data()
    {
        // A referrer of only spaces counts as none, just as an empty one does.
        QTest::addColumn<QString>("referrer");
        QTest::newRow("no referrer") << QString();
        QTest::newRow("blank referrer") << QStringLiteral("   ");
        QTest::newRow("a referrer") << QStringLiteral("QX10001");
    }

    void signupReturnsToTheLoginWithTheFieldsFilled()
    {
        QFETCH(QString, referrer);
        openStepTwo();
        auto *step2 = presented<RegisterTWOViewController>();
        UiDriver::type(step2->passWordTextField(), QStringLiteral("abc123"));
        UiDriver::type(step2->referrerTextField(), referrer);
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("注册完成"))));
        QVERIFY(server().waitForRequest(kCas, kSignup));
        awaitAnswers();

        const RecordedRequest sent = server().requests(kCas, kSignup).last();
        QCOMPARE(sent.form.value(QStringLiteral("phone")), kPhone);
        QCOMPARE(sent.form.value(QStringLiteral("password")), QStringLiteral("abc123"));
        // Blank after trimming means the recommender key is left out, not sent empty.
        if (referrer.trimmed().isEmpty())
            QVERIFY(!sent.form.contains(QStringLiteral("recommender")));
        else
            QCOMPARE(sent.form.value(QStringLiteral("recommender")), referrer);

        expectTip(QStringLiteral("注册成功"));
        settle();
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        // Both steps have been popped, leaving the login alone in its navigation.
        QCOMPARE(loginNavigation()->viewControllers().size(), size_t(1));
        QCOMPARE(login->phoneTextField()->text(), kPhone);
        QCOMPARE(login->passWordTextField()->text(), QStringLiteral("abc123"));
        // Registered, not logged in.
        QVERIFY(presented<LoginViewController>());
        // No Login request is sent: registering does not log the user in.
        QCOMPARE(server().count(kCas, QStringLiteral("Login")), 0);
    }

    // A refused signup keeps step 2 on screen with the typed password.
    void refusedSignupStays()
    {
        server().answer(kCas, kSignup, ScriptedAnswer::refusal(1, QStringLiteral("该手机号已注册")));
        openStepTwo();
        auto *step2 = presented<RegisterTWOViewController>();
        UiDriver::type(step2->passWordTextField(), QStringLiteral("abc123"));
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("注册完成"))));
        QVERIFY(server().waitForRequest(kCas, kSignup));
        awaitAnswers();
        expectTip(QStringLiteral("该手机号已注册"));
        settle();
        QCOMPARE(presented<RegisterTWOViewController>(), step2);
        QCOMPARE(step2->passWordTextField()->text(), QStringLiteral("abc123"));
    }

    // Each row names the control, whether step 2 is needed, and the app and action its tap sends.
    void aSecondTapWhileAStepIsAnsweredSendsNothing_data()
    {
        QTest::addColumn<bool>("stepTwo");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("action");
        QTest::newRow("获取验证码") << false << QStringLiteral("获取验证码") << kCas << kSendCode;
        QTest::newRow("下一步") << false << QStringLiteral("下一步") << kCas << kCheckCode;
        QTest::newRow("the agreement link")
            << true << QStringLiteral("《网站服务协议》") << kSystem << QStringLiteral("GetAgreement");
    }

    void aSecondTapWhileAStepIsAnsweredSendsNothing()
    {
        QFETCH(bool, stepTwo);
        QFETCH(QString, button);
        QFETCH(QString, app);
        QFETCH(QString, action);
        // A refusal held for 1000 ms keeps the first request unanswered while the second click
        // lands.
        server().answer(app, action, ScriptedAnswer::refusal(1, QStringLiteral("稍后再试")).after(1000));
        if (stepTwo) {
            openStepTwo();
        } else {
            openRegistration();
            UiDriver::type(presented<RegisterViewController>()->phoneTextField(), kPhone);
            UiDriver::type(presented<RegisterViewController>()->codeTextField(), QStringLiteral("123456"));
        }
        auto *target = qobject_cast<QAbstractButton *>(UiDriver::findByText(button));
        QVERIFY(target);
        // Two clicks in a row must yield only one request in flight.
        target->click();
        target->click();
        QCOMPARE(requestsInFlight(app, action), 1);
        QVERIFY(server().waitForRequest(app, action));
        // Releases the held refusal.
        UiDriver::advance(1000);
        awaitAnswers();
        QCOMPARE(server().count(app, action), 1);
        // Answered, the button asks again.
        if (UiDriver::alert())
            QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        // Once answered, the control sends again, so a second request is awaited.
        target->click();
        QCOMPARE(requestsInFlight(app, action), 1);
        QVERIFY(server().waitForRequest(app, action, 2));
        UiDriver::advance(1000);
        awaitAnswers();
    }

    // Three clicks while the signup is pending, the third after the request is on record, still
    // give one request. The success then comes with a tip and no alert.
    void aSecondTapWhileSigningUpSendsNothing()
    {
        server().answer(kCas, kSignup, ScriptedAnswer::ok().after(2000));
        openStepTwo();
        auto *step2 = presented<RegisterTWOViewController>();
        UiDriver::type(step2->passWordTextField(), QStringLiteral("abc123"));
        auto *button = qobject_cast<QAbstractButton *>(UiDriver::findByText(QStringLiteral("注册完成")));
        QVERIFY(button);
        button->click();
        button->click();
        QCOMPARE(requestsInFlight(kCas, kSignup), 1);
        QVERIFY(server().waitForRequest(kCas, kSignup));
        button->click();
        QCOMPARE(requestsInFlight(kCas, kSignup), 1);
        UiDriver::advance(2000);
        awaitAnswers();
        expectTip(QStringLiteral("注册成功"));
        QCOMPARE(server().count(kCas, kSignup), 1);
        QVERIFY(!UiDriver::alert());
    }

    void agreementLinkOpensTheServersPage()
    {
        openStepTwo();
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("《网站服务协议》"))));
        QVERIFY(server().waitForRequest(kSystem, QStringLiteral("GetAgreement")));
        const RecordedRequest sent = server().requests(kSystem, QStringLiteral("GetAgreement")).last();
        // The agreement is requested with type "4" and without a userid.
        QCOMPARE(sent.form.value(QStringLiteral("type")), QStringLiteral("4"));
        QVERIFY(!sent.form.contains(QStringLiteral("userid")));
        settle();
        auto *page = presented<AboutUsViewController>();
        QVERIFY(page);
        // The page shows 网站服务协议 as its title and is given the raw HTML as its content.
        QCOMPARE(page->titleStr(), QStringLiteral("网站服务协议"));
        QCOMPARE(page->urlStr(), QStringLiteral("<h3>网站服务协议</h3><p>第一条 总则</p>"));
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("网站服务协议"));
        QVERIFY(tapBack());
        QVERIFY(presented<RegisterTWOViewController>());
    }

    // A refusal, an empty array and HTTP 500 each leave step 2 without a page.
    void agreementFailuresShowNothing_data()
    {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::newRow("refused") << ScriptedAnswer::refusal(1, QStringLiteral("参数错误"));
        QTest::newRow("no page") << ScriptedAnswer::ok(QJsonArray());
        QTest::newRow("server error") << ScriptedAnswer::ok().withStatusCode(500);
    }

    void agreementFailuresShowNothing()
    {
        QFETCH(ScriptedAnswer, answer);
        server().answer(kSystem, QStringLiteral("GetAgreement"), answer);
        openStepTwo();
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("《网站服务协议》"))));
        QVERIFY(server().waitForRequest(kSystem, QStringLiteral("GetAgreement")));
        settle();
        // No page was pushed, so step 2 is still on top.
        QVERIFY(presented<RegisterTWOViewController>());
        // Only an agreement that could not be reached is told, as every transport failure is.
        if (QByteArray(QTest::currentDataTag()) == "server error")
            testsupport::expectTip(QStringLiteral("网络连接失败，请稍后重试"));
        QVERIFY(!UiDriver::alert());
        // The link still answers a later tap.
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("《网站服务协议》"))));
        // The second tap sent a second request.
        QVERIFY(server().waitForRequest(kSystem, QStringLiteral("GetAgreement"), 2));
        awaitAnswers();
    }
};

// Entry point for this test class; the .moc include after it is needed because Q_OBJECT is
// declared in this .cpp file.
QELUX_TEST_MAIN(tst_RegisterViewController)
#include "tst_RegisterViewController.moc"
