// The pages of server HTML: what is asked for each type, what reaches the screen, and how the text shows.
#include "support/Demo.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "ui/common/BaseViewController.h"
#include "ui/common/ServerPage.h"
#include "ui/common/ServerPages.h"
#include "ui/common/Shell.h"

#include "platform/NavigationController.h"
#include "platform/View.h"
#include "platform/WebView.h"

#include <QJsonArray>
#include <QUrl>

using testsupport::expectNothingSent;
using testsupport::expectTip;
using testsupport::RecordedRequest;
using testsupport::requestsInFlight;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

using testsupport::kGetAgreement;
using testsupport::kSystem;

// A screen that asks for one page at a time and keeps every page that reaches it.
class PageScreen final : public BaseViewController
{
public:
    // Returned by reference so tests can call load and read type, isLoading and page on the
    // screen's own member.
    ServerPage &page() { return m_page; }
    // Every page that reached pageLoaded, in order; each successful answer should add exactly one.
    QList<QJsonObject> pages;

protected:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        TshowNavBarDefaultHUDByNavTitle(QStringLiteral("页面"), view(), true);
    }

private:
    void pageLoaded(const QJsonObject &page) { pages << page; }

    // Bound to pageLoaded, which is the only path by which a page reaches the screen.
    ServerPage m_page{this, &PageScreen::pageLoaded};
};

} // namespace

class tst_ServerPage : public testsupport::ScreenTest
{
    Q_OBJECT

    std::weak_ptr<PageScreen> m_screen;

    PageScreen *screen() const { return m_screen.lock().get(); }

    void openScreen()
    {
        // Launched as the demo user, so the types that send "userid" have one to send; the push
        // keeps the tab bar.
        QVERIFY(launchAs(demo::kUser.record()));
        auto page = std::make_shared<PageScreen>();
        m_screen = page;
        pushKeepingTabBar(page, false);
        QCOMPARE(top<PageScreen>(), page.get());
    }

private Q_SLOTS:
    // Each row gives the type number, whether the request carries "userid", and the key that
    // pageKeys lists first for that type.
    void eachTypeAsksForItsPage_data()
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

    void eachTypeAsksForItsPage()
    {
        QFETCH(int, type);
        QFETCH(bool, withUserId);
        QFETCH(QString, key);
        QCOMPARE(serverpages::pageKeys(type).first(), key);
        openScreen();
        // The answer's data is an array whose first object holds the page under that key.
        server().answer(kSystem, kGetAgreement,
                        ScriptedAnswer::ok(QJsonArray{QJsonObject{{key, QStringLiteral("<p>文本</p>")}}}));
        QVERIFY(screen()->page().load(type));
        QCOMPARE(screen()->page().type(), type);
        settle();
        const RecordedRequest sent = server().requests(kSystem, kGetAgreement).last();
        // The form carries the type as a decimal string and includes "userid" only for the types
        // marked with it.
        QCOMPARE(sent.form.value(QStringLiteral("type")), QString::number(type));
        QCOMPARE(sent.form.contains(QStringLiteral("userid")), withUserId);
        if (withUserId)
            QCOMPARE(sent.form.value(QStringLiteral("userid")), demo::kUser.id);
        QCOMPARE(screen()->pages.size(), 1);
        QCOMPARE(screen()->pages.first().value(key).toString(), QStringLiteral("<p>文本</p>"));
        // The page kept by ServerPage is the same object that was handed to the screen.
        QCOMPARE(screen()->page().page(), screen()->pages.first());
    }

    // Types outside the table, such as 0, 10 and -1, are refused before any request: load returns
    // false and type() stays 0.
    void aTypeOutsideTheTableSendsNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("0") << 0;
        QTest::newRow("10") << 10;
        QTest::newRow("negative") << -1;
    }

    void aTypeOutsideTheTableSendsNothing()
    {
        QFETCH(int, type);
        openScreen();
        QVERIFY(!screen()->page().load(type));
        expectNothingSent(kSystem, kGetAgreement);
        QVERIFY(!screen()->page().isLoading());
        QCOMPARE(screen()->page().type(), 0);
        // Pending events are let through first, so that a queued delivery would have shown up in
        // pages.
        UiDriver::processEvents();
        QVERIFY(screen()->pages.isEmpty());
    }

    // Six answers that carry no page: a refusal, no data, an empty array, an object as data, a
    // string as the first entry, and a 500.
    void anAnswerWithoutAPageShowsNothing_data()
    {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::newRow("refused") << ScriptedAnswer::refusal(1, QStringLiteral("无此页面"));
        QTest::newRow("no data") << ScriptedAnswer(QJsonObject{{QStringLiteral("status"), 0}});
        QTest::newRow("empty list") << ScriptedAnswer::ok(QJsonArray{});
        QTest::newRow("data an object") << ScriptedAnswer::ok(QJsonObject{{QStringLiteral("contact_us"), 1}});
        QTest::newRow("first entry a text") << ScriptedAnswer::ok(QJsonArray{QStringLiteral("<p>联系</p>")});
        QTest::newRow("transport failure") << ScriptedAnswer::ok().withStatusCode(500);
    }

    void anAnswerWithoutAPageShowsNothing()
    {
        QFETCH(ScriptedAnswer, answer);
        openScreen();
        server().answer(kSystem, kGetAgreement, answer);
        QVERIFY(screen()->page().load(serverpages::ContactUs));
        settle();
        // A page that could not be reached is told as every transport failure is; the others say nothing.
        if (QByteArray(QTest::currentDataTag()) == "transport failure")
            expectTip(QStringLiteral("网络连接失败，请稍后重试"));
        QVERIFY(!UiDriver::alert());
        QVERIFY(screen()->pages.isEmpty());
        QVERIFY(screen()->page().page().isEmpty());
        // Free again: the next tap asks once more.
        QVERIFY(!screen()->page().isLoading());
        // The second load is accepted only because the first one ended, so the server counts two
        // requests.
        QVERIFY(screen()->page().load(serverpages::ContactUs));
        settle();
        QCOMPARE(server().count(kSystem, kGetAgreement), 2);
    }

    void aSecondLoadWhileOneIsOnItsWaySendsNothing()
    {
        openScreen();
        server().answer(kSystem, kGetAgreement,
                        ScriptedAnswer::ok(QJsonArray{QJsonObject{{QStringLiteral("company_introduce"),
                                                                   QStringLiteral("<p>公司</p>")}}})
                            .after(1000));
        QVERIFY(screen()->page().load(serverpages::CompanyIntroduction));
        // The second load is refused while the first is in flight; the first keeps its type, which
        // is sent as "2".
        QVERIFY(!screen()->page().load(serverpages::ContactUs));
        QCOMPARE(requestsInFlight(kSystem, kGetAgreement), 1);
        QVERIFY(screen()->page().isLoading());
        // The type is the one that was sent.
        QCOMPARE(screen()->page().type(), int(serverpages::CompanyIntroduction));
        QVERIFY(server().waitForRequest(kSystem, kGetAgreement));
        UiDriver::advance(1000);
        settle();
        QCOMPARE(screen()->pages.size(), 1);
        QCOMPARE(server().count(kSystem, kGetAgreement), 1);
        QCOMPARE(server().requests(kSystem, kGetAgreement).first().form.value(QStringLiteral("type")),
                 QStringLiteral("2"));
    }

    void htmlShowsClearWithItsBodyTextEnlarged()
    {
        openScreen();
        const QString html = QStringLiteral("<style>body{font-size:12px}</style><p>客服电话：400-000-0000</p>"
                                            "<script>document.title = 'ran';</script>");
        // The view is parented to the screen's view with the given frame, then the test waits up
        // to 20000 ms for the text-size script to be evaluated.
        platform::WebView *web = ServerPage::showHtml(screen()->view(), QRectF(10, 139, 300, 100), html);
        QCOMPARE(web->parentWidget(), screen()->view());
        QCOMPARE(platform::frame(web), QRectF(10, 139, 300, 100));
        QVERIFY(UiDriver::isShown(web));
        QVERIFY(UiDriver::waitFor(
            [web] { return web->evaluatedScripts().contains(ServerPage::textSizeScript()); }, 20000));
        QVERIFY(UiDriver::evaluate(web, QStringLiteral("document.body.innerText"))
                    .toString()
                    .contains(QStringLiteral("客服电话：400-000-0000")));
        // The page's own script never ran.
        QCOMPARE(UiDriver::evaluate(
                     web, QStringLiteral("document.body.style.webkitTextSizeAdjust + '|' + document.title"))
                     .toString(),
                 QStringLiteral("260%|"));

        platform::WebView *below =
            ServerPage::showHtmlBelowBar(screen()->view(), QStringLiteral("<p>页</p>"));
        // The page below the bar spans 320 wide, from y 64 down to 568, which gives a height of
        // 568 - 64 = 504.
        QCOMPARE(platform::frame(below), QRectF(0, 64, 320, 568 - 64));
    }

    void everyFinishedLoadEnlargesTheTextAgain()
    {
        openScreen();
        // The link target is served by the test server, so following it is a real second load
        // inside the same web view.
        server().serve(
            QStringLiteral("/next.html"),
            ScriptedAnswer::body("<html><body><p>第二页</p></body></html>", "text/html; charset=utf-8"));
        const QString link = server().url(QStringLiteral("/next.html")).toString();
        platform::WebView *web =
            ServerPage::showHtml(screen()->view(), QRectF(0, 64, 320, 504),
                                 QStringLiteral("<p><a id=\"go\" href=\"%1\">下一页</a></p>").arg(link));
        // The script count is 1 after the first load and must reach 2 after the click, which shows
        // that it runs on each finished load.
        QVERIFY(UiDriver::waitFor(
            [web] { return web->evaluatedScripts().count(ServerPage::textSizeScript()) == 1; }, 20000));
        // A link followed inside the page is a finished load like the first.
        web->evaluateJavaScript(QStringLiteral("document.getElementById('go').click()"));
        QVERIFY(UiDriver::waitFor(
            [web] { return web->evaluatedScripts().count(ServerPage::textSizeScript()) == 2; }, 20000));
        // The text is trimmed because the served body's innerText can carry surrounding
        // whitespace.
        QCOMPARE(UiDriver::evaluate(web, QStringLiteral("document.body.innerText")).toString().trimmed(),
                 QStringLiteral("第二页"));
        QCOMPARE(
            UiDriver::evaluate(web, QStringLiteral("document.body.style.webkitTextSizeAdjust")).toString(),
            QStringLiteral("260%"));
    }
};

QELUX_TEST_MAIN(tst_ServerPage)

#include "tst_ServerPage.moc"
