// The broker home driven as a broker would: the header's figures, the rows, the withdrawal and the share.
#include "BrokerTesting.h"

#include "support/TestImages.h"
#include "support/TestMain.h"

#include "app/AppDelegate.h"
#include "broker/MessagesViewController.h"
#include "broker/MyClientsViewController.h"
#include "broker/RuleViewController.h"
#include "broker/clientsDealingViewController.h"
#include "broker/commissionViewController.h"
#include "funds/DepositViewController.h"

#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "platform/Screen.h"
#include "platform/ShareKit.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>

using namespace brokertesting;

namespace {

using Runs = QList<QPair<QString, int>>;

// The text of a label in runs of one font size, as it is drawn.
Runs fontRuns(const QLabel *label)
{
    // Only rich text is split into fragments; a plain-text label comes back as a single run at the
    // label's own pixel size.
    if (label->textFormat() != Qt::RichText)
        return {{label->text(), label->font().pixelSize()}};
    // The document takes the label's font as its default before the HTML is read, so fragments
    // that set no size of their own are measured against the label's font.
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setHtml(label->text());
    Runs runs;
    // Walks every fragment of every block in order, so runs list the text exactly as it reads from
    // start to end.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int size = fragment.charFormat().font().pixelSize();
            // Neighbouring fragments of one pixel size are merged, so "1234" at 25 followed by
            // ".56" at 20 gives two runs, while two fragments both at 25 give one.
            if (!runs.isEmpty() && runs.last().second == size)
                runs.last().first += fragment.text();
            else
                runs.append({fragment.text(), size});
        }
    }
    // A rich-text label with no fragments gives an empty list, which matches no expected row
    // below.
    return runs;
}

// The GetShare answer carries these three fields in every share test; only the picture address
// changes from test to test.
const QString kShareTitle = QStringLiteral("一起来理财");
const QString kShareText = QStringLiteral("注册就送新手专享");
const QString kShareLink = QStringLiteral("http://127.0.0.1/invite?u=10002");

} // namespace

// Broker-home screen tests; each slot starts from init, so the home always has scripted figures
// and an empty share outbox unless a test scripts otherwise.
class tst_AgentViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    void answerShare(const QString &imageUrl)
    {
        // Scripts the GetShare call on kCas; an empty imageUrl is used by the tests that share
        // without waiting for a picture.
        server().answer(kCas, QStringLiteral("GetShare"),
                        ScriptedAnswer::ok(QJsonObject{{QStringLiteral("title"), kShareTitle},
                                                       {QStringLiteral("content"), kShareText},
                                                       {QStringLiteral("img_url"), imageUrl},
                                                       {QStringLiteral("link"), kShareLink}}));
    }

    // Taps the share of the first row; the panel has slid up when this returns.
    AgentViewController *openSharePanel()
    {
        // Logs in as the broker and opens tab 2; a null result is passed on so the caller's
        // QVERIFY fails at once.
        AgentViewController *home = openTabAs<AgentViewController>(brokerLogin(), 2);
        if (!home)
            return nullptr;
        // The 400 ms advance after the tap lets the panel finish sliding up, which the callers
        // rely on before they tap its buttons.
        tapAndSettle(UiDriver::findByName(QStringLiteral("shareButton")));
        UiDriver::advance(400);
        return home;
    }

    // The share panel open with a picture that takes 3 s to come, and the third way to share tapped.
    AgentViewController *shareWhileTheImageIsOnItsWay()
    {
        // The picture body is held back 3000 ms, counted from when the request reaches the server.
        server().serve(QStringLiteral("/slow.png"),
                       ScriptedAnswer::body(testsupport::png(Qt::blue), "image/png").after(3000));
        answerShare(server().url(QStringLiteral("/slow.png")).toString());
        AgentViewController *home = openSharePanel();
        // shareButton2 starts a share that needs the picture; a failed tap returns null just as a
        // failed open does.
        if (!home || !UiDriver::tap(UiDriver::findByName(QStringLiteral("shareButton2"))))
            return nullptr;
        return home;
    }

private Q_SLOTS:
    void init()
    {
        // The base init runs first, then the default figures are scripted, so a test only needs to
        // answer GetAgentInfo again when it wants other figures.
        ScreenTest::init();
        server().answer(
            kCas, QStringLiteral("GetAgentInfo"),
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("brokerage_one"), QStringLiteral("12.00")},
                                           {QStringLiteral("brokerage_two"), QStringLiteral("3.50")}}));
        // Clearing the outbox means every outbox check sees only the posts of the current test.
        platform::ShareKit::shared().clearOutbox();
    }

    // Each row pairs a figure with its expected runs: the whole part at 25 px, the dot and
    // decimals at 20 px. A blank or missing figure shows "0" and ".00", a number shows no
    // decimals, and ".50" has no large run at all.
    void headerShowsTheFiguresWithTheWholePartLarger_data()
    {
        QTest::addColumn<QJsonValue>("figure");
        QTest::addColumn<Runs>("runs");
        QTest::newRow("with decimals") << QJsonValue(QStringLiteral("1234.56"))
                                       << Runs{{QStringLiteral("1234"), 25}, {QStringLiteral(".56"), 20}};
        QTest::newRow("whole") << QJsonValue(QStringLiteral("100")) << Runs{{QStringLiteral("100"), 25}};
        QTest::newRow("number") << QJsonValue(100) << Runs{{QStringLiteral("100"), 25}};
        QTest::newRow("blank") << QJsonValue(QStringLiteral(" "))
                               << Runs{{QStringLiteral("0"), 25}, {QStringLiteral(".00"), 20}};
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined)
                                 << Runs{{QStringLiteral("0"), 25}, {QStringLiteral(".00"), 20}};
        QTest::newRow("no whole part")
            << QJsonValue(QStringLiteral(".50")) << Runs{{QStringLiteral(".50"), 20}};
    }

    void headerShowsTheFiguresWithTheWholePartLarger()
    {
        QFETCH(QJsonValue, figure);
        QFETCH(Runs, runs);
        QJsonObject data;
        // For the "missing" row both keys are left out, which exercises the absent-key path;
        // otherwise both keys get the same figure.
        if (!figure.isUndefined()) {
            data.insert(QStringLiteral("brokerage_one"), figure);
            data.insert(QStringLiteral("brokerage_two"), figure);
        }
        server().answer(kCas, QStringLiteral("GetAgentInfo"), ScriptedAnswer::ok(data));
        AgentViewController *home = openTabAs<AgentViewController>(brokerLogin(), 2);
        QVERIFY(home);
        // Exactly one GetAgentInfo request is sent on opening, and it carries the broker's id as
        // userid.
        const auto sent = server().requests(kCas, QStringLiteral("GetAgentInfo"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().form.value(QStringLiteral("userid")), demo::kBroker.id);
        QVERIFY(home->topView() && UiDriver::isShown(home->topView()));
        // The cast assumes the named view is a QLabel; both labels must give the same runs because
        // both were given the same figure.
        QCOMPARE(fontRuns(static_cast<QLabel *>(UiDriver::findByName(QStringLiteral("priceKontLabel")))),
                 runs);
        QCOMPARE(fontRuns(static_cast<QLabel *>(UiDriver::findByName(QStringLiteral("priceNotKontLabel")))),
                 runs);
    }

    void headerWithDataThatIsNoObjectShowsNoughts()
    {
        // The data is an array rather than an object, and both labels fall back to the same
        // noughts as a blank figure.
        server().answer(kCas, QStringLiteral("GetAgentInfo"), ScriptedAnswer::ok(QJsonArray{1, 2}));
        AgentViewController *home = openTabAs<AgentViewController>(brokerLogin(), 2);
        QVERIFY(home);
        const Runs noughts{{QStringLiteral("0"), 25}, {QStringLiteral(".00"), 20}};
        QCOMPARE(fontRuns(static_cast<QLabel *>(UiDriver::findByName(QStringLiteral("priceKontLabel")))),
                 noughts);
        QCOMPARE(fontRuns(static_cast<QLabel *>(UiDriver::findByName(QStringLiteral("priceNotKontLabel")))),
                 noughts);
    }

    void refusedFiguresShowNoHeaderAndNoAlert()
    {
        // A refusal with code 1 leaves the home with no header view and raises no alert.
        server().answer(kCas, QStringLiteral("GetAgentInfo"),
                        ScriptedAnswer::refusal(1, QStringLiteral("出错了")));
        AgentViewController *home = openTabAs<AgentViewController>(brokerLogin(), 2);
        QVERIFY(home);
        QVERIFY(!home->topView());
        QVERIFY(!UiDriver::alert());
    }

    void rowsOpenTheirListsAndTheFiguresLoadOnce_data()
    {
        // Row texts keep their leading space as they are matched on screen; the title of the
        // clients list differs from its row text.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        QTest::newRow("commissions") << QStringLiteral(" 我的佣金") << QStringLiteral("我的佣金");
        QTest::newRow("trades") << QStringLiteral(" 客户交易") << QStringLiteral("客户交易");
        QTest::newRow("clients") << QStringLiteral(" 我的客户") << QStringLiteral("客户列表");
    }

    void rowsOpenTheirListsAndTheFiguresLoadOnce()
    {
        QFETCH(QString, row);
        QFETCH(QString, title);
        AgentViewController *home = openTabAs<AgentViewController>(brokerLogin(), 2);
        QVERIFY(home);
        // The tab bar shows on the home, goes away on the pushed list, and comes back after the
        // pop.
        QVERIFY(!tabBarAway());
        QVERIFY(UiDriver::tapText(row));
        settle();
        QVERIFY(top() != home);
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))), title);
        QVERIFY(tabBarAway());
        // A list may raise an alert as it loads; if it does, the confirm button must be found and
        // tapped for the test to go on.
        QVERIFY(UiDriver::alert() == nullptr || UiDriver::tapAlertButton(QStringLiteral("确定")));

        QVERIFY(tapBack());
        QCOMPARE(top(), home);
        QVERIFY(!tabBarAway());
        // Pushing a list and coming back does not fetch the figures again, so the count is still
        // one.
        QCOMPARE(server().count(kCas, QStringLiteral("GetAgentInfo")), 1);
    }

    void withdrawalOpensWithTheBrokerMarkers()
    {
        AgentViewController *home = openTabAs<AgentViewController>(brokerLogin(), 2);
        QVERIFY(home);
        QVERIFY(UiDriver::tapText(QStringLiteral("立即提现")));
        settle();
        auto *deposit = top<DepositViewController>();
        QVERIFY(deposit);
        // The withdrawal opened from here is flagged as an agent withdrawal and carries this back
        // marker.
        QVERIFY(deposit->isAgent());
        QCOMPARE(deposit->typeBackStr(), QStringLiteral("经纪人界面"));
        QVERIFY(tabBarAway());
        // The withdrawal loads the balance as it appears; its indicator holds touches until it is in.
        settle();
        QVERIFY(tapBack());
        QCOMPARE(top(), home);
        QVERIFY(!tabBarAway());
    }

    void rulesOpenWithTheTabBarAway()
    {
        QVERIFY(openTabAs<AgentViewController>(brokerLogin(), 2));
        // The right button of the navigation bar opens the rules.
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navRightButton"))));
        QVERIFY(top<RuleViewController>());
        QVERIFY(tabBarAway());
    }

    void slowImageIsGivenUpAfterTheTimeOut()
    {
        server().serve(QStringLiteral("/slow.png"),
                       ScriptedAnswer::body(testsupport::png(Qt::blue), "image/png")
                           .after(kit::InvitationShare::kPictureTimeoutMs + 5000));
        answerShare(server().url(QStringLiteral("/slow.png")).toString());
        QVERIFY(openSharePanel());
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("shareButton0"))));
        // The window goes on answering while the image is on its way.
        UiDriver::advance(kit::InvitationShare::kPictureTimeoutMs - 100);
        QVERIFY(platform::ShareKit::shared().outbox().isEmpty());
        UiDriver::advance(200);
        QVERIFY(UiDriver::waitFor([] { return !platform::ShareKit::shared().outbox().isEmpty(); }));
        // The post that went out on the time-out has no image.
        QVERIFY(platform::ShareKit::shared().outbox().last().image.isNull());
    }

    void imageOnItsWayShowsTheIndicatorAndHoldsThePanel()
    {
        AgentViewController *home = shareWhileTheImageIsOnItsWay();
        QVERIFY(home);
        // 100 ms after the tap the indicator is already up.
        UiDriver::advance(100);
        QVERIFY(UiDriver::isShown(UiDriver::findByName(QStringLiteral("progressIndicator"))));
        UiDriver::screenshot(QStringLiteral("screenshots/broker-share-image-loading.png"));
        // A tap on the dimming picture meanwhile lands on the indicator.
        QVERIFY(!UiDriver::tap(UiDriver::findByName(QStringLiteral("backImageView"))));
        // Because the tap did not reach the picture, the panel is still open 400 ms later.
        UiDriver::advance(400);
        QVERIFY(home->isShareOpen());
        QVERIFY(tabBarAway());

        // The server holds the image from when the request reaches it.
        QVERIFY(UiDriver::waitFor(
            [this] { return !server().requestsTo(QStringLiteral("/slow.png")).isEmpty(); }));
        // 3000 ms after the request arrives the picture comes, the post goes out, and 10 ms later
        // the indicator is gone and the success tip shows.
        UiDriver::advance(3000);
        QVERIFY(UiDriver::waitFor([] { return !platform::ShareKit::shared().outbox().isEmpty(); }));
        UiDriver::advance(10);
        QVERIFY(!UiDriver::isShown(UiDriver::findByName(QStringLiteral("progressIndicator"))));
        testsupport::expectTip(QStringLiteral("分享成功！"));
    }

    void lateImageForAPanelNoLongerInFrontDoesNothing_data()
    {
        // Covers the late picture arriving with the home in front and with a list pushed over it.
        QTest::addColumn<bool>("openAList");
        QTest::newRow("panel closed") << false;
        QTest::newRow("list opened after closing") << true;
    }

    void lateImageForAPanelNoLongerInFrontDoesNothing()
    {
        QFETCH(bool, openAList);
        AgentViewController *home = shareWhileTheImageIsOnItsWay();
        QVERIFY(home);
        // Another request ending takes the indicator away while the image is still on its way.
        platform::ProgressHud::hide();
        // With the indicator hidden, the tap reaches the dimming picture and closes the panel.
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("backImageView"))));
        UiDriver::advance(400);
        settle();
        QVERIFY(!home->isShareOpen());
        if (openAList) {
            QVERIFY(UiDriver::tapText(QStringLiteral(" 我的佣金")));
            settle();
            QVERIFY(UiDriver::alert() == nullptr || UiDriver::tapAlertButton(QStringLiteral("确定")));
            QVERIFY(top<commissionViewController>());
        }
        // The tab bar state is recorded before the picture arrives, so any change it makes can be
        // seen.
        const bool barAwayBefore = tabBarAway();

        QVERIFY(UiDriver::waitFor(
            [this] { return !server().requestsTo(QStringLiteral("/slow.png")).isEmpty(); }));
        UiDriver::advance(3000);
        // After posting ends, 20 steps of 50 ms give the late picture a further second to show any
        // effect.
        QVERIFY(UiDriver::waitFor([home] { return !home->isPosting(); }));
        for (int i = 0; i < 20; ++i)
            UiDriver::advance(50);
        settle();
        // Nothing is posted, no alert appears, and the tab bar stays as it was: away only when a
        // list was opened.
        QVERIFY(platform::ShareKit::shared().outbox().isEmpty());
        QVERIFY(!UiDriver::alert());
        QCOMPARE(tabBarAway(), barAwayBefore);
        QCOMPARE(tabBarAway(), openAList);
    }

    void failedPostKeepsThePanelOpen()
    {
        // An empty img_url means the share does not wait for a picture.
        answerShare(QString());
        AgentViewController *home = openSharePanel();
        QVERIFY(home);
        // A kit without the QQ credentials answers the post with a failure.
        platform::ShareKit::shared().setQQWithAppId(QString(), QString(), QString());
        // With empty QQ credentials the post through shareButton1 fails; the panel stays open and
        // no alert is shown.
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("shareButton1"))));
        UiDriver::advance(500);
        QVERIFY(home->isShareOpen());
        QVERIFY(!UiDriver::alert());
        QVERIFY(tabBarAway());

        // Closing the panel after the failure brings the tab bar back.
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("backImageView"))));
        UiDriver::advance(400);
        settle();
        QVERIFY(!home->isShareOpen());
        QVERIFY(!tabBarAway());
    }

    void smsPushesOverTheOpenPanel()
    {
        answerShare(QString());
        AgentViewController *home = openSharePanel();
        QVERIFY(home);
        // shareButton3 pushes the messages screen and posts nothing to the kit.
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("shareButton3"))));
        QVERIFY(top<MessagesViewController>());
        QVERIFY(platform::ShareKit::shared().outbox().isEmpty());
        // The promotion's own request ends before its back control is tapped.
        settle();
        // Coming back returns to the home with the panel still open and the tab bar still away.
        QVERIFY(tapBack());
        QCOMPARE(top(), home);
        QVERIFY(home->isShareOpen());
        QVERIFY(tabBarAway());
    }
};

QELUX_TEST_MAIN(tst_AgentViewController)
#include "tst_AgentViewController.moc"
