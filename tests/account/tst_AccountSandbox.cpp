// The account screens against the sandbox server, as a person trying the client would use them.
#include "support/Expect.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "support/SandboxRun.h"

#include "account/ForgetPassWordViewController.h"
#include "account/LoginViewController.h"
#include "account/MyViewController.h"
#include "account/RegisterTWOViewController.h"
#include "account/RegisterViewController.h"
#include "app/AppDelegate.h"
#include "core/model/UserModel.h"

#include "platform/NavigationController.h"
#include "platform/Settings.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"

#include <QLineEdit>

using testsupport::expectNothingSent;
using testsupport::expectTip;
using testsupport::requestsInFlight;
using testsupport::UiDriver;

// Drives the login, registration and forgotten-password screens against the sandbox server through
// taps and typing. Each slot starts with openLogin, which records the login's navigation for
// inLogin; cleanup forgets it after the base cleanup, so no slot reads the screens of the slot
// before it.
class tst_AccountSandbox : public testsupport::SandboxRun
{
    Q_OBJECT

    platform::NavigationController *m_loginNavigation = nullptr;

    // The screen on top of the login's navigation, presented over the application.
    template<class T> T *inLogin() const
    {
        // Null before openLogin has run, after cleanup, and when the top screen is not a T, so the
        // callers' QVERIFY fails instead of dereferencing a bad pointer.
        return m_loginNavigation ? dynamic_cast<T *>(m_loginNavigation->topViewController()) : nullptr;
    }

    void tapAndWait(const QString &text)
    {
        // A failed QVERIFY returns from this helper only; the calling slot keeps running with the
        // failure already recorded.
        QVERIFY(UiDriver::tap(UiDriver::findByText(text)));
        awaitAnswers();
    }

    void openLogin()
    {
        // Launched with an empty record; tab 3 is then expected to present the login over the
        // application.
        QVERIFY(launchAs({}));
        QVERIFY(tapTab(3));
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        // The screens the login pushes, such as registration and forgotten password, sit on this
        // navigation rather than the root one, which is why inLogin reads its top.
        m_loginNavigation = login->navigationController();
    }

    void logIn(const QString &phone, const QString &passWord)
    {
        auto *login = inLogin<LoginViewController>();
        QVERIFY(login);
        // clearAndType rather than type, because demoUserLogsIn and forgottenPasswordThenLogIn
        // call logIn twice and the second attempt must replace the first one's text.
        UiDriver::clearAndType(login->phoneTextField(), phone);
        UiDriver::clearAndType(login->passWordTextField(), passWord);
        tapAndWait(QStringLiteral("登录"));
        // Lets the login's dismissal or its alert finish before the caller checks the screen.
        settle();
    }

private Q_SLOTS:
    void cleanup()
    {
        SandboxRun::cleanup();
        m_loginNavigation = nullptr;
    }

    void demoUserLogsIn()
    {
        openLogin();
        logIn(demo::kUser.phone, QStringLiteral("wrong123"));
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("密码错误"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));

        // The wrong-password alert was dismissed above, so this second attempt starts from the
        // same login screen, this time with the correct demo password.
        logIn(demo::kUser.phone, demo::kPassword);
        QVERIFY(!presented<LoginViewController>());
        QVERIFY(top<MyViewController>());
        QCOMPARE(platform::UserDefaults::standard().string(QStringLiteral("MYUSERID")), demo::kUser.id);
        QCOMPARE(UserModel::sharedModel().use_username(), QStringLiteral("张三"));
        // The record kept on the device holds no password.
        const QJsonObject record = platform::UserDefaults::standard().object(QStringLiteral("MYINFO"));
        QVERIFY(!record.contains(QStringLiteral("password")));
        QVERIFY(!record.contains(QStringLiteral("pay_password")));
        UiDriver::screenshot(QStringLiteral("screenshots/sandbox-me-after-login.png"));
    }

    void newPhoneRegistersThenLogsIn()
    {
        const QString phone = QStringLiteral("13700001111");
        openLogin();
        tapAndWait(QStringLiteral("免费注册"));
        settle();
        auto *step1 = inLogin<RegisterViewController>();
        QVERIFY(step1);
        UiDriver::type(step1->phoneTextField(), phone);
        UiDriver::type(step1->codeTextField(), QStringLiteral("123456"));
        // The sandbox wants a code asked for first.
        tapAndWait(QStringLiteral("下一步"));
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("请先获取验证码"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));

        // Asking for a code is what the sandbox wanted: it must answer without an alert and start
        // the countdown shown on the button.
        QVERIFY(UiDriver::tap(step1->codeButton()));
        awaitAnswers();
        QVERIFY(!UiDriver::alert());
        QCOMPARE(step1->codeButton()->text(), QStringLiteral("已发送 60S"));
        tapAndWait(QStringLiteral("下一步"));
        settle();
        auto *step2 = inLogin<RegisterTWOViewController>();
        QVERIFY(step2);
        // Step two receives the phone typed in step one instead of asking for it again.
        QCOMPARE(step2->phoneStr(), phone);

        UiDriver::type(step2->passWordTextField(), QStringLiteral("newpass1"));
        UiDriver::type(step2->referrerTextField(), QStringLiteral("QX10001"));
        tapAndWait(QStringLiteral("注册完成"));
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("注册成功"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();

        auto *login = inLogin<LoginViewController>();
        QVERIFY(login);
        // Registration is expected to return to the login with the new phone already filled in, so
        // the tap below logs in without any typing.
        QCOMPARE(login->phoneTextField()->text(), phone);
        tapAndWait(QStringLiteral("登录"));
        settle();
        QVERIFY(top<MyViewController>());
        QCOMPARE(UserModel::sharedModel().use_phone(), phone);
        // The referrer code typed in step two is expected to tie the new account to the demo user.
        QCOMPARE(UserModel::sharedModel().use_parent_id(), demo::kUser.id);
    }

    void forgottenPasswordThenLogIn()
    {
        openLogin();
        tapAndWait(QStringLiteral("忘记密码?"));
        settle();
        auto *screen = inLogin<ForgetPassWordViewController>();
        QVERIFY(screen);
        UiDriver::type(screen->phoneTextField(), demo::kUser.phone);
        QVERIFY(UiDriver::tap(screen->codeButton()));
        awaitAnswers();
        UiDriver::type(screen->codeTextField(), QStringLiteral("123456"));
        UiDriver::type(screen->newPassWordTextField(), QStringLiteral("changed99"));
        tapAndWait(QStringLiteral("确定"));
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("密码修改成功"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();

        // The sandbox kept the change: the demo password that worked before is now refused, and
        // only the new one logs in.
        logIn(demo::kUser.phone, demo::kPassword);
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("密码错误"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        logIn(demo::kUser.phone, QStringLiteral("changed99"));
        QVERIFY(top<MyViewController>());
    }
};

QELUX_TEST_MAIN(tst_AccountSandbox)
#include "tst_AccountSandbox.moc"
