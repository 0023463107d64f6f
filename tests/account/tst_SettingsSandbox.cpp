// The settings list and its screens against the sandbox server, as a person trying the client would use
// them: real accounts, real answers, state that lasts while the sandbox runs.
#include "SettingsTest.h"

#include "support/Expect.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "support/SandboxRun.h"

#include "account/ContactViewController.h"
#include "account/ContactViewControllerView.h"
#include "account/LoginViewController.h"
#include "account/ModifyLoginPassword.h"
#include "account/ModifyLoginPasswordiView.h"
#include "account/ModifyPaymentPasswordVC.h"
#include "account/ModifyReferenceVC.h"
#include "account/ModifyReferenceView.h"
#include "account/ModifyTradingPassword.h"
#include "account/ModifyTradingPasswordiView.h"
#include "account/MyViewController.h"
#include "account/NewTradingPasswordViewController.h"
#include "account/SetTableViewCell.h"
#include "account/SetTableViewController.h"
#include "account/ShezhiJiaoyiViewController.h"
#include "account/XiugaiLoginPassWordView.h"
#include "app/AppDelegate.h"
#include "core/model/UserModel.h"
#include "funds/BangDingBankViewController.h"
#include "funds/MQLXWBViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"
#include "ui/common/Shell.h"

#include "platform/NavigationController.h"
#include "platform/Settings.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QLineEdit>

using testsupport::UiDriver;

using settingstest::openRow;
using settingstest::rowValue;

// Each test drives the real screens against the sandbox by tapping: init launches the client with
// an empty login record, so every test logs in through the login screen, pushes its own settings
// list and checks what the rows show after each round trip to the server.
class tst_SettingsSandbox : public testsupport::SandboxRun
{
    Q_OBJECT

    void acknowledge(const QString &message)
    {
        // The alert text is compared before it is dismissed, so a wrong message fails here rather
        // than at a later screen check; settle then lets the dismissal and any navigation it
        // triggers finish before the caller inspects the top screen.
        QCOMPARE(UiDriver::alertMessage(), message);
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
    }

    void logIn(const QString &phone, const QString &passWord)
    {
        // The login screen can already be up, as after a successful login-password change; only
        // otherwise is tab 3 tapped, and the check below requires that tap to have presented it.
        if (!presented<LoginViewController>()) {
            QVERIFY(tapTab(3));
        }
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        // clearAndType, since a second attempt reuses the same screen with the previous phone and
        // password still in its fields.
        UiDriver::clearAndType(login->phoneTextField(), phone);
        UiDriver::clearAndType(login->passWordTextField(), passWord);
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("登录"))));
    }

    // A new list is pushed each time, so its rows come from a fresh fetch;
    // demoUserEditsContactAndReferrer relies on this to see that its edits were kept by the
    // sandbox.
    SetTableViewController *openSettings() { return push(std::make_shared<SetTableViewController>()); }

    // A row of the trading-password menu on top.
    void tapMenuRow(int index)
    {
        auto *menu = top<ModifyPaymentPasswordVC>();
        QVERIFY(menu);
        // The menu's rows sit in section 0: row 0 leads to the change screen and row 1 to the
        // reset screen, as tradingPasswordChangeThenReset uses them.
        QVERIFY(tapAndSettle(menu->showTable()->cellForRowAtIndexPath({0, index})));
    }

    void back()
    {
        // A screen that loads as it opens holds touches until its answer is in.
        settle();
        QVERIFY(tapBack());
    }

private Q_SLOTS:
    void init()
    {
        SandboxRun::init();
        // An empty record starts each test logged out.
        QVERIFY(launchAs({}));
        settle();
    }

    void demoUserEditsContactAndReferrer()
    {
        logIn(demo::kUser.phone, demo::kPassword);
        QVERIFY(top<MyViewController>());
        SetTableViewController *list = openSettings();
        QVERIFY(list);
        QCOMPARE(rowValue(list, 0), demo::kUser.phone);
        QCOMPARE(rowValue(list, 3), QStringLiteral("110****8888张三"));
        QCOMPARE(rowValue(list, 4), QStringLiteral("北京市朝阳区建国路1号"));
        QCOMPARE(rowValue(list, 5), QStringLiteral("**** 3445"));
        // 张三 came through the broker.
        QCOMPARE(rowValue(list, 6), QStringLiteral("138****8001"));
        UiDriver::screenshot(QStringLiteral("screenshots/sandbox-settings.png"));

        // For kUser, who has a bound card, row 5 opens the card screen; for kNewcomer, without
        // one, the same row opens the binding screen.
        QVERIFY(openRow(list, 5));
        QVERIFY(top<MQLXWBViewController>());
        back();

        QVERIFY(openRow(list, 4));
        auto *contact = top<ContactViewController>();
        QVERIFY(contact);
        QCOMPARE(contact->contactViewControllerView()->contact()->text(), QStringLiteral("李四"));
        contact->contactViewControllerView()->DetailedAddress()->setText(
            QStringLiteral("上海市黄浦区南京东路8号"));
        QVERIFY(tapAndSettle(contact->contactViewControllerView()->save()));
        acknowledge(QStringLiteral("联系人信息修改成功"));
        // The list's row shows the new address as soon as the editor closes, without reopening the
        // list.
        QCOMPARE(rowValue(list, 4), QStringLiteral("上海市黄浦区南京东路8号"));

        QVERIFY(openRow(list, 6));
        auto *reference = top<ModifyReferenceVC>();
        QVERIFY(reference);
        UiDriver::type(reference->modifyReferenceView()->ReferenceV()->textField(), demo::kInReview.phone);
        QVERIFY(tapAndSettle(reference->modifyReferenceView()->trading()));
        // The row is checked before the alert is dismissed: the list already shows the new
        // referrer's masked phone while the success alert is still up.
        QCOMPARE(rowValue(list, 6), QStringLiteral("138****8005"));
        acknowledge(QStringLiteral("修改成功"));
        QCOMPARE(top<SetTableViewController>(), list);

        // A new list asks the sandbox again: the edits were kept.
        back();
        list = openSettings();
        QCOMPARE(rowValue(list, 4), QStringLiteral("上海市黄浦区南京东路8号"));
        QCOMPARE(rowValue(list, 6), QStringLiteral("138****8005"));
    }

    void tradingPasswordChangeThenReset()
    {
        logIn(demo::kUser.phone, demo::kPassword);
        SetTableViewController *list = openSettings();
        QVERIFY(openRow(list, 2));
        // kUser already has a trading password, so row 2 opens the menu rather than the set
        // screen; 111111 is refused as the old password and 123456 is accepted.
        QVERIFY(top<ModifyPaymentPasswordVC>());
        tapMenuRow(0);
        auto *change = top<NewTradingPasswordViewController>();
        QVERIFY(change);
        ModifyLoginPasswordiView *form = change->modifyLoginPasswordView();
        UiDriver::type(form->oldTradingPass()->textField(), QStringLiteral("111111"));
        UiDriver::type(form->xinTradingPass1()->textField(), QStringLiteral("654321"));
        UiDriver::type(form->xinTradingPass2()->textField(), QStringLiteral("654321"));
        QVERIFY(tapAndSettle(form->trading()));
        acknowledge(QStringLiteral("原交易密码错误"));
        // Only the old-password field is rewritten, so the two new-password fields keep 654321 for
        // the retry.
        form->oldTradingPass()->setText(QStringLiteral("123456"));
        QVERIFY(tapAndSettle(form->trading()));
        acknowledge(QStringLiteral("密码修改成功"));
        QVERIFY(top<ModifyPaymentPasswordVC>());

        // Forgotten: reset with the SMS code.
        tapMenuRow(1);
        auto *reset = top<ModifyTradingPassword>();
        QVERIFY(reset);
        ModifyTradingPasswordiView *resetForm = reset->modifyTradingPasswordiView();
        UiDriver::type(resetForm->xinTradingPass()->textField(), QStringLiteral("246810"));
        UiDriver::type(resetForm->determineTradingPass()->textField(), QStringLiteral("246810"));
        UiDriver::type(resetForm->VerificationCode()->textField(), QStringLiteral("123456"));
        // Submitting before a code was requested is refused even with a code typed; after the code
        // button is tapped, its label starting with 已发送 shows the request went through without an
        // alert.
        QVERIFY(tapAndSettle(resetForm->tradingBtn()));
        acknowledge(QStringLiteral("请先获取验证码"));
        QVERIFY(tapAndSettle(resetForm->VerificationCodeBtn()));
        QVERIFY(!UiDriver::alert());
        QVERIFY(resetForm->VerificationCodeBtn()->text().startsWith(QStringLiteral("已发送")));
        // The reset form's oldTradingPass field takes an identity number here, and the submit
        // succeeds only once it is filled.
        UiDriver::type(resetForm->oldTradingPass()->textField(), QStringLiteral("110101199003078888"));
        QVERIFY(tapAndSettle(resetForm->tradingBtn()));
        acknowledge(QStringLiteral("密码修改成功"));
        QVERIFY(top<ModifyPaymentPasswordVC>());

        // The reset password is the one now: the old one no longer changes it.
        tapMenuRow(0);
        form = top<NewTradingPasswordViewController>()->modifyLoginPasswordView();
        UiDriver::type(form->oldTradingPass()->textField(), QStringLiteral("654321"));
        UiDriver::type(form->xinTradingPass1()->textField(), QStringLiteral("135790"));
        UiDriver::type(form->xinTradingPass2()->textField(), QStringLiteral("135790"));
        QVERIFY(tapAndSettle(form->trading()));
        acknowledge(QStringLiteral("原交易密码错误"));
        form->oldTradingPass()->setText(QStringLiteral("246810"));
        QVERIFY(tapAndSettle(form->trading()));
        acknowledge(QStringLiteral("密码修改成功"));
    }

    void secondUserSetsATradingPassword()
    {
        logIn(demo::kNewcomer.phone, demo::kPassword);
        SetTableViewController *list = openSettings();
        // kNewcomer has no verification, card or referrer, so row 3 shows 未认证 and rows 5 and 6 are
        // empty.
        QCOMPARE(rowValue(list, 3), QStringLiteral("未认证"));
        QCOMPARE(rowValue(list, 5), QString());
        QCOMPARE(rowValue(list, 6), QString());
        QVERIFY(openRow(list, 5));
        QVERIFY(top<BangDingBankViewController>());
        back();
        // A second settle after going back gives the list time to finish whatever it does on
        // reappearing before row 2 is tapped.
        settle();

        QVERIFY(openRow(list, 2));
        auto *set = top<ShezhiJiaoyiViewController>();
        QVERIFY(set);
        UiDriver::type(set->phoneTextField(), QStringLiteral("112233"));
        UiDriver::type(set->codeTextField(), QStringLiteral("112233"));
        // With no trading password set, row 2 opens the set screen; a successful set shows no
        // alert and returns to the list, and from then on the same row opens the menu of a set
        // password.
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("确定"))));
        QVERIFY(!UiDriver::alert());
        QCOMPARE(top<SetTableViewController>(), list);
        QVERIFY(openRow(list, 2));
        QVERIFY(top<ModifyPaymentPasswordVC>());
    }

    void loginPasswordChangeThenLogIn()
    {
        logIn(demo::kUser.phone, demo::kPassword);
        SetTableViewController *list = openSettings();
        QVERIFY(openRow(list, 1));
        auto *change = top<ModifyLoginPassword>();
        QVERIFY(change);
        XiugaiLoginPassWordView *form = change->modifyLoginPasswordView();
        // On this form userName takes the old login password and userPw the new one; wrong123 must
        // be refused before the real one is tried.
        UiDriver::type(form->userName()->textField(), QStringLiteral("wrong123"));
        UiDriver::type(form->userPw()->textField(), QStringLiteral("newpass88"));
        QVERIFY(tapAndSettle(form->enter()));
        acknowledge(QStringLiteral("原密码错误"));
        form->userName()->setText(demo::kPassword);
        QVERIFY(tapAndSettle(form->enter()));
        acknowledge(QStringLiteral("密码修改成功"));
        // A successful login-password change ends the session: the login screen is presented
        // rather than the settings list.
        QVERIFY(presented<LoginViewController>());

        logIn(demo::kUser.phone, demo::kPassword);
        // The old password is now refused and the new one logs in, landing on tab 0 with kUser as
        // the model's user.
        acknowledge(QStringLiteral("密码错误"));
        logIn(demo::kUser.phone, QStringLiteral("newpass88"));
        QVERIFY(!presented<LoginViewController>());
        QCOMPARE(UserModel::sharedModel().use_id(), demo::kUser.id);
        QCOMPARE(app()->tabBarSelectedIndex(), 0);
    }
};

QELUX_TEST_MAIN(tst_SettingsSandbox)
#include "tst_SettingsSandbox.moc"
