/*
 * Checks AboutUsViewController as it is shown over a plain screen that has no tab bar. It covers
 * the page's title in the navigation bar, the web view's frame, the text-size script that runs
 * after a load, a page with empty HTML, and a back tap that leaves the tab bar hidden. Each test
 * starts from init, which launches the app as the demo user.
 */
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/info/AboutUsViewController.h"
#include "app/AppDelegate.h"
#include "app/BaseQVNavigationController.h"
#include "ui/common/BaseViewController.h"
#include "ui/common/ServerPage.h"

#include "platform/UserDefaults.h"
#include "platform/View.h"
#include "platform/WebView.h"
#include "platform/Window.h"

#include <QSignalSpy>

using testsupport::UiDriver;

class tst_AboutUsViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    // Opens a page over the home screen as the screens without the tab bar do.
    AboutUsViewController *openPage(const QString &title, const QString &html)
    {
        // Title and HTML are set before the push, so the page has both when it loads its view. The
        // HTML goes through setUrlStr.
        auto page = std::make_shared<AboutUsViewController>();
        page->setTitleStr(title);
        page->setUrlStr(html);
        settle();
        // The tab bar is hidden before the opener is pushed, so backLeavesTheTabBarOut can check
        // that going back keeps it away rather than bringing it back.
        app()->tabBarAnimateHidden();
        // The opener: a screen of its own, without the tab bar.
        rootNavigation()->pushViewController(std::make_shared<BaseViewController>(), false);
        pushKeepingTabBar(page);
        // Null when the top screen is not an AboutUsViewController, which each test's QVERIFY
        // turns into a failure.
        return top<AboutUsViewController>();
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        QVERIFY(launchAs(demo::kUser.record()));
    }

    void showsTheServersTextUnderItsTitle()
    {
        const QString html = QStringLiteral("<style>body{font-size:12px}</style><h3>联系我们</h3>"
                                            "<p>客服电话：400-000-0000</p>");
        AboutUsViewController *page = openPage(QStringLiteral("联系我们"), html);
        QVERIFY(page);
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("联系我们"));
        platform::WebView *web = page->webView();
        // The web view spans the full width, starting 64 points below the top and 504 tall, which
        // ends 568 points down.
        QCOMPARE(platform::frame(web), QRectF(0, 64, 320, 504));
        // Every finished load enlarges the body text, whatever styles the page brings.
        QVERIFY(UiDriver::waitFor(
            [web] { return web->evaluatedScripts().contains(ServerPage::textSizeScript()); }, 20000));
        // The HTML's text reached the page's body, not just the title.
        QVERIFY(UiDriver::evaluate(web, QStringLiteral("document.body.innerText"))
                    .toString()
                    .contains(QStringLiteral("客服电话：400-000-0000")));
        // Read after the wait above, so the script has run and the body carries its 260% size.
        QCOMPARE(
            UiDriver::evaluate(web, QStringLiteral("document.body.style.webkitTextSizeAdjust")).toString(),
            QStringLiteral("260%"));
    }

    void emptyTextShowsAnEmptyPage()
    {
        // An empty HTML string still yields a web view that is created and shown.
        AboutUsViewController *page = openPage(QStringLiteral("安全保障"), QString());
        QVERIFY(page);
        QVERIFY(page->webView());
        QVERIFY(UiDriver::isShown(page->webView()));
    }

    void backLeavesTheTabBarOut()
    {
        QVERIFY(openPage(QStringLiteral("公司介绍"), QStringLiteral("<p>公司</p>")));
        QVERIFY(tabBarAway());
        // Going back pops only the page: the opener, which has no tab bar, is left on top and the
        // bar stays away.
        QVERIFY(tapBack());
        QVERIFY(!top<AboutUsViewController>());
        QVERIFY(top<BaseViewController>());
        QVERIFY(tabBarAway());
    }
};

QELUX_TEST_MAIN(tst_AboutUsViewController)

#include "tst_AboutUsViewController.moc"
