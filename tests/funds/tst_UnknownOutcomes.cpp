// A bad day on the network, walked against the sandbox as a person would: the answer to an action that
// moves money is lost after the server has acted on it, or the query of a card payment's result fails on
// its way. The money moves once; the person is told that the result is being asked, not that it failed, and
// the screen goes on as the server's truth says.
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "Ledger.h"
#include "support/SandboxRun.h"

#include "funds/AffirmPayView.h"
#include "funds/BangDingBankViewController.h"
#include "funds/BangdingRemindViewController.h"
#include "funds/CustemConfirmView.h"
#include "funds/CustomYUEView.h"
#include "funds/DepositViewController.h"
#include "funds/PayViewController.h"
#include "funds/RechargeViewController.h"
#include "funds/ReminderViewController.h"
#include "funds/VerifyViewController.h"
#include "funds/YuEZhangViewController.h"
#include "products/PayResultViewController.h"
#include "ui/common/Tip.h"

#include "platform/AlertView.h"

#include <QLineEdit>

using namespace fundstest;
using sandbox::SandboxServer;

namespace {

const QString &kDemoUser = demo::kUser.id;
const QString &kNewcomer = demo::kNewcomer.id;
const QString kUnknown = QStringLiteral("网络不稳定，本次操作的结果暂未确认，正在为您查询，请勿重复操作");

} // namespace

namespace {

// A new withdrawal row of the amount is in the statement, but nothing ties it to this request.
const QString kWithdrawalListed = QStringLiteral(
    "账户余额明细中有一笔同金额的新提现，无法确认是否为本次提现，请在账户余额中查看，请勿重复提现");

} // namespace

class tst_UnknownOutcomes : public testsupport::SandboxRun
{
    Q_OBJECT

    int entries(const QString &userId, const QString &name)
    {
        int count = 0;
        for (const QJsonValue &entry : sandbox::ledger::entries(store(), userId))
            count += entry.toObject().value(QStringLiteral("name")).toString() == name;
        return count;
    }

    // "账户余额", then "充值" or "提现" with the amount typed: the screen with the money's last step.
    platform::ViewController *openFromBalance(const QString &button, const QString &amount)
    {
        auto balance = std::make_shared<YuEZhangViewController>();
        push(balance);
        if (!tapNamed(balance->view(), button))
            return nullptr;
        if (auto *recharge = top<RechargeViewController>()) {
            UiDriver::type(recharge->codeTextField(), amount);
            tapNamed(recharge->view(), QStringLiteral("loginButton"));
            return top<PayViewController>();
        }
        auto *deposit = top<DepositViewController>();
        if (!deposit)
            return nullptr;
        readTips();
        UiDriver::type(deposit->codeTextField(), amount);
        tapNamed(deposit->view(), QStringLiteral("loginButton"));
        return deposit;
    }

    VerifyViewController *openVerify(const QString &orderNo, const QString &money)
    {
        pushKeepingTabBar(verifyScreen(orderNo, money));
        return top<VerifyViewController>();
    }

    // Types the code into the card payment's panel and confirms it.
    bool confirmCode(platform::ViewController *screen)
    {
        CustemConfirmView *panel = overlay<CustemConfirmView>(screen);
        if (!panel)
            return false;
        return confirmWith(panel);
    }

    bool confirmPassword(platform::ViewController *screen, const QString &password = QStringLiteral("123456"))
    {
        auto *sheet = screen->view()->findChild<TradingPasswordSheet *>();
        return sheet && confirmWith(sheet, password);
    }

    // The binding form over the tab bar, filled in for a card of 中国工商银行 (its bank chosen from the list)
    // and scrolled down to its "确定".
    BangDingBankViewController *filledBindingForm()
    {
        auto form = std::make_shared<BangDingBankViewController>();
        pushKeepingTabBar(form);
        // Chinese comes through the input method, not as key events.
        form->oneTextfield()->insert(QStringLiteral("赵六"));
        UiDriver::type(form->twoTextfield(), QStringLiteral("110101199001011234"));
        if (!tapNamed(form->view(), QStringLiteral("bankSelect")) ||
            !tapTextAndSettle(top<platform::ViewController>()->view(), QStringLiteral("中国工商银行")) ||
            top<BangDingBankViewController>() != form.get())
            return nullptr;
        UiDriver::type(form->fourTextfield(), QStringLiteral("6222020000001234"));
        UiDriver::type(form->phoneTextField(), QStringLiteral("13912345678"));
        closeKeyboardBar(form->view());
        scrollToBindingConfirm(form.get());
        return form.get();
    }

private Q_SLOTS:
    // Each action that moves money, its answer lost after the sandbox acted: nothing left on screen that
    // would send it again, one tip that the result is being asked, and the screen of the server's truth.
    void aLostAnswerIsAskedForNotRepeated_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<SandboxServer::Loss>("loss");
        QTest::newRow("提现, answer after the deadline") << "提现" << SandboxServer::Loss::Held;
        QTest::newRow("提现, HTTP error") << "提现" << SandboxServer::Loss::ServerError;
        QTest::newRow("提现, not JSON") << "提现" << SandboxServer::Loss::NotJson;
        QTest::newRow("余额支付, answer after the deadline") << "余额支付" << SandboxServer::Loss::Held;
        QTest::newRow("余额支付, HTTP error") << "余额支付" << SandboxServer::Loss::ServerError;
        QTest::newRow("快捷支付 code, answer after the deadline") << "快捷支付" << SandboxServer::Loss::Held;
        QTest::newRow("充值 code, answer after the deadline") << "充值" << SandboxServer::Loss::Held;
        QTest::newRow("充值 code, HTTP error") << "充值" << SandboxServer::Loss::ServerError;
        QTest::newRow("绑卡 code, answer after the deadline") << "绑卡" << SandboxServer::Loss::Held;
    }

    void aLostAnswerIsAskedForNotRepeated()
    {
        QFETCH(QString, name);
        QFETCH(SandboxServer::Loss, loss);
        QVERIFY(launchAs(sandboxLogin(name == QStringLiteral("绑卡") ? demo::kNewcomer : demo::kUser)));
        settle();
        const QString user = name == QStringLiteral("绑卡") ? kNewcomer : kDemoUser;
        const qint64 before = sandbox::ledger::balance(store(), user);
        const int withdrawals = entries(user, QStringLiteral("提现"));
        const int topUps = entries(user, QStringLiteral("充值"));
        const int investments = entries(user, QStringLiteral("投资"));
        platform::ViewController *screen = nullptr;
        QString orderNo;
        QString lostApp = QStringLiteral("Pay");
        QString lostAction = QStringLiteral("Pay");
        std::function<bool()> confirm;
        if (name == QStringLiteral("提现")) {
            screen = openFromBalance(QStringLiteral("tixianBtn"), QStringLiteral("100"));
            lostApp = QStringLiteral("Cas");
            lostAction = QStringLiteral("WithdrawDeposit");
            confirm = [&] { return confirmPassword(screen); };
        } else if (name == QStringLiteral("充值")) {
            screen = openFromBalance(QStringLiteral("zhongzhiBtn"), QStringLiteral("100"));
            QVERIFY(screen);
            QVERIFY(tapNamed(screen->view(), QStringLiteral("loginButton")));
            confirm = [&] { return confirmCode(screen); };
        } else if (name == QStringLiteral("绑卡")) {
            BangDingBankViewController *form = filledBindingForm();
            QVERIFY(form);
            QVERIFY(tapNamed(form->view(), QStringLiteral("confirmButton")));
            screen = form;
            confirm = [&] { return confirmCode(screen); };
        } else {
            orderNo = addOrder(kDemoUser, QStringLiteral("1000.00"));
            auto *verify = openVerify(orderNo, QStringLiteral("1000.00"));
            QVERIFY(verify);
            screen = verify;
            if (name == QStringLiteral("快捷支付")) {
                QVERIFY(UiDriver::tap(verify->cardChoice()));
                QVERIFY(tapAndSettle(verify->ensureButton()));
                confirm = [&] { return confirmCode(screen); };
            } else {
                lostAction = QStringLiteral("BalancePaid");
                QVERIFY(tapAndSettle(verify->ensureButton()));
                confirm = [&] { return confirmPassword(screen); };
            }
        }
        QVERIFY(screen);
        QVERIFY2(readTips().isEmpty(), "a tip before the money's last step");

        loseAnswers(lostApp, lostAction, 1, loss);
        QVERIFY(confirm());
        // The client gives up on the answer at its deadline; the person then hears that the result is being
        // asked, and nothing is left that would send the money again.
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        QCOMPARE(UiDriver::alertMessage(), kUnknown);
        QCOMPARE(UiDriver::alertMessage(), kit::unknownOutcomeText());
        QVERIFY(!screen->view()->findChild<TradingPasswordSheet *>());
        QVERIFY(!screen->view()->findChild<CustemConfirmView *>());
        settle();
        shot(QStringLiteral("funds/unknown-outcome-") + name);
        const QStringList told = readTips();
        // A statement row of the amount may be another device's: it is told as what the statement shows.
        const QStringList expected =
            name == QStringLiteral("提现") ? QStringList{kUnknown, kWithdrawalListed} : QStringList{kUnknown};
        QVERIFY2(told == expected, qPrintable(told.join(QLatin1Char('|'))));

        // The server's truth: it was done, once.
        if (name == QStringLiteral("提现")) {
            QCOMPARE(top<DepositViewController>(), screen);
            QCOMPARE(entries(user, QStringLiteral("提现")), withdrawals + 1);
            QCOMPARE(sandbox::ledger::balance(store(), user), before - 10000);
        } else if (name == QStringLiteral("充值")) {
            QVERIFY(runUntil([this] { return top<ReminderViewController>() != nullptr; }));
            QCOMPARE(top<ReminderViewController>()->headlineLabel()->text(),
                     QStringLiteral("充值成功,2分钟内到账"));
            QCOMPARE(entries(user, QStringLiteral("充值")), topUps + 1);
            QCOMPARE(sandbox::ledger::balance(store(), user), before + 10000);
        } else if (name == QStringLiteral("绑卡")) {
            QVERIFY(runUntil([this] { return top<BangdingRemindViewController>() != nullptr; }));
            QCOMPARE(store().accountById(user).value("bank_id").toString(), QStringLiteral("1"));
            QCOMPARE(sandbox::ledger::balance(store(), user), before + 218);
        } else {
            QVERIFY(runUntil([this] { return top<PayResultViewController>() != nullptr; }));
            QCOMPARE(payStatus(orderNo), QStringLiteral("1"));
            QCOMPARE(entries(user, QStringLiteral("投资")), investments + 1);
            QCOMPARE(sandbox::ledger::balance(store(), user),
                     name == QStringLiteral("快捷支付") ? before : before - 100000);
        }
        QVERIFY(readTips().isEmpty());
    }

    // A withdrawal or a balance payment whose answer is lost, made or refused by the server, while a second
    // device on the same account moves money before the truth is asked: the verdict follows the action's own
    // record (its row in the statement, the order among the investments), never the balance.
    void aLostAnswerIsJudgedByItsOwnRecord_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("made");
        QTest::addColumn<qint64>("elsewhere");
        QTest::newRow("提现 made, a top-up elsewhere") << "提现" << true << qint64(200000);
        QTest::newRow("提现 made, a withdrawal elsewhere") << "提现" << true << qint64(-5000);
        QTest::newRow("提现 refused, a top-up elsewhere") << "提现" << false << qint64(200000);
        QTest::newRow("提现 refused, a withdrawal elsewhere") << "提现" << false << qint64(-20000);
        QTest::newRow("余额支付 made, a top-up elsewhere") << "余额支付" << true << qint64(200000);
        QTest::newRow("余额支付 made, a withdrawal elsewhere") << "余额支付" << true << qint64(-150000);
        QTest::newRow("余额支付 refused, a top-up elsewhere") << "余额支付" << false << qint64(200000);
        QTest::newRow("余额支付 refused, a withdrawal elsewhere") << "余额支付" << false << qint64(-150000);
    }

    void aLostAnswerIsJudgedByItsOwnRecord()
    {
        QFETCH(QString, name);
        QFETCH(bool, made);
        QFETCH(qint64, elsewhere);
        const bool withdrawal = name == QStringLiteral("提现");
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        settle();
        const int withdrawals = entries(kDemoUser, QStringLiteral("提现"));
        const int investments = entries(kDemoUser, QStringLiteral("投资"));
        platform::ViewController *screen = nullptr;
        QString orderNo;
        const QString app = withdrawal ? QStringLiteral("Cas") : QStringLiteral("Pay");
        const QString action = withdrawal ? QStringLiteral("WithdrawDeposit") : QStringLiteral("BalancePaid");
        if (withdrawal) {
            screen = openFromBalance(QStringLiteral("tixianBtn"), QStringLiteral("100"));
        } else {
            orderNo = addOrder(kDemoUser, QStringLiteral("1000.00"));
            auto *verify = openVerify(orderNo, QStringLiteral("1000.00"));
            QVERIFY(verify);
            QVERIFY(tapAndSettle(verify->ensureButton()));
            screen = verify;
        }
        QVERIFY(screen);
        QVERIFY(readTips().isEmpty());

        loseAnswers(app, action, 1, SandboxServer::Loss::Held);
        // The wrong trading password has the server refuse it.
        QVERIFY(confirmPassword(screen, made ? QStringLiteral("123456") : QStringLiteral("654321")));
        // The server acts on it; its answer stays away.
        QVERIFY(UiDriver::waitFor([&] { return answersToLose(app, action) == 0; }, 60000));
        // The second device, while the client still waits for the lost answer.
        QVERIFY(sandbox::ledger::post(
            store(), kDemoUser, elsewhere > 0 ? QStringLiteral("充值") : QStringLiteral("提现"), elsewhere));

        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        settle();
        const QStringList told = readTips();
        QVERIFY2(!told.isEmpty() && told.first() == kUnknown, qPrintable(told.join(QLatin1Char('|'))));
        if (made) {
            if (withdrawal) {
                QCOMPARE(told, (QStringList{kUnknown, kWithdrawalListed}));
                QCOMPARE(top<platform::ViewController>(), screen);
            } else {
                QVERIFY2(told.size() == 1, qPrintable(told.join(QLatin1Char('|'))));
                QVERIFY(runUntil([this] { return top<PayResultViewController>() != nullptr; }));
                QCOMPARE(payStatus(orderNo), QStringLiteral("1"));
            }
        } else {
            const QString verdict = withdrawal ? QStringLiteral("本次提现未完成，您可以重新提现")
                                               : QStringLiteral("本次支付未完成，您可以重新支付");
            QCOMPARE(told, (QStringList{kUnknown, verdict}));
            QCOMPARE(top<platform::ViewController>(), screen);
            if (!withdrawal)
                QCOMPARE(payStatus(orderNo), QStringLiteral("0"));
        }
        // Made once or not at all, the second device's move apart.
        QCOMPARE(entries(kDemoUser, QStringLiteral("提现")),
                 withdrawals + (withdrawal && made) + (elsewhere < 0));
        QCOMPARE(entries(kDemoUser, QStringLiteral("投资")), investments + (!withdrawal && made));
    }

    // A withdrawal whose answer is lost when the statement before it could not be read: its own row cannot
    // be told from an earlier one, so the person hears that the result is not known, neither done nor
    // failed, and "提现" asks again rather than withdrawing anew. The withdrawal itself went on all the same.
    void aWithdrawalWithoutItsRecordIsNotKnown()
    {
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        settle();
        const int withdrawals = entries(kDemoUser, QStringLiteral("提现"));
        auto balance = std::make_shared<YuEZhangViewController>();
        push(balance);
        QVERIFY(tapNamed(balance->view(), QStringLiteral("tixianBtn")));
        auto *deposit = top<DepositViewController>();
        QVERIFY(deposit);
        readTips();
        UiDriver::type(deposit->codeTextField(), QStringLiteral("100"));
        loseAnswers(QStringLiteral("Cas"), QStringLiteral("GetRecordLog"), 1,
                    SandboxServer::Loss::ServerError);
        QVERIFY(tapNamed(deposit->view(), QStringLiteral("loginButton")));
        QVERIFY(readTips().isEmpty());

        loseAnswers(QStringLiteral("Cas"), QStringLiteral("WithdrawDeposit"), 1,
                    SandboxServer::Loss::ServerError);
        QVERIFY(confirmPassword(deposit));
        settle();
        QCOMPARE(readTips(), (QStringList{kUnknown, DepositViewController::undecidedText()}));
        QCOMPARE(top<DepositViewController>(), deposit);

        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton"), deposit->view())));
        testsupport::expectNothingSent(QStringLiteral("Cas"), QStringLiteral("WithdrawDeposit"));
        settle();
        QVERIFY(!deposit->view()->findChild<AffirmPayView *>());
        QCOMPARE(readTips(), QStringList{DepositViewController::undecidedText()});
        QCOMPARE(entries(kDemoUser, QStringLiteral("提现")), withdrawals + 1);
    }

    // A card payment's first step ("BindCard", "BindCard2", the binding's "Debit") whose answer is lost:
    // nothing was paid (no code can be confirmed without the number the answer carried), and nothing is
    // asked. One alert says so, with no notice before it promising a query, and the same tap starts the
    // payment anew.
    void aLostCardPaymentStartIsToldAndStartsAgain_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("快捷支付") << "快捷支付"
                                  << "BindCard"
                                  << "本次支付未能发起，未扣款，如收到短信验证码请忽略，您可以重新支付";
        QTest::newRow("充值") << "充值"
                              << "BindCard2"
                              << "本次充值未能发起，未扣款，如收到短信验证码请忽略，您可以重新充值";
        QTest::newRow("绑卡") << "绑卡"
                              << "Debit"
                              << "本次绑卡未能发起，未扣款，如收到短信验证码请忽略，您可以重新绑卡";
    }

    void aLostCardPaymentStartIsToldAndStartsAgain()
    {
        QFETCH(QString, name);
        QFETCH(QString, action);
        QFETCH(QString, verdict);
        const bool binding = name == QStringLiteral("绑卡");
        QVERIFY(launchAs(sandboxLogin(binding ? demo::kNewcomer : demo::kUser)));
        settle();
        const QString user = binding ? kNewcomer : kDemoUser;
        const qint64 before = sandbox::ledger::balance(store(), user);
        platform::ViewController *screen = nullptr;
        QWidget *start = nullptr;
        if (name == QStringLiteral("充值")) {
            screen = openFromBalance(QStringLiteral("zhongzhiBtn"), QStringLiteral("100"));
            QVERIFY(screen);
            start = UiDriver::findByName(QStringLiteral("loginButton"), screen->view());
        } else if (binding) {
            BangDingBankViewController *form = filledBindingForm();
            QVERIFY(form);
            screen = form;
            start = UiDriver::findByName(QStringLiteral("confirmButton"), screen->view());
        } else {
            auto *verify =
                openVerify(addOrder(kDemoUser, QStringLiteral("1000.00")), QStringLiteral("1000.00"));
            QVERIFY(verify);
            QVERIFY(UiDriver::tap(verify->cardChoice()));
            screen = verify;
            start = verify->ensureButton();
        }
        QVERIFY(start);
        QVERIFY(readTips().isEmpty());

        loseAnswers(QStringLiteral("Pay"), action, 1, SandboxServer::Loss::ServerError);
        QVERIFY(tapAndSettle(start));
        shot(QStringLiteral("funds/lost-start-") + name);
        QCOMPARE(readTips(), QStringList{verdict});
        QVERIFY(!screen->view()->findChild<CustemConfirmView *>());
        QCOMPARE(sandbox::ledger::balance(store(), user), before);

        QVERIFY(tapAndSettle(start));
        QVERIFY(readTips().isEmpty());
        QVERIFY(screen->view()->findChild<CustemConfirmView *>());
    }

    // While the withdrawal's truth has not come either, "提现" asks for it again rather than withdrawing
    // anew.
    void theSameTapAsksForTheTruthAgain()
    {
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        settle();
        const qint64 before = sandbox::ledger::balance(store(), kDemoUser);
        const int withdrawals = entries(kDemoUser, QStringLiteral("提现"));
        platform::ViewController *deposit =
            openFromBalance(QStringLiteral("tixianBtn"), QStringLiteral("100"));
        QVERIFY(deposit);
        loseAnswers(QStringLiteral("Cas"), QStringLiteral("WithdrawDeposit"), 1,
                    SandboxServer::Loss::ServerError);
        // The statement that tells the truth cannot be had for a while.
        loseAnswers(QStringLiteral("Cas"), QStringLiteral("GetRecordLog"), 1000,
                    SandboxServer::Loss::ServerError);
        QVERIFY(confirmPassword(deposit));
        settle();
        const QStringList tips = readTips();
        QVERIFY2(tips.contains(kUnknown), qPrintable(tips.join(QLatin1Char('|'))));
        QCOMPARE(top<DepositViewController>(), deposit);

        settle();
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton"), deposit->view())));
        expectNothingSent(QStringLiteral("Cas"), QStringLiteral("WithdrawDeposit"));
        QVERIFY(!deposit->view()->findChild<AffirmPayView *>());
        loseAnswers(QStringLiteral("Cas"), QStringLiteral("GetRecordLog"), 0);
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        QCOMPARE(readTip(), kWithdrawalListed);
        QCOMPARE(entries(kDemoUser, QStringLiteral("提现")), withdrawals + 1);
        QCOMPARE(sandbox::ledger::balance(store(), kDemoUser), before - 10000);
    }

    // A card top-up whose result query fails once on its way: the query is asked again and the top-up is
    // told as done, once; nothing tells the person to pay again.
    void aQueryThatFailsOnceIsNotAFailedPayment_data()
    {
        QTest::addColumn<SandboxServer::Loss>("loss");
        QTest::newRow("HTTP error") << SandboxServer::Loss::ServerError;
        QTest::newRow("not JSON") << SandboxServer::Loss::NotJson;
    }

    void aQueryThatFailsOnceIsNotAFailedPayment()
    {
        QFETCH(SandboxServer::Loss, loss);
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        settle();
        const qint64 before = sandbox::ledger::balance(store(), kDemoUser);
        const int topUps = entries(kDemoUser, QStringLiteral("充值"));
        platform::ViewController *pay = openFromBalance(QStringLiteral("zhongzhiBtn"), QStringLiteral("100"));
        QVERIFY(pay);
        QVERIFY(tapNamed(pay->view(), QStringLiteral("loginButton")));
        loseAnswers(QStringLiteral("Pay"), QStringLiteral("Search"), 1, loss);
        QVERIFY(confirmCode(pay));
        QVERIFY(runUntil([this] { return top<ReminderViewController>() != nullptr || UiDriver::alert(); }));
        QVERIFY2(!UiDriver::alert(), qPrintable(UiDriver::alertMessage()));
        QCOMPARE(top<ReminderViewController>()->headlineLabel()->text(),
                 QStringLiteral("充值成功,2分钟内到账"));
        QCOMPARE(entries(kDemoUser, QStringLiteral("充值")), topUps + 1);
        QCOMPARE(sandbox::ledger::balance(store(), kDemoUser), before + 10000);
    }

    // The result of a card payment that cannot be had for the whole wait: the person is told it is not
    // known yet and where it will show, and the screen offers no second payment meanwhile. The bank settles
    // the one payment all the same.
    void noSecondPaymentWhileOneMayStillSettle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("充值") << "充值";
        QTest::newRow("快捷支付") << "快捷支付";
    }

    void noSecondPaymentWhileOneMayStillSettle()
    {
        QFETCH(QString, name);
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        settle();
        const qint64 before = sandbox::ledger::balance(store(), kDemoUser);
        platform::ViewController *screen = nullptr;
        QString orderNo;
        QString start = QStringLiteral("BindCard2");
        if (name == QStringLiteral("充值")) {
            screen = openFromBalance(QStringLiteral("zhongzhiBtn"), QStringLiteral("100"));
            QVERIFY(screen);
            QVERIFY(tapNamed(screen->view(), QStringLiteral("loginButton")));
        } else {
            orderNo = addOrder(kDemoUser, QStringLiteral("1000.00"));
            auto *verify = openVerify(orderNo, QStringLiteral("1000.00"));
            QVERIFY(verify);
            screen = verify;
            start = QStringLiteral("BindCard");
            QVERIFY(UiDriver::tap(verify->cardChoice()));
            QVERIFY(tapAndSettle(verify->ensureButton()));
        }
        loseAnswers(QStringLiteral("Pay"), QStringLiteral("Search"), 1000, SandboxServer::Loss::ServerError);
        QVERIFY(confirmCode(screen));
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        const QString told = UiDriver::alertMessage();
        QVERIFY2(told.contains(QStringLiteral("暂未确认")) && told.contains(QStringLiteral("请勿重复")),
                 qPrintable(told));
        QVERIFY(told.contains(name == QStringLiteral("充值") ? QStringLiteral("账户余额")
                                                             : QStringLiteral("我的理财")));
        settle();
        shot(QStringLiteral("funds/result-not-known-") + name);
        QCOMPARE(readTips(), QStringList{told});

        // The same tap says so again and starts nothing.
        if (name == QStringLiteral("充值"))
            QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton"), screen->view())));
        else
            QVERIFY(UiDriver::tap(static_cast<VerifyViewController *>(screen)->ensureButton()));
        testsupport::expectNothingSent(QStringLiteral("Pay"), start);
        // It asks the payment's result again, for the whole wait, and that cannot be had either.
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        testsupport::expectTip(told);
        QVERIFY(!screen->view()->findChild<CustemConfirmView *>());
        if (name == QStringLiteral("充值")) {
            QCOMPARE(sandbox::ledger::balance(store(), kDemoUser), before + 10000);
        } else {
            QCOMPARE(payStatus(orderNo), QStringLiteral("1"));
            QCOMPARE(sandbox::ledger::balance(store(), kDemoUser), before);
        }
    }
};

QELUX_TEST_MAIN(tst_UnknownOutcomes)
#include "tst_UnknownOutcomes.moc"
