// A card payment between its SMS code and its result, walked against the sandbox (the bank takes a few
// seconds over it): the screens say that its result is awaited and start no second one, whichever way the
// person comes back to them; the result is told where the person is, after any notice that came first.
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
#include "ui/common/Tip.h"
#include "ui/common/UnsettledPayments.h"

#include "platform/AlertView.h"

using namespace fundstest;
using sandbox::SandboxServer;

namespace {

const QString kTopUp = QStringLiteral("充值界面");
const QString kBinding = QStringLiteral("绑定银行卡界面");
const QString kOrderPay = QStringLiteral("支付验证界面");
// The product the demo user buys by card, and the amount.
const QString kGoodsId = QStringLiteral("2");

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
        if (!tapAndSettle(UiDriver::findByName(QStringLiteral("investButton"))))
            return nullptr;
        auto *ensure = top<EnsureViewController>();
        if (!ensure)
            return nullptr;
        UiDriver::type(ensure->inputMoney(), QStringLiteral("5000"));
        tapAndSettle(UiDriver::findByText(QStringLiteral("确定订单"), ensure->view()));
        return top<VerifyViewController>();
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

    platform::ViewController *open(const QString &name)
    {
        if (name == QStringLiteral("充值"))
            return openTopUp();
        if (name == QStringLiteral("绑卡"))
            return openBinding();
        return openOrder();
    }

    static QString markerOf(const QString &name)
    {
        return name == QStringLiteral("充值")   ? kTopUp
               : name == QStringLiteral("绑卡") ? kBinding
                                                : kOrderPay;
    }

    static QString startAction(const QString &name)
    {
        return name == QStringLiteral("充值")   ? QStringLiteral("BindCard2")
               : name == QStringLiteral("绑卡") ? QStringLiteral("Debit")
                                                : QStringLiteral("BindCard");
    }

private Q_SLOTS:
    // A second tap on the pay button while the bank settles the first payment: the button says that the
    // result is awaited, and the tap says so again and starts nothing. The payment is made once and told
    // on its result page.
    void aSecondTapWhileItSettlesStartsNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("充值") << "充值";
        QTest::newRow("快捷支付") << "快捷支付";
        QTest::newRow("绑卡") << "绑卡";
    }

    void aSecondTapWhileItSettlesStartsNothing()
    {
        QFETCH(QString, name);
        const demo::User &user = name == QStringLiteral("绑卡") ? demo::kNewcomer : demo::kUser;
        QVERIFY(launchAs(sandboxLogin(user)));
        settle();
        const qint64 before = sandbox::ledger::balance(store(), user.id);
        const int topUps = entries(user.id, QStringLiteral("充值"));
        platform::ViewController *screen = open(name);
        QVERIFY(screen);
        QVERIFY(startAndConfirm(screen));
        QVERIFY2(!UiDriver::alert(), qPrintable(UiDriver::alertMessage()));

        QCOMPARE(UiDriver::textOf(payButton(screen)), UnsettledPayments::settlingTitle(markerOf(name)));
        QVERIFY(UiDriver::tap(payButton(screen)));
        expectNothingSent(kPay, startAction(name));
        expectTip(UnsettledPayments::settlingText(markerOf(name)));
        shot(QStringLiteral("funds/settling-") + name);

        if (name == QStringLiteral("充值")) {
            QVERIFY(runUntil([this] { return top<ReminderViewController>() != nullptr; }));
            QCOMPARE(entries(user.id, QStringLiteral("充值")), topUps + 1);
            QCOMPARE(sandbox::ledger::balance(store(), user.id), before + 10000);
        } else if (name == QStringLiteral("绑卡")) {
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
        QTest::addColumn<QString>("name");
        QTest::newRow("充值 again") << "充值";
        QTest::newRow("确定订单 again") << "快捷支付";
    }

    void backRightAfterTheCodeStartsNoSecondPayment()
    {
        QFETCH(QString, name);
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        settle();
        const qint64 before = sandbox::ledger::balance(store(), demo::kUser.id);
        const int topUps = entries(demo::kUser.id, QStringLiteral("充值"));
        const int orders = ordersOf(kGoodsId);
        platform::ViewController *screen = open(name);
        QVERIFY(screen);
        QVERIFY(startAndConfirm(screen));
        // Within the bank's few seconds.
        QVERIFY(tapBack());

        platform::ViewController *again = nullptr;
        if (name == QStringLiteral("充值")) {
            again = nextTopUp(QStringLiteral("100"));
            QVERIFY(again);
            QVERIFY(again != screen);
        } else {
            again = top<EnsureViewController>();
            QVERIFY(again);
            awaitAnswers();
        }
        QCOMPARE(UiDriver::textOf(payButton(again)), UnsettledPayments::settlingTitle(markerOf(name)));
        QVERIFY(UiDriver::tap(payButton(again)));
        expectNothingSent(kPay, startAction(name));
        expectNothingSent(testsupport::kOrder, QStringLiteral("MakeOrder"));
        expectTip(UnsettledPayments::settlingText(markerOf(name)));

        // The bank settles: the person hears it where they are, once.
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        QCOMPARE(top<platform::ViewController>(), again);
        QCOMPARE(readTips(), QStringList{UnsettledPayments::paidText(markerOf(name))});
        if (name == QStringLiteral("充值")) {
            QCOMPARE(entries(demo::kUser.id, QStringLiteral("充值")), topUps + 1);
            QCOMPARE(sandbox::ledger::balance(store(), demo::kUser.id), before + 10000);
            QCOMPARE(UiDriver::textOf(payButton(again)), QStringLiteral("确认支付"));
        } else {
            QCOMPARE(ordersOf(kGoodsId), orders + 1);
            QCOMPARE(lastOrder().value(QStringLiteral("pay_status")).toString(), QStringLiteral("1"));
            QCOMPARE(UiDriver::textOf(payButton(again)), QStringLiteral("确定订单"));
        }
    }

    // The result could not be had for the whole wait: every screen that would start the same payment says
    // that it is not known yet, also one opened afresh; once the result can be had, the next tap learns it
    // and tells it, and the tap after starts a new payment.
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
        const QString undecided = UnsettledPayments::undecidedText(kTopUp);
        QCOMPARE(readTips(), QStringList{undecided});

        QVERIFY(tapBack());
        settle();
        PayViewController *again = nextTopUp(QStringLiteral("200"));
        QVERIFY(again);
        QVERIFY(again != pay);
        QVERIFY(UiDriver::tap(payButton(again)));
        expectNothingSent(kPay, QStringLiteral("BindCard2"));
        settle();
        expectTip(undecided);

        loseAnswers(kPay, QStringLiteral("Search"), 0);
        QVERIFY(UiDriver::tap(payButton(again)));
        expectNothingSent(kPay, QStringLiteral("BindCard2"));
        settle();
        expectTip(UnsettledPayments::paidText(kTopUp));
        QCOMPARE(sandbox::ledger::balance(store(), demo::kUser.id), before + 10000);

        QVERIFY(tapAndSettle(payButton(again)));
        QVERIFY(again->view()->findChild<CustemConfirmView *>());
    }

    // The code's answer is lost after the payment service took it, and the bank settles the payment while
    // the notice of that is still up: the result page comes only once the notice is closed, never beneath
    // it.
    void theResultComesAfterTheNotice_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("充值") << "充值";
        QTest::newRow("快捷支付") << "快捷支付";
    }

    void theResultComesAfterTheNotice()
    {
        QFETCH(QString, name);
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        settle();
        platform::ViewController *screen = open(name);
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
        if (name == QStringLiteral("充值"))
            QVERIFY(top<ReminderViewController>());
        else
            QVERIFY(top<PayResultViewController>());
        QVERIFY(readTips().isEmpty());
    }
};

QELUX_TEST_MAIN(tst_UnsettledPayments)
#include "tst_UnsettledPayments.moc"
