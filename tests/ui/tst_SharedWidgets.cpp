/*
 * Tests the app's shared widgets: the share panel, the LTView form row, text colour inside nested
 * widgets, the web page screen and the bare web view. Before each slot, init registers two
 * scripted HTML pages on the test server and launches the app with an empty record. Most slots
 * then build a host screen, add widgets to it and check frames, texts and taps. The web slots open
 * a page through WebUrlViewController or load into a platform::WebView, then wait on didFinishLoad
 * or didFailLoad spies. The first slot depends on running first, since it checks that no web
 * engine is loaded yet.
 */
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"
#include "ui/common/WebUrlViewController.h"
#include "ui/common/shareView.h"

#include "platform/View.h"
#include "platform/WebView.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>

using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

// Records, in order, every index the share panel reports, so one tap can be checked to give
// exactly one report.
class ShareRecorder final : public shareDelegate
{
public:
    QStringList chosen;
    // The index arrives as text, such as "2" for the third button, and is compared with
    // QString::number(button).
    void shareButton(const QString &index) override { chosen << index; }
};

// Reads the process's memory map under /proc and looks for the web engine's core library in it; if
// the file cannot be opened, this returns false.
bool webEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// Declares a 980-wide viewport, which the page screen is expected to rewrite to the view's width.
const QByteArray kPageWithViewport = "<html><head><meta name=\"viewport\" content=\"width=980\"></head>"
                                     "<body><p>产品介绍</p></body></html>";
// Has no viewport tag, so the rewrite script still runs once but finds nothing to change.
const QByteArray kPageWithoutViewport = "<html><body><p>安全保障</p></body></html>";

} // namespace

class tst_SharedWidgets : public testsupport::ScreenTest
{
    Q_OBJECT

    WebUrlViewController *openPage(const QString &url, const QString &title = QStringLiteral("活动"))
    {
        // Title and address are set before push, so the screen's view is built with both.
        auto page = std::make_shared<WebUrlViewController>();
        page->setTitleStr(title);
        page->setWebViewStr(url);
        return push(page);
    }

    // Waits up to 30 seconds for the spy to record a finished load; the view itself is not used.
    static bool waitForLoad(platform::WebView *view, QSignalSpy &finished)
    {
        Q_UNUSED(view);
        return UiDriver::waitFor([&] { return finished.count() > 0; }, 30000);
    }

private Q_SLOTS:
    void init()
    {
        // The base init runs first; then the two pages are served, and only then does the app
        // launch.
        ScreenTest::init();
        server().serve(QStringLiteral("/page.html"),
                       ScriptedAnswer::body(kPageWithViewport, "text/html; charset=utf-8"));
        server().serve(QStringLiteral("/plain.html"),
                       ScriptedAnswer::body(kPageWithoutViewport, "text/html; charset=utf-8"));
        // A failed QVERIFY inside init fails the slot about to run.
        QVERIFY(launchAs({}));
    }

    // Runs first: nothing so far has shown a page.
    void webEngineWaitsForTheFirstPage()
    {
        // Both checks are false only because no earlier slot has shown a page, and QtTest runs
        // slots in the order they are declared.
        QVERIFY(!platform::WebView::isEngineLoaded());
        QVERIFY(!webEngineMapped());
        BaseViewController *screen = pushHost(QStringLiteral("邀请"));
        // A top of 448 plus a height of 120 ends at 568, the bottom of the 320 by 568 area that
        // the web view frames below also fill.
        auto *shares = new shareView(QRectF(0, 448, 320, 120));
        platform::addSubview(screen->view(), shares);
        // Building and adding the share panel must still leave the engine library unloaded.
        QVERIFY(!webEngineMapped());
    }

    // One row per button, with index 0 to 3 and the title that must be drawn inside the panel.
    void shareButtonsReportTheirIndex_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("WeChat friends") << 0 << QStringLiteral("微信好友");
        QTest::newRow("QQ friends") << 1 << QStringLiteral("QQ好友");
        QTest::newRow("moments") << 2 << QStringLiteral("朋友圈");
        QTest::newRow("SMS") << 3 << QStringLiteral("手机短信");
    }

    void shareButtonsReportTheirIndex()
    {
        QFETCH(int, button);
        QFETCH(QString, title);
        BaseViewController *screen = pushHost(QStringLiteral("邀请"));
        auto *shares = new shareView(QRectF(0, 448, 320, 120));
        platform::setBackgroundColor(shares, Qt::white);
        ShareRecorder recorder;
        shares->setDelegate(&recorder);
        platform::addSubview(screen->view(), shares);

        // The buttons are found by name, from shareButton0 to shareButton3.
        QWidget *target = UiDriver::findByName(QStringLiteral("shareButton%1").arg(button), shares);
        // Each button is 60 wide, and they are spaced 80 apart from x 10: button 2 sits at x 170.
        QCOMPARE(platform::frame(target), QRectF(10 + button * 80, 40, 60, 60));
        // The tag is 100 plus the index, so button 3 carries 103.
        QCOMPARE(platform::tag(target), 100 + button);
        QVERIFY(UiDriver::findByText(title, shares));
        QVERIFY(UiDriver::tap(target));
        // One tap must give one report, carrying this button's index.
        QCOMPARE(recorder.chosen, QStringList{QString::number(button)});
        // The picture is taken only on the first row, so the panel is captured once.
        if (button == 0)
            shot(QStringLiteral("share-panel"));

        // Without a delegate a tap does nothing.
        shares->setDelegate(nullptr);
        // With the delegate cleared, the tap still lands, but the list stays at its single earlier
        // entry.
        QVERIFY(UiDriver::tap(target));
        QCOMPARE(recorder.chosen.size(), 1);
    }

    void formRow()
    {
        BaseViewController *screen = pushHost(QStringLiteral("邀请"));
        // The last argument makes a password field, as the echo mode check below confirms.
        auto *row = new LTView(QRectF(10, 75, 300, 28), QStringLiteral("原密码"),
                               QStringLiteral("请输入原密码"), true);
        platform::addSubview(screen->view(), row);
        // The label is 90 wide, yet the field starts at 81, so the two overlap by 9 points; the
        // field's width is 300 minus 81, which is 219.
        QCOMPARE(platform::frame(row->label()), QRectF(0, 0, 90, 28));
        // The field ends at the row's edge, where its text and caret still show.
        QCOMPARE(platform::frame(row->textField()), QRectF(81, 0, 219, 28));
        QCOMPARE(row->label()->text(), QStringLiteral("原密码"));
        QCOMPARE(row->textField()->placeholderText(), QStringLiteral("请输入原密码"));
        QCOMPARE(row->textField()->echoMode(), QLineEdit::Password);

        UiDriver::type(row->textField(), QStringLiteral("abc123"));
        QCOMPARE(row->text(), QStringLiteral("abc123"));
        // Typing leaves focus in the field, and Enter takes it away.
        QVERIFY(row->textField()->hasFocus());
        UiDriver::pressEnter();
        QVERIFY(!row->textField()->hasFocus());
        // setText on the row writes straight through to its field.
        row->setText(QStringLiteral("x"));
        QCOMPARE(row->textField()->text(), QStringLiteral("x"));
    }

    // A text colour holds wherever the text sits: on a label inside a button (the payment panels' titles)
    // and in a field, its placeholder at half strength.
    void textColourIsDrawn()
    {
        BaseViewController *screen = pushHost(QStringLiteral("邀请"));
        // All three channels are 94, so the grey level of this colour is 94, and red() can stand
        // for it.
        const QColor grey(94, 94, 94);
        // The label sits in a box inside a CustomButton, the nesting in which the colour must
        // still hold.
        auto *button = new CustomButton(screen->view());
        platform::setFrame(button, QRectF(10, 80, 300, 120));
        auto *box = new QWidget(button);
        platform::setFrame(box, QRectF(0, 0, 300, 120));
        auto *title = new QLabel(QStringLiteral("付款确认"), box);
        platform::setFrame(title, QRectF(0, 0, 300, 40));
        platform::setTextColor(title, grey);
        auto *field = new QLineEdit(box);
        platform::setFrame(field, QRectF(0, 50, 300, 40));
        // With the frame turned off, the field's border draws no pixels that could be darker than
        // the text.
        field->setFrame(false);
        field->setPlaceholderText(QStringLiteral("请输入金额"));
        platform::setTextColor(field, grey);
        button->show();
        // Events are processed so that layout and painting are done before the widgets are
        // grabbed.
        UiDriver::processEvents();

        // The darkest ink of what a widget draws, as a grey level.
        const auto darkest = [](QWidget *widget) {
            // The grab is scanned pixel by pixel for the lowest qGray; an all-white grab gives
            // 255.
            const QImage image = widget->grab().toImage();
            int level = 255;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    level = qMin(level, qGray(image.pixel(x, y)));
            }
            return level;
        };
        // Only the darkest pixel counts, so lighter antialiased edges do not matter: the title
        // must reach exactly 94.
        QCOMPARE(darkest(title), grey.red());
        // The placeholder, half as strong over the field's white.
        QVERIFY(darkest(field) > grey.red() + 40);
        field->setText(QStringLiteral("100"));
        UiDriver::processEvents();
        // Once the field holds text, its darkest pixel is back to the full 94.
        QCOMPARE(darkest(field), grey.red());
    }

    void pageIsLaidOutAtTheViewWidth()
    {
        WebUrlViewController *page = openPage(server().url(QStringLiteral("/page.html")).toString());
        // The bar shows "活动", the title openPage uses by default.
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"), page->view())),
                 QStringLiteral("活动"));
        platform::WebView *web = page->webView();
        // The web view fills the space under a 64-point bar: 64 plus 504 is 568.
        QCOMPARE(platform::frame(web), QRectF(0, 64, 320, 504));
        QSignalSpy finished(web, &platform::WebView::didFinishLoad);
        QVERIFY(waitForLoad(web, finished));
        // The engine counts as loaded only after a page has finished, in contrast with the first
        // slot.
        QVERIFY(platform::WebView::isEngineLoaded());

        // The width is the view's width of 320, written with six decimals, as printf's %f writes a
        // double.
        const QString expected = QStringLiteral(
            "document.getElementsByName(\"viewport\")[0].content = \"width=320.000000, initial-scale=1.0, "
            "minimum-scale=1.0, maximum-scale=1.0, user-scalable=no\"");
        // Exactly one script is evaluated for the page, namely this rewrite.
        QCOMPARE(web->evaluatedScripts(), QStringList{expected});
        // Reading the tag back shows that the script changed the page itself.
        QCOMPARE(UiDriver::evaluate(web, QStringLiteral("document.getElementsByName('viewport')[0].content"))
                     .toString(),
                 QStringLiteral("width=320.000000, initial-scale=1.0, minimum-scale=1.0, maximum-scale=1.0, "
                                "user-scalable=no"));
        shot(QStringLiteral("web-page"));
    }

    void pageWithoutViewportStaysAsLoaded()
    {
        WebUrlViewController *page = openPage(server().url(QStringLiteral("/plain.html")).toString());
        platform::WebView *web = page->webView();
        QSignalSpy finished(web, &platform::WebView::didFinishLoad);
        QVERIFY(waitForLoad(web, finished));
        // The rewrite runs once here as well, but with no viewport tag it leaves the page as it
        // loaded.
        QCOMPARE(web->evaluatedScripts().size(), 1);
        QCOMPARE(UiDriver::evaluate(web, QStringLiteral("document.body.innerText.trim()")).toString(),
                 QStringLiteral("安全保障"));
        QCOMPARE(
            UiDriver::evaluate(web, QStringLiteral("document.getElementsByName('viewport').length")).toInt(),
            0);
    }

    void backReturnsWithTheBarSlidingIn()
    {
        WebUrlViewController *page = openPage(server().url(QStringLiteral("/plain.html")).toString());
        // While the web page is on top, the tab bar is away.
        QVERIFY(tabBarAway());
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("navBackButton"), page->view())));
        // 100 ms into going back, the bar is neither away nor fully shown, because it is still
        // sliding in; settle lets the slide finish.
        UiDriver::advance(100);
        QVERIFY(!tabBarAway() && !tabBarShown());
        settle();
        QVERIFY(tabBarShown());
        // The page is no longer on top once the back animation ends.
        QVERIFY(top<platform::ViewController>() != page);
    }

    // Each row is an address that is not an http or https address with a host, and is therefore
    // refused.
    void onlyWebPagesAreOpened_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("a file") << QStringLiteral("file:///etc/hostname");
        QTest::newRow("a script") << QStringLiteral("javascript:alert(1)");
        QTest::newRow("an app") << QStringLiteral("weixin://dl/chat");
        QTest::newRow("http without a host") << QStringLiteral("http:contract.html");
        QTest::newRow("empty") << QString();
    }

    void onlyWebPagesAreOpened()
    {
        QFETCH(QString, url);
        // No title is set; only the address matters here.
        auto page = std::make_shared<WebUrlViewController>();
        page->setWebViewStr(url);
        // The load is refused as the view loads, before anything is shown.
        page->view();
        push(page);
        platform::WebView *web = page->webView();
        // An empty url means no load was started; on failure, the message shows the address that
        // was taken.
        QVERIFY2(web->url().isEmpty(), qPrintable(web->url().toString()));
        // No script ran either, because nothing loaded.
        QVERIFY(web->evaluatedScripts().isEmpty());
    }

    // What is not a web address with a host is refused at once, before any web engine is asked for it.
    void aWebViewOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("http without a host") << QStringLiteral("http:contract.html");
        // A single slash after the scheme leaves the address with no host.
        QTest::newRow("https without a host") << QStringLiteral("https:/contract.html");
        QTest::newRow("a file") << QStringLiteral("file:///etc/hostname");
        QTest::newRow("a script") << QStringLiteral("javascript:alert(1)");
    }
    void aWebViewOpensOnlyWebAddresses()
    {
        QFETCH(QString, url);
        // A bare web view, on the stack and in no screen, tests the refusal without the page
        // screen around it.
        platform::WebView web;
        QSignalSpy failed(&web, &platform::WebView::didFailLoad);
        // The failure is checked right after loadRequest with no wait, so it must be signalled
        // during the call.
        web.loadRequest(QUrl(url));
        QCOMPARE(failed.count(), 1);
        // The first argument of the single emission is the reason text.
        QCOMPARE(failed.first().first().toString(), QStringLiteral("not a web page"));
        QVERIFY(web.url().isEmpty());
    }

    // A page that cannot be had shows a notice in Chinese, not the engine's page in English; the next page
    // that loads puts it away.
    void pageThatCannotLoadSaysSoInChinese()
    {
        // A loopback port that nothing listens on.
        QTcpServer closed;
        // The system picks a free loopback port; the listener is closed at once, leaving nothing
        // on that port to answer.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        WebUrlViewController *page =
            openPage(QStringLiteral("http://127.0.0.1:%1/banner.html").arg(port), QStringLiteral("活动"));
        platform::WebView *web = page->webView();
        QSignalSpy failed(web, &platform::WebView::didFailLoad);
        // Up to 30 seconds are allowed for the connection to fail.
        QVERIFY(UiDriver::waitFor([&] { return failed.count() > 0; }, 30000));
        // Events are processed so that the notice is shown before it is looked for.
        UiDriver::processEvents();
        QWidget *notice = UiDriver::findByText(QStringLiteral("网页加载失败"), web);
        QVERIFY(notice && UiDriver::isShown(notice));
        // The notice covers the whole web view.
        QCOMPARE(notice->geometry(), web->rect());
        // What the page itself holds has no words of another language.
        const QString text =
            UiDriver::evaluate(web, QStringLiteral("document.body ? document.body.innerText : ''"))
                .toString();
        // Any run of two or more Latin letters fails the check, and the page's text is printed
        // when it does.
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}"))), qPrintable(text));
        shot(QStringLiteral("web-page-failed"));

        QSignalSpy finished(web, &platform::WebView::didFinishLoad);
        // The next load goes into the same view, and its finish must hide the notice again.
        web->loadRequest(server().url(QStringLiteral("/plain.html")));
        QVERIFY(waitForLoad(web, finished));
        QVERIFY(!UiDriver::isShown(notice));
    }

    void htmlTextRunsNoneOfItsScripts()
    {
        BaseViewController *screen = pushHost(QStringLiteral("邀请"));
        // This web view is created directly and added to a host screen, with no page screen around
        // it.
        auto *web = new platform::WebView;
        platform::setFrame(web, QRectF(0, 64, 320, 504));
        platform::addSubview(screen->view(), web);
        QSignalSpy finished(web, &platform::WebView::didFinishLoad);
        // The page's inline script would change the paragraph to "被改" if it ran.
        web->loadHTMLString(
            QStringLiteral("<p id=\"x\">原文</p>"
                           "<script>document.getElementById('x').textContent = '被改';</script>"));
        // The paragraph still reads "原文" after loading, so the page's script did not run while the
        // test's own evaluate call did.
        QVERIFY(waitForLoad(web, finished));
        // Our own script runs, apart from the page's.
        QCOMPARE(
            UiDriver::evaluate(web, QStringLiteral("document.getElementById('x').textContent")).toString(),
            QStringLiteral("原文"));
    }
};

QELUX_TEST_MAIN(tst_SharedWidgets)
#include "tst_SharedWidgets.moc"
