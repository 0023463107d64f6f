// "充值": the gate before the amount, the amount checks, and the hand-over to
// the card payment.
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "account/ShezhiJiaoyiViewController.h"
#include "funds/BangDingBankViewController.h"
#include "funds/PayViewController.h"
#include "funds/RechargeViewController.h"

#include "platform/AlertView.h"

#include <QLineEdit>

using namespace fundstest;
using testsupport::kGate;
using testsupport::kGoods;
using testsupport::kMoneyDetail;

namespace {

ScriptedAnswer gate(int card, int password)
{
    // The two flags travel as different JSON types: gate(1, 0) gives is_tiecard the number 1 and
    // is_pay_pwd the string "0".
    return ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_tiecard"), card},
                                          {QStringLiteral("is_pay_pwd"), QString::number(password)}});
}

} // namespace

class tst_RechargeViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    RechargeViewController *open(const ScriptedAnswer &gateAnswer = gate(1, 1))
    {
        // The balance answer is what the screen shows in its balance label, "50000.00".
        server().answer(
            kCas, kMoneyDetail,
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("asset"), QStringLiteral("50000.00")}}));
        // The gate is only asked for when top-up is tapped, not when the screen opens.
        server().answer(kGoods, kGate, gateAnswer);
        if (!launchAs(login()))
            return nullptr;
        auto screen = std::make_shared<RechargeViewController>();
        // The back marker is handed on to the card payment screen, which amountChecks checks.
        screen->setTypeBackStr(QStringLiteral("账户余额界面"));
        return push(screen);
    }

    static void tapTopUp(RechargeViewController *screen)
    {
        // The top-up button is the view named "loginButton".
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton"), screen->view())));
    }

private Q_SLOTS:
    void theGateComesBeforeTheAmount()
    {
        // With both flags at 0, the card question comes first.
        RechargeViewController *screen = open(gate(0, 0));
        QVERIFY(screen);
        QCOMPARE(screen->menoryLable()->text(), QStringLiteral("50000.00"));
        settle();
        shot(QStringLiteral("funds/top-up"));
        tapTopUp(screen);
        QVERIFY(server().waitForRequest(kGoods, kGate));
        settle();
        QCOMPARE(server().requests(kGoods, kGate).last().form.value(QStringLiteral("userid")),
                 demo::kUser.id);
        // The question has no title, two buttons and tag 101.
        QVERIFY(UiDriver::alert());
        QCOMPARE(UiDriver::alertTitle(), QString());
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("您还未绑定银行卡，请先绑定"));
        QCOMPARE(UiDriver::alertButtons(), (QStringList{"取消", "同意"}));
        QCOMPARE(UiDriver::alert()->tag(), 101);
        // Cancelling leaves the top-up screen on top.
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("取消")));
        settle();
        QCOMPARE(top<RechargeViewController>(), screen);
    }

    void agreeingOpensTheMissingStep_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("password");
        QTest::addColumn<QString>("question");
        // Each row lacks one step. A missing card opens the binding screen, and a missing password
        // opens the password screen.
        QTest::newRow("no card") << 0 << 1 << "您还未绑定银行卡，请先绑定";
        QTest::newRow("no trading password") << 1 << 0 << "您尚未设定交易密码，请先设定";
    }

    void agreeingOpensTheMissingStep()
    {
        QFETCH(int, card);
        QFETCH(int, password);
        QFETCH(QString, question);
        RechargeViewController *screen = open(gate(card, password));
        QVERIFY(screen);
        tapTopUp(screen);
        settle();
        QCOMPARE(UiDriver::alertMessage(), question);
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("同意")));
        settle();
        if (card == 0) {
            auto *bind = top<BangDingBankViewController>();
            QVERIFY(bind);
            // The binding screen is told it was opened for a top-up and that it should go back
            // afterwards.
            QCOMPARE(bind->iscataoryStr(), QStringLiteral("充值"));
            QVERIFY(bind->isBack());
        } else {
            auto *set = top<ShezhiJiaoyiViewController>();
            QVERIFY(set);
            QCOMPARE(set->typeStr(), QStringLiteral("充值"));
        }
        // Coming back reloads the balance.
        rootNavigation()->popViewController(false);
        settle();
        // The count of 2 shows that exactly one extra balance request was made on return.
        QCOMPARE(server().count(kCas, kMoneyDetail), 2);
    }

    void amountChecks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("fen");
        // Blank input gets its own message, not the minimum message.
        QTest::newRow("blank") << "  "
                               << "请填写充值金额"
                               << ""
                               << "";
        QTest::newRow("99.99") << "99.99"
                               << "充值金额不能少于100"
                               << ""
                               << "";
        // Letters and a lone point get the below-100 message, the same as 99.99.
        QTest::newRow("letters") << "abc"
                                 << "充值金额不能少于100"
                                 << ""
                                 << "";
        QTest::newRow("a lone point") << "."
                                      << "充值金额不能少于100"
                                      << ""
                                      << "";
        // Both 1000000.5 and 1000000.01 lie over the most of 1000000 by less than a yuan, and both
        // are refused.
        QTest::newRow("1000000.5") << "1000000.5"
                                   << "充值金额不能多于100万"
                                   << ""
                                   << "";
        QTest::newRow("a cent over the most") << "1000000.01"
                                              << "充值金额不能多于100万"
                                              << ""
                                              << "";
        // Twenty digits are refused as too large, the same as a small excess.
        QTest::newRow("twenty digits") << "99999999999999999999"
                                       << "充值金额不能多于100万"
                                       << ""
                                       << "";
        // Both bounds are allowed: 100 yuan is 10000 fen and 1000000 yuan is 100000000 fen.
        QTest::newRow("100") << "100"
                             << ""
                             << "100"
                             << "10000";
        QTest::newRow("1000000") << "1000000"
                                 << ""
                                 << "1000000"
                                 << "100000000";
        QTest::newRow("two decimals kept") << "100.50"
                                           << ""
                                           << "100.50"
                                           << "10050";
        // What is shown is what is charged: the third decimal is dropped from both.
        QTest::newRow("150.999") << "150.999"
                                 << ""
                                 << "150.99"
                                 << "15099";
        // Leading spaces and trailing letters are ignored, so " 100abc" pays 100 yuan, which is
        // 10000 fen.
        QTest::newRow("letters after the number") << " 100abc"
                                                  << ""
                                                  << "100"
                                                  << "10000";
    }

    void amountChecks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, fen);
        RechargeViewController *screen = open();
        QVERIFY(screen);
        // Pasted text: the decimal pad refuses letters typed one by one.
        screen->codeTextField()->setText(typed);
        tapTopUp(screen);
        settle();
        if (!message.isEmpty()) {
            // A refused amount keeps the screen on top and leaves the typed text untouched.
            expectTip(message);
            QCOMPARE(top<RechargeViewController>(), screen);
            QCOMPARE(screen->codeTextField()->text(), typed);
            return;
        }
        settle();
        // An accepted amount opens the card payment screen with the shown amount and its fen.
        auto *pay = top<PayViewController>();
        QVERIFY(pay);
        QCOMPARE(pay->numMoneyStr(), shown);
        QCOMPARE(pay->zhenshiChuanStr(), fen);
        QCOMPARE(pay->typeBackStr(), QStringLiteral("账户余额界面"));
    }

    void aRefusedGateShowsItsMessage()
    {
        // A refused gate shows the server's message as a tip and opens no question.
        RechargeViewController *screen = open(ScriptedAnswer::refusal(2, QStringLiteral("账户异常")));
        QVERIFY(screen);
        tapTopUp(screen);
        settle();
        expectTip(QStringLiteral("账户异常"));
        QVERIFY(!UiDriver::alert());
    }
};

QELUX_TEST_MAIN(tst_RechargeViewController)
#include "tst_RechargeViewController.moc"
