// The broker screens against the sandbox server, as a person trying the client would use them.
#include "BrokerTesting.h"

#include "support/TestMain.h"

#include "ActionRegistry.h"
#include "Ledger.h"
#include "Store.h"
#include "support/SandboxRun.h"

#include "account/LoginViewController.h"
#include "broker/MyClientsCell.h"
#include "broker/MyClientsViewController.h"
#include "broker/applyAgentViewController.h"
#include "broker/clientsDealingViewController.h"
#include "broker/commissionViewController.h"
#include "ui/common/CustomButton.h"

#include "platform/NavigationController.h"
#include "platform/Settings.h"
#include "platform/ShareKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>

using namespace brokertesting;

class tst_BrokerSandbox : public testsupport::SandboxRun
{
    Q_OBJECT

    // Logged out, the tab "经纪人" asks for the login; the broker's tab opens after it.
    void logInFromTheBrokerTab(const QString &phone)
    {
        // launchAs({}) starts the app with no stored user, so tab 2 cannot open a broker screen
        // and presents the login instead.
        QVERIFY(launchAs({}));
        QVERIFY(tapTab(2));
        // A failing QVERIFY here returns only from this helper, but Qt still records the failure
        // for the running test.
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        // clearAndType empties each field first, so text left over in the field cannot join the
        // typed phone or password.
        UiDriver::clearAndType(login->phoneTextField(), phone);
        UiDriver::clearAndType(login->passWordTextField(), demo::kPassword);
        QVERIFY(UiDriver::tapText(QStringLiteral("登录")));
        // settle() lets the login request and the dismissal of the login screen finish before the
        // tab is tapped again.
        settle();
        // The login returns to the tab that was shown; the broker taps "经纪人" again.
        QVERIFY(tapTab(2));
    }

    // The rows of the broker home are found by their visible text, which starts with a space, so
    // callers pass the label with that space; settle() waits for the pushed screen.
    void openRow(const QString &row)
    {
        QVERIFY(UiDriver::tapText(row));
        settle();
    }

    void back() { QVERIFY(tapBack()); }

    // Runs a sandbox action in process, without the UI or the network: the action is looked up
    // under kCas and called with the form against store(), the same state the running sandbox
    // serves, so its answer matches what the screens show. The lookup result is dereferenced
    // unchecked, so the action name must be registered.
    QJsonObject call(const QString &action, const peer::Form &form)
    {
        sandbox::Store &state = store();
        peer::Request request;
        request.form = form;
        return (*sandbox::ActionRegistry::instance().find(kCas, action))(sandbox::Call{request, state});
    }

    // What the sandbox's commission list of the broker adds up to.
    QString commissionSum(const QString &status)
    {
        // ledger::fen turns each amount text into a qint64, so the total is added up exactly in
        // integers, and ledger::yuan formats it back as text for comparison with the label.
        qint64 sum = 0;
        // Pages of 100 rows are asked for, at most up to page 19. With totalpage 3 the loop reads
        // pages 1, 2 and 3, then stops because 3 <= 3.
        for (int page = 1; page < 20; ++page) {
            const QJsonObject data =
                call(QStringLiteral("GetUserBrokerage"), {{QStringLiteral("userid"), demo::kBroker.id},
                                                          {QStringLiteral("brokerage_status"), status},
                                                          {QStringLiteral("p"), QString::number(page)},
                                                          {QStringLiteral("psize"), QStringLiteral("100")}})
                    .value(QStringLiteral("data"))
                    .toObject();
            for (const QJsonValue &row : data.value(QStringLiteral("content")).toArray())
                sum +=
                    sandbox::ledger::fen(row.toObject().value(QStringLiteral("expected_money")).toString());
            // A missing totalpage reads as 0, which ends the loop after the first page.
            if (data.value(QStringLiteral("totalpage")).toInt() <= page)
                break;
        }
        return sandbox::ledger::yuan(sum);
    }

    // The label holds rich text, so it is parsed and reduced to plain text; markup around the
    // figure then plays no part in the comparison. The named widget must exist and be a QLabel.
    static QString shownFigure(const QString &name)
    {
        QTextDocument drawn;
        drawn.setHtml(static_cast<QLabel *>(UiDriver::findByName(name))->text());
        return drawn.toPlainText();
    }

private Q_SLOTS:
    void init()
    {
        // After the base init, the share outbox is emptied, so the share check at the end of
        // brokerWalksThroughHisScreens sees only posts made by this test.
        SandboxRun::init();
        platform::ShareKit::shared().clearOutbox();
    }

    void demoUserIsOfferedTheApplication()
    {
        // The demo user is not a broker, so after login the tab shows the application screen, not
        // the broker home.
        logInFromTheBrokerTab(demo::kUser.phone);
        QVERIFY(top<applyAgentViewController>());
    }

    void brokerWalksThroughHisScreens()
    {
        logInFromTheBrokerTab(demo::kBroker.phone);
        auto *home = top<AgentViewController>();
        QVERIFY(home);
        QVERIFY(home->topView());
        // The settled and the pending figures are the sums of the two commission lists.
        QCOMPARE(shownFigure(QStringLiteral("priceKontLabel")), commissionSum(QStringLiteral("2")));
        QCOMPARE(shownFigure(QStringLiteral("priceNotKontLabel")), commissionSum(QStringLiteral("1")));
        UiDriver::screenshot(QStringLiteral("screenshots/broker-home.png"));

        openRow(QStringLiteral(" 我的佣金"));
        auto *commissions = top<commissionViewController>();
        QVERIFY(commissions);
        // The commission list shows pages of 20: a pull-up appends the next page (40), and
        // switching to "已结佣金" replaces the rows with that tab's first page (20) without an alert.
        QCOMPARE(commissions->rows().size(), 20);
        UiDriver::pullUp(commissions->showTableView());
        settle();
        QCOMPARE(commissions->rows().size(), 40);
        QVERIFY(UiDriver::tapText(QStringLiteral("已结佣金")));
        settle();
        QCOMPARE(commissions->rows().size(), 20);
        QVERIFY(!UiDriver::alert());
        back();

        openRow(QStringLiteral(" 客户交易"));
        auto *trades = top<clientsDealingViewController>();
        QVERIFY(trades);
        QCOMPARE(trades->rows().size(), 20);
        // The "已结息" tab also starts with 20 rows, and one pull-up adds the last 5, so that list
        // ends at 25.
        QVERIFY(UiDriver::tapText(QStringLiteral("已结息")));
        settle();
        QCOMPARE(trades->rows().size(), 20);
        UiDriver::pullUp(trades->twoTableView());
        settle();
        QCOMPARE(trades->rows().size(), 25);
        back();

        openRow(QStringLiteral(" 我的客户"));
        auto *clients = top<MyClientsViewController>();
        QVERIFY(clients);
        QCOMPARE(clients->clientDataArray().size(), 20);
        // In the sandbox's client list, row 0 is a client without a card, so "邀请" only brings up
        // the tip, while row 6 can be invited.
        auto *noCard = dynamic_cast<MyClientsCell *>(clients->showTableView()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(noCard);
        QCOMPARE(noCard->agentInviteBtn()->text(), QStringLiteral("邀请"));
        QVERIFY(UiDriver::tap(noCard->agentInviteBtn()));
        testsupport::expectTip(QStringLiteral("该用户未绑卡，无法邀请加入经纪人"));
        auto *invitable =
            dynamic_cast<MyClientsCell *>(clients->showTableView()->cellForRowAtIndexPath({0, 6}));
        QVERIFY(invitable);
        QCOMPARE(invitable->agentInviteBtn()->text(), QStringLiteral("邀请"));
        QVERIFY(tapAndSettle(invitable->agentInviteBtn()));
        testsupport::expectTip(QStringLiteral("邀请成功!"));
        // The cell is looked up again after the invitation, because the table may have refilled
        // its cells.
        invitable = dynamic_cast<MyClientsCell *>(clients->showTableView()->cellForRowAtIndexPath({0, 6}));
        QCOMPARE(invitable->agentInviteBtn()->text(), QStringLiteral("已邀请"));
        // The sandbox keeps it: a pull-down shows it too.
        UiDriver::pullDown(clients->showTableView());
        settle();
        // advance(1000) lets the list come to rest after the pull-down before the reloaded cell is
        // read.
        UiDriver::advance(1000);
        auto *again = dynamic_cast<MyClientsCell *>(clients->showTableView()->cellForRowAtIndexPath({0, 6}));
        QCOMPARE(again->agentInviteBtn()->text(), QStringLiteral("已邀请"));
        // Two pull-ups load pages 2 and 3, so 20 + 20 + 5 = 45 clients.
        UiDriver::pullUp(clients->showTableView());
        settle();
        UiDriver::pullUp(clients->showTableView());
        settle();
        QCOMPARE(clients->clientDataArray().size(), 45);
        back();

        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("shareButton"))));
        // advance(400) lets the share panel finish opening before isShareOpen is checked and
        // shareButton0 is tapped.
        UiDriver::advance(400);
        QVERIFY(home->isShareOpen());
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("shareButton0"))));
        // The post goes to ShareKit's outbox, so waitFor polls until it appears there.
        QVERIFY(UiDriver::waitFor([] { return !platform::ShareKit::shared().outbox().isEmpty(); }));
        const platform::SharePost post = platform::ShareKit::shared().outbox().last();
        QCOMPARE(post.platform, QStringLiteral("wxsession"));
        QVERIFY(!post.title.isEmpty());
        QVERIFY(post.url.contains(demo::kBroker.id));
        QVERIFY(!post.image.isNull());
    }

    void invitationOfAnotherBrokersClientIsRefused()
    {
        // Calls Invitation directly for user 1000302, who is not a client of the demo broker;
        // status 1 with this message is the sandbox's refusal.
        const QJsonObject answer =
            call(QStringLiteral("Invitation"), {{QStringLiteral("userid"), demo::kBroker.id},
                                                {QStringLiteral("to_userid"), QStringLiteral("1000302")}});
        QCOMPARE(answer.value(QStringLiteral("status")).toInt(), 1);
        QCOMPARE(answer.value(QStringLiteral("msg")).toString(), QStringLiteral("该用户不是您的客户"));
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included at the end
// of the file.
QELUX_TEST_MAIN(tst_BrokerSandbox)
#include "tst_BrokerSandbox.moc"
