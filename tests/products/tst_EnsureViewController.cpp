// The order confirmation against the scripted server: the voucher offered, the amount and voucher checks
// in their order, and the order's fields per product kind.
#include "support/Demo.h"
#include "support/DemoRecords.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "app/AppDelegate.h"
#include "funds/VerifyViewController.h"
#include "products/EnsureViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/EnsureView.h"

#include "platform/NavigationController.h"
#include "platform/View.h"

#include "ui/common/LostAnswer.h"
#include "ui/common/Tip.h"
#include <QJsonArray>

#include <QLabel>
#include <QLineEdit>

using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

using testsupport::kCas;
using testsupport::kMakeOrder;
using testsupport::kOrder;
const QString kVouchers = QStringLiteral("GetJudgeVoucher");

QJsonObject product(const QString &pattern, int isNow = 1)
{
    return demo::product(pattern, {{QStringLiteral("goods_type"), QStringLiteral("1")},
                                   {QStringLiteral("financial_period"), 90},
                                   {QStringLiteral("start_time"), QStringLiteral("2015-07-01")},
                                   {QStringLiteral("deal_date"), QStringLiteral("2016-01-05")},
                                   {QStringLiteral("is_now"), isNow},
                                   {QStringLiteral("goods_broratio"), 0.5}});
}

QJsonObject voucher(double money, double useMoney)
{
    return {{QStringLiteral("voucher_id"), QStringLiteral("31")},
            {QStringLiteral("voucher_money"), money},
            {QStringLiteral("use_money"), useMoney}};
}

} // namespace

class tst_EnsureViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    EnsureViewController *open(const QJsonObject &record, const QJsonArray &vouchers = {})
    {
        // The voucher answer is scripted before the push because the screen asks for vouchers as
        // it opens: summaryAndVoucherLine reads that request straight after open() returns. A test
        // that scripts its own voucher answer must push the screen itself, as
        // refusedVoucherAnswerLeavesNoOrderForm does, or this line replaces that answer.
        server().answer(kCas, kVouchers, ScriptedAnswer::ok(vouchers));
        auto ensure = std::make_shared<EnsureViewController>();
        // Both the record and its "goods_pattern" are handed over. orderFields shows that the
        // pattern decides which extra fields the order carries, and noVoucherLine shows that
        // pattern "1" hides offered vouchers.
        ensure->setDataDict(record);
        ensure->setJudgeString(record.value(QStringLiteral("goods_pattern")).toString());
        push(ensure);
        // Returns the controller found on top of the stack, not `ensure.get()`. A null result
        // therefore means the push did not leave this screen showing, and every caller QVERIFYs
        // it.
        return top<EnsureViewController>();
    }

    // Taps by the button's text, "确定订单". A failed find or tap fails the calling test, so the steps
    // after it never see a screen that was not confirmed.
    void confirm() { QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("确定订单")))); }

    // Looks the field up again on each call. A screen whose voucher answer was refused has no
    // field, so `inputMoney()` returns null there.
    QLineEdit *field() { return top<EnsureViewController>()->inputMoney(); }

private Q_SLOTS:
    // Scripts a successful order for each test. orderGoesToThePayment expects order_no "QX1" and
    // real_money "4950.00" from this answer. Tests that need another order answer script it after
    // this line, and that answer replaces this one.
    void init()
    {
        ScreenTest::init();
        server().answer(
            kOrder, kMakeOrder,
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("order_no"), QStringLiteral("QX1")},
                                           {QStringLiteral("real_money"), QStringLiteral("4950.00")},
                                           {QStringLiteral("goods_name"), QStringLiteral("稳盈宝")}}));
        // Logs in as the demo user, whose id the voucher request and the order's "userid" field
        // must carry.
        QVERIFY(launchAs(demo::kUser.record()));
    }
    void summaryAndVoucherLine()
    {
        // Two vouchers are offered. Only the first, worth 50 and usable from 5000, is named on the
        // voucher line.
        EnsureViewController *ensure =
            open(product(QStringLiteral("0")), {voucher(50, 5000), voucher(10, 1)});
        QVERIFY(ensure);
        // The voucher request carries the logged-in user's id, so the vouchers belong to that
        // person.
        QCOMPARE(server().requests(kCas, kVouchers).last().form.value(QStringLiteral("userid")),
                 demo::kUser.id);
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("确认投资"));
        QVERIFY(ensure->ensureView()->isFirst());
        QCOMPARE(ensure->ensureView()->projectName()->text(), QStringLiteral("稳盈宝"));
        QCOMPARE(ensure->ensureView()->profitNumber(), QStringLiteral("8.5"));
        QCOMPARE(ensure->ensureView()->dateNumber(), QStringLiteral("2016-01-01"));
        // Describes the bounds as the amount checks enforce them: steps of 100 and a most of
        // 50000. The least of 1000 and the quota of 20000 seen in amountChecks are not part of
        // this text.
        QCOMPARE(field()->placeholderText(), QStringLiteral("100元递增，50000元最高"));
        // The first voucher, ticked from the start; each touch flips it.
        QVERIFY(ensure->isHave());
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("voucherLabel"))),
                 QStringLiteral("代金券  50元"));
        QVERIFY(UiDriver::isShown(ensure->selectButton()));
        QVERIFY(ensure->selectButton()->isSelected());
        // Two taps bring the tick back, so the button toggles rather than only clearing.
        QVERIFY(UiDriver::tap(ensure->selectButton()));
        QVERIFY(!ensure->selectButton()->isSelected());
        QVERIFY(UiDriver::tap(ensure->selectButton()));
        QVERIFY(ensure->selectButton()->isSelected());
    }

    // The two ways the voucher line stays hidden: nothing is offered, or the product has pattern
    // "1", whose offered vouchers are ignored.
    void noVoucherLine_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QJsonArray>("vouchers");
        QTest::newRow("no voucher") << "0" << QJsonArray();
        QTest::newRow("new-user product with vouchers") << "1" << QJsonArray{voucher(50, 5000)};
    }

    void noVoucherLine()
    {
        QFETCH(QString, pattern);
        QFETCH(QJsonArray, vouchers);
        EnsureViewController *ensure = open(product(pattern), vouchers);
        QVERIFY(ensure);
        QVERIFY(!ensure->isHave());
        QVERIFY(!UiDriver::isShown(ensure->selectButton()));
        QVERIFY(!UiDriver::isShown(UiDriver::findByName(QStringLiteral("voucherLabel"))));
        // 6000 clears every bound, and it would also clear the offered voucher's least of 5000.
        // With the line hidden, the order still carries no "voucher" field.
        UiDriver::type(field(), QStringLiteral("6000"));
        confirm();
        QVERIFY(server().waitForRequest(kOrder, kMakeOrder));
        QVERIFY(!server().requests(kOrder, kMakeOrder).last().form.contains(QStringLiteral("voucher")));
    }

    // Refused without a word, the vouchers leave no order to confirm: an order then would go without the
    // voucher the person may hold.
    void refusedVoucherAnswerLeavesNoOrderForm()
    {
        server().answer(kCas, kVouchers, ScriptedAnswer::refusal(1, QStringLiteral("失败")));
        // Pushed directly rather than through open(), which would script an ok voucher answer over
        // the refusal set just above.
        auto ensure = std::make_shared<EnsureViewController>();
        ensure->setDataDict(product(QStringLiteral("0")));
        push(ensure);
        QVERIFY(!UiDriver::alert());
        QVERIFY(!ensure->inputMoney());
        QVERIFY(!UiDriver::findByText(QStringLiteral("确定订单")));
        QVERIFY(UiDriver::isShown(UiDriver::findByName(QStringLiteral("reloadNote"))));
    }

    // The amount checks in their order; a failed bound puts its value in the field, so that the next tap
    // passes that check. The whole text must be an amount, as the decimal pad types it.
    void amountChecks_data()
    {
        // `setByProgram` marks text the decimal pad cannot type, such as blanks or letters; that
        // text is written into the field directly. `fieldAfter` is the field's text after the
        // refused tap.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("setByProgram");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fieldAfter");
        // Blank and blanks-only fail the same check. The field keeps what it held, since there is
        // no bound to put in its place.
        QTest::newRow("blank") << "" << false << "请填写投资金额"
                               << "";
        QTest::newRow("blanks only") << "   " << true << "请填写投资金额"
                                     << "   ";
        QTest::newRow("trailing letters") << "1000abc" << true << "投资金额请填写数字"
                                          << "1000abc";
        QTest::newRow("a lone point") << "." << false << "投资金额请填写数字"
                                      << ".";
        // 999 is a yuan below the least of 1000, so the field is set to "1000". A second tap would
        // then pass this check.
        QTest::newRow("a yuan below the least") << "999" << false << "请确认投资金额大于当前产品的最低投资额"
                                                << "1000";
        // 60000 is above both the most (50000) and the quota (20000). Only the most's message
        // appears and the field becomes 50000, so the most is checked before the quota.
        QTest::newRow("above the most, and above the quota")
            << "60000" << false << "请确认投资金额小于当前产品的最高投资额"
            << "50000";
        // A cent over the quota of 20000 is refused. The field is refilled as "20000.00", while
        // the least and the most are refilled without decimals.
        QTest::newRow("above the quota") << "20000.01" << false << "请确认投资金额小于当前产品的剩余额度"
                                         << "20000.00";
    }

    void amountChecks()
    {
        QFETCH(QString, typed);
        QFETCH(bool, setByProgram);
        QFETCH(QString, message);
        QFETCH(QString, fieldAfter);
        QVERIFY(open(product(QStringLiteral("0"))));
        if (setByProgram)
            field()->setText(typed);
        else
            UiDriver::type(field(), typed);
        // Confirms the text really reached the field before the tap, so a refusal is due to the
        // check and not to a pad that dropped characters.
        QCOMPARE(field()->text(), typed);
        confirm();
        // A refused amount must leave no order request behind, only the tip. Both helpers check
        // this.
        testsupport::expectNothingSent(kOrder, kMakeOrder);
        testsupport::expectTip(message);
        QCOMPARE(field()->text(), fieldAfter);
    }

    // Amounts inside every bound, with no voucher offered. "buy_money" is sent exactly as typed:
    // "1000.00" keeps its zeros and "1000.125" its three decimals.
    void boundsPass_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("the least") << "1000";
        QTest::newRow("the least with decimals") << "1000.00";
        QTest::newRow("the quota") << "20000";
        QTest::newRow("one decimal") << "1500.5";
        // No check here counts decimals: the server judges them.
        QTest::newRow("three decimals, as typed") << "1000.125";
    }

    void boundsPass()
    {
        QFETCH(QString, typed);
        QVERIFY(open(product(QStringLiteral("0"))));
        UiDriver::type(field(), typed);
        confirm();
        QVERIFY(server().waitForRequest(kOrder, kMakeOrder));
        QCOMPARE(server().requests(kOrder, kMakeOrder).last().form.value(QStringLiteral("buy_money")), typed);
    }

    // Half a million is far past where a single-precision float still holds cents: the cent either side of
    // a bound is judged as the server judges it, in fen.
    void theCentAtABound_data()
    {
        // `bounds` replaces the product's "low_pay", "high_pay" or "spare_fee". Each group raises
        // the other bounds out of the way, so only the bound under test can refuse.
        QTest::addColumn<QJsonObject>("bounds");
        QTest::addColumn<QJsonArray>("vouchers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fieldAfter");
        const QJsonObject most{{QStringLiteral("high_pay"), 500000}, {QStringLiteral("spare_fee"), 900000}};
        QTest::newRow("a cent over the most") << most << QJsonArray() << "500000.01"
                                              << "请确认投资金额小于当前产品的最高投资额"
                                              << "500000";
        // Even a tenth of a fen over the most is refused, so the amount is not cut to whole fen
        // before the comparison.
        QTest::newRow("a tenth of a fen over the most") << most << QJsonArray() << "500000.001"
                                                        << "请确认投资金额小于当前产品的最高投资额"
                                                        << "500000";
        QTest::newRow("the most") << most << QJsonArray() << "500000.00"
                                  << ""
                                  << "";
        // The quota is given as the string "500000.00", and the refused field is refilled with it
        // in that form. The most, given as the number 500000, comes back as "500000".
        const QJsonObject quota{{QStringLiteral("high_pay"), 900000},
                                {QStringLiteral("spare_fee"), QStringLiteral("500000.00")}};
        QTest::newRow("a cent over the quota") << quota << QJsonArray() << "500000.01"
                                               << "请确认投资金额小于当前产品的剩余额度"
                                               << "500000.00";
        QTest::newRow("the quota") << quota << QJsonArray() << "500000"
                                   << ""
                                   << "";
        const QJsonObject least{{QStringLiteral("low_pay"), 500000},
                                {QStringLiteral("high_pay"), 900000},
                                {QStringLiteral("spare_fee"), 900000}};
        QTest::newRow("a cent under the least") << least << QJsonArray() << "499999.99"
                                                << "请确认投资金额大于当前产品的最低投资额"
                                                << "500000";
        // 500000 passes the product's least but falls a cent short of the voucher's least of
        // 500000.01. The message prints that least with its cents.
        QTest::newRow("a cent under the voucher's least")
            << least << QJsonArray{voucher(50, 500000.01)} << "500000"
            << "您投资的钱必须满500000.01才能使用"
            << "500000";
        // Exactly the voucher's least passes, so the voucher check refuses only strictly smaller
        // amounts.
        QTest::newRow("the voucher's least") << least << QJsonArray{voucher(50, 500000.01)} << "500000.01"
                                             << ""
                                             << "";
    }

    void theCentAtABound()
    {
        QFETCH(QJsonObject, bounds);
        QFETCH(QJsonArray, vouchers);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, fieldAfter);
        QJsonObject record = product(QStringLiteral("0"));
        // Copies each bound over the record's field of the same name, replacing the value the
        // product helper set.
        for (auto it = bounds.begin(); it != bounds.end(); ++it)
            record.insert(it.key(), it.value());
        QVERIFY(open(record, vouchers));
        UiDriver::type(field(), typed);
        confirm();
        // An empty message means the amount must pass. The order is then expected with "buy_money"
        // exactly as typed, and nothing else is checked.
        if (message.isEmpty()) {
            QVERIFY(server().waitForRequest(kOrder, kMakeOrder));
            QCOMPARE(server().requests(kOrder, kMakeOrder).last().form.value(QStringLiteral("buy_money")),
                     typed);
            return;
        }
        testsupport::expectNothingSent(kOrder, kMakeOrder);
        testsupport::expectTip(message);
        QCOMPARE(field()->text(), fieldAfter);
    }

    void highBoundPasses()
    {
        // The quota is raised to 900000. Left at 20000, it would refuse 50000 before the most is
        // reached.
        QJsonObject record = product(QStringLiteral("0"));
        record.insert(QStringLiteral("spare_fee"), 900000);
        QVERIFY(open(record));
        UiDriver::type(field(), QStringLiteral("50000"));
        confirm();
        QVERIFY(server().waitForRequest(kOrder, kMakeOrder));
    }

    // Two voucher rules in turn. voucher(50, 5000) refuses amounts below its least of 5000.
    // voucher(1500, 10) has a tiny least, but 1200 is below its value of 1500 and is refused.
    // Unticking the voucher lifts both rules.
    void voucherRules_data()
    {
        QTest::addColumn<QJsonObject>("offered");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("untick");
        QTest::addColumn<QString>("message");
        const QJsonObject usual = voucher(50, 5000);
        QTest::newRow("below the voucher's least")
            << usual << "4999" << false << "您投资的钱必须满5000才能使用";
        QTest::newRow("equal to the voucher's least") << usual << "5000" << false << "";
        QTest::newRow("unticked lets the order go") << usual << "4999" << true << "";
        // 1200 and 1500 both clear the product's least of 1000, so only the voucher-value rule can
        // refuse them.
        const QJsonObject large = voucher(1500, 10);
        QTest::newRow("below the voucher's value")
            << large << "1200" << false << "投资金额必须大于1500才可以使用代金券";
        QTest::newRow("equal to the voucher's value") << large << "1500" << false << "";
    }

    void voucherRules()
    {
        QFETCH(QJsonObject, offered);
        QFETCH(QString, typed);
        QFETCH(bool, untick);
        QFETCH(QString, message);
        EnsureViewController *ensure = open(product(QStringLiteral("0")), {offered});
        QVERIFY(ensure);
        // Unticks before typing: the voucher starts ticked, and one tap clears it.
        if (untick)
            QVERIFY(UiDriver::tap(ensure->selectButton()));
        UiDriver::type(field(), typed);
        confirm();
        if (!message.isEmpty()) {
            testsupport::expectNothingSent(kOrder, kMakeOrder);
            testsupport::expectTip(message);
            return;
        }
        QVERIFY(server().waitForRequest(kOrder, kMakeOrder));
        QCOMPARE(server().requests(kOrder, kMakeOrder).last().form.value(QStringLiteral("voucher")),
                 untick ? QString() : QStringLiteral("31"));
    }

    // The fields an order carries by the product's kind and its "is_now".
    void orderFields_data()
    {
        // `extra` lists the keys added to the seven every order carries. Kind 1 adds
        // "financial_period"; kind 2 adds "end_time", "is_now", "cash_time" and "goods_broratio";
        // kind 3 adds "goods_broratio". An "is_now" of 2 adds "start_time", and a ticked voucher
        // adds "voucher".
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("isNow");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("kind 1") << "1" << 1 << false << QStringList{"financial_period"};
        QTest::newRow("kind 2") << "2" << 1 << true
                                << QStringList{"end_time", "is_now", "cash_time", "goods_broratio",
                                               "voucher"};
        QTest::newRow("kind 3") << "3" << 1 << false << QStringList{"goods_broratio"};
        QTest::newRow("ordinary, voucher ticked") << "0" << 1 << true << QStringList{"voucher"};
        QTest::newRow("ordinary, voucher unticked") << "0" << 1 << false << QStringList{};
        QTest::newRow("ordinary starting now") << "0" << 2 << false << QStringList{"start_time"};
        QTest::newRow("kind 2 starting now")
            << "2" << 2 << false
            << QStringList{"end_time", "is_now", "cash_time", "goods_broratio", "start_time"};
    }

    void orderFields()
    {
        QFETCH(QString, pattern);
        QFETCH(int, isNow);
        QFETCH(bool, ticked);
        QFETCH(QStringList, extra);
        // Always offers voucher(50, 5000), so the "voucher" key depends only on the tick and on
        // kind 1 hiding the line.
        EnsureViewController *ensure = open(product(pattern, isNow), {voucher(50, 5000)});
        QVERIFY(ensure);
        // Taps only where a voucher line exists. Kind 1 has none, so `isHave()` is false and
        // nothing is unticked there.
        if (ensure->isHave() && !ticked)
            QVERIFY(UiDriver::tap(ensure->selectButton()));
        // 6000 clears the voucher's least of 5000 and the product's bounds, so no check stops the
        // order.
        UiDriver::type(field(), QStringLiteral("6000"));
        confirm();
        QVERIFY(server().waitForRequest(kOrder, kMakeOrder));
        const peer::Form form = server().requests(kOrder, kMakeOrder).last().form;
        QStringList keys = form.keys();
        // "app", "class" and "sign" are removed, so only the order's own fields are compared.
        keys.removeAll(QStringLiteral("app"));
        keys.removeAll(QStringLiteral("class"));
        keys.removeAll(QStringLiteral("sign"));
        QStringList expected{"buy_money",     "userid",     "yield",   "goods_type",
                             "goods_pattern", "goods_name", "goods_id"};
        expected += extra;
        // Both lists are sorted, because the form's key order is not part of what is checked.
        expected.sort();
        keys.sort();
        QCOMPARE(keys, expected);
        QCOMPARE(form.value(QStringLiteral("buy_money")), QStringLiteral("6000"));
        QCOMPARE(form.value(QStringLiteral("userid")), demo::kUser.id);
        QCOMPARE(form.value(QStringLiteral("yield")), QStringLiteral("8.5"));
        QCOMPARE(form.value(QStringLiteral("goods_pattern")), pattern);
        // Values are checked only where the kind sends the key. "cash_time" carries the record's
        // "deal_date", "financial_period" the record's 90, and "is_now" the row's value.
        if (form.contains(QStringLiteral("cash_time")))
            QCOMPARE(form.value(QStringLiteral("cash_time")), QStringLiteral("2016-01-05"));
        if (form.contains(QStringLiteral("is_now")))
            QCOMPARE(form.value(QStringLiteral("is_now")), QString::number(isNow));
        if (form.contains(QStringLiteral("financial_period")))
            QCOMPARE(form.value(QStringLiteral("financial_period")), QStringLiteral("90"));
    }

    void orderGoesToThePayment()
    {
        QVERIFY(open(product(QStringLiteral("0"))));
        UiDriver::type(field(), QStringLiteral("5000"));
        confirm();
        QVERIFY(server().waitForRequest(kOrder, kMakeOrder));
        // Lets the navigation after the order answer finish, so the payment screen is on top.
        settle();
        auto *verify = top<VerifyViewController>();
        QVERIFY(verify);
        // The payment screen receives the order answer scripted in init, with its order number and
        // the amount to pay.
        QCOMPARE(verify->dataDictionary().value(QStringLiteral("order_no")).toString(),
                 QStringLiteral("QX1"));
        QCOMPARE(verify->dataDictionary().value(QStringLiteral("real_money")).toString(),
                 QStringLiteral("4950.00"));
    }

    // An order whose answer was lost: the person hears that the result is being asked, and the order it
    // made, found among the current investments (and not there before it was sent), is paid from there;
    // an earlier order of the same product and amount is not it. Not found, the result is not known and
    // "确定订单" orders nothing again.
    // A lost "MakeOrder" is told at once: no list shows an unpaid order, so nothing is asked, and another
    // device's order of the same product and amount is never carried on as this one. The person may order
    // again: an unpaid order moves no money and lapses by itself.
    void aLostOrderMayBeMadeAgain_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::newRow("another device's order listed") << true;
        QTest::newRow("nothing listed") << false;
    }

    void aLostOrderMayBeMadeAgain()
    {
        QFETCH(bool, listed);
        // Builds a listed order of the same product ("7") and amount (5000.00) as the one typed
        // below. A list lookup by product and amount would therefore match it.
        auto order = [](const QString &orderNo) {
            return QJsonObject{{QStringLiteral("order_no"), orderNo},
                               {QStringLiteral("goods_id"), QStringLiteral("7")},
                               {QStringLiteral("goods_name"), QStringLiteral("稳盈宝")},
                               {QStringLiteral("buy_money"), QStringLiteral("5000.00")},
                               {QStringLiteral("real_money"), QStringLiteral("5000.00")},
                               {QStringLiteral("order_status"), QStringLiteral("2")}};
        };
        const QJsonObject before{{QStringLiteral("info"), QJsonArray{order(QStringLiteral("QX0"))}}};
        // The first list request gets only the earlier order QX0, and later ones get the second
        // answer. With `listed`, that answer also holds another device's QX7. A list lookup could
        // therefore pick up QX7, and the test shows none happens.
        server().answerOnce(kOrder, QStringLiteral("GetOrderList"), ScriptedAnswer::ok(before));
        server().answer(kOrder, QStringLiteral("GetOrderList"),
                        ScriptedAnswer::ok(listed ? QJsonObject{{QStringLiteral("info"),
                                                                 QJsonArray{order(QStringLiteral("QX7")),
                                                                            order(QStringLiteral("QX0"))}}}
                                                  : before));
        // An empty 500 answer, so the result of the order is unknown to the screen.
        server().answer(kOrder, kMakeOrder, ScriptedAnswer::body("", "text/plain", 500));
        EnsureViewController *ensure = open(product(QStringLiteral("0")));
        QVERIFY(ensure);
        UiDriver::type(field(), QStringLiteral("5000"));
        confirm();
        settle();
        // The message carries no queried result: the person is only told that an unpaid order
        // lapses without charge and may be placed again.
        QCOMPARE(UiDriver::alertMessage(),
                 kit::LostAnswer::unqueriedText(
                     QStringLiteral("如已下单，未支付的订单将自动失效，不会扣款，您可以重新下单")));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        QVERIFY(!UiDriver::alert());
        // Dismissing the alert leaves the same confirmation screen on top, ready for a second
        // order.
        QCOMPARE(top<EnsureViewController>(), ensure);
        // Exactly one order was sent, and the order list was never asked, so neither QX0 nor QX7
        // can be taken as this order.
        QCOMPARE(server().count(kOrder, kMakeOrder), 1);
        QCOMPARE(server().count(kOrder, QStringLiteral("GetOrderList")), 0);

        // The second attempt succeeds and returns QX8, which the payment screen must receive.
        server().answer(kOrder, kMakeOrder, ScriptedAnswer::ok(order(QStringLiteral("QX8"))));
        confirm();
        // The second tap sends exactly one new order. The earlier lost one does not block it or
        // leave a duplicate in flight.
        QCOMPARE(testsupport::requestsInFlight(kOrder, kMakeOrder), 1);
        settle();
        auto *verify = top<VerifyViewController>();
        QVERIFY(verify);
        QCOMPARE(verify->dataDictionary().value(QStringLiteral("order_no")).toString(),
                 QStringLiteral("QX8"));
        QCOMPARE(server().count(kOrder, QStringLiteral("GetOrderList")), 0);
    }

    void refusedOrderShowsTheMessage()
    {
        // The server refuses with its own message, which must reach the person unchanged as a tip.
        server().answer(kOrder, kMakeOrder, ScriptedAnswer::refusal(1, QStringLiteral("产品剩余额度不足")));
        QVERIFY(open(product(QStringLiteral("0"))));
        UiDriver::type(field(), QStringLiteral("5000"));
        confirm();
        settle();
        testsupport::expectTip(QStringLiteral("产品剩余额度不足"));
        // A refusal keeps the person on the confirmation screen instead of moving on to payment.
        QVERIFY(top<EnsureViewController>());
    }
};

QELUX_TEST_MAIN(tst_EnsureViewController)
#include "tst_EnsureViewController.moc"
