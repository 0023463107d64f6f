/*
 * Exercises the trading-password reset screen: the verification-code countdown and its button
 * titles, the local checks, the fields sent in ForgotPaypwd, and where the screen returns after a
 * success depending on its typeStr marker and the screen beneath it. openFromMenu reaches the
 * screen through settings row 2 and the payment-password menu, while openOver pushes an opener
 * screen and then the reset screen directly. fill types the four form fields in order.
 * UiDriver::advance moves time forward by a given amount, which is how each countdown step is
 * reached without real waiting.
 */
#include "SettingsTest.h"

#include "support/DeviceRows.h"
#include "support/TestImages.h"
#include "support/TestMain.h"

#include "account/ModifyPaymentPasswordVC.h"
#include "account/ModifyTradingPassword.h"
#include "account/ModifyTradingPasswordiView.h"
#include "core/model/UserModel.h"
#include "core/util/Fonts.h"
#include "funds/DepositViewController.h"
#include "funds/VerifyViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"

#include <QLineEdit>

using namespace settingstest;
using testsupport::kSendCode;
using testsupport::requestsInFlight;

namespace {
// The request name expected on kCas when the reset form is submitted.
const QString kForgotPaypwd = QStringLiteral("ForgotPaypwd");
} // namespace

class tst_ModifyTradingPassword : public SettingsTest
{
    Q_OBJECT

    // Pushed as the opener with that marker would push it, over the opener.
    ModifyTradingPassword *openOver(std::shared_ptr<platform::ViewController> opener, const QString &typeStr)
    {
        if (!launchLoggedIn())
            return nullptr;
        if (opener)
            rootNavigation()->pushViewController(opener, false);
        auto screen = std::make_shared<ModifyTradingPassword>();
        screen->setTypeStr(typeStr);
        // The opener loads as it appears; its indicator holds touches until the answers are in.
        push(screen);
        return top<ModifyTradingPassword>();
    }

    ModifyTradingPassword *openFromMenu()
    {
        if (!launchLoggedIn())
            return nullptr;
        SetTableViewController *list = openSettings();
        // Row 2 of settings opens the payment-password menu, whose cell {0, 1} opens the reset
        // screen. Any step that fails yields null.
        if (!list || !tapRow(list, 2))
            return nullptr;
        settle();
        auto *menu = top<ModifyPaymentPasswordVC>();
        if (!menu || !UiDriver::tap(menu->showTable()->cellForRowAtIndexPath({0, 1})))
            return nullptr;
        settle();
        return top<ModifyTradingPassword>();
    }

    static void fill(ModifyTradingPassword *screen, const QString &idCard, const QString &newPwd,
                     const QString &repeat, const QString &code)
    {
        ModifyTradingPasswordiView *form = screen->modifyTradingPasswordiView();
        // The field named oldTradingPass receives the id card number, which the form sends as
        // test_idcard.
        UiDriver::type(form->oldTradingPass()->textField(), idCard);
        UiDriver::type(form->xinTradingPass()->textField(), newPwd);
        UiDriver::type(form->determineTradingPass()->textField(), repeat);
        UiDriver::type(form->VerificationCode()->textField(), code);
    }

private Q_SLOTS:
    void countdownStartsWithTheTap()
    {
        // The send-code answer is delayed by 500. This lets the slot see the button's state while
        // the request is still in flight.
        server().answer(kCas, kSendCode, ScriptedAnswer::ok().after(500));
        ModifyTradingPassword *screen = openFromMenu();
        QVERIFY(screen);
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("重置交易密码"));
        CustomButton *button = screen->modifyTradingPasswordiView()->VerificationCodeBtn();
        QCOMPARE(button->text(), QStringLiteral("获取验证码"));
        QVERIFY(UiDriver::tap(button));
        // Before any answer.
        QCOMPARE(requestsInFlight(kCas, kSendCode), 1);
        // The countdown starts at 60 on the tap itself, before any answer arrives, and the button
        // is disabled.
        QCOMPARE(button->text(), QStringLiteral("已发送60秒"));
        QVERIFY(!button->isEnabled());
        QVERIFY(server().waitForRequest(kCas, kSendCode));
        const auto sent = server().requests(kCas, kSendCode).last().form;
        QCOMPARE(sent.value(QStringLiteral("send_to")), QStringLiteral("13800138000"));
        QCOMPARE(sent.value(QStringLiteral("action")), QStringLiteral("3"));
        shot(QStringLiteral("account/trading-password-reset-countdown"));

        // The ticks count from the tap, not from the answer. At 500 the answer has arrived and the
        // title still reads 60; at 1000 it reads 59; after 58000 more (59000 in all) it reads 1;
        // after another 1000 (60000) it offers a re-send and is enabled again.
        UiDriver::advance(500);
        awaitAnswers();
        QVERIFY(!UiDriver::alert());
        QCOMPARE(button->text(), QStringLiteral("已发送60秒"));
        UiDriver::advance(500);
        QCOMPARE(button->text(), QStringLiteral("已发送59秒"));
        UiDriver::advance(58000);
        QCOMPARE(button->text(), QStringLiteral("已发送1秒"));
        QVERIFY(!button->isEnabled());
        UiDriver::advance(1000);
        QCOMPARE(button->text(), QStringLiteral("重新发送验证码"));
        QVERIFY(button->isEnabled());
        QCOMPARE(button->font(), util::systemFont(12));
        // The whole countdown produced exactly one send-code request.
        QCOMPARE(server().count(kCas, kSendCode), 1);
    }

    // Adds one row per device size, so each title is checked at each screen width.
    void codeButtonTitlesAreDrawnWhole_data() { testsupport::addDeviceRows(); }

    void codeButtonTitlesAreDrawnWhole()
    {
        QFETCH(QString, device);
        QVERIFY(useDevice(device));
        server().answer(kCas, kSendCode, ScriptedAnswer::ok());
        ModifyTradingPassword *screen = openFromMenu();
        QVERIFY(screen);
        CustomButton *button = screen->modifyTradingPasswordiView()->VerificationCodeBtn();
        // The three titles the button shows (initial, counting, re-send) are each checked against
        // the button's sides.
        QVERIFY(!testsupport::titleTouchesSides(button));
        QVERIFY(UiDriver::tap(button));
        awaitAnswers();
        UiDriver::advance(1000);
        QCOMPARE(button->text(), QStringLiteral("已发送59秒"));
        shot(QStringLiteral("account/trading-password-reset-59"));
        QVERIFY(!testsupport::titleTouchesSides(button));
        // The 1000 already advanced plus 60000 more takes the countdown past its end, so the
        // re-send title is the one measured.
        UiDriver::advance(60000);
        QCOMPARE(button->text(), QStringLiteral("重新发送验证码"));
        QVERIFY(!testsupport::titleTouchesSides(button));
    }

    void refusedOrFailedCodeStopsTheCountdown_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("transport failure") << false;
    }

    void refusedOrFailedCodeStopsTheCountdown()
    {
        QFETCH(bool, refused);
        // A refusal shows the server's message, and a 500 status shows the network-failure tip.
        // Either way the button goes back to its first title and is enabled.
        server().answer(kCas, kSendCode,
                        refused ? ScriptedAnswer::refusal(1, QStringLiteral("发送过于频繁"))
                                : ScriptedAnswer::ok().withStatusCode(500));
        ModifyTradingPassword *screen = openFromMenu();
        QVERIFY(screen);
        CustomButton *button = screen->modifyTradingPasswordiView()->VerificationCodeBtn();
        QVERIFY(UiDriver::tap(button));
        QVERIFY(server().waitForRequest(kCas, kSendCode));
        awaitAnswers();
        expectTip(refused ? QStringLiteral("发送过于频繁") : QStringLiteral("网络连接失败，请稍后重试"));
        QCOMPARE(button->text(), QStringLiteral("获取验证码"));
        QVERIFY(button->isEnabled());
        // Advancing past the full 60 seconds shows that no countdown is running in the background.
        UiDriver::advance(61000);
        QCOMPARE(button->text(), QStringLiteral("获取验证码"));
        // The user may ask again at once.
        server().answer(kCas, kSendCode, ScriptedAnswer::ok());
        QVERIFY(UiDriver::tap(button));
        // The second tap must produce a second request (count 2), and this time the countdown
        // starts.
        QVERIFY(server().waitForRequest(kCas, kSendCode, 2));
        awaitAnswers();
        QCOMPARE(button->text(), QStringLiteral("已发送60秒"));
    }

    void countdownOutlivesTheScreen()
    {
        ModifyTradingPassword *screen = openFromMenu();
        QVERIFY(screen);
        // A weak reference observes whether the screen outlives its pop.
        std::weak_ptr<platform::ViewController> alive = screen->weak_from_this();
        QVERIFY(UiDriver::tap(screen->modifyTradingPasswordiView()->VerificationCodeBtn()));
        QVERIFY(server().waitForRequest(kCas, kSendCode));
        awaitAnswers();
        QVERIFY(tapBack());
        settle();
        QVERIFY(top<ModifyPaymentPasswordVC>());
        // After back, the screen is still alive while its countdown runs. It expires only once the
        // 60000 have passed, and raises no alert on the way.
        QVERIFY(!alive.expired());
        UiDriver::advance(60000);
        QVERIFY(alive.expired());
        QVERIFY(!UiDriver::alert());
    }

    // The id card field is left empty in every row, yet "passwords differ" and "five digits" get
    // past the completeness check, so that check does not include it. The checks run in order:
    // completeness, then matching, then six digits. Only the mismatch alert carries a cancel
    // button.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("newPwd");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("withCancel");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "请把内容输入完整" << false;
        QTest::newRow("code empty") << "123456"
                                    << "123456"
                                    << ""
                                    << "请把内容输入完整" << false;
        QTest::newRow("passwords differ") << "123456"
                                          << "654321"
                                          << "1234"
                                          << "两次密码不一致" << true;
        QTest::newRow("five digits") << "12345"
                                     << "12345"
                                     << "1234"
                                     << "请正确设置6位纯数字密码" << false;
    }

    void checksInOrder()
    {
        QFETCH(QString, newPwd);
        QFETCH(QString, repeat);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(bool, withCancel);
        ModifyTradingPassword *screen = openFromMenu();
        QVERIFY(screen);
        fill(screen, QString(), newPwd, repeat, code);
        QVERIFY(UiDriver::tap(screen->modifyTradingPasswordiView()->tradingBtn()));
        expectNothingSent(kCas, kForgotPaypwd);
        QCOMPARE(UiDriver::alertTitle(), QStringLiteral("温馨提示"));
        QCOMPARE(UiDriver::alertMessage(), message);
        QCOMPARE(UiDriver::alertButtons(), tipButtons(withCancel));
        // Only "确定" is tapped, whether or not a cancel button is shown.
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
    }

    void codeFieldTakesDigitsOnly()
    {
        ModifyTradingPassword *screen = openFromMenu();
        QVERIFY(screen);
        QLineEdit *code = screen->modifyTradingPasswordiView()->VerificationCode()->textField();
        UiDriver::type(code, QStringLiteral("12ab3 4x"));
        // Letters and spaces are dropped as they are typed, so "12ab3 4x" becomes "1234".
        QCOMPARE(UiDriver::textOf(code), QStringLiteral("1234"));
    }

    void idCardTravelsOnlyWhenGiven_data()
    {
        QTest::addColumn<QString>("idCard");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("given") << QStringLiteral("110101199003078888");
    }

    void idCardTravelsOnlyWhenGiven()
    {
        QFETCH(QString, idCard);
        ModifyTradingPassword *screen = openFromMenu();
        QVERIFY(screen);
        fill(screen, idCard, QStringLiteral("654321"), QStringLiteral("654321"), QStringLiteral("123456"));
        QVERIFY(UiDriver::tap(screen->modifyTradingPasswordiView()->tradingBtn()));
        QVERIFY(server().waitForRequest(kCas, kForgotPaypwd));
        awaitAnswers();
        const auto sent = server().requests(kCas, kForgotPaypwd).last().form;
        QCOMPARE(sent.value(QStringLiteral("userid")), demo::kUser.id);
        // test_idcard is left out of the form when the entry is empty or only blanks, and is sent
        // as typed otherwise.
        if (idCard.trimmed().isEmpty())
            QVERIFY(!sent.contains(QStringLiteral("test_idcard")));
        else
            QCOMPARE(sent.value(QStringLiteral("test_idcard")), idCard);
        // Both fields must carry the same fixed value, since both entries were 654321. The raw
        // digits do not appear in either field.
        QCOMPARE(sent.value(QStringLiteral("pay_pwd")), QStringLiteral("c33367701511b4f6020ec61ded352059"));
        QCOMPARE(sent.value(QStringLiteral("repeatpay_pwd")),
                 QStringLiteral("c33367701511b4f6020ec61ded352059"));
        QCOMPARE(sent.value(QStringLiteral("code")), QStringLiteral("123456"));
    }

    // Each row gives an opener, a marker and whether a success tip is expected. With the verify or
    // deposit marker the screen returns silently; a deposit opener with no marker also returns to
    // it, but with the tip.
    void resetReturnsByTheMarker_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("typeStr");
        QTest::addColumn<bool>("alert");
        QTest::newRow("payment verification") << "verify" << ModifyTradingPassword::kFromVerify << false;
        QTest::newRow("withdrawal marker") << "deposit" << ModifyTradingPassword::kFromDeposit << false;
        QTest::newRow("withdrawal sheet, no marker") << "deposit" << QString() << true;
    }

    void resetReturnsByTheMarker()
    {
        QFETCH(QString, opener);
        QFETCH(QString, typeStr);
        QFETCH(bool, alert);
        std::shared_ptr<platform::ViewController> openerScreen;
        if (opener == QLatin1String("verify"))
            openerScreen = std::make_shared<VerifyViewController>();
        else
            openerScreen = std::make_shared<DepositViewController>();
        // The screen is pushed with an empty marker, and the row's marker is set only afterwards.
        // The return therefore follows the marker held when the form is submitted.
        ModifyTradingPassword *screen = openOver(openerScreen, QString());
        QVERIFY(screen);
        screen->setTypeStr(typeStr);
        // The opener's own loads (the payment verification asks for the card and the balance) end first.
        awaitAnswers();
        fill(screen, QString(), QStringLiteral("654321"), QStringLiteral("654321"), QStringLiteral("123456"));
        QVERIFY(UiDriver::tap(screen->modifyTradingPasswordiView()->tradingBtn()));
        QVERIFY(server().waitForRequest(kCas, kForgotPaypwd));
        settle();
        // Back on top, the opener loads again.
        awaitAnswers();
        // The opener must be on top again whatever the marker was.
        QCOMPARE(top(), openerScreen.get());
        if (alert)
            expectTip(QStringLiteral("密码修改成功"));
        else
            QVERIFY(!UiDriver::alert());
    }

    void verificationFoundBeneathOtherScreens()
    {
        auto verify = std::make_shared<VerifyViewController>();
        QVERIFY(launchLoggedIn());
        // The verification screen lies two levels down, beneath a deposit screen. With the verify
        // marker, a success must bring it back to the top, passing over the deposit screen, with
        // no alert.
        rootNavigation()->pushViewController(verify, false);
        rootNavigation()->pushViewController(std::make_shared<DepositViewController>(), false);
        auto screen = std::make_shared<ModifyTradingPassword>();
        screen->setTypeStr(ModifyTradingPassword::kFromVerify);
        pushKeepingTabBar(screen, false);
        fill(screen.get(), QString(), QStringLiteral("654321"), QStringLiteral("654321"),
             QStringLiteral("123456"));
        QVERIFY(UiDriver::tap(screen->modifyTradingPasswordiView()->tradingBtn()));
        QVERIFY(server().waitForRequest(kCas, kForgotPaypwd));
        settle();
        QCOMPARE(top(), verify.get());
        QVERIFY(!UiDriver::alert());
    }

    void resetFromTheMenuReturnsToIt()
    {
        ModifyTradingPassword *screen = openFromMenu();
        QVERIFY(screen);
        fill(screen, QString(), QStringLiteral("654321"), QStringLiteral("654321"), QStringLiteral("123456"));
        shot(QStringLiteral("account/trading-password-reset"));
        QVERIFY(UiDriver::tap(screen->modifyTradingPasswordiView()->tradingBtn()));
        QVERIFY(server().waitForRequest(kCas, kForgotPaypwd));
        settle();
        // Coming from the menu, success returns to the payment-password menu and shows the success
        // tip there.
        QVERIFY(top<ModifyPaymentPasswordVC>());
        expectTip(QStringLiteral("密码修改成功"));
    }

    void refusedResetStays()
    {
        // A refusal of the reset shows the server's message and leaves the reset screen on top.
        server().answer(kCas, kForgotPaypwd, ScriptedAnswer::refusal(1, QStringLiteral("验证码错误")));
        ModifyTradingPassword *screen = openFromMenu();
        QVERIFY(screen);
        fill(screen, QString(), QStringLiteral("654321"), QStringLiteral("654321"), QStringLiteral("000000"));
        QVERIFY(UiDriver::tap(screen->modifyTradingPasswordiView()->tradingBtn()));
        QVERIFY(server().waitForRequest(kCas, kForgotPaypwd));
        awaitAnswers();
        expectTip(QStringLiteral("验证码错误"));
        settle();
        QCOMPARE(top<ModifyTradingPassword>(), screen);
    }
};

QELUX_TEST_MAIN(tst_ModifyTradingPassword)
#include "tst_ModifyTradingPassword.moc"
