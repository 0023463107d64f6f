// The product detail's bar buttons against the scripted server: the login first, the purchase gate and its
// questions, the new-user re-check, the broker-referral rule, the reservation with its amount checks, and a
// double tap.
#include "support/DemoRecords.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/LoginViewController.h"
#include "account/ShezhiJiaoyiViewController.h"
#include "app/AppDelegate.h"
#include "broker/applyAgentViewController.h"
#include "funds/BangDingBankViewController.h"
#include "products/EnsureViewController.h"
#include "products/FinancialDetailViewController.h"
#include "products/FinancialViewController.h"
#include "products/ProductRecord.h"
#include "ui/common/Tip.h"

#include "platform/AlertView.h"
#include "platform/NavigationController.h"

#include <QJsonArray>
#include <QLineEdit>

using testsupport::kGate;
using testsupport::kGoods;
using testsupport::kGoodsDetail;
using testsupport::kMakeOrder;
using testsupport::kOrder;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

// The buyer of these tests: a login of its own id.
const QJsonObject kBuyer{{QStringLiteral("userid"), QStringLiteral("1001")}};
// The question the broker-referral rule asks. The invest and reserve rows expect it under tag 103,
// whether the buyer has no referrer or a referrer who is not a broker.
const QString kBrokerQuestion =
    QStringLiteral("非常抱歉，您不是经纪人推荐注册，所以无法购买产品，请问是否同意申请加入经纪人？");

// Builds the detail record the scripted server returns for a pattern. Its values are what later
// checks count on: the reservation's form must carry financial_period "90" and goods_broratio
// "0.5", and spare_fee 20000 is the quota, so 20000 passes the reserve checks while 20001 fails
// them.
QJsonObject record(const QString &pattern)
{
    return demo::product(pattern, {{QStringLiteral("goods_type"), QStringLiteral("1")},
                                   {QStringLiteral("financial_period"), 90},
                                   {QStringLiteral("spare_fee"), 20000},
                                   {QStringLiteral("goods_broratio"), 0.5}});
}

} // namespace

// Drives a FinancialDetailViewController through the ScreenTest harness. Each test logs in or out
// with launchAs, scripts the server's answers, pushes the detail with open(), taps a bar button,
// and then reads the alert, the tip, the requests sent and the controller left on top.
class tst_BuyingRules : public testsupport::ScreenTest
{
    Q_OBJECT

    FinancialDetailViewController *open(const QString &pattern,
                                        std::weak_ptr<FinancialViewController> list = {},
                                        const QJsonObject &bounds = {})
    {
        // Keys in bounds replace the record's own keys. For example, {spare_fee: 90000, low_pay:
        // "1000.50"} raises the quota and gives the least amount fen.
        QJsonObject detailRecord = record(pattern);
        for (auto it = bounds.begin(); it != bounds.end(); ++it)
            detailRecord.insert(it.key(), it.value());
        // Scripted before the push. Opening the detail sends one detail request, as
        // loginThenGateAndDetail counts, and that request must find this answer.
        server().answer(kGoods, kGoodsDetail, ScriptedAnswer::ok(detailRecord));
        auto detail = std::make_shared<FinancialDetailViewController>();
        // Handed the product on sale as the list hands it over.
        product::handOver(*detail,
                          demo::product(pattern, {{QStringLiteral("goods_status"), QStringLiteral("1")}}));
        // Empty unless the test came from the list. loginOnNewUserProduct relies on it to decide
        // whether a buyer who has bought before is taken back to the list.
        detail->setTargat(std::move(list));
        // top() comes back null if the push did not leave the detail on top, so each
        // QVERIFY(open(...)) fails there.
        push(detail);
        return top<FinancialDetailViewController>();
    }

    // The buttons are found by object name, so a renamed widget gives null here and the tap that
    // follows fails.
    QWidget *investButton() { return UiDriver::findByName(QStringLiteral("investButton")); }
    QWidget *reserveButton() { return UiDriver::findByName(QStringLiteral("reserveButton")); }
    // The reserve amount field carries the object name "investField". qobject_cast gives null if
    // the widget found is not a QLineEdit.
    QLineEdit *reserveField()
    {
        return qobject_cast<QLineEdit *>(UiDriver::findByName(QStringLiteral("investField")));
    }

    // Fails the test when tapAndSettle reports that the tap or the settling did not go through.
    void tapAndWait(QWidget *button) { QVERIFY(tapAndSettle(button)); }

    // Every purchase question has an empty title, the buttons 取消 and 同意 in that order, and a tag.
    // The rows use tag 100 for login, 101 for the card, 102 for the trading password and 103 for
    // the broker rule.
    void expectQuestion(const QString &message, int tag)
    {
        platform::AlertView *alert = UiDriver::alert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QString());
        QCOMPARE(alert->message(), message);
        QCOMPARE(alert->buttonTitles(), (QStringList{QStringLiteral("取消"), QStringLiteral("同意")}));
        QCOMPARE(alert->tag(), tag);
    }

    // Settling after the tap lets the controller that 同意 pushes or presents reach the top before
    // opened() looks.
    void agree()
    {
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("同意")));
        settle();
    }

    // What "同意" (or a passing gate) opened, with the properties the detail set.
    QString opened()
    {
        // The checks run in this order and the first match wins. A binding screen reached from the
        // detail reports fromInvest, which is the "binding from the detail" the no-card rows
        // expect.
        if (auto *bind = top<BangDingBankViewController>())
            return bind->fromInvest() ? QStringLiteral("binding from the detail") : QStringLiteral("binding");
        // An empty typeStr reads as "trading password". Any other value is returned as it stands.
        if (auto *set = top<ShezhiJiaoyiViewController>())
            return set->typeStr().isEmpty() ? QStringLiteral("trading password") : set->typeStr();
        // The rows expect fromDetailVC "detailVC" and whereComes "1", so the label reads "broker
        // application detailVC 1".
        if (auto *apply = top<applyAgentViewController>())
            return QStringLiteral("broker application %1 %2").arg(apply->fromDetailVC(), apply->whereComes());
        // The goods_id the confirmation was handed and its judgeString. In the rows the kind
        // follows the pattern, for example pattern "2" with a broker's referral gives
        // "confirmation of 7 kind 2".
        if (auto *ensure = top<EnsureViewController>())
            return QStringLiteral("confirmation of %1 kind %2")
                .arg(ensure->dataDict().value(QStringLiteral("goods_id")).toString(), ensure->judgeString());
        if (top<FinancialDetailViewController>())
            return QStringLiteral("detail");
        // Reached when none of these is on top. newUserRecheck shows this happens when the detail
        // has closed back to the root.
        return QStringLiteral("other");
    }

private Q_SLOTS:
    // The harness is set up first, and then every test starts from a passing gate and a make-order
    // that succeeds. A test that is not about the gate can therefore reach a booking, and a row
    // overrides the gate when it needs to.
    void init()
    {
        ScreenTest::init();
        server().answer(kGoods, kGate, ScriptedAnswer::ok(demo::passingGate()));
        server().answer(kOrder, kMakeOrder, ScriptedAnswer::ok());
    }
    // The invest button: the gate's answer decides the question, and what "同意" opens.
    void investQuestions_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QJsonObject>("gate");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("opens");
        // With no card the question is tag 101, and 同意 opens the binding screen marked as coming
        // from the detail.
        QTest::newRow("no card") << "0" << demo::gate(0, 0, 0, 0, 0) << "您还未绑定银行卡，请先绑定" << 101
                                 << "binding from the detail";
        // The same gate with is_tiecard sent as the text "0" instead of a number must still count
        // as no card.
        QTest::newRow("no card, flag as text")
            << "0" << QJsonObject{{"is_tiecard", "0"}, {"is_pay_pwd", "1"}} << "您还未绑定银行卡，请先绑定"
            << 101 << "binding from the detail";
        QTest::newRow("no trading password") << "0" << demo::gate(1, 0, 1, 1, 1)
                                             << "您尚未设定交易密码，请先设定" << 102 << "trading password";
        QTest::newRow("no referrer") << "0" << demo::gate(1, 1, 0, 0, 1) << kBrokerQuestion << 103
                                     << "broker application detailVC 1";
        QTest::newRow("referrer not a broker")
            << "2" << demo::gate(1, 1, 0, 1, 0) << kBrokerQuestion << 103 << "broker application detailVC 1";
        // An empty question means no alert is expected and the tap goes straight to the
        // confirmation. The tag 0 in these rows is never checked.
        QTest::newRow("a broker") << "0" << demo::gate(1, 1, 1, 0, 0) << "" << 0
                                  << "confirmation of 7 kind 0";
        QTest::newRow("a broker's referral")
            << "2" << demo::gate(1, 1, 0, 1, 1) << "" << 0 << "confirmation of 7 kind 2";
        QTest::newRow("a referrer of another kind")
            << "0" << demo::gate(1, 1, 0, 2, 0) << "" << 0 << "confirmation of 7 kind 0";
        // Pattern "1" is the new-user product. It reaches the confirmation with kind 1 without the
        // broker question, although its flags include a 0 that other rows answer with the
        // question.
        QTest::newRow("new-user product skips the rule")
            << "1" << demo::gate(1, 1, 0, 0, 0) << "" << 0 << "confirmation of 7 kind 1";
    }

    void investQuestions()
    {
        QFETCH(QString, pattern);
        QFETCH(QJsonObject, gate);
        QFETCH(QString, question);
        QFETCH(int, tag);
        QFETCH(QString, opens);
        QVERIFY(launchAs(kBuyer));
        // The gate answer is scripted after opening and before the tap, so only the tap's own gate
        // request receives it.
        QVERIFY(open(pattern));
        server().answer(kGoods, kGate, ScriptedAnswer::ok(gate));
        // Counting before the tap shows that the tap itself sent a gate request, with kBuyer's
        // userid "1001" in its form.
        const int sent = server().count(kGoods, kGate);
        tapAndWait(investButton());
        QVERIFY(server().count(kGoods, kGate) > sent);
        QCOMPARE(server().requests(kGoods, kGate).last().form.value(QStringLiteral("userid")),
                 QStringLiteral("1001"));
        if (!question.isEmpty()) {
            expectQuestion(question, tag);
            agree();
        }
        QCOMPARE(opened(), opens);
    }

    // 取消 on the card question only dismisses the alert. Nothing is pushed and the detail stays on
    // top.
    void cancelOnlyCloses()
    {
        QVERIFY(launchAs(kBuyer));
        QVERIFY(open(QStringLiteral("0")));
        server().answer(kGoods, kGate, ScriptedAnswer::ok(demo::gate(0, 1, 1, 0, 0)));
        tapAndWait(investButton());
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("取消")));
        settle();
        QVERIFY(!UiDriver::alert());
        QCOMPARE(opened(), QStringLiteral("detail"));
    }

    // A refused gate shows no question and opens nothing. The invest button is enabled again
    // afterwards, so the buyer can tap once more.
    void refusedGateDoesNothing()
    {
        QVERIFY(launchAs(kBuyer));
        QVERIFY(open(QStringLiteral("0")));
        server().answer(kGoods, kGate, ScriptedAnswer::refusal(1, QStringLiteral("系统繁忙")));
        tapAndWait(investButton());
        QVERIFY(!UiDriver::alert());
        QCOMPARE(opened(), QStringLiteral("detail"));
        QVERIFY(investButton()->isEnabled());
    }

    // A new-user product asks the gate again for "is_buy", with the indicator.
    void newUserRecheck_data()
    {
        // Each row is the answer to the second gate request, the re-check, together with the tip
        // it should bring and the screen left afterwards.
        QTest::addColumn<ScriptedAnswer>("recheck");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("after");
        QTest::newRow("never bought") << ScriptedAnswer::ok(demo::gate(1, 1, 0, 0, 0, 0)) << ""
                                      << "confirmation of 7 kind 1";
        // After a re-check that reports a purchase, the tip is shown and the detail closes,
        // leaving only the root controller. opened() reports that as "other".
        QTest::newRow("bought before")
            << ScriptedAnswer::ok(demo::gate(1, 1, 0, 0, 0, 1)) << "您已经不是新手，不能购买新手产品啦"
            << "other";
        // A refused re-check shows the server's own message as the tip, and the buyer stays on the
        // detail.
        QTest::newRow("refused") << ScriptedAnswer::refusal(1, QStringLiteral("用户不存在")) << "用户不存在"
                                 << "detail";
    }

    void newUserRecheck()
    {
        QFETCH(ScriptedAnswer, recheck);
        QFETCH(QString, tip);
        QFETCH(QString, after);
        QVERIFY(launchAs(kBuyer));
        QVERIFY(open(QStringLiteral("1")));
        const int sent = server().count(kGoods, kGate);
        // Two one-time answers are queued, the first for the first gate request and the second for
        // the re-check. The test depends on them being served in that order.
        server().answerOnce(kGoods, kGate, ScriptedAnswer::ok(demo::gate(1, 1, 0, 0, 0, 1)));
        server().answerOnce(kGoods, kGate, recheck);
        tapAndWait(investButton());
        // One tap on a new-user product sends exactly two gate requests.
        QCOMPARE(server().count(kGoods, kGate), sent + 2);
        if (!tip.isEmpty())
            testsupport::expectTip(tip);
        settle();
        QCOMPARE(opened(), after);
        // Only the root controller is left on the navigation stack.
        if (after == QLatin1String("other"))
            QCOMPARE(rootNavigation()->viewControllers().size(), size_t(1));
    }

    // Logged out, either button asks to log in first, before any amount check, and sends nothing.
    void loginFirst_data()
    {
        // Pattern "3" is the reservable product. Its field is left blank to show that the login
        // question comes before the amount check.
        QTest::addColumn<QString>("pattern");
        QTest::newRow("invest") << "0";
        QTest::newRow("reserve, amount blank") << "3";
    }

    void loginFirst()
    {
        QFETCH(QString, pattern);
        // An empty login object means the buyer is logged out.
        QVERIFY(launchAs({}));
        QVERIFY(open(pattern));
        // Opening the detail asks the gate nothing. The gate is only asked when a button is
        // tapped.
        QCOMPARE(server().count(kGoods, kGate), 0);
        // The tap is made without settling, so expectNothingSent sees what the tap itself sent
        // before any timer runs.
        QVERIFY(UiDriver::tap(pattern == QLatin1String("3") ? reserveButton() : investButton()));
        testsupport::expectNothingSent(kGoods, kGate);
        settle();
        // Tag 100, and 同意 on it presents the login screen instead of pushing it.
        expectQuestion(QStringLiteral("请先登录"), 100);
        agree();
        QVERIFY(presented<LoginViewController>());
    }

    // After a login from the question: the gate with the indicator, then the detail again.
    void loginThenGateAndDetail()
    {
        QVERIFY(launchAs({}));
        QVERIFY(open(QStringLiteral("0")));
        // Opening sends the detail request once, so a count of 2 later can only come from the
        // reload after the login.
        QCOMPARE(server().count(kGoods, kGoodsDetail), 1);
        tapAndWait(investButton());
        agree();
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        // The scripted login answer is an array whose first object carries the userid the later
        // requests must send.
        server().answer(testsupport::kCas, QStringLiteral("Login"),
                        ScriptedAnswer::ok(QJsonArray{QJsonObject{{QStringLiteral("userid"), "1001"}}}));
        UiDriver::type(login->phoneTextField(), QStringLiteral("13800138000"));
        UiDriver::type(login->passWordTextField(), QStringLiteral("qelux123"));
        tapAndWait(UiDriver::findByName(QStringLiteral("loginButton")));
        // Waits for the second detail request, the one made after the login, which must carry
        // userid "1001".
        QVERIFY(server().waitForRequest(kGoods, kGoodsDetail, 2));
        settle();
        // After the login the gate is asked exactly once, and the buyer is left on the detail
        // instead of being sent on to a purchase.
        QCOMPARE(server().count(kGoods, kGate), 1);
        QCOMPARE(server().requests(kGoods, kGate).last().form.value(QStringLiteral("userid")),
                 QStringLiteral("1001"));
        QCOMPARE(server().requests(kGoods, kGoodsDetail).last().form.value(QStringLiteral("userid")),
                 QStringLiteral("1001"));
        QCOMPARE(opened(), QStringLiteral("detail"));
    }

    // A new-user product: a user who turns out to have bought is told so after the login, and, opened from
    // the list, taken back to it; any other user stays until the next tap.
    void loginOnNewUserProduct_data()
    {
        // is_buy comes inside the login answer, and fromList decides whether the detail knows the
        // list it came from.
        QTest::addColumn<QString>("isBuy");
        QTest::addColumn<bool>("fromList");
        QTest::addColumn<QString>("after");
        QTest::newRow("bought, from the list") << "1" << true << "list";
        QTest::newRow("bought, from elsewhere") << "1" << false << "detail";
        QTest::newRow("never bought") << "0" << true << "detail";
    }

    void loginOnNewUserProduct()
    {
        QFETCH(QString, isBuy);
        QFETCH(bool, fromList);
        QFETCH(QString, after);
        QVERIFY(launchAs({}));
        std::weak_ptr<FinancialViewController> list;
        if (fromList) {
            // The second tab opens the product list, and the list becomes the back of the root
            // navigation's stack. Its weak pointer is handed to open().
            tapAndWait(UiDriver::findByName(QStringLiteral("tabButton1")));
            list = std::dynamic_pointer_cast<FinancialViewController>(
                rootNavigation()->viewControllers().back());
            QVERIFY(!list.expired());
        }
        QVERIFY(open(QStringLiteral("1"), list));
        tapAndWait(investButton());
        agree();
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        server().answer(testsupport::kCas, QStringLiteral("Login"),
                        ScriptedAnswer::ok(QJsonArray{QJsonObject{{QStringLiteral("userid"), "1001"},
                                                                  {QStringLiteral("is_buy"), isBuy}}}));
        UiDriver::type(login->phoneTextField(), QStringLiteral("13800138000"));
        UiDriver::type(login->passWordTextField(), QStringLiteral("qelux123"));
        tapAndWait(UiDriver::findByName(QStringLiteral("loginButton")));
        settle();
        // No gate request at all: the login's own is_buy answers the new-user question.
        QCOMPARE(server().count(kGoods, kGate), 0);
        if (isBuy == QLatin1String("1"))
            testsupport::expectTip(QStringLiteral("对不起！您已经不是新手了"));
        else
            QVERIFY(!UiDriver::alert());
        settle();
        // Reads "list" when the list is back on top, and otherwise the name opened() gives.
        QCOMPARE(top<FinancialViewController>() ? QStringLiteral("list") : opened(), after);
    }

    // Reserving: the amount first (whole yuan), then the gate, with the rule always applied.
    void reserveAmountChecks_data()
    {
        // The record's bounds are a least of 1000, a most of 50000 and a quota of 20000. Text that
        // is not a whole number stays in the field, while an amount outside a bound is replaced by
        // that bound.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fieldAfter");
        QTest::newRow("blank") << ""
                               << "请填写预约投资金额"
                               << "";
        QTest::newRow("trailing letters") << "1000abc"
                                          << "投资金额请填写整数"
                                          << "1000abc";
        // A decimal point also fails the whole-yuan check, before any bound is looked at.
        QTest::newRow("decimals") << "1000.5"
                                  << "投资金额请填写整数"
                                  << "1000.5";
        // 999 is one yuan below the least of 1000, so the field is reset to 1000.
        QTest::newRow("a yuan below the least") << "999"
                                                << "请确认投资金额大于当前产品的最低投资额"
                                                << "1000";
        QTest::newRow("above the most") << "50001"
                                        << "请确认投资金额小于当前产品的最高投资额"
                                        << "50000";
        // 20001 passes the most of 50000 but not the quota of 20000, so the quota message is shown
        // and the field is set to 20000.
        QTest::newRow("above the quota") << "20001"
                                         << "请确认投资金额小于当前产品的剩余额度"
                                         << "20000";
    }

    void reserveAmountChecks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, fieldAfter);
        QVERIFY(launchAs(kBuyer));
        QVERIFY(open(QStringLiteral("3")));
        // Text that reached the field some way other than the number pad.
        reserveField()->setText(typed);
        QVERIFY(UiDriver::tap(reserveButton()));
        // Every amount check happens locally, before the gate is asked.
        testsupport::expectNothingSent(kGoods, kGate);
        testsupport::expectTip(message);
        QCOMPARE(reserveField()->text(), fieldAfter);
    }

    void reserveBoundsPass_data()
    {
        QTest::addColumn<QString>("typed");
        // Both ends are inclusive. 1000 and 20000 pass and are booked with buy_money exactly as
        // typed.
        QTest::newRow("the least") << "1000";
        QTest::newRow("the quota") << "20000";
    }

    void reserveBoundsPass()
    {
        QFETCH(QString, typed);
        QVERIFY(launchAs(kBuyer));
        QVERIFY(open(QStringLiteral("3")));
        UiDriver::type(reserveField(), typed);
        tapAndWait(reserveButton());
        QVERIFY(server().waitForRequest(kOrder, kMakeOrder));
        QCOMPARE(server().requests(kOrder, kMakeOrder).last().form.value(QStringLiteral("buy_money")), typed);
    }

    // When a bound has fen, the field is reset to a whole amount inside the bound. The least
    // rounds up, so "1000.50" gives 1001, and the quota rounds down, so "20000.50" gives 20000.
    // Bounds of ".00" reset to their whole value.
    void reserveBoundWithDecimalsResetsToAWholeAmount_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("bound");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fieldAfter");
        QTest::newRow("least with noughts") << "low_pay"
                                            << "1000.00"
                                            << "999"
                                            << "请确认投资金额大于当前产品的最低投资额"
                                            << "1000";
        QTest::newRow("least with fen") << "low_pay"
                                        << "1000.50"
                                        << "999"
                                        << "请确认投资金额大于当前产品的最低投资额"
                                        << "1001";
        QTest::newRow("most with noughts") << "high_pay"
                                           << "50000.00"
                                           << "50001"
                                           << "请确认投资金额小于当前产品的最高投资额"
                                           << "50000";
        QTest::newRow("quota with fen") << "spare_fee"
                                        << "20000.50"
                                        << "20001"
                                        << "请确认投资金额小于当前产品的剩余额度"
                                        << "20000";
    }

    void reserveBoundWithDecimalsResetsToAWholeAmount()
    {
        QFETCH(QString, key);
        QFETCH(QString, bound);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, fieldAfter);
        QVERIFY(launchAs(kBuyer));
        // A quota above the most, so that only the row's bound can fail.
        QJsonObject bounds{{QStringLiteral("spare_fee"), 90000}};
        // In the quota row the key is spare_fee, so the 90000 is replaced by "20000.50" and the
        // quota becomes the bound under test.
        bounds.insert(key, bound);
        QVERIFY(open(QStringLiteral("3"), {}, bounds));
        UiDriver::type(reserveField(), typed);
        QVERIFY(UiDriver::tap(reserveButton()));
        testsupport::expectTip(message);
        QCOMPARE(reserveField()->text(), fieldAfter);
        // The amount the field was set to passes its own check on the next tap.
        tapAndWait(reserveButton());
        QVERIFY(server().waitForRequest(kOrder, kMakeOrder));
        settle();
        QCOMPARE(server().requests(kOrder, kMakeOrder).last().form.value(QStringLiteral("buy_money")),
                 fieldAfter);
        // Once the field's reset amount is accepted, the booking succeeds and the success alert is
        // shown.
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("预约成功!"));
    }

    // The reserve button asks the same questions with the same tags as invest. The broker rule
    // applies to the reservable product too.
    void reserveQuestions_data()
    {
        QTest::addColumn<QJsonObject>("gate");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("tag");
        QTest::newRow("no card") << demo::gate(0, 1, 1, 0, 0) << "您还未绑定银行卡，请先绑定" << 101;
        QTest::newRow("no trading password")
            << demo::gate(1, 0, 1, 0, 0) << "您尚未设定交易密码，请先设定" << 102;
        QTest::newRow("referrer not a broker") << demo::gate(1, 1, 0, 1, 0) << kBrokerQuestion << 103;
        QTest::newRow("no referrer") << demo::gate(1, 1, 0, 0, 1) << kBrokerQuestion << 103;
    }

    void reserveQuestions()
    {
        QFETCH(QJsonObject, gate);
        QFETCH(QString, question);
        QFETCH(int, tag);
        QVERIFY(launchAs(kBuyer));
        QVERIFY(open(QStringLiteral("3")));
        server().answer(kGoods, kGate, ScriptedAnswer::ok(gate));
        UiDriver::type(reserveField(), QStringLiteral("2000"));
        tapAndWait(reserveButton());
        expectQuestion(question, tag);
        // While a question is open no make-order request is sent.
        QCOMPARE(server().count(kOrder, kMakeOrder), 0);
    }

    // The reservation's record, with the amount as it passed the checks, and the detail closed.
    void reservation()
    {
        QVERIFY(launchAs(kBuyer));
        QVERIFY(open(QStringLiteral("3")));
        // The gate answers only after 1000 ms, which leaves time to change the field while the
        // check is in progress.
        server().answer(kGoods, kGate, ScriptedAnswer::ok(demo::passingGate()).after(1000));
        UiDriver::type(reserveField(), QStringLiteral("2000"));
        const int sent = server().count(kGoods, kGate);
        QVERIFY(UiDriver::tap(reserveButton()));
        // Changed while the gate is asked: the checked amount is the one booked.
        reserveField()->setText(QStringLiteral("999999abc"));
        // Waits until the gate request has gone out, then advances the clock by the 1000 ms delay
        // so that its answer arrives.
        QVERIFY(server().waitForRequest(kGoods, kGate, sent + 1));
        UiDriver::advance(1000);
        QVERIFY(server().waitForRequest(kOrder, kMakeOrder));
        settle();
        const peer::Form form = server().requests(kOrder, kMakeOrder).last().form;
        QStringList keys = form.keys();
        // app, class and sign are dropped before the comparison, and the nine keys left must match
        // exactly after sorting.
        for (const char *envelope : {"app", "class", "sign"})
            keys.removeAll(QString::fromLatin1(envelope));
        keys.sort();
        QCOMPARE(keys, (QStringList{"buy_money", "financial_period", "goods_broratio", "goods_id",
                                    "goods_name", "goods_pattern", "goods_type", "userid", "yield"}));
        // The booked amount is the 2000 that passed the checks, not the text typed into the field
        // during the gate check.
        QCOMPARE(form.value(QStringLiteral("buy_money")), QStringLiteral("2000"));
        QCOMPARE(form.value(QStringLiteral("userid")), QStringLiteral("1001"));
        QCOMPARE(form.value(QStringLiteral("goods_pattern")), QStringLiteral("3"));
        QCOMPARE(form.value(QStringLiteral("goods_broratio")), QStringLiteral("0.5"));
        QCOMPARE(form.value(QStringLiteral("financial_period")), QStringLiteral("90"));
        // The success alert has a title and the single button 同意. Tapping it closes the detail.
        QCOMPARE(UiDriver::alertTitle(), QStringLiteral("温馨提示："));
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("预约成功!"));
        QCOMPARE(UiDriver::alertButtons(), QStringList{QStringLiteral("同意")});
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("同意")));
        settle();
        QVERIFY(!top<FinancialDetailViewController>());
    }

    // A reservation answered late: the progress indicator holds the screen while it is booked, so back
    // does not leave it unheard; the answer then tells the person and closes the detail.
    void aLateReservationHoldsTheScreen()
    {
        QVERIFY(launchAs(kBuyer));
        FinancialDetailViewController *detail = open(QStringLiteral("3"));
        QVERIFY(detail);
        // The booking answers only after 7000 ms, so the detail is still waiting when back is
        // tapped.
        server().answer(kOrder, kMakeOrder, ScriptedAnswer::ok().after(7000));
        UiDriver::type(reserveField(), QStringLiteral("2000"));
        QVERIFY(UiDriver::tap(reserveButton()));
        QVERIFY(server().waitForRequest(kOrder, kMakeOrder));
        settle();
        // The progress indicator is shown once the request has gone out.
        QVERIFY(UiDriver::isShown(UiDriver::findByName(QStringLiteral("progressIndicator"))));
        tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"), detail->view()));
        // Back does not leave the detail while the booking is unanswered.
        QCOMPARE(top<FinancialDetailViewController>(), detail);

        // Advancing by the full delay delivers the booking's answer.
        UiDriver::advance(7000);
        settle();
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("预约成功!"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("同意")));
        settle();
        QVERIFY(!top<FinancialDetailViewController>());
    }

    // A reservation whose answer was lost and that the current investments do not show: the person hears
    // that the result is being asked, then that it was not booked, and may reserve again. An older
    // reservation of the same product and amount is not taken for it.
    void aLostReservationNotBookedMayBeMadeAgain()
    {
        QVERIFY(launchAs(kBuyer));
        FinancialDetailViewController *detail = open(QStringLiteral("3"));
        QVERIFY(detail);
        // A 500 with an empty body: no answer to read for the booking.
        server().answer(kOrder, kMakeOrder, ScriptedAnswer::body("", "text/plain", 500));
        // The only order listed has the same product and amount as this booking, but it is the
        // older one the comment above describes, so it must not be taken as this booking.
        server().answer(kOrder, QStringLiteral("GetOrderList"),
                        ScriptedAnswer::ok(QJsonObject{
                            {QStringLiteral("info"),
                             QJsonArray{QJsonObject{
                                 {QStringLiteral("goods_id"), QStringLiteral("7")},
                                 {QStringLiteral("order_status"), QStringLiteral("1")},
                                 {QStringLiteral("buy_money"), QStringLiteral("2000.00")},
                                 {QStringLiteral("ctime"), QStringLiteral("2015-07-18 10:06:00")}}}}}));
        UiDriver::type(reserveField(), QStringLiteral("2000"));
        tapAndWait(reserveButton());
        QVERIFY(server().waitForRequest(kOrder, QStringLiteral("GetOrderList")));
        settle();
        // The first alert says the outcome is unknown while the list is asked. Its 确定 leads to the
        // not-booked message.
        QCOMPARE(UiDriver::alertMessage(), kit::unknownOutcomeText());
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("本次预约未成功，您可以重新预约"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        QCOMPARE(top<FinancialDetailViewController>(), detail);

        // A second attempt now succeeds. The field still holds 2000, so one tap sends one new
        // make-order request.
        server().answer(kOrder, kMakeOrder, ScriptedAnswer::ok());
        const int sent = server().count(kOrder, kMakeOrder);
        tapAndWait(reserveButton());
        QVERIFY(server().waitForRequest(kOrder, kMakeOrder, sent + 1));
        settle();
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("预约成功!"));
    }

    // A reservation whose answer was lost when the investments before it could not be read: a booking of
    // the same product and amount in the list may be an earlier one, so the result is not known, and "预约"
    // asks again rather than booking anew.
    void aLostReservationWithoutTheListBeforeIsNotKnown()
    {
        // The text the detail shows for a booking whose result is unknown, both after the loss and
        // on any later tap of the reserve button.
        const QString notKnown = QStringLiteral("预约结果暂未确认，请勿重复预约，结果稍后会显示在我的理财中");
        QVERIFY(launchAs(kBuyer));
        FinancialDetailViewController *detail = open(QStringLiteral("3"));
        QVERIFY(detail);
        // The first list request fails once with a 500. Later list requests show an order QX3 of
        // the same product and amount, which cannot be told apart from this booking.
        server().answerOnce(kOrder, QStringLiteral("GetOrderList"),
                            ScriptedAnswer::body("", "text/plain", 500));
        server().answer(
            kOrder, QStringLiteral("GetOrderList"),
            ScriptedAnswer::ok(QJsonObject{
                {QStringLiteral("info"),
                 QJsonArray{QJsonObject{{QStringLiteral("order_no"), QStringLiteral("QX3")},
                                        {QStringLiteral("goods_id"), QStringLiteral("7")},
                                        {QStringLiteral("order_status"), QStringLiteral("1")},
                                        {QStringLiteral("buy_money"), QStringLiteral("2000.00")}}}}}));
        // The booking's own answer is lost as well.
        server().answer(kOrder, kMakeOrder, ScriptedAnswer::body("", "text/plain", 500));
        UiDriver::type(reserveField(), QStringLiteral("2000"));
        tapAndWait(reserveButton());
        settle();
        // One make-order request was sent, and the two tips follow it in this order.
        QCOMPARE(server().count(kOrder, kMakeOrder), 1);
        testsupport::expectTip(kit::unknownOutcomeText());
        settle();
        testsupport::expectTip(notKnown);
        settle();
        QCOMPARE(top<FinancialDetailViewController>(), detail);

        // The next tap sends no new booking and shows the same text again, with the make-order
        // count still at 1.
        QVERIFY(UiDriver::tap(reserveButton()));
        testsupport::expectNothingSent(kOrder, kMakeOrder);
        settle();
        testsupport::expectTip(notKnown);
        QCOMPARE(server().count(kOrder, kMakeOrder), 1);
    }

    void refusedReservationShowsTheMessage()
    {
        QVERIFY(launchAs(kBuyer));
        QVERIFY(open(QStringLiteral("3")));
        // A refusal carries its own message, and that message is shown as the tip while the detail
        // stays open.
        server().answer(kOrder, kMakeOrder, ScriptedAnswer::refusal(1, QStringLiteral("产品剩余额度不足")));
        UiDriver::type(reserveField(), QStringLiteral("2000"));
        tapAndWait(reserveButton());
        testsupport::expectTip(QStringLiteral("产品剩余额度不足"));
        QVERIFY(top<FinancialDetailViewController>());
    }

    // Two quick taps: one gate request, the button disabled until its answer (or failure), one
    // confirmation.
    void doubleTap_data()
    {
        // Every answer arrives 1000 ms late, so the second tap lands while the first request is
        // still unanswered.
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<QString>("after");
        QTest::newRow("answered") << ScriptedAnswer::ok(demo::passingGate()).after(1000)
                                  << "confirmation of 7 kind 0";
        QTest::newRow("refused") << ScriptedAnswer::refusal(1, QStringLiteral("忙")).after(1000) << "detail";
        QTest::newRow("failed") << ScriptedAnswer::body("", "text/plain", 500).after(1000) << "detail";
    }

    void doubleTap()
    {
        QFETCH(ScriptedAnswer, answer);
        QFETCH(QString, after);
        QVERIFY(launchAs(kBuyer));
        QVERIFY(open(QStringLiteral("0")));
        server().answer(kGoods, kGate, answer);
        QWidget *button = investButton();
        const int sent = server().count(kGoods, kGate);
        // The two taps come back to back with no settle in between.
        UiDriver::tap(button);
        UiDriver::tap(button);
        // Only one gate request is unanswered, and the button stays disabled until the answer
        // arrives.
        QCOMPARE(testsupport::requestsInFlight(kGoods, kGate), 1);
        QVERIFY(!button->isEnabled());
        QVERIFY(server().waitForRequest(kGoods, kGate, sent + 1));
        UiDriver::advance(1000);
        settle();
        // The button is enabled again after a refusal or a failure too, not only after a passing
        // gate.
        QVERIFY(button->isEnabled());
        QCOMPARE(opened(), after);
        // The stack holds the root and the detail, plus the confirmation when the gate passes.
        QCOMPARE(rootNavigation()->viewControllers().size(),
                 size_t(after == QLatin1String("detail") ? 2 : 3));
    }
};

// Runs the test class. The .moc include that follows is needed because the Q_OBJECT class is
// declared in this .cpp file.
QELUX_TEST_MAIN(tst_BuyingRules)
#include "tst_BuyingRules.moc"
