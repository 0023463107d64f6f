/*
 * Checks the forgotten-password screen reached from the login, with the server scripted per slot.
 * openForgottenPassword launches with no login, opens the login from tab 3, keeps the login's
 * navigation for inLogin and taps through to the screen. fill types the three fields, and the
 * slots then tap a button and read what was sent, which tip showed and which screen is on top. The
 * slots cover the order of the local checks, the code button's countdown, taps while a request is
 * pending, a successful change, a refused one, and where the tab bar sits on the way in and on the
 * way back.
 */
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/ForgetPassWordViewController.h"
#include "account/LoginViewController.h"
#include "app/AppDelegate.h"

#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QLineEdit>

using testsupport::expectNothingSent;
using testsupport::expectTip;
using testsupport::kCas;
using testsupport::kSendCode;
using testsupport::RecordedRequest;
using testsupport::requestsInFlight;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

const QString kForgotPassword = QStringLiteral("ForgotPassword");
// A reference bound to the demo user's phone, so the data rows and the checks below compare
// against that same value.
const QString &kPhone = demo::kUser.phone;

} // namespace

class tst_ForgetPassWordViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    platform::NavigationController *m_loginNavigation = nullptr;

    // The screen on top of the login's own navigation, when it is a T.
    template<class T> T *inLogin() const { return dynamic_cast<T *>(m_loginNavigation->topViewController()); }

    // Must run first in each slot: it sets m_loginNavigation, which inLogin dereferences without a
    // check.
    void openForgottenPassword()
    {
        QVERIFY(launchAs({}));
        QVERIFY(tapTab(3));
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        m_loginNavigation = login->navigationController();
        // The bar is still up while the login shows; the check at the end proves that tapping
        // through to the screen moved it away.
        QVERIFY(tabBarShown());
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("忘记密码?"))));
        QVERIFY(inLogin<ForgetPassWordViewController>());
        // The floating bar went below the window on the way in.
        QVERIFY(tabBarAway());
    }

    void fill(const QString &phone, const QString &code, const QString &passWord)
    {
        auto *screen = inLogin<ForgetPassWordViewController>();
        UiDriver::type(screen->phoneTextField(), phone);
        UiDriver::type(screen->codeTextField(), code);
        UiDriver::type(screen->newPassWordTextField(), passWord);
    }

private Q_SLOTS:
    // Base cleanup first, then the pointer is forgotten so the next slot cannot reach a navigation
    // left over from this one.
    void cleanup()
    {
        ScreenTest::cleanup();
        m_loginNavigation = nullptr;
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("passWord");
        QTest::addColumn<QString>("message");
        // Rows follow the screen's order of checks, phone then code then password. A blank form
        // reports the phone; ten digits report the phone even though code and password look
        // usable; a valid phone with a blank code reports the code; a digits-only or empty
        // password reports the password.
        QTest::newRow("phone blank") << QString() << QString() << QString()
                                     << QStringLiteral("手机格式不正确");
        QTest::newRow("ten digits") << QStringLiteral("1380013800") << QStringLiteral("1234")
                                    << QStringLiteral("abc123") << QStringLiteral("手机格式不正确");
        QTest::newRow("code blank") << kPhone << QString() << QStringLiteral("abc123")
                                    << QStringLiteral("验证码不能为空");
        QTest::newRow("password digits only") << kPhone << QStringLiteral("123456")
                                              << QStringLiteral("123456") << QStringLiteral("密码格式不正确");
        QTest::newRow("password blank")
            << kPhone << QStringLiteral("123456") << QString() << QStringLiteral("密码格式不正确");
    }

    void checksInOrder()
    {
        QFETCH(QString, phone);
        QFETCH(QString, code);
        QFETCH(QString, passWord);
        QFETCH(QString, message);
        openForgottenPassword();
        fill(phone, code, passWord);
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("确定"))));
        // Whichever field fails, no password-change request may leave; the tip and the screen
        // still on top show that the check stopped it locally.
        expectNothingSent(kCas, kForgotPassword);
        expectTip(message);
        QVERIFY(inLogin<ForgetPassWordViewController>());
    }

    void codeForAForgottenPassword()
    {
        openForgottenPassword();
        auto *screen = inLogin<ForgetPassWordViewController>();
        QAbstractButton *button = screen->codeButton();
        // The same words as the confirmation, for a blank phone too.
        QVERIFY(UiDriver::tap(button));
        expectNothingSent(kCas, kSendCode);
        expectTip(QStringLiteral("手机格式不正确"));

        UiDriver::type(screen->phoneTextField(), kPhone);
        QVERIFY(UiDriver::tap(button));
        // The valid phone now gets through: the code request is awaited, then its answer, before
        // the form and the button are read.
        QVERIFY(server().waitForRequest(kCas, kSendCode));
        awaitAnswers();
        const RecordedRequest sent = server().requests(kCas, kSendCode).last();
        QCOMPARE(sent.form.value(QStringLiteral("send_to")), kPhone);
        QCOMPARE(sent.form.value(QStringLiteral("action")), QStringLiteral("2"));
        QCOMPARE(button->text(), QStringLiteral("已发送 60S"));
        QVERIFY(!button->isEnabled());
        UiDriver::screenshot(QStringLiteral("screenshots/forgotten-password.png"));
        // The countdown starts at 60 seconds; moving the test clock on by 60000 ms ends it, which
        // restores the button's label and enables it again.
        UiDriver::advance(60000);
        QCOMPARE(button->text(), QStringLiteral("发送验证码"));
        QVERIFY(button->isEnabled());
    }

    void aSecondTapWhileAnsweredSendsNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("action");
        QTest::newRow("获取验证码") << QStringLiteral("获取验证码") << kSendCode;
        QTest::newRow("确定") << QStringLiteral("确定") << kForgotPassword;
    }

    void aSecondTapWhileAnsweredSendsNothing()
    {
        QFETCH(QString, button);
        QFETCH(QString, action);
        // Each answer is held back 1000 ms, so the second click below lands while the first
        // request is still pending.
        server().answer(kCas, action, ScriptedAnswer::refusal(1, QStringLiteral("稍后再试")).after(1000));
        openForgottenPassword();
        fill(kPhone, QStringLiteral("123456"), QStringLiteral("abc1234"));
        auto *target = qobject_cast<QAbstractButton *>(UiDriver::findByText(button));
        QVERIFY(target);
        target->click();
        target->click();
        // One pending request after two clicks: the second click sent nothing.
        QCOMPARE(requestsInFlight(kCas, action), 1);
        QVERIFY(server().waitForRequest(kCas, action));
        UiDriver::advance(1000);
        awaitAnswers();
        expectTip(QStringLiteral("稍后再试"));
        QCOMPARE(server().count(kCas, action), 1);
        // After the refusal the button is usable again: this click sends the second request, and
        // its delayed answer is let through before the slot ends.
        target->click();
        QCOMPARE(requestsInFlight(kCas, action), 1);
        QVERIFY(server().waitForRequest(kCas, action, 2));
        UiDriver::advance(1000);
        awaitAnswers();
    }

    void changeReturnsToTheLoginWithItsAlert()
    {
        openForgottenPassword();
        fill(kPhone, QStringLiteral("123456"), QStringLiteral("abc1234"));
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("确定"))));
        QVERIFY(server().waitForRequest(kCas, kForgotPassword));
        awaitAnswers();
        const RecordedRequest sent = server().requests(kCas, kForgotPassword).last();
        // The change sends the phone, the typed code and the new password under these form keys.
        QCOMPARE(sent.form.value(QStringLiteral("phone")), kPhone);
        QCOMPARE(sent.form.value(QStringLiteral("code")), QStringLiteral("123456"));
        QCOMPARE(sent.form.value(QStringLiteral("newpassword")), QStringLiteral("abc1234"));

        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("密码修改成功"));
        settle();
        auto *login = inLogin<LoginViewController>();
        QVERIFY(login);
        // The login comes back with both fields empty; the new password is not carried over.
        QVERIFY(login->phoneTextField()->text().isEmpty());
        QVERIFY(login->passWordTextField()->text().isEmpty());
        // The login still covers the tabs, so the bar stays below the window.
        QVERIFY(tabBarAway());
        expectTip(QStringLiteral("密码修改成功"));
        // A changed password does not log the user in: no user id is stored.
        QVERIFY(!platform::UserDefaults::standard().contains(QStringLiteral("MYUSERID")));
    }

    void refusedChangeStays()
    {
        // A refusal with code 1 and a message; the screen should show the message as a tip and
        // keep the code the user typed.
        server().answer(kCas, kForgotPassword, ScriptedAnswer::refusal(1, QStringLiteral("验证码错误")));
        openForgottenPassword();
        fill(kPhone, QStringLiteral("000000"), QStringLiteral("abc1234"));
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("确定"))));
        QVERIFY(server().waitForRequest(kCas, kForgotPassword));
        awaitAnswers();
        expectTip(QStringLiteral("验证码错误"));
        settle();
        auto *screen = inLogin<ForgetPassWordViewController>();
        QVERIFY(screen);
        QCOMPARE(screen->codeTextField()->text(), QStringLiteral("000000"));
    }

    void backBringsTheTabBarBack()
    {
        openForgottenPassword();
        // Back from the screen returns to the login and brings the bar up again.
        QVERIFY(tapBack());
        QVERIFY(inLogin<LoginViewController>());
        QVERIFY(tabBarShown());
    }
};

QELUX_TEST_MAIN(tst_ForgetPassWordViewController)
#include "tst_ForgetPassWordViewController.moc"
