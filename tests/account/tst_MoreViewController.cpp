// The "更多" list: its rows, its server pages and the logout.
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/LoginViewController.h"
#include "account/MoreViewController.h"
#include "account/MyViewController.h"
#include "account/info/AboutUsViewController.h"
#include "account/info/AboutViewController.h"
#include "account/info/HelpCenterViewController.h"
#include "app/AppDelegate.h"
#include "products/HomeViewController.h"
#include "ui/common/CustomButton.h"

#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QJsonArray>

using testsupport::kGetAgreement;
using testsupport::kSystem;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

// Each slot opens the "更多" list from the "我" tab, with GetAgreement answered by init's handler
// unless a slot scripts its own answer.
class tst_MoreViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    MoreViewController *openMore()
    {
        if (!launchAs(demo::kUser.record()) || !openTab(3))
            return nullptr;
        auto *me = top<MyViewController>();
        if (!me)
            return nullptr;
        // Scrolling to the last offset lays out the "更多" row so that findByText can find it. Any
        // failed step yields null.
        me->showTableView()->setContentOffset(me->showTableView()->maximumContentOffset());
        UiDriver::processEvents();
        if (!UiDriver::tap(UiDriver::findByText(QStringLiteral("更多"))))
            return nullptr;
        settle();
        return top<MoreViewController>();
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        // Each GetAgreement is answered with HTML that echoes the requested type into three of its
        // fields, so every page can be matched to the type it asked for. For example, type "3"
        // gives security_assurance "<p>保障 3</p>". platform_introduce stays fixed.
        server().answerWith(kSystem, kGetAgreement, [](const testsupport::RecordedRequest &request) {
            const QString type = request.form.value(QStringLiteral("type"));
            return ScriptedAnswer::ok(QJsonArray{QJsonObject{
                {QStringLiteral("company_introduce"), QStringLiteral("<p>公司 %1</p>").arg(type)},
                {QStringLiteral("security_assurance"), QStringLiteral("<p>保障 %1</p>").arg(type)},
                {QStringLiteral("contact_us"), QStringLiteral("<p>联系 %1</p>").arg(type)},
                {QStringLiteral("platform_introduce"), QStringLiteral("<p>平台</p>")}}});
        });
    }

    // The rows tie each caption to the type it must send (2, 3, 9) and to the echoed HTML of the
    // field that page shows.
    void pageRows_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("html");
        QTest::newRow("公司介绍") << QStringLiteral("公司介绍") << QStringLiteral("2")
                                  << QStringLiteral("<p>公司 2</p>");
        QTest::newRow("安全保障") << QStringLiteral("安全保障") << QStringLiteral("3")
                                  << QStringLiteral("<p>保障 3</p>");
        QTest::newRow("联系我们") << QStringLiteral("联系我们") << QStringLiteral("9")
                                  << QStringLiteral("<p>联系 9</p>");
    }

    void pageRows()
    {
        QFETCH(QString, caption);
        QFETCH(QString, type);
        QFETCH(QString, html);
        MoreViewController *more = openMore();
        QVERIFY(more);
        QVERIFY(tapAndSettle(UiDriver::findByText(caption)));
        QCOMPARE(server().requests(kSystem, kGetAgreement).last().form.value(QStringLiteral("type")), type);
        auto *page = top<AboutUsViewController>();
        QVERIFY(page);
        QCOMPARE(page->titleStr(), caption);
        // urlStr holds the HTML text from the answer, not an address.
        QCOMPARE(page->urlStr(), html);
        // Back to the list, the tab bar still out of sight.
        QVERIFY(tapBack());
        QCOMPARE(top<MoreViewController>(), more);
        QVERIFY(tabBarAway());
    }

    void refusedPageOpensNothing()
    {
        // The refusal is scripted before the list opens. A refused page pushes nothing and shows
        // no alert.
        server().answer(kSystem, kGetAgreement, ScriptedAnswer::refusal(1, QStringLiteral("无")));
        MoreViewController *more = openMore();
        QVERIFY(more);
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("安全保障"))));
        QCOMPARE(top<MoreViewController>(), more);
        QVERIFY(!UiDriver::alert());
    }

    void secondTapWhileAPageLoadsSendsNothing()
    {
        MoreViewController *more = openMore();
        QVERIFY(more);
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("安全保障"))));
        // The first tap leaves exactly one agreement request in flight.
        QCOMPARE(testsupport::requestsInFlight(kSystem, kGetAgreement), 1);
        // The indicator covers the list; a page row asked for directly is refused just the same.
        more->loadDatawithtype(9);
        QCOMPARE(testsupport::requestsInFlight(kSystem, kGetAgreement), 1);
        settle();
        // The stack is counted after settling, so a second push from the direct call would show up
        // as an extra entry.
        QCOMPARE(rootNavigation()->viewControllers().size(), std::size_t(4));
    }

    void aboutAndHelpAskNothingOfTheList_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("关于我们") << QStringLiteral("关于我们");
        QTest::newRow("帮助中心") << QStringLiteral("帮助中心");
    }

    void aboutAndHelpAskNothingOfTheList()
    {
        QFETCH(QString, caption);
        MoreViewController *more = openMore();
        QVERIFY(more);
        // Requests are cleared before the tap, so only what follows it is counted.
        server().clearRequests();
        QVERIFY(UiDriver::tap(UiDriver::findByText(caption)));
        // What is sent comes from the page once it is built, not from the list.
        platform::ViewController *page = top();
        QVERIFY(page != more);
        if (caption == QStringLiteral("帮助中心")) {
            QVERIFY(dynamic_cast<HelpCenterViewController *>(page));
            QCOMPARE(page->title(), QStringLiteral("帮助中心"));
        } else {
            QVERIFY(dynamic_cast<AboutViewController *>(page));
        }
        settle();
        // Any agreement request sent after the tap must ask for type "1"; if none was sent, the
        // loop checks nothing.
        for (const auto &request : server().requests(kSystem, kGetAgreement))
            QCOMPARE(request.form.value(QStringLiteral("type")), QStringLiteral("1"));
    }

    void logoutButtonLiesBelowTheRows()
    {
        MoreViewController *more = openMore();
        QVERIFY(more);
        CustomButton *button = more->logoutButton();
        QVERIFY(UiDriver::isShown(button));
        const QPointF inTable = button->mapTo(more->view(), QPointF(0, 0));
        // The button's origin in the controller's view is expected at (40, 374), written as 64 +
        // 310.
        QCOMPARE(inTable, QPointF(40, 64 + 310));
    }

    void logoutEndsOnTheHomeTab()
    {
        MoreViewController *more = openMore();
        QVERIFY(more);
        QVERIFY(UiDriver::tap(more->logoutButton()));
        // Gone at once, before anything else happens.
        QVERIFY(!platform::UserDefaults::standard().contains(QStringLiteral("MYUSERID")));
        QVERIFY(!platform::UserDefaults::standard().contains(QStringLiteral("MYINFO")));
        testsupport::expectNothingSent();
        settle();
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        QVERIFY(login->isHome());
        // Back from the login, in its home mode, lands on tab 0 with the home screen on top.
        QVERIFY(tapBack());
        QVERIFY(!presented<LoginViewController>());
        QCOMPARE(app()->tabBarSelectedIndex(), 0);
        QVERIFY(top<HomeViewController>());
    }

    void logoutThenLoginLandsOnHome()
    {
        MoreViewController *more = openMore();
        QVERIFY(more);
        QVERIFY(tapAndSettle(more->logoutButton()));
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        // The login's completion block is called directly with "0" instead of typing credentials.
        // It must bring back the home tab with the tab bar showing.
        login->block()(QJsonValue(QStringLiteral("0")));
        settle();
        QCOMPARE(app()->tabBarSelectedIndex(), 0);
        QVERIFY(top<HomeViewController>());
        QVERIFY(tabBarShown());
    }
};

QELUX_TEST_MAIN(tst_MoreViewController)
#include "tst_MoreViewController.moc"
