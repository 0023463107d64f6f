// The page that ends a top-up or a withdrawal: its texts by case, and where "返回" goes.
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "app/AppDelegate.h"
#include "app/TabBarView.h"
#include "broker/AgentViewController.h"
#include "funds/ReminderViewController.h"
#include "funds/VerifyViewController.h"
#include "funds/YuEZhangViewController.h"
#include "ui/common/Shell.h"

#include "platform/View.h"
#include "platform/Window.h"

using namespace fundstest;

// init logs in before each slot, and each slot pushes a fresh reminder page.
class tst_ReminderViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    std::shared_ptr<ReminderViewController> page(const QString &typr, const QString &result,
                                                 const QString &msg)
    {
        // The page is built unpushed. Its properties must be set before the push, since later
        // changes do not show.
        auto reminder = std::make_shared<ReminderViewController>();
        reminder->setTyprStr(typr);
        reminder->setResultStr(result);
        reminder->setMsgStr(msg);
        return reminder;
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        QVERIFY(launchAs(login()));
    }

    void textsByCase_data()
    {
        QTest::addColumn<QString>("typr");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("note");
        // Result "0" gives the success image, headline and note. Result "1" gives the failure
        // ones.
        QTest::newRow("top-up success") << "充值"
                                        << "0"
                                        << ""
                                        << "充值提示"
                                        << "Congcg"
                                        << "充值成功,2分钟内到账"
                                        << "提示：操作成功";
        // On failure the note is the message, so an empty message leaves the note empty.
        QTest::newRow("top-up failure without message") << "充值"
                                                        << "1"
                                                        << ""
                                                        << "充值提示"
                                                        << "Congsb"
                                                        << "充值失败"
                                                        << "";
        // On success the message is ignored: "不显示" does not reach the note.
        QTest::newRow("withdrawal success") << "提现"
                                            << "0"
                                            << "不显示"
                                            << "提现提示"
                                            << "Congcg"
                                            << "提现申请成功"
                                            << "提示：操作成功";
        QTest::newRow("withdrawal failure") << "提现"
                                            << "1"
                                            << "余额不足"
                                            << "提现提示"
                                            << "Congsb"
                                            << "提现申请失败"
                                            << "余额不足";
    }

    void textsByCase()
    {
        QFETCH(QString, typr);
        QFETCH(QString, result);
        QFETCH(QString, msg);
        QFETCH(QString, title);
        QFETCH(QString, image);
        QFETCH(QString, headline);
        QFETCH(QString, note);
        ReminderViewController *reminder = push(page(typr, result, msg));
        // The title is read from the view named "navTitle".
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"), reminder->view())), title);
        QCOMPARE(reminder->imageName(), image);
        QCOMPARE(reminder->headlineLabel()->text(), headline);
        QCOMPARE(reminder->noteLabel()->text(), note);
        // The customer-service line shows in every case.
        QVERIFY(
            UiDriver::findByText(QStringLiteral("如有问题，请咨询客服电话400-8052-731"), reminder->view()));
        // Later changes of the properties change nothing on screen.
        reminder->setMsgStr(QStringLiteral("改了"));
        QCOMPARE(reminder->noteLabel()->text(), note);
        settle();
        shot(QStringLiteral("funds/reminder-") +
             QString::fromUtf8(QTest::currentDataTag()).replace(' ', '-'));
    }

    void backByRule_data()
    {
        QTest::addColumn<bool>("isAgent");
        QTest::addColumn<QString>("typeBack");
        QTest::addColumn<QStringList>("below");
        QTest::addColumn<QString>("expectedTop");
        QTest::addColumn<bool>("tabBarAfter");
        // The stack below the page is, from bottom to top, the agent, balance and verify screens.
        const QStringList all{"agent", "balance", "verify"};
        // The agent flag wins over the balance marker, and the tab bar then comes back.
        QTest::newRow("broker flag before the marker") << true << "账户余额界面" << all << "agent" << true;
        // With the agent flag but no agent screen below, the page stays on top and the tab bar
        // stays hidden.
        QTest::newRow("broker flag, no broker home")
            << true << "账户余额界面" << QStringList{"balance"} << "reminder" << false;
        QTest::newRow("balance") << false << "账户余额界面" << all << "balance" << false;
        QTest::newRow("broker home") << false << "经纪人界面" << all << "agent" << true;
        // A broker marker brings the tab bar back even when no agent screen is there to return to.
        QTest::newRow("broker home missing: the bar still comes")
            << false << "经纪人界面" << QStringList{"balance"} << "reminder" << true;
        QTest::newRow("payment verification") << false << "支付验证页面" << all << "verify" << false;
        // An empty marker or an unknown one leaves the page on top.
        QTest::newRow("no marker") << false << "" << all << "reminder" << false;
        QTest::newRow("another marker") << false << "设置" << all << "reminder" << false;
    }

    void backByRule()
    {
        QFETCH(bool, isAgent);
        QFETCH(QString, typeBack);
        QFETCH(QStringList, below);
        QFETCH(QString, expectedTop);
        QFETCH(bool, tabBarAfter);
        // The tab bar is hidden before the first push and again after each one, so the check at
        // 892 sees it away.
        shell::tabBarAnimateHide();
        for (const QString &screen : below) {
            if (screen == QLatin1String("agent"))
                push(std::make_shared<AgentViewController>());
            else if (screen == QLatin1String("balance"))
                push(std::make_shared<YuEZhangViewController>());
            else
                push(std::make_shared<VerifyViewController>());
            shell::tabBarAnimateHidden();
        }
        settle();
        auto reminder = page(QStringLiteral("提现"), QStringLiteral("0"), QString());
        reminder->setIsAgent(isAgent);
        reminder->setTypeBackStr(typeBack);
        push(reminder);
        QVERIFY(tabBarAway());

        // "backButton" is the page's own 返回 button, which follows the rules above; "navBackButton"
        // is the top bar's control.
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("backButton"), reminder->view())));
        if (expectedTop == QLatin1String("agent"))
            QVERIFY(top<AgentViewController>());
        else if (expectedTop == QLatin1String("balance"))
            QVERIFY(top<YuEZhangViewController>());
        else if (expectedTop == QLatin1String("verify"))
            QVERIFY(top<VerifyViewController>());
        else
            QCOMPARE(top(), reminder.get());
        // The tab bar is checked after the move, whichever screen ended on top.
        QVERIFY(tabBarAfter ? tabBarShown() : tabBarAway());
    }

    void topBarBackPopsOneScreenWithoutTheTabBar()
    {
        shell::tabBarAnimateHidden();
        // The top bar's back pops exactly one screen, back to this verify screen, and keeps the
        // tab bar hidden.
        auto *below = push(std::make_shared<VerifyViewController>());
        ReminderViewController *reminder = push(page(QStringLiteral("充值"), QStringLiteral("0"), QString()));
        QVERIFY(reminder);
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"), reminder->view())));
        QCOMPARE(top(), below);
        QVERIFY(tabBarAway());
    }
};

QELUX_TEST_MAIN(tst_ReminderViewController)
#include "tst_ReminderViewController.moc"
