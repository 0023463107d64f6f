// A top-up and a withdrawal walked against the sandbox from "账户余额", as a person trying the client would:
// afterwards the balance, its statement, the income and the total assets agree.
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "support/SandboxRun.h"

#include "core/util/Money.h"
#include "funds/AffirmPayView.h"
#include "funds/AllMoneyTableViewCell.h"
#include "funds/AllMoneyViewController.h"
#include "funds/CustemConfirmView.h"
#include "funds/DepositViewController.h"
#include "funds/PayViewController.h"
#include "funds/RechargeViewController.h"
#include "funds/ReminderViewController.h"
#include "funds/ShyiRecordViewController.h"
#include "funds/YuEZhangViewController.h"
#include "funds/YuZhangTableViewCell.h"
#include "ui/common/Shell.h"

#include "platform/Settings.h"

#include <QLineEdit>

using namespace fundstest;

class tst_TopUpWithdrawalSandbox : public testsupport::SandboxRun
{
    Q_OBJECT

    static QString rowCentre(YuEZhangViewController *screen, int row)
    {
        // Joins the row's left, centre and right labels with spaces, as "回款 +5303.38 50000.00". A
        // row without a cell of this type gives an empty string, so the comparison fails instead
        // of dereferencing null.
        auto *cell =
            qobject_cast<YuZhangTableViewCell *>(screen->showTableView()->cellForRowAtIndexPath({0, row}));
        return cell ? cell->lefQLB()->text() + QLatin1Char(' ') + cell->centerLb()->text() +
                          QLatin1Char(' ') + cell->rightLb()->text()
                    : QString();
    }

private Q_SLOTS:
    void topUpWithdrawAndTheFiguresAgree()
    {
        QVERIFY(launchAs(login()));
        settle();
        // Kept as a shared pointer so the test can later check that returning lands on this same
        // screen, through top<YuEZhangViewController>() == balanceScreen.get().
        auto balanceScreen = std::make_shared<YuEZhangViewController>();
        push(balanceScreen);
        // The sandbox's demo user starts at 50000.00, shown as an integer run and a decimal run,
        // with 20 statement rows on the first page.
        QCOMPARE(runTexts(balanceScreen->moneyLb()), (QStringList{"50000", ".00"}));
        QCOMPARE(balanceScreen->showTableView()->numberOfRowsInSection(0), 20);
        QCOMPARE(rowCentre(balanceScreen.get(), 0), QStringLiteral("回款 +5303.38 50000.00"));
        settle();
        shot(QStringLiteral("funds/sandbox-balance"));

        // Top up 100.
        QVERIFY(tapNamed(balanceScreen->view(), QStringLiteral("zhongzhiBtn")));
        auto *recharge = top<RechargeViewController>();
        QVERIFY(recharge);
        // The top-up screen shows the current balance before anything is typed.
        QCOMPARE(recharge->menoryLable()->text(), QStringLiteral("50000.00"));
        UiDriver::type(recharge->codeTextField(), QStringLiteral("100"));
        QVERIFY(tapNamed(recharge->view(), QStringLiteral("loginButton")));
        auto *pay = top<PayViewController>();
        QVERIFY(pay);
        QVERIFY(tapNamed(pay->view(), QStringLiteral("loginButton")));
        // The pay screen's own "loginButton" brings up the code panel, found as a child of its
        // view.
        auto *panel = pay->view()->findChild<CustemConfirmView *>();
        QVERIFY(panel);
        QVERIFY(confirmWith(panel));
        // Waits up to 30000 ms because the sandbox completes the top-up asynchronously.
        QVERIFY(runUntil([this] { return top<ReminderViewController>() != nullptr; }, 30000));
        auto *done = top<ReminderViewController>();
        QCOMPARE(done->headlineLabel()->text(), QStringLiteral("充值成功,2分钟内到账"));
        settle();
        shot(QStringLiteral("funds/sandbox-top-up-done"));
        QVERIFY(tapNamed(done->view(), QStringLiteral("backButton")));
        QCOMPARE(top<YuEZhangViewController>(), balanceScreen.get());
        // Back on the same balance screen, the figures must have reloaded: 50000 + 100 = 50100,
        // and the newest statement row is the top-up.
        QCOMPARE(runTexts(balanceScreen->moneyLb()), (QStringList{"50100", ".00"}));
        QVERIFY(rowCentre(balanceScreen.get(), 0).startsWith(QStringLiteral("充值 +100.00 50100.00")));

        // Withdraw 50 of it.
        QVERIFY(tapNamed(balanceScreen->view(), QStringLiteral("tixianBtn")));
        auto *deposit = top<DepositViewController>();
        QVERIFY(deposit);
        // Opening the withdrawal screen must raise no alert before anything is typed.
        QVERIFY(!UiDriver::alert());
        UiDriver::type(deposit->codeTextField(), QStringLiteral("50"));
        QVERIFY(tapNamed(deposit->view(), QStringLiteral("loginButton")));
        // The withdrawal's confirmation sheet is an AffirmPayView under the deposit screen's view.
        auto *sheet = deposit->view()->findChild<AffirmPayView *>();
        QVERIFY(sheet);
        QVERIFY(confirmWith(sheet));
        settle();
        auto *withdrawn = top<ReminderViewController>();
        QVERIFY(withdrawn);
        QCOMPARE(withdrawn->headlineLabel()->text(), QStringLiteral("提现申请成功"));
        QVERIFY(tapNamed(withdrawn->view(), QStringLiteral("backButton")));
        QCOMPARE(top<YuEZhangViewController>(), balanceScreen.get());
        // 50100 - 50 = 50050, and the newest row is the withdrawal.
        QCOMPARE(runTexts(balanceScreen->moneyLb()), (QStringList{"50050", ".00"}));
        QVERIFY(rowCentre(balanceScreen.get(), 0).startsWith(QStringLiteral("提现 -50.00 50050.00")));
        settle();
        shot(QStringLiteral("funds/sandbox-balance-after"));

        // The income and the total assets agree with the balance.
        pushKeepingTabBar(std::make_shared<ShyiRecordViewController>());
        auto *income = top<ShyiRecordViewController>();
        // The income total reads 1234.56 with 20 rows on the first page. One pull-up brings 25, so
        // the second page holds 5.
        QCOMPARE(runTexts(income->moneyLb()), (QStringList{"1234", ".56"}));
        QCOMPARE(income->showTableView()->numberOfRowsInSection(0), 20);
        UiDriver::pullUp(income->showTableView());
        settle();
        QCOMPARE(income->showTableView()->numberOfRowsInSection(0), 25);
        // Popped without animation so the total-assets screen is pushed onto the balance screen
        // again.
        rootNavigation()->popViewController(false);
        settle();

        pushKeepingTabBar(std::make_shared<AllMoneyViewController>());
        auto *total = top<AllMoneyViewController>();
        // Entry 1 of dataMuArr must equal the balance after both moves. Entry 0 is read as the
        // principal.
        QCOMPARE(total->dataMuArr().value(1), QStringLiteral("50050.00"));
        const Money principal = Money::fromText(total->dataMuArr().value(0));
        const Money all = Money::fromText(runTexts(total->moneyLb()).join(QString()));
        // The principal must parse to a value, or the sum below would compare against nothing.
        QVERIFY(principal.isValue());
        // The total must equal the principal plus 5005000 fen, which is 50050.00 yuan. Comparing
        // Money texts keeps the check in exact fen.
        QCOMPARE(all.toText(), (principal + Money::fromFen(5005000)).toText());
        settle();
        shot(QStringLiteral("funds/sandbox-total-assets"));
    }
};

QELUX_TEST_MAIN(tst_TopUpWithdrawalSandbox)
#include "tst_TopUpWithdrawalSandbox.moc"
