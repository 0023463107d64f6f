#include "support/AppHarness.h"
#include "support/Expect.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/info/AboutUsViewController.h"
#include "account/info/ServerPages.h"
#include "app/AppDelegate.h"
#include "app/BaseQVNavigationController.h"
#include "ui/common/BaseViewController.h"

#include "platform/UserDefaults.h"
#include "platform/View.h"
#include "platform/WebView.h"
#include "platform/Window.h"

#include <QJsonArray>
#include <QSignalSpy>

using testsupport::AppHarness;
using testsupport::RecordedRequest;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

class tst_AboutUsViewController : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_harness;

    // Opens a page over the home screen as the screens without the tab bar do.
    AboutUsViewController *openPage(const QString &title, const QString &html)
    {
        auto page = std::make_shared<AboutUsViewController>();
        page->setTitleStr(title);
        page->setUrlStr(html);
        AppHarness::settle();
        m_harness->app()->tabBarAnimateHidden();
        // The opener: a screen of its own, without the tab bar.
        m_harness->rootNavigation()->pushViewController(std::make_shared<BaseViewController>(), false);
        m_harness->rootNavigation()->pushViewController(page, true);
        AppHarness::settle();
        return m_harness->top<AboutUsViewController>();
    }

    // Runs a script in the page and waits for its result.
    static QVariant evaluate(platform::WebView *web, const QString &script)
    {
        QVariant result;
        bool done = false;
        web->evaluateJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        if (!UiDriver::waitFor([&] { return done; }, 20000))
            return {};
        return result;
    }

private Q_SLOTS:
    void init()
    {
        m_harness = std::make_unique<AppHarness>();
        QVERIFY(m_harness->launchAs(QStringLiteral("10001")));
    }

    void cleanup() { m_harness.reset(); }

    void showsTheServersTextUnderItsTitle()
    {
        const QString html = QStringLiteral("<style>body{font-size:12px}</style><h3>联系我们</h3>"
                                            "<p>客服电话：400-000-0000</p>");
        AboutUsViewController *page = openPage(QStringLiteral("联系我们"), html);
        QVERIFY(page);
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("联系我们"));
        platform::WebView *web = page->webView();
        QCOMPARE(platform::frame(web), QRectF(0, 64, 320, 504));
        // Every finished load enlarges the body text, whatever styles the page brings.
        QVERIFY(UiDriver::waitFor(
            [web] { return web->evaluatedScripts().contains(AboutUsViewController::textSizeScript()); },
            20000));
        QVERIFY(evaluate(web, QStringLiteral("document.body.innerText"))
                    .toString()
                    .contains(QStringLiteral("客服电话：400-000-0000")));
        QCOMPARE(evaluate(web, QStringLiteral("document.body.style.webkitTextSizeAdjust")).toString(),
                 QStringLiteral("260%"));
    }

    void emptyTextShowsAnEmptyPage()
    {
        AboutUsViewController *page = openPage(QStringLiteral("安全保障"), QString());
        QVERIFY(page);
        QVERIFY(page->webView());
        QVERIFY(UiDriver::isShown(page->webView()));
    }

    void backLeavesTheTabBarOut()
    {
        QWidget *bar = m_harness->app()->tabBar();
        QVERIFY(openPage(QStringLiteral("公司介绍"), QStringLiteral("<p>公司</p>")));
        QCOMPARE(platform::frame(bar).top(), 568.0);
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("navBackButton"))));
        AppHarness::settle();
        QVERIFY(!m_harness->top<AboutUsViewController>());
        QVERIFY(m_harness->top<BaseViewController>());
        QCOMPARE(platform::frame(bar).top(), 568.0);
    }

    void agreementRequests_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("withUserId");
        QTest::addColumn<QString>("key");
        QTest::newRow("about us") << 1 << false << QStringLiteral("platform_introduce");
        QTest::newRow("service agreement") << 4 << false << QStringLiteral("register_agreement");
        QTest::newRow("broker application") << 5 << true << QStringLiteral("ecoman_image");
        QTest::newRow("promotion text") << 8 << true << QStringLiteral("note_generalize");
        QTest::newRow("contact us") << 9 << false << QStringLiteral("contact_us");
    }

    void agreementRequests()
    {
        QFETCH(int, type);
        QFETCH(bool, withUserId);
        QFETCH(QString, key);
        QCOMPARE(serverpages::pageKeys(type).first(), key);
        m_harness->server().answer(
            QStringLiteral("System"), QStringLiteral("GetAgreement"),
            ScriptedAnswer::ok(QJsonArray{QJsonObject{{key, QStringLiteral("<p>文本</p>")}}}));
        QJsonObject received;
        int ends = 0;
        serverpages::GetAgreement(
            type, [&](const QJsonObject &page) { received = page; }, [&] { ++ends; });
        QVERIFY(UiDriver::waitFor([&] { return ends == 1; }));
        const RecordedRequest sent =
            m_harness->server().requests(QStringLiteral("System"), QStringLiteral("GetAgreement")).last();
        QCOMPARE(sent.form.value(QStringLiteral("type")), QString::number(type));
        QCOMPARE(sent.form.contains(QStringLiteral("userid")), withUserId);
        if (withUserId)
            QCOMPARE(sent.form.value(QStringLiteral("userid")), QStringLiteral("10001"));
        QCOMPARE(received.value(key).toString(), QStringLiteral("<p>文本</p>"));
    }

    void aTypeOutsideTheTableSendsNothing()
    {
        int ends = 0;
        bool paged = false;
        serverpages::GetAgreement(
            10, [&](const QJsonObject &) { paged = true; }, [&] { ++ends; });
        testsupport::expectNothingSent(QStringLiteral("System"), QStringLiteral("GetAgreement"));
        UiDriver::processEvents();
        QCOMPARE(ends, 1);
        QVERIFY(!paged);
        QCOMPARE(m_harness->server().count(QStringLiteral("System"), QStringLiteral("GetAgreement")), 0);
    }
};

QELUX_TEST_MAIN(tst_AboutUsViewController)

#include "tst_AboutUsViewController.moc"
