/*
 * Walks the trading-password screens that are reached from settings. A logged-in launch opens tab
 * index 3, and a fresh SetTableViewController is pushed. Its row 2 opens the
 * ModifyPaymentPasswordVC menu, whose first row opens the change screen and whose second opens the
 * reset screen. On the change screen the three fields are checked locally in a fixed order, and
 * each failure shows an alert and sends nothing. Valid input sends one ResetPaypwd request, which
 * returns to the menu on success and stays on refusal.
 */
#include "SettingsTest.h"

#include "support/TestMain.h"

#include "account/ModifyLoginPasswordiView.h"
#include "account/ModifyPaymentPasswordVC.h"
#include "account/ModifyTradingPassword.h"
#include "account/NewTradingPasswordViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"

using namespace settingstest;

namespace {
// Action name sent to kCas when a change is confirmed.
const QString kResetPaypwd = QStringLiteral("ResetPaypwd");
}

// Each test walks the settings path from launch. The helpers yield null at the first step that
// fails, so a caller can check the result with a single QVERIFY.
class tst_NewTradingPasswordViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    ModifyPaymentPasswordVC *openMenu()
    {
        if (!launchAs(loginRecord()) || !openTab(3))
            return nullptr;
        // The list is pushed directly instead of being reached from the tab, and its row index 2
        // leads to the payment password menu.
        SetTableViewController *list = push(std::make_shared<SetTableViewController>());
        if (!list || !tapRow(list, 2))
            return nullptr;
        settle();
        return top<ModifyPaymentPasswordVC>();
    }

    NewTradingPasswordViewController *openChange()
    {
        ModifyPaymentPasswordVC *menu = openMenu();
        if (!menu)
            return nullptr;
        // Row (0, 0) opens the change screen and row (0, 1) the reset screen, as menuRows checks.
        platform::TableViewCell *row = menu->showTable()->cellForRowAtIndexPath({0, 0});
        if (!row || !UiDriver::tap(row))
            return nullptr;
        settle();
        return top<NewTradingPasswordViewController>();
    }

    // A failed QVERIFY here returns from this helper only; the calling test goes on with that
    // failure recorded.
    static void fillAndConfirm(NewTradingPasswordViewController *screen, const QString &oldPwd,
                               const QString &newPwd, const QString &repeat)
    {
        ModifyLoginPasswordiView *form = screen->modifyLoginPasswordView();
        UiDriver::type(form->oldTradingPass()->textField(), oldPwd);
        UiDriver::type(form->xinTradingPass1()->textField(), newPwd);
        UiDriver::type(form->xinTradingPass2()->textField(), repeat);
        QVERIFY(UiDriver::tap(form->trading()));
    }

private Q_SLOTS:
    void menuRows()
    {
        ModifyPaymentPasswordVC *menu = openMenu();
        QVERIFY(menu);
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("管理交易密码"));
        QCOMPARE(menu->showTable()->numberOfRowsInSection(0), 2);
        QVERIFY(UiDriver::findByText(QStringLiteral("修改交易密码")));
        QVERIFY(UiDriver::findByText(QStringLiteral("重置交易密码")));
        UiDriver::screenshot(QStringLiteral("screenshots/trading-password-menu.png"));

        QVERIFY(tapAndSettle(menu->showTable()->cellForRowAtIndexPath({0, 1})));
        auto *reset = top<ModifyTradingPassword>();
        QVERIFY(reset);
        // Opened from this menu, the reset screen carries an empty type.
        QVERIFY(reset->typeStr().isEmpty());
        QVERIFY(tabBarAway());
        // Two backs retrace the path, and the tab bar stays away even on the settings list.
        QVERIFY(tapBack());
        QCOMPARE(top<ModifyPaymentPasswordVC>(), menu);
        QVERIFY(tapBack());
        QVERIFY(top<SetTableViewController>());
        QVERIFY(tabBarAway());
    }

    // The rows show the order of the checks. With all fields empty the empty message comes first.
    // Otherwise an empty, short or non-digit password gives the six-digit rule. A new password
    // that differs from its repeat gives the mismatch alert, with a cancel button, even though
    // "65432" alone would break the six-digit rule.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("oldPwd");
        QTest::addColumn<QString>("newPwd");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("withCancel");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "密码不能为空" << false;
        QTest::newRow("old empty") << ""
                                   << "654321"
                                   << "654321"
                                   << "请正确设置6位纯数字密码" << false;
        QTest::newRow("new of five") << "123456"
                                     << "65432"
                                     << "65432"
                                     << "请正确设置6位纯数字密码" << false;
        QTest::newRow("old of letters") << "abcdef"
                                        << "654321"
                                        << "654321"
                                        << "请正确设置6位纯数字密码" << false;
        QTest::newRow("new and repeat differ") << "123456"
                                               << "65432"
                                               << "abc"
                                               << "两次密码不一致" << true;
    }

    void checksInOrder()
    {
        QFETCH(QString, oldPwd);
        QFETCH(QString, newPwd);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        QFETCH(bool, withCancel);
        NewTradingPasswordViewController *screen = openChange();
        QVERIFY(screen);
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("修改交易密码"));
        fillAndConfirm(screen, oldPwd, newPwd, repeat);
        expectNothingSent(kCas, kResetPaypwd);
        QCOMPARE(UiDriver::alertTitle(), QStringLiteral("温馨提示"));
        QCOMPARE(UiDriver::alertMessage(), message);
        QCOMPARE(UiDriver::alertButtons(), tipButtons(withCancel));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        // Confirming the alert leaves the change screen in place for another try.
        QCOMPARE(top<NewTradingPasswordViewController>(), screen);
    }

    void changeSendsDigestsAndReturnsToTheMenu()
    {
        NewTradingPasswordViewController *screen = openChange();
        QVERIFY(screen);
        fillAndConfirm(screen, QStringLiteral("123456"), QStringLiteral("654321"), QStringLiteral("654321"));
        QVERIFY(server().waitForRequest(kCas, kResetPaypwd));
        settle();
        const auto sent = server().requests(kCas, kResetPaypwd).last().form;
        QCOMPARE(sent.value(QStringLiteral("userid")), demo::kUser.id);
        // The form carries fixed 32-character hex strings rather than the typed digits. pay_pwd
        // and repeatpay_pwd match because 654321 was typed twice, and oldpay_pwd differs because
        // 123456 was typed as the old password.
        QCOMPARE(sent.value(QStringLiteral("oldpay_pwd")),
                 QStringLiteral("e10adc3949ba59abbe56e057f20f883e"));
        QCOMPARE(sent.value(QStringLiteral("pay_pwd")), QStringLiteral("c33367701511b4f6020ec61ded352059"));
        QCOMPARE(sent.value(QStringLiteral("repeatpay_pwd")),
                 QStringLiteral("c33367701511b4f6020ec61ded352059"));
        // A second settle lets the screen pop back to the menu after the successful answer.
        settle();
        QVERIFY(top<ModifyPaymentPasswordVC>());
        expectTip(QStringLiteral("密码修改成功"));
    }

    void refusalStays()
    {
        // The refusal is scripted before the screen opens, so the first confirm meets it; its
        // message comes as a tip and the screen stays.
        server().answer(kCas, kResetPaypwd, ScriptedAnswer::refusal(1, QStringLiteral("原交易密码错误")));
        NewTradingPasswordViewController *screen = openChange();
        QVERIFY(screen);
        fillAndConfirm(screen, QStringLiteral("111111"), QStringLiteral("654321"), QStringLiteral("654321"));
        QVERIFY(server().waitForRequest(kCas, kResetPaypwd));
        settle();
        expectTip(QStringLiteral("原交易密码错误"));
        settle();
        QCOMPARE(top<NewTradingPasswordViewController>(), screen);
    }
};

QELUX_TEST_MAIN(tst_NewTradingPasswordViewController)
#include "tst_NewTradingPasswordViewController.moc"
