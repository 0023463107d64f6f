/*
 * Drives the funds payment-verification screen through scripted server answers and checks what it
 * shows, which checks its pay button makes and in what order, and what it sends or opens. Qt runs
 * init before each test, which scripts one bound card and a balance of 100.00. Tests that need
 * other answers script them before calling open, which logs in as the payer and pushes a screen
 * carrying a fixed order, so the screen reads them as it loads. Data-driven tests pair a _data
 * method with a test of the same name that reads its columns through QFETCH. After tapping, card
 * tests wait for requests and answers, and balance tests confirm through a password sheet; each
 * then checks the tip shown or the page on top.
 */
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "account/ModifyTradingPassword.h"
#include "account/info/DelegateViewController.h"
#include "funds/CustemConfirmView.h"
#include "funds/CustomYUEView.h"
#include "funds/RechargeViewController.h"
#include "funds/VerifyViewController.h"
#include "platform/Keyboard.h"
#include "platform/WebView.h"
#include "platform/Window.h"
#include "products/PayResultViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Tip.h"

#include <QLabel>
#include <QPointer>

using namespace fundstest;
using testsupport::kMoneyDetail;
using testsupport::kOrder;

namespace {
// The pay-service action that card payments are posted to; tests script its answer and count its
// requests under this name.
const QString kBindCard = QStringLiteral("BindCard");

// The order given to the screen. realMoney passes through as text, so tests can feed amounts with
// a unit or no number at all. The order number is what the card request's form must carry back.
QJsonObject order(const QString &realMoney)
{
    return {{"goods_name", "稳盈30天"}, {"real_money", realMoney}, {"order_no", "D20261214001"}};
}

// Uses one figure for both asset and asset_sum, so whichever field the screen reads, the test sees
// the same value.
QJsonObject balance(const QString &asset)
{
    return {{"asset", asset}, {"asset_sum", asset}};
}
} // namespace

class tst_VerifyViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    VerifyViewController *open(const QString &realMoney = QStringLiteral("100.00"))
    {
        // If login fails this returns null, and every caller's QVERIFY(screen) stops the test
        // instead of dereferencing it.
        if (!launchAs(payerLogin()))
            return nullptr;
        auto screen = std::make_shared<VerifyViewController>();
        // The order is set before push so the screen has its amount when it loads and asks for
        // balance and card.
        screen->setDataDictionary(order(realMoney));
        push(screen);
        // Null if anything other than a VerifyViewController ended up on top.
        return top<VerifyViewController>();
    }

private Q_SLOTS:
    void init()
    {
        // The base setup runs first so the answers below are laid over a fresh server. They stay
        // in force unless a test re-answers the same action.
        ScreenTest::init();
        server().answer(kCas, QStringLiteral("MyBankcard"), ScriptedAnswer::ok(QJsonArray{boundCard()}));
        // A balance of 100.00 equals the default order amount of 100.00, so paying from balance
        // passes the shortage check unless a test says otherwise.
        server().answer(kCas, kMoneyDetail, ScriptedAnswer::ok(balance(QStringLiteral("100.00"))));
    }

    void showsOrderBalanceAndCard()
    {
        VerifyViewController *screen = open();
        QVERIFY(screen);
        // The label text is compared exactly, including its run of spaces and the unit, so any
        // change to the label's format fails here.
        QCOMPARE(screen->leftMoneyLabel()->text(), QStringLiteral("可用余额     100.00元"));
        QCOMPARE(screen->cardNumber()->text(), QStringLiteral("尾号1234"));
        QCOMPARE(screen->limitLabel()->text(), QStringLiteral("单笔5万，单日5万"));
        // The reserved phone comes from the bound card; the card confirm panel later shows it
        // masked.
        QCOMPARE(screen->bankPhotoStr(), QStringLiteral("13912345678"));
        // The pay button is usable before any payment choice is made.
        QVERIFY(platform::isUserInteractionEnabled(screen->ensureButton()));
        shot(QStringLiteral("funds/verify"));
    }

    // Three answers that hold no usable card: an empty array, a single object instead of an array,
    // and no value at all. None of them may raise an alert.
    void noCardShowsNoCard_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::newRow("empty list") << QJsonValue(QJsonArray());
        QTest::newRow("object") << QJsonValue(QJsonObject{{"bank_no", "1234"}});
        QTest::newRow("null") << QJsonValue();
    }

    void noCardShowsNoCard()
    {
        QFETCH(QJsonValue, data);
        server().answer(kCas, QStringLiteral("MyBankcard"), ScriptedAnswer::ok(data));
        VerifyViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(!UiDriver::alert());
        QCOMPARE(screen->cardNumber()->text(), QString());
        QCOMPARE(screen->limitLabel()->text(), QString());
        // isNull rather than isEmpty: with no card, the screen must keep no phone string at all.
        QVERIFY(screen->bankPhotoStr().isNull());
        QVERIFY(platform::isUserInteractionEnabled(screen->ensureButton()));
    }

    // isShort is true exactly when asset is below realMoney. For example, 99.99 against 100.00 is
    // short by one cent, while equal figures are not short.
    void shortageAgainstTheBalance_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QString>("realMoney");
        QTest::addColumn<bool>("isShort");
        QTest::newRow("99.99 against 100.00") << "99.99"
                                              << "100.00" << true;
        QTest::newRow("100.00 against 100.00") << "100.00"
                                               << "100.00" << false;
        QTest::newRow("100.01 against 100.00") << "100.01"
                                               << "100.00" << false;
        QTest::newRow("a cent short of a billion") << "999999999.99"
                                                   << "1000000000.00" << true;
        // Where a double no longer tells one cent from the next.
        QTest::newRow("a cent short of ninety trillion") << "90071992547409.93"
                                                         << "90071992547409.94" << true;
        // Equal figures at this size must still compare as enough, so the comparison cannot let
        // rounding push either side one cent away.
        QTest::newRow("ninety trillion against itself") << "90071992547409.94"
                                                        << "90071992547409.94" << false;
    }

    void shortageAgainstTheBalance()
    {
        QFETCH(QString, asset);
        QFETCH(QString, realMoney);
        QFETCH(bool, isShort);
        server().answer(kCas, kMoneyDetail, ScriptedAnswer::ok(balance(asset)));
        VerifyViewController *screen = open(realMoney);
        QVERIFY(screen);
        // The shortage notice is already decided on load, before any tap, from the balance answer
        // and the order amount.
        QCOMPARE(UiDriver::isShown(screen->leftMoneyIsEnough()), isShort);
        QVERIFY(UiDriver::tap(screen->ensureButton()));
        // When short, the tap gives the top-up tip and opens no password sheet. When enough, there
        // is no alert and the sheet opens.
        if (isShort) {
            expectTip(QStringLiteral("您的账户余额不足，请充值"));
            QVERIFY(!overlay<CustomYUEView>(screen));
        } else {
            QVERIFY(!UiDriver::alert());
            QVERIFY(overlay<CustomYUEView>(screen));
        }
    }

    // The balance is 0.00, but the card is chosen, so the balance check is skipped and the card
    // request goes out without any alert.
    void cardPaymentIsNeverShortOfBalance()
    {
        server().answer(kCas, kMoneyDetail, ScriptedAnswer::ok(balance(QStringLiteral("0.00"))));
        server().answer(kPay, kBindCard, ScriptedAnswer::ok(QJsonObject{{"order_no", "P1"}}));
        VerifyViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(UiDriver::tap(screen->cardChoice()));
        // Tapping the card choice switches the screen into its card mode.
        QVERIFY(screen->isPay());
        QVERIFY(UiDriver::tap(screen->ensureButton()));
        QVERIFY(server().waitForRequest(kPay, kBindCard));
        awaitAnswers();
        QVERIFY(!UiDriver::alert());
    }

    // total_fee is the amount in fen, in whole digits. 0.53 becomes 53, 0.1 becomes 10, and 100
    // becomes 10000. 150.999 becomes 15099, so a third decimal is dropped, not rounded up.
    void totalFeeInFen_data()
    {
        QTest::addColumn<QString>("realMoney");
        QTest::addColumn<QString>("fen");
        QTest::newRow("0.53") << QStringLiteral("0.53") << QStringLiteral("53");
        QTest::newRow("1234.56") << QStringLiteral("1234.56") << QStringLiteral("123456");
        QTest::newRow("0.1") << QStringLiteral("0.1") << QStringLiteral("10");
        QTest::newRow("150.999") << QStringLiteral("150.999") << QStringLiteral("15099");
        QTest::newRow("100") << QStringLiteral("100") << QStringLiteral("10000");
    }

    void totalFeeInFen()
    {
        QFETCH(QString, realMoney);
        QFETCH(QString, fen);
        // A refusal with code 2 means the request is recorded but no SMS panel opens. Its message
        // comes back as the tip checked at the end.
        server().answer(kPay, kBindCard, ScriptedAnswer::refusal(2, QStringLiteral("银行维护中")));
        VerifyViewController *screen = open(realMoney);
        QVERIFY(screen);
        QVERIFY(UiDriver::tap(screen->cardChoice()));
        QVERIFY(UiDriver::tap(screen->ensureButton()));
        QVERIFY(server().waitForRequest(kPay, kBindCard));
        // The last recorded request's form is the one sent by this tap.
        const auto form = server().requests(kPay, kBindCard).last().form;
        QCOMPARE(form.value(QStringLiteral("total_fee")), fen);
        QCOMPARE(form.value(QStringLiteral("order_no")), QStringLiteral("D20261214001"));
        // member_id must be the logged-in demo user's id. merchant_id is only required to be
        // present, whatever its value.
        QCOMPARE(form.value(QStringLiteral("member_id")), demo::kUser.id);
        QVERIFY(form.contains(QStringLiteral("merchant_id")));
        awaitAnswers();
        expectTip(QStringLiteral("银行维护中"));
        // After a refusal, no SMS confirm panel may be left over the screen.
        QVERIFY(!overlay<CustemConfirmView>(screen));
    }

    // The order's amount as the server words it, a unit after the figure: the figure is what is shown and
    // what the card is asked for.
    void amountWithItsUnit_data()
    {
        QTest::addColumn<QString>("realMoney");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("fen");
        // The unit is stripped from the figure. "12元" is shown as 12.00 and charged as 1200 fen,
        // so a bare integer is padded to two decimals.
        QTest::newRow("1000.00元") << QStringLiteral("1000.00元") << QStringLiteral("支付金额（元） 1000.00")
                                   << QStringLiteral("100000");
        QTest::newRow("12元") << QStringLiteral("12元") << QStringLiteral("支付金额（元） 12.00")
                              << QStringLiteral("1200");
    }

    void amountWithItsUnit()
    {
        QFETCH(QString, realMoney);
        QFETCH(QString, shown);
        QFETCH(QString, fen);
        server().answer(kPay, kBindCard, ScriptedAnswer::refusal(2, QStringLiteral("银行维护中")));
        VerifyViewController *screen = open(realMoney);
        QVERIFY(screen);
        // The amount only needs to be drawn somewhere in the screen's view, not in a particular
        // label.
        QVERIFY(UiDriver::drawnTexts(screen->view()).contains(shown));
        QVERIFY(UiDriver::tap(screen->cardChoice()));
        QVERIFY(UiDriver::tap(screen->ensureButton()));
        QVERIFY(server().waitForRequest(kPay, kBindCard));
        QCOMPARE(server().requests(kPay, kBindCard).last().form.value(QStringLiteral("total_fee")), fen);
        awaitAnswers();
        expectTip(QStringLiteral("银行维护中"));
    }

    // The agreement starts ticked. The first tap on agreementButton unticks it, which blocks the
    // request; the second tap ticks it again, and then the request is sent.
    void untickedAgreementSendsNothing()
    {
        server().answer(kPay, kBindCard, ScriptedAnswer::ok(QJsonObject{{"order_no", "P1"}}));
        VerifyViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(UiDriver::tap(screen->cardChoice()));
        QVERIFY(UiDriver::tap(screen->agreementButton()));
        QVERIFY(UiDriver::tap(screen->ensureButton()));
        // Checks that no BindCard request was recorded while the agreement was unticked.
        expectNothingSent(kPay, kBindCard);
        expectTip(QStringLiteral("请勾选并同意借款合同"));
        QVERIFY(UiDriver::tap(screen->agreementButton()));
        QVERIFY(UiDriver::tap(screen->ensureButton()));
        QVERIFY(server().waitForRequest(kPay, kBindCard));
    }

    // The pay button's checks in their order: the first that fails is the one shown, and nothing is sent
    // nor opened.
    void payChecksInTheirOrder_data()
    {
        QTest::addColumn<QString>("realMoney");
        QTest::addColumn<QString>("asset");
        QTest::addColumn<bool>("byCard");
        QTest::addColumn<bool>("untick");
        QTest::addColumn<QString>("message");
        const QString unticked = QStringLiteral("请勾选并同意借款合同");
        // With the agreement unticked, its tip wins over both a short balance and an amount of
        // "abc". Only with it ticked do the amount check (card) and the balance check (balance)
        // speak.
        QTest::newRow("unticked before a short balance") << "100.00"
                                                         << "99.99" << false << true << unticked;
        QTest::newRow("unticked before an amount that is none") << "abc"
                                                                << "100.00" << true << true << unticked;
        QTest::newRow("an amount that is none, by card")
            << "abc"
            << "100.00" << true << false << QStringLiteral("订单金额有误，请重新下单");
        QTest::newRow("a short balance")
            << "100.00"
            << "99.99" << false << false << QStringLiteral("您的账户余额不足，请充值");
    }

    void payChecksInTheirOrder()
    {
        QFETCH(QString, realMoney);
        QFETCH(QString, asset);
        QFETCH(bool, byCard);
        QFETCH(bool, untick);
        QFETCH(QString, message);
        server().answer(kCas, kMoneyDetail, ScriptedAnswer::ok(balance(asset)));
        server().answer(kPay, kBindCard, ScriptedAnswer::ok(QJsonObject{{"order_no", "P1"}}));
        VerifyViewController *screen = open(realMoney);
        QVERIFY(screen);
        if (byCard)
            QVERIFY(UiDriver::tap(screen->cardChoice()));
        if (untick)
            QVERIFY(UiDriver::tap(screen->agreementButton()));
        QVERIFY(UiDriver::tap(screen->ensureButton()));
        // Called without arguments, this checks that no request was sent to any action.
        expectNothingSent();
        expectTip(message);
        QVERIFY(!overlay<CustomYUEView>(screen));
        QVERIFY(!overlay<CustemConfirmView>(screen));
    }

    void secondPayWhileStartingSendsNothing()
    {
        // The answer is held back 1000 ms, so the second direct call lands while the first request
        // is still in flight.
        server().answer(kPay, kBindCard, ScriptedAnswer::ok(QJsonObject{{"order_no", "P1"}}).after(1000));
        VerifyViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(UiDriver::tap(screen->cardChoice()));
        // Calls the pay routine directly, twice in a row, without going through the button. Only
        // one request may be in flight afterwards.
        screen->payResult();
        screen->payResult();
        QCOMPARE(requestsInFlight(kPay, kBindCard), 1);
        QVERIFY(server().waitForRequest(kPay, kBindCard));
        UiDriver::advance(1000);
        awaitAnswers();
        // After the clock is advanced and the answer arrives, the total stays at one request.
        QCOMPARE(server().count(kPay, kBindCard), 1);
    }

    void cardPaymentPushesTheSuccessPageOnce()
    {
        server().answer(kPay, kBindCard, ScriptedAnswer::ok(QJsonObject{{"order_no", "P777"}}));
        // Search answers are queued. The first two answers refuse with a "processing" message, and
        // every one after them succeeds, so a complete result takes exactly three queries.
        server().answerOnce(kPay, QStringLiteral("Search"),
                            ScriptedAnswer::refusal(1, QStringLiteral("处理中")));
        server().answerOnce(kPay, QStringLiteral("Search"),
                            ScriptedAnswer::refusal(1, QStringLiteral("处理中")));
        server().answer(kPay, QStringLiteral("Search"), ScriptedAnswer::ok());
        VerifyViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(UiDriver::tap(screen->cardChoice()));
        QVERIFY(UiDriver::tap(screen->ensureButton()));
        QVERIFY(server().waitForRequest(kPay, kBindCard));
        awaitAnswers();
        CustemConfirmView *panel = overlay<CustemConfirmView>(screen);
        QVERIFY(panel);
        // The panel carries the order number from the BindCard answer (P777), not the order's own
        // number.
        QCOMPARE(panel->order_noStr(), QStringLiteral("P777"));
        QCOMPARE(panel->typeCustomStr(), cardpayment::Kind::Order);
        // The SMS message ends with the card's reserved phone, with its middle four digits masked.
        QVERIFY(panel->messageLabel()->text().endsWith(QStringLiteral("139****5678")));
        // The resend button starts its countdown at 30 seconds as soon as the panel opens.
        QCOMPARE(panel->huoquBtn()->text(), QStringLiteral("已发送 30秒"));
        QVERIFY(confirmWith(panel));
        // The result is asked again a second after each pending answer.
        for (int query = 1; query <= 3; ++query) {
            QVERIFY(server().waitForRequest(kPay, QStringLiteral("Search"), query));
            awaitAnswers();
            UiDriver::advance(1000);
        }
        // Counts the result pages on the whole navigation stack. Exactly one proves that the
        // repeated Search answers did not push the page more than once.
        settle();
        QVERIFY(top<PayResultViewController>());
        const auto stack = rootNavigation()->viewControllers();
        int pages = 0;
        for (const auto &vc : stack)
            pages += dynamic_cast<PayResultViewController *>(vc.get()) ? 1 : 0;
        QCOMPARE(pages, 1);
    }

    // On the balance path, the sheet shows the order amount. Confirming it posts BalancePaid, and
    // the result page follows.
    void balancePaymentPushesTheSuccessPage()
    {
        VerifyViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(UiDriver::tap(screen->ensureButton()));
        CustomYUEView *sheet = overlay<CustomYUEView>(screen);
        QVERIFY(sheet);
        QCOMPARE(sheet->payMoneyStr(), QStringLiteral("100.00"));
        QVERIFY(confirmWith(sheet));
        QVERIFY(server().waitForRequest(kPay, QStringLiteral("BalancePaid")));
        settle();
        QVERIFY(top<PayResultViewController>());
    }

    // A balance payment whose answer was lost is looked for among the current investments, page by page
    // back to where the list ends: listed and paid, the purchase is told; listed as still waiting for its
    // payment, or not in the whole list, it was not paid; past the pages asked, it is not known.
    void lostBalancePaymentIsLookedForInTheInvestments_data()
    {
        // lastPage is the list's last page, page is where the order sits (0 means nowhere),
        // payStatus "1" or absent counts as paid and "0" as unpaid, told is the tip (empty means
        // the result page), and asked is how many pages are requested.
        QTest::addColumn<int>("lastPage");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("payStatus");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("asked");
        const QString notPaid = QStringLiteral("本次支付未完成，您可以重新支付");
        const QString notKnown = QStringLiteral("支付结果暂未确认，请勿重复支付，结果稍后会显示在我的理财中");
        QTest::newRow("paid, on page 1") << 4 << 1 << ""
                                         << "" << 1;
        QTest::newRow("paid, on page 3") << 4 << 3 << "1"
                                         << "" << 3;
        QTest::newRow("listed unpaid") << 4 << 2 << "0" << notPaid << 2;
        QTest::newRow("not in the whole list") << 4 << 0 << "" << notPaid << 4;
        // The order is on page 6 of 7, but only 5 pages are asked for, so it is never seen and the
        // outcome is reported as not known.
        QTest::newRow("past the pages asked") << 7 << 6 << "" << notKnown << 5;
    }

    void lostBalancePaymentIsLookedForInTheInvestments()
    {
        QFETCH(int, lastPage);
        QFETCH(int, page);
        QFETCH(QString, payStatus);
        QFETCH(QString, told);
        QFETCH(int, asked);
        // Full pages of other orders down to the last, which is short; the order on its page.
        server().answerWith(
            kOrder, QStringLiteral("GetOrderList"), [=](const testsupport::RecordedRequest &request) {
                // Pages before lastPage hold 20 entries and lastPage holds 3. The short page is
                // how the screen learns that the list has ended.
                const int p = request.form.value(QStringLiteral("p")).toInt();
                QJsonArray info;
                for (int i = 0; i < (p < lastPage ? 20 : 3); ++i)
                    info.append(QJsonObject{{"order_no", QStringLiteral("X%1-%2").arg(p).arg(i)}});
                if (p == page) {
                    QJsonObject mine = order(QStringLiteral("100.00"));
                    if (!payStatus.isEmpty())
                        mine.insert(QStringLiteral("pay_status"), payStatus);
                    // The order takes slot 5 of its page; the rows only place it on a full page.
                    info.replace(5, mine);
                }
                return ScriptedAnswer::ok(QJsonObject{{"info", info}});
            });
        // A 502 with a plain-text body stands for a balance payment whose answer is lost.
        server().answer(kPay, QStringLiteral("BalancePaid"), ScriptedAnswer::body("", "text/plain", 502));
        VerifyViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(payFromBalance(screen));
        settle();
        // The lost answer first brings up the unknown-outcome notice. The order list is only read
        // after that.
        expectTip(kit::unknownOutcomeText());
        // The list is read once the notice is closed, page by page.
        settle();
        if (told.isEmpty()) {
            QVERIFY(!UiDriver::alert());
            QVERIFY(top<PayResultViewController>());
        } else {
            expectTip(told);
            // When the order is not found as paid, the screen stays on top and no result page is
            // pushed.
            QCOMPARE(top<VerifyViewController>(), screen);
        }
        // The number of pages requested shows where the search stopped: where the order was found,
        // where the list ended, or where the page limit was reached.
        QCOMPARE(server().requests(kOrder, QStringLiteral("GetOrderList")).size(), asked);
    }

    void paidOrderIsNotPaidAgainOnTheWayBack_data()
    {
        QTest::addColumn<bool>("byCard");
        QTest::newRow("balance") << false;
        QTest::newRow("card") << true;
    }

    // After a payment succeeds by either path, going back to the screen must not let the same
    // order be paid again.
    void paidOrderIsNotPaidAgainOnTheWayBack()
    {
        QFETCH(bool, byCard);
        const QString action = byCard ? QStringLiteral("Search") : QStringLiteral("BalancePaid");
        server().answer(kPay, kBindCard, ScriptedAnswer::ok(QJsonObject{{"order_no", "P777"}}));
        server().answer(kPay, QStringLiteral("Search"), ScriptedAnswer::ok());
        VerifyViewController *screen = open();
        QVERIFY(screen);
        if (byCard)
            QVERIFY(UiDriver::tap(screen->cardChoice()));
        QVERIFY(UiDriver::tap(screen->ensureButton()));
        awaitAnswers();
        // Both panel types are cast to QWidget so the conditional has one type. The field and
        // button are then found by name and text inside either panel.
        QWidget *panel = byCard ? static_cast<QWidget *>(overlay<CustemConfirmView>(screen))
                                : static_cast<QWidget *>(overlay<CustomYUEView>(screen));
        QVERIFY(panel);
        UiDriver::type(UiDriver::findByName(QStringLiteral("firmTextField"), panel),
                       QStringLiteral("123456"));
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("确定"), panel)));
        QVERIFY(server().waitForRequest(kPay, action));
        settle();
        QVERIFY(top<PayResultViewController>());

        QVERIFY(tapBack());
        // Going back lands on the same screen instance, not a new one.
        QCOMPARE(top(), screen);
        // The balance is asked again on the way back.
        awaitAnswers();
        UiDriver::screenshot(QStringLiteral("screenshots/verify-back-after-paying.png"));
        // Nothing of the payment is left on the screen: no sheet, no typed password.
        QVERIFY(!UiDriver::findByText(QStringLiteral("确认支付")));
        QVERIFY(!UiDriver::findByName(QStringLiteral("firmTextField")));

        QVERIFY(UiDriver::tap(screen->ensureButton()));
        // Tapping pay again starts no card request and opens no sheet; the screen only says the
        // order is paid.
        QCOMPARE(requestsInFlight(kPay, kBindCard), 0);
        QVERIFY(!UiDriver::findByText(QStringLiteral("确认支付")));
        expectTip(QStringLiteral("该订单已支付"));
        // Paid comes before every other check.
        QVERIFY(UiDriver::tap(screen->agreementButton()));
        QVERIFY(UiDriver::tap(screen->ensureButton()));
        expectTip(QStringLiteral("该订单已支付"));
    }

    // Enter submits the password sheet and Escape dismisses it.
    void passwordSheetAnswersEnterAndEscape_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("Enter pays") << true;
        QTest::newRow("Escape cancels") << false;
    }

    void passwordSheetAnswersEnterAndEscape()
    {
        QFETCH(bool, enter);
        VerifyViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(UiDriver::tap(screen->ensureButton()));
        CustomYUEView *sheet = overlay<CustomYUEView>(screen);
        QVERIFY(sheet);
        UiDriver::type(sheet->firmTextField(), QStringLiteral("123456"));
        if (enter) {
            UiDriver::pressEnter();
            // On Enter, one BalancePaid request is in flight at once, before any waiting.
            QCOMPARE(requestsInFlight(kPay, QStringLiteral("BalancePaid")), 1);
            QVERIFY(server().waitForRequest(kPay, QStringLiteral("BalancePaid")));
            settle();
            QVERIFY(top<PayResultViewController>());
        } else {
            // Escape closes the sheet, sends nothing, and leaves the verify screen on top.
            UiDriver::pressEscape();
            settle();
            expectNothingSent(kPay, QStringLiteral("BalancePaid"));
            QVERIFY(!UiDriver::findByText(QStringLiteral("确认支付")));
            QCOMPARE(top(), screen);
        }
    }

    void smsBoxStaysWhereItIsDrawnWhenItsFieldIsClicked()
    {
        // The keyboard's notices run as in the app.
        platform::Keyboard::install();
        server().answer(kPay, kBindCard, ScriptedAnswer::ok(QJsonObject{{"order_no", "P777"}}));
        VerifyViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(UiDriver::tap(screen->cardChoice()));
        QVERIFY(UiDriver::tap(screen->ensureButton()));
        awaitAnswers();
        CustemConfirmView *panel = overlay<CustemConfirmView>(screen);
        QVERIFY(panel);
        QWidget *confirm = UiDriver::findByText(QStringLiteral("确定"), panel);
        QVERIFY(confirm);
        // The confirm button's centre is taken in window coordinates before the field is focused.
        const QPoint drawnAt = confirm->mapTo(UiDriver::window(), confirm->rect().center());
        QVERIFY(UiDriver::tap(panel->firmTextField()));
        QVERIFY(panel->firmTextField()->hasFocus());
        // 400 ms of virtual time lets keyboard-driven layout changes run; the button must still be
        // where it was drawn.
        UiDriver::advance(400);
        UiDriver::screenshot(QStringLiteral("screenshots/verify-sms-code-focused.png"));
        QCOMPARE(confirm->mapTo(UiDriver::window(), confirm->rect().center()), drawnAt);
        // Typed and confirmed with the keys alone.
        UiDriver::type(panel->firmTextField(), QStringLiteral("123456"));
        UiDriver::pressEnter();
        // Confirming the SMS code posts the "Pay" action, which is separate from BindCard and
        // Search.
        QCOMPARE(requestsInFlight(kPay, QStringLiteral("Pay")), 1);
        // The payment's answer lands here, not on the next test's application.
        awaitAnswers();
    }

    // "Forgot password" on the balance sheet opens the trading-password reset, tagged with the
    // verify screen as its source.
    void forgottenPasswordOpensTheReset()
    {
        VerifyViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(UiDriver::tap(screen->ensureButton()));
        CustomYUEView *sheet = overlay<CustomYUEView>(screen);
        QVERIFY(sheet);
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("忘记密码?"), sheet)));
        auto *reset = top<ModifyTradingPassword>();
        QVERIFY(reset);
        QCOMPARE(reset->typeStr(), QStringLiteral("支付验证界面"));
    }

    // The agreement link opens the delegate page titled as the loan agreement.
    void agreementLinkOpensTheLoanAgreement()
    {
        VerifyViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("agreementLink"), screen->view())));
        auto *agreement = top<DelegateViewController>();
        QVERIFY(agreement);
        QCOMPARE(agreement->titleString(), QStringLiteral("借款协议"));
    }

    // Going to top-up and coming back must re-read the balance instead of showing the old one.
    void topUpComesBackToAFreshBalance()
    {
        VerifyViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(UiDriver::tapText(QStringLiteral("充值")));
        settle();
        auto *topUp = top<RechargeViewController>();
        QVERIFY(topUp);
        QCOMPARE(topUp->typeBackStr(), QStringLiteral("支付验证页面"));
        // The new answer is set before the pop, so the refresh on return reads 20.00.
        server().answer(kCas, kMoneyDetail, ScriptedAnswer::ok(balance(QStringLiteral("20.00"))));
        rootNavigation()->popViewController(true);
        settle();
        // The second MoneyDetail request is the refresh; the first was made when the screen
        // opened.
        QVERIFY(server().waitForRequest(kCas, kMoneyDetail, 2));
        awaitAnswers();
        QCOMPARE(screen->leftMoneyLabel()->text(), QStringLiteral("可用余额     20.00元"));
        // 20.00 is below the 100.00 order, so the shortage notice now shows.
        QVERIFY(UiDriver::isShown(screen->leftMoneyIsEnough()));
    }
};

// Q_OBJECT is declared in this .cpp, so the moc output has to be included here for the class to
// build.
QELUX_TEST_MAIN(tst_VerifyViewController)
#include "tst_VerifyViewController.moc"
