// A card payment between its SMS code and its result, walked against the sandbox (the bank takes a few
// seconds over it): the screens say that its result is awaited and start no other card payment, whichever
// way the person comes back to them; the result is told where the person is, after any notice that came
// first.
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "Ledger.h"
#include "modules/GoodsCatalogue.h"
#include "support/SandboxRun.h"

#include "funds/BangDingBankViewController.h"
#include "funds/BangdingRemindViewController.h"
#include "funds/CustemConfirmView.h"
#include "funds/PayViewController.h"
#include "funds/RechargeViewController.h"
#include "funds/ReminderViewController.h"
#include "funds/VerifyViewController.h"
#include "funds/YuEZhangViewController.h"
#include "products/EnsureViewController.h"
#include "products/FinancialDetailViewController.h"
#include "products/PayResultViewController.h"
#include "products/ProductRecord.h"
#include "ui/common/CardPayment.h"
#include "ui/common/Tip.h"

#include "platform/AlertView.h"

using namespace fundstest;
using cardpayment::Kind;
using cardpayment::texts;
using sandbox::SandboxServer;

namespace {

// The product the demo user buys by card, and the amount.
const QString kGoodsId = QStringLiteral("2");

// The request that starts a payment of the kind, before its code.
QString startAction(Kind kind)
{
    switch (kind) {
    case Kind::TopUp:
        return QStringLiteral("BindCard2");
    case Kind::Binding:
        return QStringLiteral("Debit");
    case Kind::Order:
        break;
    }
    return QStringLiteral("BindCard");
}

} // namespace

class tst_UnsettledPayments : public testsupport::SandboxRun
{
    Q_OBJECT

    int entries(const QString &userId, const QString &name)
    {
        int count = 0;
        for (const QJsonValue &entry : sandbox::ledger::entries(store(), userId))
            count += entry.toObject().value(QStringLiteral("name")).toString() == name;
        return count;
    }

    int ordersOf(const QString &goodsId)
    {
        int count = 0;
        for (const QJsonValue &order : store().table(QStringLiteral("orders")))
            count += order.toObject().value(QStringLiteral("goods_id")).toString() == goodsId;
        return count;
    }

    QJsonObject lastOrder() { return store().table(QStringLiteral("orders")).last().toObject(); }

    // "账户余额", "充值", the amount and "下一步": the top-up's card step, its card loaded.
    PayViewController *openTopUp()
    {
        auto balance = std::make_shared<YuEZhangViewController>();
        push(balance);
        if (!tapNamed(balance->view(), QStringLiteral("zhongzhiBtn")))
            return nullptr;
        return nextTopUp(QStringLiteral("100"));
    }

    // On the top-up screen: the amount and "下一步".
    PayViewController *nextTopUp(const QString &amount)
    {
        auto *recharge = top<RechargeViewController>();
        if (!recharge)
            return nullptr;
        // A result query of a payment under way may hold the indicator up for its moment.
        awaitAnswers();
        UiDriver::clearAndType(recharge->codeTextField(), amount);
        tapNamed(recharge->view(), QStringLiteral("loginButton"));
        return top<PayViewController>();
    }

    // The product's detail, "立即投资", 5000 and "确定订单": its payment screen.
    VerifyViewController *openOrder()
    {
        auto detail = std::make_shared<FinancialDetailViewController>();
        product::handOver(*detail, sandbox::goods::product(store(), kGoodsId));
        push(detail);
        EnsureViewController *ensure = investAgain();
        if (!ensure)
            return nullptr;
        tapAndSettle(UiDriver::findByText(QStringLiteral("确定订单"), ensure->view()));
        return top<VerifyViewController>();
    }

    // On the product's detail: "立即投资" and 5000 typed on the order form.
    EnsureViewController *investAgain()
    {
        if (!tapAndSettle(UiDriver::findByName(QStringLiteral("investButton"))))
            return nullptr;
        auto *ensure = top<EnsureViewController>();
        if (!ensure)
            return nullptr;
        UiDriver::type(ensure->inputMoney(), QStringLiteral("5000"));
        return ensure;
    }

    // "充值" on the payment screen, 100 and "下一步": the top-up's card step over it.
    PayViewController *topUpFrom(VerifyViewController *verify)
    {
        QWidget *link = UiDriver::findByText(QStringLiteral("充值"), verify->view());
        if (!link || !tapAndSettle(link))
            return nullptr;
        return nextTopUp(QStringLiteral("100"));
    }

    BangDingBankViewController *openBinding()
    {
        auto form = std::make_shared<BangDingBankViewController>();
        push(form);
        // Chinese comes through the input method, not as key events.
        form->oneTextfield()->insert(QStringLiteral("赵六"));
        UiDriver::type(form->twoTextfield(), QStringLiteral("110101199001011234"));
        if (!tapNamed(form->view(), QStringLiteral("bankSelect")) ||
            !tapTextAndSettle(top<platform::ViewController>()->view(), QStringLiteral("中国工商银行")))
            return nullptr;
        UiDriver::type(form->fourTextfield(), QStringLiteral("6222020000001234"));
        UiDriver::type(form->phoneTextField(), QStringLiteral("13912345678"));
        closeKeyboardBar(form->view());
        return top<BangDingBankViewController>();
    }

    // The screen's button that starts the payment.
    static QWidget *payButton(platform::ViewController *screen)
    {
        for (const QString &name : {QStringLiteral("loginButton"), QStringLiteral("ensureButton"),
                                    QStringLiteral("confirmButton"), QStringLiteral("confirmOrderButton")}) {
            if (QWidget *button = UiDriver::findByName(name, screen->view()))
                return button;
        }
        return nullptr;
    }

    // Starts the payment on its screen and types the code into its panel: the code is taken and the bank
    // has not settled yet (the clock stands).
    static bool startAndConfirm(platform::ViewController *screen)
    {
        if (auto *verify = dynamic_cast<VerifyViewController *>(screen)) {
            if (!UiDriver::tap(verify->cardChoice()))
                return false;
        }
        if (dynamic_cast<BangDingBankViewController *>(screen)) {
            // On a short screen the form's button lies below the fold.
            UiDriver::wheel(screen->view(), QPoint(screen->view()->width() / 2, 200), -10);
            settle();
        }
        if (!tapAndSettle(payButton(screen)))
            return false;
        auto *panel = screen->view()->findChild<CustemConfirmView *>();
        if (!panel)
            return false;
        if (!confirmWith(panel))
            return false;
        awaitAnswers();
        return true;
    }

    // The shown screen's back button tapped and the pop ended; false when the tap did not reach it.
    bool back()
    {
        platform::ViewController *shown = top<platform::ViewController>();
        const bool reached =
            shown && UiDriver::tap(UiDriver::findByName(QStringLiteral("navBackButton"), shown->view()));
        settle();
        return reached;
    }

    // The screen that starts a payment of the kind, ready for its pay button.
    platform::ViewController *open(Kind kind)
    {
        switch (kind) {
        case Kind::TopUp:
            return openTopUp();
        case Kind::Binding:
            return openBinding();
        case Kind::Order:
            break;
        }
        return openOrder();
    }

private Q_SLOTS:
    // A second tap on the pay button while the bank settles the first payment: the button says that the
    // result is awaited, and the tap says so again and starts nothing. The payment is made once and told
    // on its result page.
    void aSecondTapWhileItSettlesStartsNothing_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("充值") << Kind::TopUp;
        QTest::newRow("快捷支付") << Kind::Order;
        QTest::newRow("绑卡") << Kind::Binding;
    }

    void aSecondTapWhileItSettlesStartsNothing()
    {
        QFETCH(Kind, kind);
        const demo::User &user = kind == Kind::Binding ? demo::kNewcomer : demo::kUser;
        QVERIFY(launchAs(sandboxLogin(user)));
        settle();
        const qint64 before = sandbox::ledger::balance(store(), user.id);
        const int topUps = entries(user.id, QStringLiteral("充值"));
        platform::ViewController *screen = open(kind);
        QVERIFY(screen);
        QVERIFY(startAndConfirm(screen));
        QVERIFY2(!UiDriver::alert(), qPrintable(UiDriver::alertMessage()));

        QCOMPARE(UiDriver::textOf(payButton(screen)), texts(kind).settlingTitle);
        QVERIFY(UiDriver::tap(payButton(screen)));
        expectNothingSent(kPay, startAction(kind));
        expectTip(texts(kind).settlingText);
        shot(QStringLiteral("funds/settling-") + QString::fromUtf8(QTest::currentDataTag()));

        if (kind == Kind::TopUp) {
            QVERIFY(runUntil([this] { return top<ReminderViewController>() != nullptr; }));
            QCOMPARE(entries(user.id, QStringLiteral("充值")), topUps + 1);
            QCOMPARE(sandbox::ledger::balance(store(), user.id), before + 10000);
        } else if (kind == Kind::Binding) {
            QVERIFY(runUntil([this] { return top<BangdingRemindViewController>() != nullptr; }));
            QCOMPARE(store().accountById(user.id).value("bank_id").toString(), QStringLiteral("1"));
            QCOMPARE(sandbox::ledger::balance(store(), user.id), before + 218);
        } else {
            QVERIFY(runUntil([this] { return top<PayResultViewController>() != nullptr; }));
            QCOMPARE(lastOrder().value(QStringLiteral("pay_status")).toString(), QStringLiteral("1"));
            QCOMPARE(sandbox::ledger::balance(store(), user.id), before);
        }
        QVERIFY(readTips().isEmpty());
    }

    // Back right after the code, and the same payment started again from the screen before (a top-up
    // from "充值", an order from "确认投资"): that screen says the result is awaited and starts nothing; the
    // result is told in one tip where the person is, and only then may another payment start.
    void backRightAfterTheCodeStartsNoSecondPayment_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("充值 again") << Kind::TopUp;
        QTest::newRow("确定订单 again") << Kind::Order;
    }

    void backRightAfterTheCodeStartsNoSecondPayment()
    {
        QFETCH(Kind, kind);
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        settle();
        const qint64 before = sandbox::ledger::balance(store(), demo::kUser.id);
        const int topUps = entries(demo::kUser.id, QStringLiteral("充值"));
        const int orders = ordersOf(kGoodsId);
        platform::ViewController *screen = open(kind);
        QVERIFY(screen);
        QVERIFY(startAndConfirm(screen));
        // Within the bank's few seconds.
        QVERIFY(tapBack());

        platform::ViewController *again = nullptr;
        if (kind == Kind::TopUp) {
            again = nextTopUp(QStringLiteral("100"));
            QVERIFY(again);
            QVERIFY(again != screen);
        } else {
            again = top<EnsureViewController>();
            QVERIFY(again);
            awaitAnswers();
        }
        QCOMPARE(UiDriver::textOf(payButton(again)), texts(kind).settlingTitle);
        QVERIFY(UiDriver::tap(payButton(again)));
        expectNothingSent(kPay, startAction(kind));
        expectNothingSent(testsupport::kOrder, QStringLiteral("MakeOrder"));
        expectTip(texts(kind).settlingText);

        // The bank settles: the person hears it where they are, once.
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        QCOMPARE(top<platform::ViewController>(), again);
        QCOMPARE(readTips(), QStringList{texts(kind).paidText});
        if (kind == Kind::TopUp) {
            QCOMPARE(entries(demo::kUser.id, QStringLiteral("充值")), topUps + 1);
            QCOMPARE(sandbox::ledger::balance(store(), demo::kUser.id), before + 10000);
            QCOMPARE(UiDriver::textOf(payButton(again)), QStringLiteral("确认支付"));
        } else {
            QCOMPARE(ordersOf(kGoodsId), orders + 1);
            QCOMPARE(lastOrder().value(QStringLiteral("pay_status")).toString(), QStringLiteral("1"));
            QCOMPARE(UiDriver::textOf(payButton(again)), QStringLiteral("确定订单"));
        }
    }

    // One card payment at a time, per person: while an order's card payment settles, the person goes back
    // to the product and orders the same amount again; "确定订单" says that the payment is being confirmed
    // and makes no order, so no second debit can follow. The first payment is told where the person is, and
    // then the form orders again.
    void anOrderSettlingHoldsANewOrderOfTheSameProduct()
    {
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        settle();
        const qint64 before = sandbox::ledger::balance(store(), demo::kUser.id);
        const int orders = ordersOf(kGoodsId);
        VerifyViewController *verify = openOrder();
        QVERIFY(verify);
        // The bank's answer is slow to be had: the payment settles while the person walks back.
        loseAnswers(kPay, QStringLiteral("Search"), 8, SandboxServer::Loss::ServerError);
        QVERIFY(startAndConfirm(verify));
        QVERIFY(back());
        QVERIFY(back());
        QVERIFY(top<FinancialDetailViewController>());
        EnsureViewController *ensure = investAgain();
        QVERIFY(ensure);

        QWidget *confirm = payButton(ensure);
        QCOMPARE(UiDriver::textOf(confirm), texts(Kind::Order).settlingTitle);
        QVERIFY(UiDriver::tap(confirm));
        expectNothingSent(testsupport::kOrder);
        expectNothingSent(kPay);
        expectTip(texts(Kind::Order).settlingText);
        shot(QStringLiteral("funds/settling-order-again"));

        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        QCOMPARE(top<platform::ViewController>(), ensure);
        QCOMPARE(readTips(), QStringList{texts(Kind::Order).paidText});
        QCOMPARE(ordersOf(kGoodsId), orders + 1);
        QCOMPARE(lastOrder().value(QStringLiteral("pay_status")).toString(), QStringLiteral("1"));
        QCOMPARE(sandbox::ledger::balance(store(), demo::kUser.id), before);
        QCOMPARE(UiDriver::textOf(confirm), QStringLiteral("确定订单"));
        // The voucher the form offers went to the order just paid.
        if (QWidget *voucher = UiDriver::findByName(QStringLiteral("selectButton"), ensure->view());
            voucher && UiDriver::isShown(voucher))
            QVERIFY(UiDriver::tap(voucher));
        QVERIFY(tapAndSettle(confirm));
        QVERIFY2(!UiDriver::alert(), qPrintable(UiDriver::alertMessage()));
        QVERIFY(top<VerifyViewController>());
        QCOMPARE(ordersOf(kGoodsId), orders + 2);
    }

    // While an order's card payment settles, a top-up opened from its payment screen starts no debit: its
    // button says that the payment is being confirmed. Once told, the top-up starts.
    void anOrderSettlingHoldsATopUp()
    {
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        settle();
        VerifyViewController *verify = openOrder();
        QVERIFY(verify);
        loseAnswers(kPay, QStringLiteral("Search"), 8, SandboxServer::Loss::ServerError);
        QVERIFY(startAndConfirm(verify));
        PayViewController *pay = topUpFrom(verify);
        QVERIFY(pay);

        QCOMPARE(UiDriver::textOf(payButton(pay)), texts(Kind::Order).settlingTitle);
        QVERIFY(UiDriver::tap(payButton(pay)));
        expectNothingSent(kPay, QStringLiteral("BindCard2"));
        expectTip(texts(Kind::Order).settlingText);

        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        QCOMPARE(top<platform::ViewController>(), pay);
        QCOMPARE(readTips(), QStringList{texts(Kind::Order).paidText});
        QCOMPARE(UiDriver::textOf(payButton(pay)), QStringLiteral("确认支付"));
        QVERIFY(tapAndSettle(payButton(pay)));
        QVERIFY(overlay<CustemConfirmView>(pay));
    }

    // While a top-up settles, the order's payment screen pays from the balance as before, but by card
    // starts nothing: chosen, the card's button says that the top-up is being confirmed.
    void aTopUpSettlingHoldsTheCardPaymentOfAnOrder()
    {
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        settle();
        VerifyViewController *verify = openOrder();
        QVERIFY(verify);
        PayViewController *pay = topUpFrom(verify);
        QVERIFY(pay);
        loseAnswers(kPay, QStringLiteral("Search"), 8, SandboxServer::Loss::ServerError);
        QVERIFY(startAndConfirm(pay));
        QVERIFY(back());
        QVERIFY(back());
        QCOMPARE(top<VerifyViewController>(), verify);

        QCOMPARE(UiDriver::textOf(verify->ensureButton()), QStringLiteral("确定支付"));
        QVERIFY(UiDriver::tap(verify->cardChoice()));
        QCOMPARE(UiDriver::textOf(verify->ensureButton()), texts(Kind::TopUp).settlingTitle);
        QVERIFY(UiDriver::tap(verify->ensureButton()));
        expectNothingSent(kPay, QStringLiteral("BindCard"));
        expectTip(texts(Kind::TopUp).settlingText);
        shot(QStringLiteral("funds/settling-top-up-holds-card"));
        QVERIFY(UiDriver::tap(verify->balanceChoice()));
        QCOMPARE(UiDriver::textOf(verify->ensureButton()), QStringLiteral("确定支付"));

        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        QCOMPARE(top<platform::ViewController>(), verify);
        QCOMPARE(readTips(), QStringList{texts(Kind::TopUp).paidText});
        QVERIFY(UiDriver::tap(verify->cardChoice()));
        QCOMPARE(UiDriver::textOf(verify->ensureButton()), QStringLiteral("确定支付"));
        QVERIFY(tapAndSettle(verify->ensureButton()));
        QVERIFY(overlay<CustemConfirmView>(verify));
    }

    // The result could not be had for the whole wait: every screen that would start a card payment says
    // that it is not known yet, also one opened afresh. A tap there asks for the result again, the payment
    // settling again meanwhile; once the result can be had, it is told, and the tap after starts a new
    // payment.
    void aResultNotKnownHoldsOnEveryScreen()
    {
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        settle();
        const qint64 before = sandbox::ledger::balance(store(), demo::kUser.id);
        PayViewController *pay = openTopUp();
        QVERIFY(pay);
        loseAnswers(kPay, QStringLiteral("Search"), 1000, SandboxServer::Loss::ServerError);
        QVERIFY(startAndConfirm(pay));
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        const QString undecided = texts(Kind::TopUp).undecidedText;
        QCOMPARE(readTips(), QStringList{undecided});

        QVERIFY(tapBack());
        settle();
        PayViewController *again = nextTopUp(QStringLiteral("200"));
        QVERIFY(again);
        QVERIFY(again != pay);
        QVERIFY(UiDriver::tap(payButton(again)));
        expectNothingSent(kPay, QStringLiteral("BindCard2"));
        settle();
        QCOMPARE(UiDriver::textOf(payButton(again)), texts(Kind::TopUp).settlingTitle);
        QVERIFY(UiDriver::tap(payButton(again)));
        expectNothingSent(kPay, QStringLiteral("BindCard2"));
        expectTip(texts(Kind::TopUp).settlingText);
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        expectTip(undecided);
        QCOMPARE(UiDriver::textOf(payButton(again)), QStringLiteral("确认支付"));

        loseAnswers(kPay, QStringLiteral("Search"), 0);
        QVERIFY(UiDriver::tap(payButton(again)));
        expectNothingSent(kPay, QStringLiteral("BindCard2"));
        settle();
        expectTip(texts(Kind::TopUp).paidText);
        QCOMPARE(sandbox::ledger::balance(store(), demo::kUser.id), before + 10000);

        QVERIFY(tapAndSettle(payButton(again)));
        QVERIFY(again->view()->findChild<CustemConfirmView *>());
    }

    // The code's answer is lost after the payment service took it, and the bank settles the payment while
    // the notice of that is still up: the result page comes only once the notice is closed, never beneath
    // it.
    void theResultComesAfterTheNotice_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("充值") << Kind::TopUp;
        QTest::newRow("快捷支付") << Kind::Order;
    }

    void theResultComesAfterTheNotice()
    {
        QFETCH(Kind, kind);
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        settle();
        platform::ViewController *screen = open(kind);
        QVERIFY(screen);
        loseAnswers(kPay, kPay, 1, SandboxServer::Loss::ServerError);
        QVERIFY(startAndConfirm(screen));
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        // Long past the bank's few seconds, the notice still up.
        for (int i = 0; i < 10; ++i)
            settle();
        QCOMPARE(UiDriver::alertCount(), 1);
        QCOMPARE(UiDriver::alertMessage(), kit::unknownOutcomeText());
        QCOMPARE(top<platform::ViewController>(), screen);

        QCOMPARE(readTip(), kit::unknownOutcomeText());
        settle();
        if (kind == Kind::TopUp)
            QVERIFY(top<ReminderViewController>());
        else
            QVERIFY(top<PayResultViewController>());
        QVERIFY(readTips().isEmpty());
    }
};

QELUX_TEST_MAIN(tst_UnsettledPayments)
#include "tst_UnsettledPayments.moc"
