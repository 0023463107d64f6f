/*
 * Checks the shared screen kit against a scripted server: one-at-a-time requests and uploads, how
 * refusals and transport failures end, paging with pull-up and pull-down, dropping stale answers,
 * and returning to a screen by class. Each test launches the shell and pushes a fresh KitScreen
 * that the fixture holds only through a weak pointer. It then scripts answers per service and
 * method, triggers sends, uploads or pulls, and moves the clock with UiDriver::advance and settle.
 * Finally it checks what the server recorded, what reached the screen and what the table draws.
 * The only state a test leaves for the next is m_screen, which openScreen replaces.
 */
#include "support/DemoRecords.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"
#include "ui/common/BaseViewController.h"
#include "ui/common/PagedList.h"
#include "ui/common/ReturnToScreen.h"
#include "ui/common/ScreenRequest.h"
#include "ui/common/ScrollViewRefresh.h"
#include "ui/common/Shell.h"

#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QImage>
#include <QJsonArray>
#include <QLabel>

using testsupport::expectNothingSent;
using testsupport::expectTip;
using testsupport::RecordedRequest;
using testsupport::requestsInFlight;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

// Every route in these tests is the pair kTest plus one method name, shared by the screen's
// requests and the server's scripted answers.
const QString kTest = QStringLiteral("Test");
const QString kAct = QStringLiteral("Act");
const QString kList = QStringLiteral("List");
const QString kUpload = QStringLiteral("Upload");

// Used both for the cell text and by rowIds, so held rows and drawn rows compare as the same
// strings.
QString rowId(const QJsonValue &row)
{
    return json::text(json::object(row), QStringLiteral("id"));
}

// A screen with one action and one paged list, counting what reaches it; each row shows its id.
class KitScreen final : public BaseViewController
{
public:
    // The params put the page number in form field "p", which answerPages and pagesAsked read back
    // from recorded requests.
    KitScreen()
    {
        m_list.setParams([](int page) { return QVariantMap{{QStringLiteral("p"), QString::number(page)}}; });
        // Rows in "data"."info"; the last page when "currentpage" reaches "totalpage".
        m_list.setReader([](const QJsonObject &answer) {
            const QJsonObject data = json::object(envelope::data(answer));
            // A page is the last when currentpage is at least totalpage: page(2, 3, 2) gives 2 >=
            // 3, false, so more follow; page(2, 2, 1) gives 2 >= 2, true.
            return PagedList::Page{json::list(data, QStringLiteral("info")),
                                   json::integer(data, QStringLiteral("currentpage")) >=
                                       json::integer(data, QStringLiteral("totalpage"))};
        });
    }

    // These return references so tests configure handlers, HUD and refusal modes on the screen's
    // own members in place.
    ScreenRequest &action() { return m_act; }
    ScreenRequest &uploadAction() { return m_upload; }
    PagedList &list() { return m_list; }
    platform::TableView *table() const { return m_table; }

    // Filled by acted, which both m_act and m_upload call on success, so a test that uses only one
    // of them counts only that one's answers.
    QList<QJsonObject> successes;

    // The count comes straight from the list's rows, so the table shows whatever the list holds
    // after each answer.
    int numberOfRowsInSection(platform::TableView *, int) override { return int(m_list.rows().size()); }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *,
                                                   const platform::IndexPath &indexPath) override
    {
        auto *cell = new platform::TableViewCell;
        // The cell text is the row id, which drawnIds reads back through UiDriver.
        cell->textLabel()->setText(rowId(m_list.row(indexPath.row)));
        return cell;
    }

protected:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        TshowNavBarDefaultHUDByNavTitle(QStringLiteral("测试"), view(), true);
        // The table gets a fixed frame of 320 by 400 starting at y 64; m_table stays null until
        // viewDidLoad runs.
        m_table = getTableView(QRectF(0, 64, 320, 400));
        m_table->setParent(view());
        m_table->show();
        // The list is attached only once the table exists, and it is given the screen through
        // weakThis.
        m_list.attach(m_table, weakThis());
    }

private:
    void acted(const QJsonObject &answer) { successes << answer; }

    // Both requests route to acted; they differ by method name, so each keeps its own in-flight
    // state.
    ScreenRequest m_act{this, kTest, kAct, &KitScreen::acted};
    ScreenRequest m_upload{this, kTest, kUpload, &KitScreen::acted};
    PagedList m_list{kTest, kList};
    // QPointer makes table() yield null once the widget is deleted, rather than a dangling
    // pointer.
    QPointer<platform::TableView> m_table;
};

// Row ids are "current-index": page(2, 3, 2) holds rows "2-0" and "2-1", which are the strings the
// tests compare.
QJsonObject page(int current, int total, int rows)
{
    QJsonArray info;
    for (int i = 0; i < rows; ++i)
        info.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("%1-%2").arg(current).arg(i)}});
    return demo::page(current, total, info, QStringLiteral("info"));
}

// A screen class that is never pushed.
class OtherScreen final : public BaseViewController
{
};

} // namespace

// Fixture for the screen kit; the screen under test is reached only through screen(), which locks
// the weak pointer.
class tst_ScreenKit : public testsupport::ScreenTest
{
    Q_OBJECT

    std::weak_ptr<KitScreen> m_screen;

    // Returns null once nothing else holds the screen, for example after it has been popped.
    KitScreen *screen() const { return m_screen.lock().get(); }

    // Launches with an empty record and pushes without animation; the local shared_ptr goes at
    // return, so afterwards only the navigation stack owns the screen.
    void openScreen()
    {
        QVERIFY(launchAs({}));
        auto kit = std::make_shared<KitScreen>();
        m_screen = kit;
        push(kit, false);
        QCOMPARE(top<KitScreen>(), kit.get());
    }

    // The screen with its first page drawn; the second page, of three, answers 2 s late.
    void openWithTheSecondPageLate()
    {
        // Every page is answered with three pages of two rows, but only page 2 waits 2000 ms, so
        // callers must advance the clock by 2000 to let it in.
        answerPages([](int p) {
            const ScriptedAnswer answer = ScriptedAnswer::ok(page(p, 3, 2));
            return p == 2 ? answer.after(2000) : answer;
        });
        openScreen();
        // The reload asks for page 1 only, and settle lets its answer be drawn before the caller
        // goes on.
        screen()->list().reload();
        settle();
    }

    // Answers each page number as the function says.
    void answerPages(std::function<ScriptedAnswer(int page)> answer)
    {
        server().answerWith(kTest, kList, [answer](const RecordedRequest &request) {
            // A request without "p" reads as page 0 through toInt.
            return answer(request.form.value(QStringLiteral("p")).toInt());
        });
    }

    QStringList pagesAsked()
    {
        QStringList pages;
        // Pages come back in the order they were sent, repeats included, so retries show as
        // duplicates.
        for (const RecordedRequest &request : server().requests(kTest, kList))
            pages << request.form.value(QStringLiteral("p"));
        return pages;
    }

    // These are the rows the list holds, as opposed to drawnIds, which reads the cells the table
    // actually shows.
    QStringList rowIds() const
    {
        QStringList ids;
        for (const QJsonValue &row : screen()->list().rows())
            ids << rowId(row);
        return ids;
    }

    // The ids of the rows the list draws, top to bottom.
    QStringList drawnIds() const
    {
        QStringList ids;
        for (platform::TableViewCell *cell : UiDriver::drawnRows(screen()->table()))
            ids << UiDriver::shownText(cell->textLabel());
        return ids;
    }

private Q_SLOTS:
    // A send made while another is in flight returns false and is dropped, not queued: after the
    // answer the server still counts one request.
    void aSecondSendWhileInFlightSendsNothing()
    {
        openScreen();
        server().answer(kTest, kAct, ScriptedAnswer::ok().after(1000));
        QVERIFY(screen()->action().send({{QStringLiteral("n"), QStringLiteral("1")}}));
        QVERIFY(!screen()->action().send({{QStringLiteral("n"), QStringLiteral("2")}}));
        QCOMPARE(requestsInFlight(kTest, kAct), 1);
        QVERIFY(screen()->action().isInFlight());

        // The clock is advanced by the scripted 1000 ms only after the server holds the request.
        QVERIFY(server().waitForRequest(kTest, kAct));
        UiDriver::advance(1000);
        settle();
        QCOMPARE(screen()->successes.size(), 1);
        QCOMPARE(server().count(kTest, kAct), 1);
        // Free again once answered.
        QVERIFY(screen()->action().send());
        // The count argument 2 waits for the second request on this route.
        QVERIFY(server().waitForRequest(kTest, kAct, 2));
        UiDriver::advance(1000);
        settle();
        QCOMPARE(screen()->successes.size(), 2);
    }

    // Three ways a refusal can end: as a tip, silently, or in the screen's handler. None of them
    // counts as a success.
    void refusals_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("tipShown");
        QTest::addColumn<int>("toHandler");
        QTest::newRow("shown as the tip") << QStringLiteral("tip") << true << 0;
        QTest::newRow("silent") << QStringLiteral("silent") << false << 0;
        QTest::newRow("asked by the screen") << QStringLiteral("handler") << false << 1;
    }

    void refusals()
    {
        QFETCH(QString, mode);
        QFETCH(bool, tipShown);
        QFETCH(int, toHandler);
        openScreen();
        // Only the handler mode increments this, so the other two rows expect 0.
        int refused = 0;
        if (mode == QLatin1String("silent"))
            screen()->action().setSilentRefusal(true);
        else if (mode == QLatin1String("handler"))
            screen()->action().setRefusalHandler([&refused](const QJsonObject &) { ++refused; });
        server().answer(kTest, kAct, ScriptedAnswer::refusal(1, QStringLiteral("余额不足")));
        QVERIFY(screen()->action().send());
        settle();
        if (tipShown)
            expectTip(QStringLiteral("余额不足"));
        else
            QVERIFY(!UiDriver::alert());
        QCOMPARE(refused, toHandler);
        QVERIFY(screen()->successes.isEmpty());
        // A refusal ends the request like an answer does, so the next send can go.
        QVERIFY(!screen()->action().isInFlight());
    }

    // Data rows for the list's status key: when present, it alone decides and status is ignored;
    // when absent, setAbsentStatusIsSuccess decides.
    void aPageIsTakenByItsStatusKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("absentIsSuccess");
        QTest::addColumn<QJsonObject>("codes");
        QTest::addColumn<bool>("taken");
        QTest::newRow("the key decides, not status")
            << QStringLiteral("state") << false
            << QJsonObject{{QStringLiteral("state"), 0}, {QStringLiteral("status"), 1}} << true;
        QTest::newRow("the key refuses")
            << QStringLiteral("state") << false
            << QJsonObject{{QStringLiteral("state"), 2}, {QStringLiteral("status"), 0}} << false;
        QTest::newRow("key absent is refused")
            << QStringLiteral("state") << false << QJsonObject{{QStringLiteral("status"), 0}} << false;
        QTest::newRow("key absent is taken where the list says")
            << QStringLiteral("state") << true << QJsonObject{{QStringLiteral("status"), 1}} << true;
        QTest::newRow("a present key still refuses")
            << QStringLiteral("state") << true << QJsonObject{{QStringLiteral("state"), 1}} << false;
    }

    void aPageIsTakenByItsStatusKey()
    {
        QFETCH(QString, key);
        QFETCH(bool, absentIsSuccess);
        QFETCH(QJsonObject, codes);
        QFETCH(bool, taken);
        openScreen();
        PagedList &list = screen()->list();
        // Both settings are made before reload so that they apply to the first answer.
        list.setStatusKey(key);
        list.setAbsentStatusIsSuccess(absentIsSuccess);
        int refused = 0;
        list.setRefusalHandler([&refused](const QJsonObject &) { ++refused; });
        // The status codes of the row sit beside a data of page(1, 1, 1), so a taken page shows
        // the single row "1-0".
        QJsonObject answer = codes;
        answer.insert(QStringLiteral("data"), page(1, 1, 1));
        server().answer(kTest, kList, answer);
        list.reload();
        settle();
        QCOMPARE(rowIds(), taken ? QStringList{QStringLiteral("1-0")} : QStringList());
        // Both the list and the table are checked, so a refused page leaves nothing drawn and
        // reaches the refusal handler exactly once.
        QCOMPARE(screen()->table()->numberOfRowsInSection(0), taken ? 1 : 0);
        QCOMPARE(refused, taken ? 0 : 1);
    }

    void aTransportFailureIsToldAndFreesTheRequest()
    {
        openScreen();
        int failures = 0;
        screen()->action().setFailureHandler([&failures] { ++failures; });
        // A 500 status counts as a transport failure: it shows the fixed tip, calls the failure
        // handler once, and frees the request without a success.
        server().answer(kTest, kAct, ScriptedAnswer::ok().withStatusCode(500));
        QVERIFY(screen()->action().send());
        settle();
        expectTip(QStringLiteral("网络连接失败，请稍后重试"));
        QCOMPARE(failures, 1);
        QVERIFY(screen()->successes.isEmpty());
        QVERIFY(!screen()->action().isInFlight());
    }

    void anAnswerAfterTheScreenWentTouchesNothing()
    {
        openScreen();
        // The refusal is held back for 1000 ms so that the screen can be popped first.
        server().answer(kTest, kAct, ScriptedAnswer::refusal(1, QStringLiteral("太迟了")).after(1000));
        // A quiet request: the indicator of one that shows it would hold the back tap until the answer.
        screen()->action().setShowHUD(false);
        QVERIFY(screen()->action().send());
        QVERIFY(server().waitForRequest(kTest, kAct));
        // After the pop the weak pointer has expired, which shows that nothing else kept the
        // screen alive.
        QVERIFY(tapBack());
        QVERIFY(m_screen.expired());
        // The late refusal now arrives with no screen to show it on.
        UiDriver::advance(1000);
        settle();
        // The refusal of a screen that has gone shows no tip.
        QVERIFY(!UiDriver::alert());
    }

    void anUploadSendsEachImageAsAPngPartWithTheUserId()
    {
        openScreen();
        server().answer(kTest, kUpload, ScriptedAnswer::ok().after(1000));
        // A solid 40 by 30 image; PNG is lossless, so the size and a centre pixel can be compared
        // exactly after the round trip.
        QImage card(40, 30, QImage::Format_RGB32);
        card.fill(QColor(30, 120, 200));
        QVERIFY(screen()->uploadAction().upload(demo::kUser.id, {{QStringLiteral("avatar"), card}}));
        // One in flight, as with a send.
        QVERIFY(!screen()->uploadAction().upload(demo::kUser.id, {{QStringLiteral("avatar"), card}}));
        QCOMPARE(requestsInFlight(kTest, kUpload), 1);
        QVERIFY(screen()->uploadAction().isInFlight());

        QVERIFY(server().waitForRequest(kTest, kUpload));
        UiDriver::advance(1000);
        settle();
        QCOMPARE(server().count(kTest, kUpload), 1);
        const RecordedRequest sent = server().requests(kTest, kUpload).first();
        // The upload is a signed multipart request: the user id goes as form field "userid", and
        // each image goes as one PNG part named by its map key.
        QVERIFY(sent.signValid);
        QVERIFY(sent.contentType.startsWith("multipart/form-data"));
        QCOMPARE(sent.form.value(QStringLiteral("userid")), demo::kUser.id);
        QCOMPARE(sent.parts.size(), 1);
        QCOMPARE(sent.parts.first().name, QStringLiteral("avatar"));
        QCOMPARE(sent.parts.first().contentType, QByteArray("image/png"));
        const QImage received = QImage::fromData(sent.parts.first().data, "PNG");
        QCOMPARE(received.size(), QSize(40, 30));
        QCOMPARE(received.pixelColor(20, 15), QColor(30, 120, 200));
        QCOMPARE(screen()->successes.size(), 1);
        QVERIFY(!screen()->uploadAction().isInFlight());
    }

    // An upload ends like a send: a refusal shows its message, a 500 shows the network tip, and
    // only an accepted answer counts as a success.
    void anUploadEndsAsASendEnds_data()
    {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("successes");
        QTest::newRow("refused") << ScriptedAnswer::refusal(1, QStringLiteral("名片图片无法识别"))
                                 << QStringLiteral("名片图片无法识别") << 0;
        QTest::newRow("transport failure")
            << ScriptedAnswer::ok().withStatusCode(500) << QStringLiteral("网络连接失败，请稍后重试") << 0;
        // An empty tip here means that no alert may be shown.
        QTest::newRow("accepted") << ScriptedAnswer::ok() << QString() << 1;
    }

    void anUploadEndsAsASendEnds()
    {
        QFETCH(ScriptedAnswer, answer);
        QFETCH(QString, tip);
        QFETCH(int, successes);
        openScreen();
        server().answer(kTest, kUpload, answer);
        QImage card(20, 20, QImage::Format_RGB32);
        card.fill(Qt::white);
        QVERIFY(screen()->uploadAction().upload(demo::kUser.id, {{QStringLiteral("avatar"), card}}));
        settle();
        if (tip.isEmpty())
            QVERIFY(!UiDriver::alert());
        else
            expectTip(tip);
        QCOMPARE(screen()->successes.size(), successes);
        // Free again.
        QVERIFY(!screen()->uploadAction().isInFlight());
    }

    // With three pages of two rows, reload holds "1-0", "1-1"; a pull-up asks for page 2 and
    // appends; a pull-down asks for page 1 again and replaces all rows with its two.
    void pagesAppendAndPullDownReplaces()
    {
        answerPages([](int p) { return ScriptedAnswer::ok(page(p, 3, 2)); });
        openScreen();
        screen()->list().reload();
        settle();
        QCOMPARE(rowIds(), (QStringList{"1-0", "1-1"}));
        QCOMPARE(screen()->table()->numberOfRowsInSection(0), 2);

        UiDriver::pullUp(screen()->table());
        settle();
        QCOMPARE(pagesAsked(), (QStringList{"1", "2"}));
        QCOMPARE(rowIds(), (QStringList{"1-0", "1-1", "2-0", "2-1"}));
        QCOMPARE(screen()->table()->numberOfRowsInSection(0), 4);
        settle();
        // The footer must have stopped refreshing once the appended page is in.
        QVERIFY(!isFooterRefreshing(screen()->table()));

        UiDriver::pullDown(screen()->table());
        settle();
        QCOMPARE(pagesAsked().last(), QStringLiteral("1"));
        QCOMPARE(rowIds(), (QStringList{"1-0", "1-1"}));
        settle();
        QVERIFY(!isHeaderRefreshing(screen()->table()));
    }

    void aFailedPageIsAskedAgain()
    {
        // The flag is captured by reference, so clearing it later changes how the script answers
        // page 2.
        bool failPage2 = true;
        answerPages([&failPage2](int p) {
            if (p == 2 && failPage2)
                return ScriptedAnswer::ok().withStatusCode(500);
            return ScriptedAnswer::ok(page(p, 3, 2));
        });
        openScreen();
        screen()->list().reload();
        settle();
        UiDriver::pullUp(screen()->table());
        settle();
        // A failed page leaves the rows as they were, and the footer stops refreshing.
        QCOMPARE(rowIds(), (QStringList{"1-0", "1-1"}));
        settle();
        QVERIFY(!isFooterRefreshing(screen()->table()));

        // Cleared before the alert is closed, so the retry after it succeeds.
        failPage2 = false;
        // The failure is told in an alert over the list; the user closes it.
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        UiDriver::pullUp(screen()->table());
        settle();
        // Page 2 appears twice: the failed ask and the retry, whose rows are then appended.
        QCOMPARE(pagesAsked(), (QStringList{"1", "2", "2"}));
        QCOMPARE(rowIds(), (QStringList{"1-0", "1-1", "2-0", "2-1"}));
    }

    // A refused page reaches the screen's handler with its answer, keeps the rows and is asked again.
    void aRefusedPageGoesToTheScreenAndIsAskedAgain()
    {
        // Captured by reference, so clearing it lets the next pull-up receive a real page 2.
        bool refusePage2 = true;
        answerPages([&refusePage2](int p) {
            if (p == 2 && refusePage2)
                return ScriptedAnswer::refusal(3, QStringLiteral("暂时无法查询"));
            return ScriptedAnswer::ok(page(p, 3, 2));
        });
        openScreen();
        QStringList refusals;
        screen()->list().setRefusalHandler(
            [&refusals](const QJsonObject &answer) { refusals << envelope::message(answer); });
        screen()->list().reload();
        settle();
        UiDriver::pullUp(screen()->table());
        settle();
        // The handler receives the whole answer; envelope::message pulls out the refusal text.
        QCOMPARE(refusals, QStringList{QStringLiteral("暂时无法查询")});
        QCOMPARE(rowIds(), (QStringList{"1-0", "1-1"}));

        refusePage2 = false;
        UiDriver::pullUp(screen()->table());
        settle();
        // Page 2 is asked a second time, and the handler is not called for the accepted retry.
        QCOMPARE(pagesAsked(), (QStringList{"1", "2", "2"}));
        QCOMPARE(refusals.size(), 1);
    }

    // The next page loads under the progress indicator, which holds every touch: a pull-down meanwhile
    // arms nothing and asks nothing, and the list is free again once the page is in.
    void aPullDownWaitsForTheNextPageUnderTheIndicator()
    {
        // Page 1 is drawn; page 2 will answer 2000 ms late.
        openWithTheSecondPageLate();
        UiDriver::pullUp(screen()->table());
        QVERIFY(server().waitForRequest(kTest, kList, 2));
        // The indicator is up while page 2 waits.
        QVERIFY(platform::ProgressHud::isVisible());

        UiDriver::pullDown(screen()->table());
        QVERIFY(!isHeaderRefreshing(screen()->table()));
        // The pull-down sent nothing: only the page 2 request is still in flight.
        QCOMPARE(requestsInFlight(kTest, kList), 1);
        UiDriver::advance(2000);
        settle();
        QCOMPARE(pagesAsked(), (QStringList{"1", "2"}));
        QCOMPARE(drawnIds(), (QStringList{"1-0", "1-1", "2-0", "2-1"}));
        QVERIFY(!isFooterRefreshing(screen()->table()));

        // Once page 2 is in, a pull-down works again: page 1 is asked a third time and the rows go
        // back to two.
        UiDriver::pullDown(screen()->table());
        settle();
        QCOMPARE(pagesAsked(), (QStringList{"1", "2", "1"}));
        QCOMPARE(drawnIds(), (QStringList{"1-0", "1-1"}));
    }

    // While a quiet load of the screen (a mark, an advert) is on its way, the next page joins it without
    // the indicator and the list stays under the finger: a pull-down then supersedes that page, whose late
    // answer is dropped.
    void anAnswerSupersededByAPullDownIsDropped()
    {
        openWithTheSecondPageLate();
        // A quiet 2000 ms action is in flight, so the page 2 load that follows shows no indicator
        // and leaves the list free to pull.
        server().answer(kTest, kAct, ScriptedAnswer::ok().after(2000));
        screen()->action().setShowHUD(false);
        QVERIFY(screen()->action().send());
        QVERIFY(server().waitForRequest(kTest, kAct));
        UiDriver::pullUp(screen()->table());
        QVERIFY(server().waitForRequest(kTest, kList, 2));
        // The user pulls down while page 2 is on its way; page 1 answers first.
        UiDriver::pullDown(screen()->table());
        // The pull-down sends page 1 as the third list request; waiting for one request in flight
        // means page 1 has already answered while page 2 is pending.
        QVERIFY(server().waitForRequest(kTest, kList, 3));
        QVERIFY(UiDriver::waitFor([] { return requestsInFlight(kTest, kList) == 1; }));
        // Page 2's late answer now arrives and is dropped: the rows and page() stay at page 1.
        UiDriver::advance(2000);
        settle();
        QCOMPARE(rowIds(), (QStringList{"1-0", "1-1"}));
        QCOMPARE(screen()->list().page(), 1);
        QVERIFY(!isHeaderRefreshing(screen()->table()));
        settle();
        QVERIFY(!isFooterRefreshing(screen()->table()));
        QCOMPARE(drawnIds(), (QStringList{"1-0", "1-1"}));
    }

    void theLastPageAsksNothingMore()
    {
        // Two pages of one row each; page 2 has currentpage 2 >= totalpage 2, so it is the last.
        answerPages([](int p) { return ScriptedAnswer::ok(page(p, 2, 1)); });
        openScreen();
        screen()->list().reload();
        settle();
        UiDriver::pullUp(screen()->table());
        settle();
        QVERIFY(screen()->list().isLastPage());
        QCOMPARE(footerRefreshingText(screen()->table()), QStringLiteral("没有更多数据了..."));

        // A pull-up on the last page sends nothing and leaves the rows as "1-0", "2-0".
        UiDriver::pullUp(screen()->table());
        expectNothingSent(kTest, kList);
        settle();
        QCOMPARE(pagesAsked(), (QStringList{"1", "2"}));
        QCOMPARE(rowIds(), (QStringList{"1-0", "2-0"}));
        settle();
        QVERIFY(!isFooterRefreshing(screen()->table()));
    }

    // A flow's end goes back to the first screen of the class from the root, and only then runs its move;
    // without one, nothing moves.
    void returnByClassPopsToTheFirstMatchFromTheRoot()
    {
        // The stack ends with this KitScreen, a second KitScreen and a plain BaseViewController.
        // No OtherScreen exists, so returnTo returns false and moves nothing. returnTo<KitScreen>
        // picks the first match from the root, which is screen() and not second. That pops two
        // screens, and the callback already sees depth minus 2.
        openScreen();
        const std::shared_ptr<platform::NavigationController> root = shell::rootNavigation();
        auto second = std::make_shared<KitScreen>();
        root->pushViewController(second, false);
        root->pushViewController(std::make_shared<BaseViewController>(), false);
        settle();
        const qsizetype depth = root->viewControllers().size();

        bool ranAfter = false;
        QVERIFY(!kit::returnTo<OtherScreen>([&] { ranAfter = true; }));
        QVERIFY(!ranAfter);
        QCOMPARE(root->viewControllers().size(), depth);

        qsizetype depthWhenAfterRan = -1;
        QVERIFY(kit::returnTo<KitScreen>([&] { depthWhenAfterRan = root->viewControllers().size(); }));
        settle();
        QCOMPARE(top<KitScreen>(), screen());
        QCOMPARE(depthWhenAfterRan, depth - 2);
    }
};

QELUX_TEST_MAIN(tst_ScreenKit)
#include "tst_ScreenKit.moc"
