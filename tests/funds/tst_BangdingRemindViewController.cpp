/*
 * Tests where the binding result screen's return button leads. Each row may push a start screen,
 * then pushes the binding form and the result screen onto the root navigation. It sets the result
 * screen's agent flag, invest flag and marker, taps return, and checks the top screen, the stack
 * depth and whether the product-detail notice was posted. make and is map Target values to screen
 * classes.
 */
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "account/MyViewController.h"
#include "account/SetTableViewController.h"
#include "app/AppDelegate.h"
#include "broker/agentAgreementViewController.h"
#include "funds/BangDingBankViewController.h"
#include "funds/BangdingRemindViewController.h"
#include "funds/DepositViewController.h"
#include "funds/RechargeViewController.h"
#include "products/FinancialDetailViewController.h"

#include "platform/NotificationCenter.h"
#include "platform/Window.h"

using namespace fundstest;

namespace {

// As a start screen, None pushes nothing; as an expectation, it means the result screen stays on
// top. Agreement is only ever expected, never pushed.
enum class Target { None, Agreement, Detail, TopUp, Withdrawal, Settings, Me };

// Returns nullptr for None and Agreement, so the caller pushes nothing for them.
std::shared_ptr<platform::ViewController> make(Target target)
{
    switch (target) {
    case Target::Detail:
        return std::make_shared<FinancialDetailViewController>();
    case Target::TopUp:
        return std::make_shared<RechargeViewController>();
    case Target::Withdrawal:
        return std::make_shared<DepositViewController>();
    case Target::Settings:
        return std::make_shared<SetTableViewController>();
    case Target::Me:
        return std::make_shared<MyViewController>();
    default:
        return nullptr;
    }
}

// Any other Target, None included, matches the result screen itself.
bool is(platform::ViewController *screen, Target target)
{
    switch (target) {
    case Target::Agreement:
        return dynamic_cast<agentAgreementViewController *>(screen);
    case Target::Detail:
        return dynamic_cast<FinancialDetailViewController *>(screen);
    case Target::TopUp:
        return dynamic_cast<RechargeViewController *>(screen);
    case Target::Withdrawal:
        return dynamic_cast<DepositViewController *>(screen);
    case Target::Settings:
        return dynamic_cast<SetTableViewController *>(screen);
    case Target::Me:
        return dynamic_cast<MyViewController *>(screen);
    default:
        return dynamic_cast<BangdingRemindViewController *>(screen);
    }
}

} // namespace

// Registered so Target can be used as a QTest column type.
Q_DECLARE_METATYPE(Target)

class tst_BangdingRemindViewController : public testsupport::ScreenTest
{
    Q_OBJECT

private Q_SLOTS:
    void returnsWhereTheBindingBegan_data()
    {
        QTest::addColumn<bool>("agentBool");
        QTest::addColumn<bool>("fromInvest");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<Target>("inStack");
        QTest::addColumn<Target>("expected");
        QTest::addColumn<bool>("detailNotified");
        // The agent flag outranks the invest flag; the invest flag outranks the "充值" marker.
        // Otherwise the marker picks top-up, withdrawal or settings, and any other text or none
        // leads to Me. If that screen is not in the stack, nothing moves.
        QTest::newRow("broker application")
            << true << false << QString() << Target::None << Target::Agreement << false;
        QTest::newRow("broker before product detail")
            << true << true << QString() << Target::Detail << Target::Agreement << false;
        QTest::newRow("product detail")
            << false << true << QString() << Target::Detail << Target::Detail << true;
        QTest::newRow("product detail before top-up")
            << false << true << QStringLiteral("充值") << Target::Detail << Target::Detail << true;
        QTest::newRow("top-up") << false << false << QStringLiteral("充值") << Target::TopUp << Target::TopUp
                                << false;
        QTest::newRow("withdrawal") << false << false << QStringLiteral("提现") << Target::Withdrawal
                                    << Target::Withdrawal << false;
        QTest::newRow("settings") << false << false << QStringLiteral("设置") << Target::Settings
                                  << Target::Settings << false;
        QTest::newRow("me, no marker") << false << false << QString() << Target::Me << Target::Me << false;
        QTest::newRow("me, other text")
            << false << false << QStringLiteral("别处") << Target::Me << Target::Me << false;
        QTest::newRow("withdrawal not there")
            << false << false << QStringLiteral("提现") << Target::TopUp << Target::None << false;
        QTest::newRow("product detail not there")
            << false << true << QString() << Target::Me << Target::None << false;
        QTest::newRow("me not there")
            << false << false << QString() << Target::Settings << Target::None << false;
    }

    void returnsWhereTheBindingBegan()
    {
        QFETCH(bool, agentBool);
        QFETCH(bool, fromInvest);
        QFETCH(QString, marker);
        QFETCH(Target, inStack);
        QFETCH(Target, expected);
        QFETCH(bool, detailNotified);
        QVERIFY(launchAs(payerLogin()));
        auto nav = rootNavigation();
        if (auto start = make(inStack))
            nav->pushViewController(start, false);
        nav->pushViewController(std::make_shared<BangDingBankViewController>(), false);
        auto page = std::make_shared<BangdingRemindViewController>();
        page->setAgentBool(agentBool);
        page->setFromInvestVC(fromInvest);
        page->setIsString(marker);
        nav->pushViewController(page, false);
        settle();
        // The depth is taken before the tap, so None rows can show the stack is unchanged.
        const std::size_t depth = nav->viewControllers().size();
        int notices = 0;
        // Scopes the observer to this test's lifetime.
        QObject context;
        platform::NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("产品详情绑卡"), &context,
            [&notices](const platform::Notification &) { ++notices; });
        shot(QStringLiteral("funds/binding-result"));
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("returnButton"))));
        QVERIFY2(is(top(), expected), top()->metaObject()->className());
        if (expected == Target::None)
            QCOMPARE(nav->viewControllers().size(), depth);
        // The agreement screen is pushed above the result screen, which stays second from the top.
        if (expected == Target::Agreement)
            QVERIFY(is(nav->viewControllers().at(nav->viewControllers().size() - 2).get(), Target::None));
        // The "产品详情绑卡" notice is posted only on a return to product detail.
        QCOMPARE(notices, detailNotified ? 1 : 0);
    }

    // Back where the binding began, the floating tab bar shows over a tab's own screen only: over the
    // product it would cover the buy bar and a click there would open another tab.
    void theTabBarComesBackOnlyOverATabScreen_data()
    {
        QTest::addColumn<bool>("fromInvest");
        QTest::addColumn<Target>("inStack");
        QTest::addColumn<bool>("barShown");
        QTest::newRow("product detail") << true << Target::Detail << false;
        QTest::newRow("settings") << false << Target::Settings << false;
        QTest::newRow("me") << false << Target::Me << true;
    }

    void theTabBarComesBackOnlyOverATabScreen()
    {
        QFETCH(bool, fromInvest);
        QFETCH(Target, inStack);
        QFETCH(bool, barShown);
        QVERIFY(launchAs(payerLogin()));
        auto nav = rootNavigation();
        nav->pushViewController(make(inStack), false);
        platform::Window *window = this->window();
        nav->pushViewController(std::make_shared<BangDingBankViewController>(), false);
        auto page = std::make_shared<BangdingRemindViewController>();
        page->setFromInvestVC(fromInvest);
        // Only the settings row needs the "设置" marker to lead back to its screen.
        page->setIsString(inStack == Target::Settings ? QStringLiteral("设置") : QString());
        nav->pushViewController(page, false);
        settle();
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("returnButton"))));
        QVERIFY(is(top(), inStack));
        QWidget *bar = UiDriver::findByName(QStringLiteral("tabButton1"));
        // The bar counts as shown only if it exists and has a non-empty visible area; only Me
        // expects it.
        QCOMPARE(bar && !UiDriver::shownRect(bar).isEmpty(), barShown);
        // A click on the screen's own bottom edge stays on this screen.
        const int tab = app()->tabBarSelectedIndex();
        // Clicks 10 px above the window's bottom, 3/8 across, where a tab button would be.
        UiDriver::clickAt(QPoint(window->width() * 3 / 8, window->height() - 10));
        settle();
        if (!barShown) {
            QCOMPARE(app()->tabBarSelectedIndex(), tab);
            QVERIFY(is(top(), inStack));
        }
    }

    void backReturnsToTheForm()
    {
        QVERIFY(launchAs(payerLogin()));
        auto nav = rootNavigation();
        nav->pushViewController(std::make_shared<BangDingBankViewController>(), false);
        nav->pushViewController(std::make_shared<BangdingRemindViewController>(), false);
        settle();
        // The navigation back button skips the return logic and shows the form again.
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"), top()->view())));
        QVERIFY(top<BangDingBankViewController>());
    }
};

QELUX_TEST_MAIN(tst_BangdingRemindViewController)
#include "tst_BangdingRemindViewController.moc"
