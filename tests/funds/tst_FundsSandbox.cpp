// Paying an order, binding a card and withdrawing against the sandbox server, as a person trying the
// client would.
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "Ledger.h"
#include "modules/PendingPayments.h"
#include "support/SandboxRun.h"

#include "funds/AffirmPayView.h"
#include "funds/BangDingBankViewController.h"
#include "funds/BangdingRemindViewController.h"
#include "funds/CustemConfirmView.h"
#include "funds/CustomYUEView.h"
#include "funds/VerifyViewController.h"
#include "funds/ZhaoShangBankViewController.h"
#include "products/PayResultViewController.h"

#include "platform/Settings.h"
#include "platform/WebView.h"

#include <QPointer>
#include <QSignalSpy>

using namespace fundstest;

namespace {
// The ids are held by reference to the demo fixtures, so each ledger, order and account lookup
// below uses the same user that the sandbox login signs in.
const QString &kDemoUser = demo::kUser.id;
const QString &kNoCardUser = demo::kNewcomer.id;

} // namespace

// Each slot launches its own sandbox session and drives the real screens. It then reads the
// outcome back from the sandbox store (balance, ledger entries, order status, account fields)
// rather than from scripted answers.
class tst_FundsSandbox : public testsupport::SandboxRun
{
    Q_OBJECT

    // The login the device keeps for a demo user, its card not yet known.
    VerifyViewController *openVerify(const QString &orderNo, const QString &money)
    {
        pushKeepingTabBar(verifyScreen(orderNo, money));
        // The result is whatever screen is on top after the push, so callers check it before use.
        return top<VerifyViewController>();
    }

    // Types the demo code in the panel and waits for its polling to end: the bank takes a few seconds of the
    // sandbox's clock over the payment, and the panel asks for its result meanwhile, until it goes.
    void confirmCode(platform::ViewController *screen)
    {
        // A QPointer is nulled when the panel is destroyed, which is how the wait below sees the
        // panel go.
        QPointer<CustemConfirmView> panel = overlay<CustemConfirmView>(screen);
        QVERIFY(panel);
        QVERIFY(confirmWith(panel));
        // The wait needs both conditions at once, so a panel that closes while a request is still
        // in flight does not end it early. It gives up after 20000 ms.
        QVERIFY(runUntil(
            [&panel] { return !panel && testsupport::requestsInFlight(QString(), QString()) == 0; }, 20000));
    }

private Q_SLOTS:
    void payByBalance()
    {
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        // The balance is read before the order exists, so the check at the end measures only this
        // payment.
        const qint64 before = sandbox::ledger::balance(store(), kDemoUser);
        // Amounts are typed in yuan while the ledger counts fen: 1000.00 yuan is 100000 fen, the
        // drop checked below.
        const QString orderNo = addOrder(kDemoUser, QStringLiteral("1000.00"));
        VerifyViewController *screen = openVerify(orderNo, QStringLiteral("1000.00"));
        QVERIFY(screen);
        QVERIFY(payFromBalance(screen));
        // settle lets the payment's replies and the navigation finish before the result page is
        // looked for.
        settle();
        QVERIFY(top<PayResultViewController>());
        QCOMPARE(sandbox::ledger::balance(store(), kDemoUser), before - 100000);
        QCOMPARE(payStatus(orderNo), QStringLiteral("1"));
        // The first ledger entry is expected to be this payment.
        QCOMPARE(sandbox::ledger::entries(store(), kDemoUser).first().toObject().value("name").toString(),
                 QStringLiteral("投资"));
    }

    void payByCard()
    {
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        const qint64 before = sandbox::ledger::balance(store(), kDemoUser);
        const QString orderNo = addOrder(kDemoUser, QStringLiteral("0.53"));
        VerifyViewController *screen = openVerify(orderNo, QStringLiteral("0.53"));
        QVERIFY(screen);
        // The card tail shown comes from the card the demo user already has on the sandbox.
        QCOMPARE(screen->cardNumber()->text(), QStringLiteral("尾号3445"));
        // The card is chosen first, so the ensure button starts a card payment instead of a
        // balance payment.
        QVERIFY(UiDriver::tap(screen->cardChoice()));
        QVERIFY(tapAndSettle(screen->ensureButton()));
        confirmCode(screen);
        QVERIFY(top<PayResultViewController>());
        QCOMPARE(payStatus(orderNo), QStringLiteral("1"));
        // The card paid: the balance is as before, the statement shows the money coming and going.
        QCOMPARE(sandbox::ledger::balance(store(), kDemoUser), before);
        const QJsonArray entries = sandbox::ledger::entries(store(), kDemoUser);
        // The two newest entries net to zero: 0.53 comes in from the card and 0.53 goes out to the
        // order. This matches the unchanged balance.
        QCOMPARE(entries.at(0).toObject().value("money").toString(), QStringLiteral("-0.53"));
        QCOMPARE(entries.at(1).toObject().value("money").toString(), QStringLiteral("0.53"));
    }

    void bindThroughTheBankPage()
    {
        QVERIFY(launchAs(sandboxLogin(demo::kNewcomer)));
        // The test keeps the form in a shared pointer so it can still read the form's presented
        // page and overlays after the push.
        auto form = std::make_shared<BangDingBankViewController>();
        pushKeepingTabBar(form);
        form->oneTextfield()->insert(QStringLiteral("赵六"));
        UiDriver::type(form->twoTextfield(), QStringLiteral("110101199001011234"));
        // The bank is set through its setter, so no bank picker is opened.
        form->setBankSelectStr(QStringLiteral("招商银行"));
        UiDriver::type(form->fourTextfield(), QStringLiteral("6225880137001234"));
        UiDriver::type(form->phoneTextField(), QStringLiteral("13912345678"));
        QVERIFY(tapBindingConfirm(form.get()));
        settle();
        // dynamic_cast gives null if anything other than the bank page was presented, and the
        // QVERIFY then stops the test.
        auto *page = dynamic_cast<ZhaoShangBankViewController *>(form->presentedViewController().get());
        QVERIFY(page);
        platform::WebView *web = page->webViewt();
        // The spy counts load completions on the page's web view, and the wait below allows the
        // bank page 30000 ms to load.
        QSignalSpy finished(web, &platform::WebView::didFinishLoad);
        QVERIFY(UiDriver::waitFor([&] { return finished.count() > 0; }, 30000));
        shot(QStringLiteral("funds/sandbox-bank-page"));
        // The script fills the password field of the bank page's form and submits it. The trailing
        // true gives the evaluation a plain value.
        UiDriver::evaluate(web, QStringLiteral("var f = document.getElementById('cardPasswordForm');"
                                               "f.card_password.value = '246810'; f.submit(); true"));
        // The bank page is gone once the form presents nothing.
        QVERIFY(UiDriver::waitFor([&] { return !form->presentedViewController(); }, 30000));
        settle();
        // After the bank page, the form shows the SMS panel, which confirmCode then completes.
        QVERIFY(overlay<CustemConfirmView>(form.get()));
        confirmCode(form.get());
        QVERIFY(top<BangdingRemindViewController>());
        const QJsonObject account = store().accountById(kNoCardUser);
        QCOMPARE(account.value("bank_id").toString(), QStringLiteral("1"));
        QCOMPARE(account.value("bank_name").toString(), QStringLiteral("招商银行"));
        // The binding also credits the new user's balance; the sandbox store records it in fen.
        QCOMPARE(sandbox::ledger::balance(store(), kNoCardUser), 218);
    }

    void thirdWithdrawalOfTheMonthPaysAFee()
    {
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        // The host screen gives the withdrawal sheets a view to sit in.
        testsupport::HostScreen *host = pushHost();
        const qint64 before = sandbox::ledger::balance(store(), kDemoUser);
        QStringList results;
        // All three withdrawals fall in the same sandbox month, so only the third is charged the
        // fee.
        for (int i = 0; i < 3; ++i) {
            auto *sheet = new AffirmPayView(screenBounds());
            sheet->setTixianMoney(QStringLiteral("10"));
            sheet->creatHUDUI();
            // results is captured by reference and outlives every sheet, collecting one result
            // string per confirmed withdrawal.
            sheet->setBlock([&results](const QString &result, const QString &) { results << result; });
            platform::addSubview(host->view(), sheet);
            settle();
            QVERIFY(sheet->titleLB()->text().contains(QStringLiteral("尾号3445")));
            QVERIFY(confirmWith(sheet));
            settle();
        }
        // Each of the three withdrawals reports "0", including the one charged a fee.
        QCOMPARE(results, (QStringList{"0", "0", "0"}));
        // Three withdrawals of 10 yuan are 3000 fen, plus 200 fen of fee on the third.
        QCOMPARE(sandbox::ledger::balance(store(), kDemoUser), before - 3000 - 200);
        QCOMPARE(sandbox::ledger::entries(store(), kDemoUser).first().toObject().value("name").toString(),
                 QStringLiteral("手续费"));
    }

    void topUpByCard()
    {
        QVERIFY(launchAs(sandboxLogin(demo::kUser)));
        const qint64 before = sandbox::ledger::balance(store(), kDemoUser);
        // The pending top-up of 12345 fen (123.45 yuan) is started directly in the sandbox. The
        // number returned is the order the panel will confirm.
        sandbox::pending::Payment topUp;
        topUp.kind = sandbox::pending::kTopUp;
        topUp.userId = kDemoUser;
        topUp.fen = 12345;
        const QString number = sandbox::pending::start(store(), topUp);
        testsupport::HostScreen *host = pushHost();
        auto *panel = new CustemConfirmView(screenBounds());
        panel->setOrder_noStr(number);
        panel->setTypeCustomStr(cardpayment::Kind::TopUp);
        panel->creatHUDUI();
        int paid = 0;
        // paid counts the panel's completion calls, and exactly one is expected.
        panel->setBlock([&paid](const QString &, const QString &) { ++paid; });
        platform::addSubview(host->view(), panel);
        // The panel is found as an overlay of the host screen it was added to.
        confirmCode(host);
        QCOMPARE(paid, 1);
        // The whole 12345 fen arrives: no fee is taken on a top-up.
        QCOMPARE(sandbox::ledger::balance(store(), kDemoUser), before + 12345);
        QCOMPARE(sandbox::ledger::entries(store(), kDemoUser).first().toObject().value("name").toString(),
                 QStringLiteral("充值"));
    }
};

QELUX_TEST_MAIN(tst_FundsSandbox)
#include "tst_FundsSandbox.moc"
