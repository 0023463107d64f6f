// The broker's pages of server text: the promotion rules and the SMS promotion with its composer.
#include "BrokerTesting.h"

#include "support/TestMain.h"

#include "broker/MessagesViewController.h"
#include "broker/RuleViewController.h"
#include "ui/common/ServerPage.h"
#include "ui/common/Style.h"

#include "app/AppDelegate.h"
#include "app/TabBarView.h"

#include "platform/MessageComposeViewController.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/WebView.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

using testsupport::kGetAgreement;
using testsupport::kSystem;
using namespace brokertesting;

namespace {

using Composer = platform::MessageComposeViewController;

} // namespace

// Each test launches the app against the scripted server(), drives the screens through UiDriver
// and then checks both the requests the server recorded and what is drawn; init and cleanup reset
// the composer fakes, which are static and would otherwise carry one test's settings into the
// next.
class tst_BrokerPages : public testsupport::ScreenTest
{
    Q_OBJECT

    void answerPage(const QString &key, const QString &html)
    {
        // GetAgreement answers with an array whose first object holds the html under the given
        // key; the rules page reads "generalize_rule" and the SMS page reads "note_generalize", so
        // any other key leaves a page with nothing to show.
        server().answer(kSystem, kGetAgreement, ScriptedAnswer::ok(QJsonArray{QJsonObject{{key, html}}}));
    }

    // The SMS promotion over the broker home's open share panel, as "手机短信" opens it.
    MessagesViewController *openMessages(const QString &html)
    {
        answerPage(QStringLiteral("note_generalize"), html);
        // GetShare is scripted with a bare title before the home opens, so the share panel opened
        // below has an answer to work with.
        server().answer(kCas, QStringLiteral("GetShare"),
                        ScriptedAnswer::ok(QJsonObject{{QStringLiteral("title"), QStringLiteral("t")}}));
        // Logs in as the broker and opens tab 2; a null result means the home never showed, and
        // callers check for that with QVERIFY.
        AgentViewController *home = openTabAs<AgentViewController>(brokerLogin(), 2);
        if (!home)
            return nullptr;
        tapAndSettle(UiDriver::findByName(QStringLiteral("shareButton")));
        // Lets the share panel's opening run for 400 ms of test time before the tap looks for
        // "手机短信" on it.
        UiDriver::advance(400);
        UiDriver::tapText(QStringLiteral("手机短信"));
        settle();
        return top<MessagesViewController>();
    }

    // Types the number and taps "免费发送短信"; the composer, if one opened.
    Composer *send(MessagesViewController *screen, const QString &number)
    {
        UiDriver::clearAndType(screen->showTextField(), number);
        tapAndSettle(screen->showButton());
        // Null when no composer opened: for a blank number, or when setCanSendText(false) says the
        // device has no SMS.
        return Composer::visibleComposer();
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        server().answer(kCas, QStringLiteral("GetAgentInfo"), ScriptedAnswer::ok());
        Composer::setCanSendText(true);
        Composer::setSendingFails(false);
        // The outbox is cleared here rather than in cleanup, so each test's outbox checks count
        // only the messages it sent itself.
        Composer::clearOutbox();
    }

    void cleanup()
    {
        ScreenTest::cleanup();
        // composerOutcomes changes both flags partway through a test, so they are put back after
        // every test, whatever its outcome.
        Composer::setCanSendText(true);
        Composer::setSendingFails(false);
    }

    // The rules page asks GetAgreement with type 7 and no userid, and sits under the 64-point bar
    // on a 320×568 screen, so its height is 568 − 64 = 504; the tab bar is away while it is pushed
    // and returns after back.
    void rulesShowTheServersText()
    {
        answerPage(QStringLiteral("generalize_rule"), QStringLiteral("<p>1. 推广规则正文</p>"));
        QVERIFY(openTabAs<AgentViewController>(brokerLogin(), 2));
        QVERIFY(UiDriver::tapText(QStringLiteral("规则")));
        settle();
        auto *rules = top<RuleViewController>();
        QVERIFY(rules);
        const auto sent = server().requests(kSystem, kGetAgreement);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().form.value(QStringLiteral("type")), QStringLiteral("7"));
        QVERIFY(!sent.first().form.contains(QStringLiteral("userid")));
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("推广规则"));
        platform::WebView *web = rules->showWebView();
        QVERIFY(web);
        QCOMPARE(platform::frame(web), QRectF(0, 64, 320, 568 - 64));
        // The size script being evaluated marks the page as loaded and styled; the 20000 ms wait
        // allows for a slow web engine start.
        QVERIFY(UiDriver::waitFor(
            [web] { return web->evaluatedScripts().contains(ServerPage::textSizeScript()); }, 20000));
        QVERIFY(tabBarAway());
        QVERIFY(tapBack());
        QVERIFY(top<AgentViewController>());
        QVERIFY(!tabBarAway());
    }

    void rulesPageIsClearAndReadsInTheFamilyOfTheScreens()
    {
        answerPage(QStringLiteral("generalize_rule"),
                   QStringLiteral("<p id=\"latin\">Qelux Broker Rules 2015</p>"));
        QVERIFY(openTabAs<AgentViewController>(brokerLogin(), 2));
        QVERIFY(UiDriver::tapText(QStringLiteral("规则")));
        settle();
        auto *rules = top<RuleViewController>();
        QVERIFY(rules);
        platform::WebView *web = rules->showWebView();
        QVERIFY(web);
        QVERIFY(UiDriver::waitFor(
            [web] { return web->evaluatedScripts().contains(ServerPage::textSizeScript()); }, 20000));

        // The paragraph's width as drawn, beside the same words in the screens' family and in a serif.
        const QString measure = QStringLiteral("(function () {"
                                               "  var p = document.getElementById('latin');"
                                               "  function width(family) {"
                                               "    var s = document.createElement('span');"
                                               "    s.textContent = p.textContent;"
                                               "    s.style.fontSize = getComputedStyle(p).fontSize;"
                                               "    if (family) s.style.fontFamily = family;"
                                               "    document.body.appendChild(s);"
                                               "    var w = s.getBoundingClientRect().width;"
                                               "    s.remove();"
                                               "    return w;"
                                               "  }"
                                               "  return [width(''), width('\"%1\"'), width('serif')];"
                                               "})()")
                                    .arg(QFontInfo(QGuiApplication::font()).family());
        QVariantList widths;
        // The result arrives later through the callback, which is why the list is polled until it
        // is no longer empty.
        web->evaluateJavaScript(measure, [&widths](const QVariant &value) { widths = value.toList(); });
        QVERIFY(UiDriver::waitFor([&widths] { return !widths.isEmpty(); }, 20000));
        QCOMPARE(widths.size(), 3);
        // In the screens' family, not in the engine's own serif.
        QCOMPARE(widths[0].toDouble(), widths[1].toDouble());
        QVERIFY(widths[0].toDouble() != widths[2].toDouble());

        // Clear: the screen's grey shows through below the text.
        for (int i = 0; i < 50; ++i)
            UiDriver::advance(20);
        UiDriver::processEvents();
        UiDriver::screenshot(QStringLiteral("screenshots/broker/rules-page.png"));
        const QImage drawn = rules->view()->grab().toImage();
        // The probe point is given in logical points and scaled to image pixels; with a ratio of
        // 2, point (160, 400) reads pixel (320, 800). It lies below the one-line paragraph, so
        // matching the screen's grey there means the page itself has no opaque background.
        const qreal scale = drawn.devicePixelRatio();
        const QColor below = drawn.pixelColor(QPoint(160 * scale, 400 * scale));
        QCOMPARE(below.rgb(), style::backgroundGrey().rgb());
    }

    void pageWithoutItsKeyIsEmpty()
    {
        // The answer carries only an unrelated key, and the page must then be shown blank with no
        // alert.
        answerPage(QStringLiteral("something_else"), QStringLiteral("<p>别的</p>"));
        QVERIFY(launchAs(demo::kBroker.record()));
        pushKeepingTabBar(std::make_shared<RuleViewController>());
        auto *rules = top<RuleViewController>();
        QVERIFY(rules && rules->showWebView());
        QVERIFY(!UiDriver::alert());
        platform::WebView *web = rules->showWebView();
        QVERIFY(UiDriver::waitFor([web] { return !web->evaluatedScripts().isEmpty(); }, 20000));
        // The sentinel tells a callback that has not run yet apart from a body that really is
        // empty.
        QString text = QStringLiteral("unread");
        web->evaluateJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                                [&](const QVariant &value) { text = value.toString(); });
        QVERIFY(UiDriver::waitFor([&] { return text != QLatin1String("unread"); }, 20000));
        QCOMPARE(text.trimmed(), QString());
    }

    void refusedPageLeavesTheScreenEmpty()
    {
        // A refusal with status 1 must raise no alert, and the SMS screen then builds neither its
        // number field nor its web view.
        server().answer(kSystem, kGetAgreement, ScriptedAnswer::refusal(1, QStringLiteral("出错了")));
        QVERIFY(launchAs(demo::kBroker.record()));
        auto messages = std::make_shared<MessagesViewController>();
        pushKeepingTabBar(messages);
        QVERIFY(!UiDriver::alert());
        QVERIFY(!messages->showTextField());
        QVERIFY(!messages->showWebView());
    }

    void promotionReachesTheComposerAsPlainText()
    {
        // The html has an entity and a line break, so the check on the body below shows that tags
        // are dropped, &amp; becomes & and <br> becomes a newline.
        MessagesViewController *screen = openMessages(QStringLiteral("<p>A&amp;B<br>C</p>"));
        QVERIFY(screen);
        const auto sent = server().requests(kSystem, kGetAgreement);
        QCOMPARE(sent.last().form.value(QStringLiteral("type")), QStringLiteral("8"));
        // The SMS page asks with type 8 and, unlike the rules page, sends the broker's userid.
        QCOMPARE(sent.last().form.value(QStringLiteral("userid")), demo::kBroker.id);
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("短信推广"));
        QCOMPARE(screen->showTextField()->placeholderText(), QStringLiteral(" 请输入好友手机号"));
        // The layout stacks vertically: the field ends at 104 + 30 = 134, the web view starts 5
        // points later at 139 and ends at 239, and the button sits 20 points below it at 259.
        QCOMPARE(platform::frame(screen->showTextField()), QRectF(10, 104, 300, 30));
        QCOMPARE(platform::frame(screen->showWebView()), QRectF(10, 139, 300, 100));
        QCOMPARE(platform::frame(screen->showButton()), QRectF(60, 259, 200, 30));
        platform::WebView *web = screen->showWebView();
        QVERIFY(UiDriver::waitFor(
            [web] { return web->evaluatedScripts().contains(ServerPage::textSizeScript()); }, 20000));

        Composer *composer = send(screen, QStringLiteral("1380"));
        QVERIFY(composer);
        QCOMPARE(composer->recipients(), QStringList{QStringLiteral("1380")});
        QCOMPARE(composer->body(), QStringLiteral("A&B\nC"));
        QVERIFY(UiDriver::findByText(QStringLiteral("Qelux")));
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("composerSend"))));
        QVERIFY(!Composer::visibleComposer());
        testsupport::expectTip(QStringLiteral("发送成功"));
        // Only a confirmed send adds to the outbox; the recipient and plain-text body must arrive
        // there unchanged.
        QCOMPARE(Composer::outbox().size(), 1);
        QCOMPARE(Composer::outbox().first().recipients, QStringList{QStringLiteral("1380")});
        QCOMPARE(Composer::outbox().first().body, QStringLiteral("A&B\nC"));
    }

    void blankNumberIsRefused_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("empty") << QString();
        // A number made only of spaces counts as blank, the same as an empty one, and gets the
        // same tip.
        QTest::newRow("spaces") << QStringLiteral("   ");
    }

    void blankNumberIsRefused()
    {
        QFETCH(QString, number);
        MessagesViewController *screen = openMessages(QStringLiteral("<p>邀请</p>"));
        QVERIFY(screen);
        // setText rather than typing puts the exact value in place, spaces included.
        screen->showTextField()->setText(number);
        tapAndSettle(screen->showButton());
        QVERIFY(!Composer::visibleComposer());
        testsupport::expectTip(QStringLiteral("请输入分享的好友手机号"));
    }

    void composerOutcomes_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled") << QStringLiteral("cancel") << QStringLiteral("发送取消");
        QTest::newRow("failed") << QStringLiteral("fail") << QStringLiteral("发送失败");
        QTest::newRow("no SMS on the device") << QStringLiteral("none") << QStringLiteral("设备没有短信功能");
    }

    void composerOutcomes()
    {
        QFETCH(QString, outcome);
        QFETCH(QString, message);
        MessagesViewController *screen = openMessages(QStringLiteral("<p>邀请</p>"));
        QVERIFY(screen);
        // With "none" the device reports no SMS, so no composer opens at all, yet the tip still
        // explains why.
        Composer::setCanSendText(outcome != QLatin1String("none"));
        Composer::setSendingFails(outcome == QLatin1String("fail"));
        Composer *composer = send(screen, QStringLiteral("13900139000"));
        if (outcome == QLatin1String("none")) {
            QVERIFY(!composer);
        } else {
            QVERIFY(composer);
            QVERIFY(UiDriver::tap(UiDriver::findByName(outcome == QLatin1String("cancel")
                                                           ? QStringLiteral("composerCancel")
                                                           : QStringLiteral("composerSend"))));
            settle();
            QVERIFY(!Composer::visibleComposer());
        }
        testsupport::expectTip(message);
        // None of the three outcomes may leave a message in the outbox.
        QVERIFY(Composer::outbox().isEmpty());
    }

    void backLeavesTheSharePanelOpen()
    {
        MessagesViewController *screen = openMessages(QStringLiteral("<p>邀请</p>"));
        QVERIFY(screen);
        QVERIFY(tabBarAway());
        // Back from the SMS page returns to the broker home with its share panel still open and
        // the tab bar still hidden, as it was when the page was opened.
        QVERIFY(tapBack());
        auto *home = top<AgentViewController>();
        QVERIFY(home);
        QVERIFY(home->isShareOpen());
        QVERIFY(tabBarAway());
    }
};

QELUX_TEST_MAIN(tst_BrokerPages)
#include "tst_BrokerPages.moc"
