// The "我" tab and its pages against the sandbox server, as a person trying the client would use them.
#include "support/Expect.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "support/SandboxRun.h"

#include "account/HomeMoneyTableViewCell.h"
#include "account/LoginViewController.h"
#include "account/MoreViewController.h"
#include "account/MyViewController.h"
#include "account/info/AboutUsViewController.h"
#include "account/info/AgentWebViewController.h"
#include "account/info/DelegateViewController.h"
#include "account/info/HelpCenterViewController.h"
#include "account/info/MessageViewController.h"
#include "app/AppDelegate.h"

#include "platform/NavigationController.h"
#include "platform/Settings.h"
#include "platform/ShareKit.h"
#include "platform/UserDefaults.h"
#include "platform/WebView.h"
#include "platform/Window.h"

#include <QLabel>

using testsupport::UiDriver;

// Each slot drives the "我" tab against the sandbox server from a fresh launch. It uses the base
// class's launch, tab and settle helpers, and clears the share outbox before every slot.
class tst_MeSandbox : public testsupport::SandboxRun
{
    Q_OBJECT

    void idle()
    {
        // Quiet requests of the home tab keep the indicator off while others run: wait for every answer.
        settle();
    }

    // Returns null if the launch or the switch to tab 3 fails, so every caller puts the result
    // through QVERIFY before touching it.
    MyViewController *openMe()
    {
        // The demo user record is used with only "is_ecoman" overridden to "0"; every other field
        // comes from the sandbox record.
        if (!launchAs(demo::kUser.record({{QStringLiteral("is_ecoman"), QStringLiteral("0")}})) ||
            !openTab(3))
            return nullptr;
        return top<MyViewController>();
    }

private Q_SLOTS:
    void init()
    {
        SandboxRun::init();
        // Emptied before each slot so that, in the sharing slot, the wait for a non-empty outbox
        // and outbox().last() can only see the post made by that slot.
        platform::ShareKit::shared().clearOutbox();
    }

    void figuresAndSharing()
    {
        MyViewController *me = openMe();
        QVERIFY(me);
        // Checked with contains rather than equality, so the label may carry text around the 1234
        // figure.
        QVERIFY(me->moneyLb()->text().contains(QStringLiteral("1234")));
        QCOMPARE(me->blanceLBNumLB()->text(), QStringLiteral("50000.00"));
        QCOMPARE(me->shouyiNumLB()->text(), QStringLiteral("12.30"));
        auto *bank =
            qobject_cast<HomeMoneyTableViewCell *>(me->showTableView()->cellForRowAtIndexPath({1, 0}));
        QCOMPARE(bank->showLb()->text(), QStringLiteral("已绑定"));
        UiDriver::screenshot(QStringLiteral("screenshots/sandbox-me.png"));

        // The share view and its title and content strings are checked only after idle(), because
        // the invite tap starts requests whose answers fill them.
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("邀请"))));
        idle();
        QVERIFY(me->shareview());
        QVERIFY(me->shareTitleStr().contains(QStringLiteral("Qelux")));
        QVERIFY(me->shareContentStr().contains(QStringLiteral("QX10001")));
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("shareButton0"))));
        // Posting does not happen within the tap itself, so the outbox is polled until a post
        // shows up. Only then is its platform, image and invite link read.
        QVERIFY(UiDriver::waitFor([] { return !platform::ShareKit::shared().outbox().isEmpty(); }));
        const platform::SharePost post = platform::ShareKit::shared().outbox().last();
        QCOMPARE(post.platform, QStringLiteral("wxsession"));
        QVERIFY(!post.image.isNull());
        QVERIFY(post.url.contains(QStringLiteral("/pages/invite")));
    }

    void messagesAndHelp()
    {
        QVERIFY(openMe());
        auto *list = pushKeepingTabBar(std::make_shared<MessageViewController>());
        QCOMPARE(list->dataArr().size(), 6);
        // The tap goes to the label's parent widget rather than to the label that carries the
        // message title.
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("欢迎加入 Qelux"))->parentWidget()));
        idle();
        // A second settle waits out the page push and any loads that the answers from the first
        // pass start.
        settle();
        auto *page = top<AboutUsViewController>();
        QVERIFY(page);
        QVERIFY(page->urlStr().contains(QStringLiteral("新手专享")));
        // Two pops, one for the page and one for the message list, bring the stack back to the "我"
        // tab before the help centre is pushed.
        rootNavigation()->popViewController(false);
        rootNavigation()->popViewController(false);
        settle();

        auto *help = pushKeepingTabBar(std::make_shared<HelpCenterViewController>());
        QCOMPARE(help->titleArray().size(), 8);
        QVERIFY(help->tableView());
    }

    void contractAndAgreementPages()
    {
        QVERIFY(openMe());
        auto contract = std::make_shared<AgentWebViewController>();
        contract->setOrderid(QStringLiteral("20160305001"));
        pushKeepingTabBar(contract);
        // The web view loads from the sandbox, so this wait is given a longer limit of 30000. Only
        // the path's ending is compared, so the host and query may vary.
        QVERIFY(UiDriver::waitFor(
            [&] { return contract->webView()->url().path().endsWith(QStringLiteral("/pages/contract")); },
            30000));
        // The contract page is popped first, so only one web page sits on the stack while the
        // agreement loads.
        rootNavigation()->popViewController(false);

        auto agreement = std::make_shared<DelegateViewController>();
        agreement->setTitleString(QStringLiteral("借款协议"));
        pushKeepingTabBar(agreement);
        QVERIFY(UiDriver::waitFor(
            [&] {
                return agreement->webView()->url().path().endsWith(QStringLiteral("/pages/loan-agreement"));
            },
            30000));
    }

    void moreAndLogout()
    {
        MyViewController *me = openMe();
        QVERIFY(me);
        // The list is scrolled to its last offset so that the "更多" row is laid out and findByText
        // can reach it; processEvents applies the scroll first.
        me->showTableView()->setContentOffset(me->showTableView()->maximumContentOffset());
        UiDriver::processEvents();
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("更多"))));
        auto *more = top<MoreViewController>();
        QVERIFY(more);
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("联系我们"))));
        idle();
        settle();
        auto *page = top<AboutUsViewController>();
        QVERIFY(page);
        QVERIFY(page->urlStr().contains(QStringLiteral("400-000-0000")));
        QVERIFY(tapBack());
        QVERIFY(tapAndSettle(more->logoutButton()));
        QVERIFY(presented<LoginViewController>());
        // Logging out must both present the login and remove the stored user id.
        QVERIFY(!platform::UserDefaults::standard().contains(QStringLiteral("MYUSERID")));
    }
};

QELUX_TEST_MAIN(tst_MeSandbox)
#include "tst_MeSandbox.moc"
