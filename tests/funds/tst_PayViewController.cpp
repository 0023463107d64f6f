// The card payment of a top-up: the card, the debit it starts, the SMS panel
// and the result page.
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "funds/CustemConfirmView.h"
#include "funds/PayViewController.h"
#include "funds/ReminderViewController.h"

#include "platform/Settings.h"

#include <QLineEdit>

using namespace fundstest;
using testsupport::kMyBankcard;

namespace {

// The name under which the card debit is started on the pay service.
const QString kBindCard2 = QStringLiteral("BindCard2");

QJsonObject card()
{
    // phonebankcard is the number the SMS panel is given, and quota is shown as it stands in the
    // consult label.
    return QJsonObject{{QStringLiteral("bank_name"), QStringLiteral("中国工商银行")},
                       {QStringLiteral("bank_no"), QStringLiteral("3445")},
                       {QStringLiteral("link"), QStringLiteral("/logo.png")},
                       {QStringLiteral("phonebankcard"), QStringLiteral("13912345678")},
                       {QStringLiteral("quota"), QStringLiteral("单笔5万，单日20万")}};
}

} // namespace

class tst_PayViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    PayViewController *open(const ScriptedAnswer &cardAnswer)
    {
        server().answer(kCas, kMyBankcard, cardAnswer);
        // Every debit start answers with order P00000007, which the SMS panel must then carry.
        server().answer(
            kPay, kBindCard2,
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("order_no"), QStringLiteral("P00000007")}}));
        if (!launchAs(login()))
            return nullptr;
        auto pay = std::make_shared<PayViewController>();
        // The shown amount and the charged fen are set apart: 150.99 yuan is 15099 fen.
        pay->setNumMoneyStr(QStringLiteral("150.99"));
        pay->setZhenshiChuanStr(QStringLiteral("15099"));
        // The back marker is passed on to the result page, where the last slot checks it.
        pay->setTypeBackStr(QStringLiteral("账户余额界面"));
        return push(pay);
    }

    static QWidget *payButton(PayViewController *pay)
    {
        // The pay button is the view named "loginButton".
        return UiDriver::findByName(QStringLiteral("loginButton"), pay->view());
    }

    static CustemConfirmView *panelOf(PayViewController *pay)
    {
        // The panel is searched among the view's children, so null means no panel is open.
        return pay->view()->findChild<CustemConfirmView *>();
    }

private Q_SLOTS:
    void payingWaitsForTheCard()
    {
        // The card answer is held for 3000 ms of the driver's clock, which the test later advances
        // by hand.
        server().answer(kCas, kMyBankcard, ScriptedAnswer::ok(QJsonArray{card()}).after(3000));
        server().answer(
            kPay, kBindCard2,
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("order_no"), QStringLiteral("P00000007")}}));
        QVERIFY(launchAs(login()));
        auto screen = std::make_shared<PayViewController>();
        screen->setNumMoneyStr(QStringLiteral("150.99"));
        screen->setZhenshiChuanStr(QStringLiteral("15099"));
        // The screen is pushed by hand because open() would script an undelayed card answer over
        // the delayed one.
        shell::tabBarAnimateHidden();
        rootNavigation()->pushViewController(screen, false);
        PayViewController *pay = screen.get();
        QVERIFY(server().waitForRequest(kCas, kMyBankcard));
        // The request is out but its answer is held, so this event pass cannot fill the card.
        UiDriver::processEvents();
        // No card is shown before the card has answered.
        QCOMPARE(pay->numberLable()->text(), QString());
        // A tap before the card has answered starts no debit.
        UiDriver::tap(payButton(pay));
        expectNothingSent(kPay, kBindCard2);
        // Advancing the clock 3000 ms releases the held card answer.
        UiDriver::advance(3000);
        settle();
        QCOMPARE(pay->numberLable()->text(), QStringLiteral("尾号3445"));
        QCOMPARE(pay->consultLable()->text(), QStringLiteral("单笔5万，单日20万"));
        QVERIFY(UiDriver::findByText(QStringLiteral("150.99"), pay->view()));
        settle();
        shot(QStringLiteral("funds/top-up-card"));

        QVERIFY(UiDriver::tap(payButton(pay)));
        QVERIFY(server().waitForRequest(kPay, kBindCard2));
        settle();
        const auto form = server().requests(kPay, kBindCard2).last().form;
        // total_fee carries the fen string, not the shown 150.99.
        QCOMPARE(form.value(QStringLiteral("total_fee")), QStringLiteral("15099"));
        QCOMPARE(form.value(QStringLiteral("member_id")), demo::kUser.id);
        QCOMPARE(form.value(QStringLiteral("merchant_id")), platform::Settings::instance().merchantNumber());
        // The debit start sends no order number; the order comes back in its answer.
        QVERIFY(!form.contains(QStringLiteral("order_no")));
        CustemConfirmView *panel = panelOf(pay);
        QVERIFY(panel);
        // The panel gets the order from the debit answer, the top-up kind, and the phone of the
        // card.
        QCOMPARE(panel->order_noStr(), QStringLiteral("P00000007"));
        QCOMPARE(panel->typeCustomStr(), cardpayment::Kind::TopUp);
        QCOMPARE(panel->phoneStr(), QStringLiteral("13912345678"));
        settle();
        shot(QStringLiteral("funds/top-up-panel"));
    }

    void anAnswerWithoutCardShowsNoCard_data()
    {
        QTest::addColumn<QJsonValue>("data");
        // Both an empty list and a single object count as having no card.
        QTest::newRow("empty list") << QJsonValue(QJsonArray());
        QTest::newRow("an object") << QJsonValue(
            QJsonObject{{QStringLiteral("bank_no"), QStringLiteral("9")}});
    }

    void anAnswerWithoutCardShowsNoCard()
    {
        QFETCH(QJsonValue, data);
        PayViewController *pay = open(ScriptedAnswer::ok(data));
        QVERIFY(pay);
        QCOMPARE(pay->numberLable()->text(), QString());
        // Without a card there is no logo path either.
        QCOMPARE(pay->bankPhotoStr(), QString());
        QVERIFY(!UiDriver::alert());
        // Paying still starts the debit without a card, and the panel then has no phone.
        QVERIFY(UiDriver::tap(payButton(pay)));
        QVERIFY(server().waitForRequest(kPay, kBindCard2));
        settle();
        QVERIFY(panelOf(pay));
        QCOMPARE(panelOf(pay)->phoneStr(), QString());
    }

    void aRefusedDebitStaysOnTheScreen()
    {
        PayViewController *pay = open(ScriptedAnswer::ok(QJsonArray{card()}));
        QVERIFY(pay);
        // Only the debit is replaced, so the card answer scripted by open() still holds. The debit
        // is refused with code 1.
        server().answer(kPay, kBindCard2, ScriptedAnswer::refusal(1, QStringLiteral("超出单笔限额")));
        QVERIFY(tapAndSettle(payButton(pay)));
        expectTip(QStringLiteral("超出单笔限额"));
        // A refused debit opens no SMS panel.
        QVERIFY(!panelOf(pay));
    }

    void aPaidTopUpEndsOnTheResultPage()
    {
        PayViewController *pay = open(ScriptedAnswer::ok(QJsonArray{card()}));
        QVERIFY(pay);
        server().answer(kPay, kPay, ScriptedAnswer::ok());
        // The Search answer is what the test waits for before looking for the result page.
        server().answer(kPay, QStringLiteral("Search"), ScriptedAnswer::ok());
        QVERIFY(UiDriver::tap(payButton(pay)));
        QVERIFY(server().waitForRequest(kPay, kBindCard2));
        settle();
        CustemConfirmView *panel = panelOf(pay);
        QVERIFY(panel);
        QVERIFY(confirmWith(panel));
        QVERIFY(server().waitForRequest(kPay, QStringLiteral("Search")));
        settle();
        auto *reminder = top<ReminderViewController>();
        QVERIFY(reminder);
        QCOMPARE(reminder->typrStr(), QStringLiteral("充值"));
        // "0" is the result that the result page reads as success.
        QCOMPARE(reminder->resultStr(), QStringLiteral("0"));
        QCOMPARE(reminder->typeBackStr(), QStringLiteral("账户余额界面"));
        QCOMPARE(reminder->msgStr(), QString());
        // Its back control returns to this screen, bare.
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"), reminder->view())));
        QCOMPARE(top<PayViewController>(), pay);
        // The panel is either gone or marked removed when the screen shows again.
        QVERIFY(!panelOf(pay) || panelOf(pay)->isRemoved());
    }
};

QELUX_TEST_MAIN(tst_PayViewController)
#include "tst_PayViewController.moc"
