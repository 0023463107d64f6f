/*
 * Exercises the login-password change screen, reached from row 1 of the settings list. It covers
 * the local checks that refuse input without sending a request, the server's refusal, and a
 * successful change that drops the stored login and leads to the login screen. openChange walks
 * settings to the screen, fillAndConfirm types both passwords and taps enter, and changePassword
 * chains a logged-in launch, the fill and the wait for ResetPassword, stopping with the success
 * alert still up. Every slot starts with a logged-in launch, either directly or through
 * changePassword.
 */
#include "SettingsTest.h"

#include "support/TestMain.h"

#include "account/LoginViewController.h"
#include "account/ModifyLoginPassword.h"
#include "account/XiugaiLoginPassWordView.h"
#include "core/model/UserModel.h"
#include "core/util/LoginState.h"
#include "products/HomeViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"

#include "platform/UserDefaults.h"

#include <QJsonArray>
#include <QLineEdit>

using namespace settingstest;

namespace {
// The request name the tests expect on the kCas service when a password change is sent.
const QString kResetPassword = QStringLiteral("ResetPassword");
}

class tst_ModifyLoginPassword : public SettingsTest
{
    Q_OBJECT

    ModifyLoginPassword *openChange()
    {
        // Returns null when the settings list cannot be opened or row 1 cannot be tapped; callers
        // check the result.
        SetTableViewController *list = openSettings();
        if (!list || !tapRow(list, 1))
            return nullptr;
        settle();
        return top<ModifyLoginPassword>();
    }

    void fillAndConfirm(ModifyLoginPassword *screen, const QString &oldPassword, const QString &newPassword)
    {
        // The old password goes into the userName field and the new one into userPw, as the view
        // names them. A failed QVERIFY in this helper returns only from the helper, and the
        // calling slot carries on.
        UiDriver::type(screen->modifyLoginPasswordView()->userName()->textField(), oldPassword);
        UiDriver::type(screen->modifyLoginPasswordView()->userPw()->textField(), newPassword);
        QVERIFY(UiDriver::tap(screen->modifyLoginPasswordView()->enter()));
    }

    // The change went through: the success alert is up.
    ModifyLoginPassword *changePassword()
    {
        // Any failed step, including the server never seeing ResetPassword, yields null. The fixed
        // old and new passwords are the ones changeLogsOutBeforeTheAlertIsRead later finds in the
        // form.
        if (!launchLoggedIn())
            return nullptr;
        ModifyLoginPassword *screen = openChange();
        if (!screen)
            return nullptr;
        fillAndConfirm(screen, QStringLiteral("qelux123"), QStringLiteral("changed99"));
        if (!server().waitForRequest(kCas, kResetPassword))
            return nullptr;
        settle();
        return screen;
    }

private Q_SLOTS:
    // Each row is refused locally, with its alert message and whether a cancel button is shown.
    // From the rows, the first message appears when both fields are empty or blank. An empty new
    // password with a valid old one gets the format message instead, and
    // emptyOldPasswordIsTheServersToRefuse shows that an empty old password with a valid new one
    // is sent. The five- and seventeen-character rows bound accepted lengths to 6..16, and only
    // "the same" shows a cancel button.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("withCancel");
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "请输入不少于6-16位的字母和数字" << false;
        QTest::newRow("both blanks") << "  "
                                     << " "
                                     << "请输入不少于6-16位的字母和数字" << false;
        QTest::newRow("the same") << "abc123"
                                  << "abc123"
                                  << "两次密码不能一致" << true;
        QTest::newRow("new digits only") << "abc123"
                                         << "123456"
                                         << "请输入含有字母和数字6-16位" << false;
        QTest::newRow("new letters only") << "abc123"
                                          << "abcdef"
                                          << "请输入含有字母和数字6-16位" << false;
        QTest::newRow("new of five") << "abc123"
                                     << "abc12"
                                     << "请输入含有字母和数字6-16位" << false;
        QTest::newRow("new of seventeen") << "abc123"
                                          << "abcdefgh123456789"
                                          << "请输入含有字母和数字6-16位" << false;
        QTest::newRow("new empty") << "abc123"
                                   << ""
                                   << "请输入含有字母和数字6-16位" << false;
    }

    void checksInOrder()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, message);
        QFETCH(bool, withCancel);
        QVERIFY(launchLoggedIn());
        ModifyLoginPassword *screen = openChange();
        QVERIFY(screen);
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("修改登录密码"));
        fillAndConfirm(screen, oldPassword, newPassword);
        // Nothing may reach the server for any of these rows; the refusal comes from the screen
        // itself.
        expectNothingSent(kCas, kResetPassword);
        QCOMPARE(UiDriver::alertTitle(), QStringLiteral("温馨提示"));
        QCOMPARE(UiDriver::alertMessage(), message);
        QCOMPARE(UiDriver::alertButtons(), tipButtons(withCancel));
        // Whichever button the alert offers is tapped to dismiss it.
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("取消")) ||
                UiDriver::tapAlertButton(QStringLiteral("确定")));
        // Dismissing the alert must leave the typed new password in its field.
        QCOMPARE(screen->modifyLoginPasswordView()->userPw()->text(), newPassword);
    }

    void emptyOldPasswordIsTheServersToRefuse()
    {
        // The refusal is scripted before launch so that it is in place when the request arrives.
        // The form must still carry an empty oldpassword, since the screen does not refuse it
        // itself.
        server().answer(kCas, kResetPassword, ScriptedAnswer::refusal(1, QStringLiteral("原密码错误")));
        QVERIFY(launchLoggedIn());
        ModifyLoginPassword *screen = openChange();
        fillAndConfirm(screen, QString(), QStringLiteral("changed99"));
        QVERIFY(server().waitForRequest(kCas, kResetPassword));
        settle();
        const auto sent = server().requests(kCas, kResetPassword).last().form;
        QCOMPARE(sent.value(QStringLiteral("userid")), demo::kUser.id);
        QCOMPARE(sent.value(QStringLiteral("oldpassword")), QString());
        QCOMPARE(sent.value(QStringLiteral("newpassword")), QStringLiteral("changed99"));
        expectTip(QStringLiteral("原密码错误"));
        settle();
        // After a refusal the screen stays on top and the stored user id is untouched.
        QCOMPARE(top<ModifyLoginPassword>(), screen);
        // Refused: still logged in.
        QCOMPARE(util::storedUserId(), demo::kUser.id);
    }

    // The stored user id and info are already gone while the success alert is still up and unread.
    // A reload confirms the disk copy matches, the shared user model still holds the id, and no
    // login has been presented yet.
    void changeLogsOutBeforeTheAlertIsRead()
    {
        ModifyLoginPassword *screen = changePassword();
        QVERIFY(screen);
        const auto sent = server().requests(kCas, kResetPassword).last().form;
        QCOMPARE(sent.value(QStringLiteral("oldpassword")), QStringLiteral("qelux123"));
        QCOMPARE(sent.value(QStringLiteral("newpassword")), QStringLiteral("changed99"));

        QCOMPARE(UiDriver::alertTitle(), QStringLiteral("温馨提示"));
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("密码修改成功"));
        QCOMPARE(UiDriver::alertButtons(), QStringList{QStringLiteral("确定")});
        platform::UserDefaults &defaults = platform::UserDefaults::standard();
        QVERIFY(!defaults.contains(util::kMyUserIdKey));
        QVERIFY(!defaults.contains(util::kMyInfoKey));
        // What is on disk too: a new process starts logged out.
        defaults.reload();
        QVERIFY(!util::isLoggedIn());
        // The user model keeps its values.
        QCOMPARE(UserModel::sharedModel().use_id(), demo::kUser.id);
        QVERIFY(!presented<LoginViewController>());
    }

    void loginLeftByBackLandsOnHome()
    {
        QVERIFY(changePassword());
        // Only tapping the alert's button presents the login, opened in its home mode, over the
        // password screen.
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        QVERIFY(login->isHome());
        // The password screen stays beneath the login.
        QVERIFY(top<ModifyLoginPassword>());

        // Leaving the login by back dismisses it and selects tab 0, with the home screen on top
        // and the tab bar showing.
        QVERIFY(tapBack());
        settle();
        QVERIFY(!presented<LoginViewController>());
        QCOMPARE(app()->tabBarSelectedIndex(), 0);
        QVERIFY(top<HomeViewController>());
        QVERIFY(tabBarShown());
    }

    void loginAfterTheChangeGoesHome()
    {
        QVERIFY(changePassword());
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        // A Login answer carrying the login record is scripted before the form is submitted, so
        // the new password "changed99" is accepted.
        server().answer(kCas, QStringLiteral("Login"), ScriptedAnswer::ok(QJsonArray{loginRecord()}));
        UiDriver::clearAndType(login->phoneTextField(), QStringLiteral("13800138000"));
        UiDriver::clearAndType(login->passWordTextField(), QStringLiteral("changed99"));
        QVERIFY(UiDriver::tapText(QStringLiteral("登录")));
        QVERIFY(server().waitForRequest(kCas, QStringLiteral("Login")));
        settle();
        QVERIFY(!presented<LoginViewController>());
        QCOMPARE(app()->tabBarSelectedIndex(), 0);
        QVERIFY(top<HomeViewController>());
        QVERIFY(tabBarShown());
        QCOMPARE(util::storedUserId(), demo::kUser.id);
    }

    // Going back from the password screen lands on the settings list, where the tab bar must stay
    // hidden.
    void backKeepsTheTabBarAway()
    {
        QVERIFY(launchLoggedIn());
        QVERIFY(openChange());
        QVERIFY(tapBack());
        settle();
        QVERIFY(top<SetTableViewController>());
        QVERIFY(tabBarAway());
    }
};

QELUX_TEST_MAIN(tst_ModifyLoginPassword)
#include "tst_ModifyLoginPassword.moc"
