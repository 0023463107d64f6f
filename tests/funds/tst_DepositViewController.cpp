// "提现": the balance and the fee notice on every appearance, the gate, the
// amount checks in order, the sheet and its result page.
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "account/ModifyTradingPassword.h"
#include "account/ShezhiJiaoyiViewController.h"
#include "app/AppDelegate.h"
#include "app/TabBarView.h"
#include "funds/AffirmPayView.h"
#include "funds/BangDingBankViewController.h"
#include "funds/DepositViewController.h"
#include "funds/ReminderViewController.h"
#include "funds/VerifyViewController.h"
#include "ui/common/Shell.h"

#include "platform/View.h"

#include <QLineEdit>

using namespace fundstest;
using testsupport::kGate;
using testsupport::kGoods;
using testsupport::kMoneyDetail;
using testsupport::kWithdraw;

namespace {

// Asks how many free withdrawals are left; a count of zero brings the 2-yuan fee notice.
const QString kWithdrawNumber = QStringLiteral("GetWithdrawNumber");

// The "asset" field stays at 100.00 while "asset_sum" varies; the amount checks compare with
// "asset_sum", as the row with 50 against 50.01 shows.
ScriptedAnswer balance(const QJsonValue &assetSum)
{
    return ScriptedAnswer::ok(QJsonObject{{QStringLiteral("asset"), QStringLiteral("100.00")},
                                          {QStringLiteral("asset_sum"), assetSum}});
}

ScriptedAnswer freeLeft(int number)
{
    return ScriptedAnswer::ok(QJsonObject{{QStringLiteral("number"), QString::number(number)}});
}

} // namespace

class tst_DepositViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    DepositViewController *open(const ScriptedAnswer &money = balance(QStringLiteral("100.00")),
                                const ScriptedAnswer &number = freeLeft(2))
    {
        // All four answers are scripted before launch: the gate reports a bound card and a set
        // trading password, so a tap reaches the amount checks, and one card is bound.
        server().answer(kCas, kMoneyDetail, money);
        server().answer(kCas, kWithdrawNumber, number);
        server().answer(kGoods, kGate,
                        ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_tiecard"), 1},
                                                       {QStringLiteral("is_pay_pwd"), 1}}));
        server().answer(kCas, QStringLiteral("MyBankcard"),
                        ScriptedAnswer::ok(QJsonArray{
                            QJsonObject{{QStringLiteral("bank_name"), QStringLiteral("中国工商银行")},
                                        {QStringLiteral("bank_no"), QStringLiteral("3445")}}}));
        if (!launchAs(login()))
            return nullptr;
        auto screen = std::make_shared<DepositViewController>();
        // Carried to the result page, where aRefusedWithdrawalEndsOnTheFailurePage reads it back.
        screen->setTypeBackStr(QStringLiteral("账户余额界面"));
        // The opener is itself a pushed screen (the balance) or the broker home.
        push(std::make_shared<VerifyViewController>());
        return push(screen);
    }

    static void withdraw(DepositViewController *screen, const QString &typed)
    {
        // The text is set directly rather than typed, so whitespace and letters reach the checks
        // unchanged.
        screen->codeTextField()->setText(typed);
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("loginButton"), screen->view())));
    }

    static AffirmPayView *sheetOf(DepositViewController *screen)
    {
        AffirmPayView *sheet = screen->view()->findChild<AffirmPayView *>();
        // A sheet that has been found but removed counts as no sheet.
        return sheet && !sheet->isRemoved() ? sheet : nullptr;
    }

private Q_SLOTS:
    void theFeeNoticeComesOnEveryAppearance()
    {
        DepositViewController *screen = open(balance(QStringLiteral("100.00")), freeLeft(0));
        QVERIFY(screen);
        expectTip(QStringLiteral("本次提现需扣除2元手续费"));
        QCOMPARE(screen->menoryLable()->text(), QStringLiteral("100.00"));
        QCOMPARE(server().requests(kCas, kWithdrawNumber).last().form.value(QStringLiteral("userid")),
                 demo::kUser.id);
        settle();
        shot(QStringLiteral("funds/withdrawal"));
        // Pushing another screen and popping back makes the withdrawal screen appear again; the
        // free count is asked again, two requests in all, and the notice shows again.
        push(std::make_shared<ReminderViewController>());
        rootNavigation()->popViewController(false);
        settle();
        expectTip(QStringLiteral("本次提现需扣除2元手续费"));
        QCOMPARE(server().count(kCas, kWithdrawNumber), 2);
    }

    void noNoticeUnlessTheCountIsZero_data()
    {
        QTest::addColumn<QJsonValue>("number");
        QTest::newRow("one free left") << QJsonValue(QStringLiteral("1"));
        QTest::newRow("no count") << QJsonValue();
    }

    void noNoticeUnlessTheCountIsZero()
    {
        QFETCH(QJsonValue, number);
        QJsonObject data;
        // The "no count" row leaves the key out entirely rather than sending null.
        if (!number.isUndefined())
            data.insert(QStringLiteral("number"), number);
        QVERIFY(open(balance(QStringLiteral("100.00")), ScriptedAnswer::ok(data)));
        QVERIFY(!UiDriver::alert());
    }

    void aRefusedBalanceAsksNoFee()
    {
        // When the balance is refused, the free-withdrawal count is never asked.
        QVERIFY(open(ScriptedAnswer::refusal(1, QStringLiteral("系统维护")), freeLeft(0)));
        expectTip(QStringLiteral("系统维护"));
        QCOMPARE(server().count(kCas, kWithdrawNumber), 0);
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QJsonValue>("assetSum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The checks run in order: blank first, then above the balance, then below 2. So with a
        // balance of 0, typing 1 gives the balance message, not the minimum one.
        QTest::newRow("blank") << QJsonValue(QStringLiteral("100.00")) << " "
                               << "请填写提现金额";
        QTest::newRow("a cent above the balance") << QJsonValue(QStringLiteral("100.00")) << "100.01"
                                                  << "您提现余额不能大于账户余额喽";
        QTest::newRow("1 with a balance of 0: the balance first") << QJsonValue(QStringLiteral("0.00")) << "1"
                                                                  << "您提现余额不能大于账户余额喽";
        QTest::newRow("below 2") << QJsonValue(QStringLiteral("100.00")) << "1.99"
                                 << "提现金额不能低于2元";
        // Letters read as no amount, which falls below the minimum of 2.
        QTest::newRow("letters: nothing, below 2") << QJsonValue(QStringLiteral("100.00")) << "abc"
                                                   << "提现金额不能低于2元";
        QTest::newRow("a balance as a number") << QJsonValue(50) << "50.01"
                                               << "您提现余额不能大于账户余额喽";
        // A balance answer without a figure is no balance: asked for again, and still without one, the
        // person is told it could not be had, not refused in its name.
        QTest::newRow("no balance figure") << QJsonValue() << "5"
                                           << "网络连接失败，请稍后重试";
        QTest::newRow("the whole balance") << QJsonValue(QStringLiteral("100.00")) << "100"
                                           << "";
        QTest::newRow("a cent over half a million") << QJsonValue(QStringLiteral("500000.00")) << "500000.01"
                                                    << "您提现余额不能大于账户余额喽";
        QTest::newRow("half a million") << QJsonValue(500000) << "500000.00"
                                        << "";
        QTest::newRow("2") << QJsonValue(QStringLiteral("100.00")) << "2"
                           << "";
    }

    void checksInOrder()
    {
        QFETCH(QJsonValue, assetSum);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        DepositViewController *screen = open(balance(assetSum));
        QVERIFY(screen);
        withdraw(screen, typed);
        // An empty message means every check passes and the confirmation sheet opens with no
        // alert.
        if (message.isEmpty()) {
            QVERIFY(sheetOf(screen));
            QVERIFY(!UiDriver::alert());
            return;
        }
        expectTip(message);
        QVERIFY(!sheetOf(screen));
    }

    // A third decimal counts in the balance check and goes to the sheet as it was typed.
    void theAmountGoesAsTyped_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        // 50.999 is above 50.99 and is refused; against 51 it passes; "50.990" equals 50.99 and
        // reaches the sheet unnormalised.
        QTest::newRow("a tenth of a fen over the balance") << "50.99"
                                                           << "50.999"
                                                           << "您提现余额不能大于账户余额喽";
        QTest::newRow("a third decimal within the balance") << "51"
                                                            << "50.999" << QString();
        QTest::newRow("the whole balance") << "50.99"
                                           << "50.990" << QString();
    }
    void theAmountGoesAsTyped()
    {
        QFETCH(QString, asset);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        DepositViewController *screen = open(balance(asset));
        QVERIFY(screen);
        withdraw(screen, typed);
        AffirmPayView *sheet = sheetOf(screen);
        if (!refusal.isEmpty()) {
            QCOMPARE(UiDriver::alertMessage(), refusal);
            QVERIFY(!sheet);
            return;
        }
        QVERIFY(sheet);
        QCOMPARE(sheet->tixianMoney(), typed);
    }

    void onlyTheCardQuestionWithNeither()
    {
        DepositViewController *screen = open();
        QVERIFY(screen);
        // The gate is scripted again after opening, so the next tap sees neither a card nor a
        // password. Only the card question is asked, even with an empty amount, since the gate
        // comes before the amount checks.
        server().answer(kGoods, kGate,
                        ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_tiecard"), 0},
                                                       {QStringLiteral("is_pay_pwd"), 0}}));
        withdraw(screen, QString());
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("您还未绑定银行卡，请先绑定"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("同意")));
        settle();
        auto *bind = top<BangDingBankViewController>();
        QVERIFY(bind);
        // The binding screen is told it serves a withdrawal and should return when done.
        QCOMPARE(bind->iscataoryStr(), QStringLiteral("提现"));
        QVERIFY(bind->isBack());
    }

    void noTradingPasswordOpensTheSetScreen()
    {
        DepositViewController *screen = open();
        QVERIFY(screen);
        server().answer(kGoods, kGate,
                        ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_tiecard"), 1},
                                                       {QStringLiteral("is_pay_pwd"), 0}}));
        withdraw(screen, QStringLiteral("10"));
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("您尚未设定交易密码，请先设定"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("同意")));
        settle();
        auto *set = top<ShezhiJiaoyiViewController>();
        QVERIFY(set);
        // The set-password screen is opened for withdrawal, after the card check has passed.
        QCOMPARE(set->typeStr(), QStringLiteral("提现"));
    }

    void aRefusedWithdrawalEndsOnTheFailurePage()
    {
        DepositViewController *screen = open();
        QVERIFY(screen);
        server().answer(kCas, kWithdraw, ScriptedAnswer::refusal(1, QStringLiteral("可用余额不足")));
        withdraw(screen, QStringLiteral("10"));
        AffirmPayView *sheet = sheetOf(screen);
        QVERIFY(sheet);
        QVERIFY(confirmWith(sheet));
        QVERIFY(server().waitForRequest(kCas, kWithdraw));
        settle();
        // The amount goes to the server as typed, "10".
        QCOMPARE(server().requests(kCas, kWithdraw).last().form.value(QStringLiteral("withdraw_money")),
                 QStringLiteral("10"));
        auto *reminder = top<ReminderViewController>();
        QVERIFY(reminder);
        // The failure page shows the server's message as its note, keeps the back target given to
        // the withdrawal screen, and is not marked as opened from the broker home.
        QCOMPARE(reminder->headlineLabel()->text(), QStringLiteral("提现申请失败"));
        QCOMPARE(reminder->noteLabel()->text(), QStringLiteral("可用余额不足"));
        QCOMPARE(reminder->typeBackStr(), QStringLiteral("账户余额界面"));
        QVERIFY(!reminder->isAgent());
        settle();
        shot(QStringLiteral("funds/withdrawal-failed"));
    }

    void forgottenPasswordOpensTheReset()
    {
        DepositViewController *screen = open();
        QVERIFY(screen);
        withdraw(screen, QStringLiteral("10"));
        AffirmPayView *sheet = sheetOf(screen);
        QVERIFY(sheet);
        // "忘记密码?" on the sheet opens the trading-password reset.
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("忘记密码?"), sheet)));
        QVERIFY(top<ModifyTradingPassword>());
    }

    void backMovesTheTabBarOnlyForTheBroker_data()
    {
        QTest::addColumn<bool>("isAgent");
        QTest::newRow("from the broker home") << true;
        QTest::newRow("from the balance") << false;
    }

    void backMovesTheTabBarOnlyForTheBroker()
    {
        QFETCH(bool, isAgent);
        DepositViewController *screen = open();
        QVERIFY(screen);
        screen->setIsAgent(isAgent);
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"), screen->view())));
        // Going back shows the tab bar only when the screen was opened from the broker home; from
        // the balance it stays away.
        QVERIFY(isAgent ? tabBarShown() : tabBarAway());
    }
};

QELUX_TEST_MAIN(tst_DepositViewController)
#include "tst_DepositViewController.moc"
