// The two-tab lists, commissions and client trades, driven as a broker would: the tabs, paging, late
// answers and the rows' texts. Every case runs over both lists unless it is about one list's own rows.
#include "BrokerTesting.h"

#include "support/TestMain.h"

#include "broker/clientsDealingCell.h"
#include "broker/clientsDealingViewController.h"
#include "broker/commissionCell.h"
#include "broker/commissionViewController.h"

#include "ui/common/Images.h"
#include "ui/common/ListPlaceholder.h"
#include "ui/common/ScrollViewRefresh.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>

using namespace brokertesting;

namespace {

// Gathers everything that differs between the two lists, so one test body can drive either list by
// reading these fields instead of naming a list: the home row to tap, the request name, the form
// and answer keys, the tab texts, the empty-row text, whether rows carry a tag image, and the
// screenshot path.
struct ListKind
{
    // The broker home's row that opens the list.
    QString homeRow;
    // Request name sent to kCas for this list; tests use it to script answers, count requests and
    // read back the last form.
    QString action;
    // The parameter that names the list.
    QString listKey;
    // Where the answer carries its code.
    QString statusKey;
    // Tab texts are tapped through UiDriver::tapText. The second tab asks for the list keyed "2"
    // and the first asks for "1" again.
    QString firstTab;
    QString secondTab;
    // Text of the single placeholder row that both tables show before any answer has arrived.
    QString emptyText;
    // The rows carry the corner tag of their list.
    bool tagged;
    // Relative path where the opening test saves a screenshot of this list.
    QString screenshot;
};

// Fields follow the declaration order. The commissions list sends its list number as
// "brokerage_status", reads its code from "state", and has no corner tag.
const ListKind kCommissions{QStringLiteral(" 我的佣金"),
                            QStringLiteral("GetUserBrokerage"),
                            QStringLiteral("brokerage_status"),
                            QStringLiteral("state"),
                            QStringLiteral("待结佣金"),
                            QStringLiteral("已结佣金"),
                            QStringLiteral("暂无数据"),
                            false,
                            QStringLiteral("screenshots/broker-commissions.png")};
// The trades list differs in every key: "tag" names the list, "status" carries the code, and
// tagged is true, so the tag-image checks run only for this kind.
const ListKind kTrades{QStringLiteral(" 客户交易"),
                       QStringLiteral("GetCustomReCord"),
                       QStringLiteral("tag"),
                       QStringLiteral("status"),
                       QStringLiteral("计息中"),
                       QStringLiteral("已结息"),
                       QStringLiteral("您还没有客户交易记录喽"),
                       true,
                       QStringLiteral("screenshots/broker-trades.png")};

// Every name except "trades" gives the commissions kind. A misspelt data row therefore tests
// commissions without failing.
const ListKind &kindNamed(const QString &name)
{
    return name == QLatin1String("trades") ? kTrades : kCommissions;
}

// 45 rows make two full pages of 20 plus a last page of 5. The paging tests rely on this to expect
// 20, 40 and then 45 rows.
constexpr int kRowsPerList = 45;

// A row with the fields of both lists.
QJsonObject row(const QString &list, int index)
{
    return {{QStringLiteral("goods_name"), QStringLiteral("产品%1-%2").arg(list).arg(index)},
            {QStringLiteral("username"), QStringLiteral("客户%1").arg(index)},
            {QStringLiteral("user_grade"), QStringLiteral("一级")},
            {QStringLiteral("investment_amount"), QStringLiteral("10000元")},
            {QStringLiteral("order_time"), QStringLiteral("2015-06-01 10:00:00")},
            {QStringLiteral("expected_money"), QStringLiteral("50")},
            {QStringLiteral("brokerage_ratio"), QStringLiteral("0.5")},
            {QStringLiteral("end_time"), QStringLiteral("2016-01-01")},
            {QStringLiteral("buy_money"), QStringLiteral("5000")},
            {QStringLiteral("ctime"), QStringLiteral("2015-06-01 10:00:00")}};
}

// The zero code goes under the kind's own status key, because each list reads its code from a
// different field.
QJsonObject accepted(const ListKind &kind, const QJsonObject &data)
{
    return {{kind.statusKey, 0}, {QStringLiteral("msg"), QString()}, {QStringLiteral("data"), data}};
}

// Page p of a list's 45 rows, 20 a page.
QJsonObject listPage(const ListKind &kind, const QString &list, int p)
{
    // Gives rows (p-1)*20 up to but not including min(45, p*20). For p=1 that is rows 0..19, for
    // p=2 rows 20..39, and for p=3 rows 40..44 (5 rows). For p=4 the start of 60 is already past
    // 45, so the page is empty.
    QJsonArray rows;
    for (int i = (p - 1) * 20; i < qMin(kRowsPerList, p * 20); ++i)
        rows.append(row(list, i));
    // The 3 passed next to the page number is the page count the tests rely on. After page 3 a
    // pull-up must send nothing.
    return accepted(kind, page(p, 3, rows));
}

// Builds a server handler that answers each request with the page it asked for. The list number
// and "p" are read from the request's own form, so the second list's page 2 comes back as rows
// "产品2-20".."产品2-39".
std::function<ScriptedAnswer(const RecordedRequest &)> pager(const ListKind &kind)
{
    // The kind is captured by value, so the handler stays valid after the caller's reference is
    // gone.
    return [kind](const RecordedRequest &request) {
        return ScriptedAnswer(listPage(kind, request.form.value(kind.listKey),
                                       request.form.value(QStringLiteral("p")).toInt()));
    };
}

// Rich-text labels hold HTML, so their text is parsed through a QTextDocument to compare only what
// is shown. Labels in any other format, including Qt::AutoText, are returned raw.
QString plainText(const QLabel *label)
{
    if (label->textFormat() != Qt::RichText)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// The title of a list row, brought into sight, or the text of the empty-list row.
QString titleAt(platform::TableView *table, int index = 0)
{
    // Only rows after the first are scrolled to the bottom, without animation, so that a cell
    // exists for them. Row 0 is in sight once the list opens.
    if (index > 0)
        table->scrollToRowAtIndexPath({0, index}, platform::TableViewScrollPosition::Bottom, false);
    platform::TableViewCell *cell = table->cellForRowAtIndexPath({0, index});
    // Each cell type has its own title label. Any other cell, such as the placeholder row, falls
    // back to textLabel, and a missing cell gives an empty string.
    if (auto *commission = dynamic_cast<commissionCell *>(cell))
        return commission->titleLabel()->text();
    if (auto *trade = dynamic_cast<clientsDealingCell *>(cell))
        return trade->titleLabel()->text();
    return cell ? cell->textLabel()->text() : QString();
}

// Compares the first row's client image with the named image pixel by pixel. It is false for any
// cell that is not a trade cell, which is why callers check it only for tagged kinds.
bool showsTag(platform::TableView *table, const QString &image)
{
    auto *cell = dynamic_cast<clientsDealingCell *>(table->cellForRowAtIndexPath({0, 0}));
    return cell && cell->clientImageView()->pixmap().toImage() == imageNamed(image).toImage();
}

// Maps the test table's label keys onto a cell's labels. The trade cell's hierarchyLabel is keyed
// "settle" because the trades rows show the settlement date there. Any other cell gives an empty
// hash, so rowTexts fails on its QVERIFY instead of dereferencing null.
QHash<QString, QLabel *> labelsOf(platform::TableViewCell *cell)
{
    if (auto *c = dynamic_cast<commissionCell *>(cell))
        return {
            {QStringLiteral("title"), c->titleLabel()},     {QStringLiteral("name"), c->nameLabel()},
            {QStringLiteral("level"), c->hierarchyLabel()}, {QStringLiteral("amount"), c->amountLabel()},
            {QStringLiteral("date"), c->dateLabel()},       {QStringLiteral("money"), c->pushMoneyLabel()},
            {QStringLiteral("ratio"), c->percentageLabel()}};
    if (auto *c = dynamic_cast<clientsDealingCell *>(cell))
        return {{QStringLiteral("title"), c->titleLabel()},
                {QStringLiteral("name"), c->nameLabel()},
                {QStringLiteral("settle"), c->hierarchyLabel()},
                {QStringLiteral("amount"), c->amountLabel()},
                {QStringLiteral("date"), c->dateLabel()}};
    return {};
}

// One row per list.
void bothLists()
{
    // Adds the single "list" column that kind() fetches. Every test whose data function calls this
    // runs once per list.
    QTest::addColumn<QString>("list");
    QTest::newRow("commissions") << QStringLiteral("commissions");
    QTest::newRow("trades") << QStringLiteral("trades");
}

} // namespace

// Each test opens a list fresh through the broker home, with both requests answered by the pager
// unless the test scripts its own answers.
class tst_TwoTabLists : public BrokerTest
{
    Q_OBJECT

    static const ListKind &kind()
    {
        // QFETCH only works inside a test function whose data table has a "list" column. Every
        // test that calls kind() needs a _data function that adds it.
        QFETCH(QString, list);
        return kindNamed(list);
    }

    TwoTabListViewController *openList(const ListKind &kind)
    {
        // Opens the list by tapping its row on the broker home, so each test goes through the same
        // route a broker takes.
        return openBrokerList<TwoTabListViewController>(kind.homeRow);
    }

    // Returns the most recent request sent for this list's action. Callers use it only after at
    // least one request has been sent.
    RecordedRequest lastSent(const ListKind &kind) { return server().requests(kCas, kind.action).last(); }

private Q_SLOTS:
    void init()
    {
        // The base init runs first. After it, both actions are answered by their pager, so tests
        // that need slow, refused or one-off answers script them on top of these.
        ScreenTest::init();
        for (const ListKind *kind : {&kCommissions, &kTrades})
            server().answerWith(kCas, kind->action, pager(*kind));
    }

    void openingAsksTheFirstListsFirstPage_data() { bothLists(); }
    void openingAsksTheFirstListsFirstPage()
    {
        const ListKind &k = kind();
        TwoTabListViewController *list = openList(k);
        QVERIFY(list);
        const RecordedRequest sent = lastSent(k);
        QCOMPARE(sent.form.value(QStringLiteral("userid")), demo::kBroker.id);
        // The first request must ask for list 1, page 1, with 20 rows a page. That is why the
        // table then holds exactly 20 rows, starting with "产品1-0".
        QCOMPARE(sent.form.value(k.listKey), QStringLiteral("1"));
        QCOMPARE(sent.form.value(QStringLiteral("p")), QStringLiteral("1"));
        QCOMPARE(sent.form.value(QStringLiteral("psize")), QStringLiteral("20"));
        QCOMPARE(list->showTableView()->numberOfRowsInSection(0), 20);
        QCOMPARE(titleAt(list->showTableView()), QStringLiteral("产品1-0"));
        if (k.tagged)
            QVERIFY(showsTag(list->showTableView(), QStringLiteral("clientBq")));
        UiDriver::screenshot(k.screenshot);
    }

    void pullUpAsksTheNextPagesThenOnlyShowsTheLastPageText_data() { bothLists(); }
    void pullUpAsksTheNextPagesThenOnlyShowsTheLastPageText()
    {
        const ListKind &k = kind();
        TwoTabListViewController *list = openList(k);
        QVERIFY(list);
        platform::TableView *table = list->showTableView();
        UiDriver::pullUp(table);
        settle();
        // Each pull-up asks for the next page and appends to the rows: page 2 brings 40 rows and
        // page 3 brings 45.
        QCOMPARE(lastSent(k).form.value(QStringLiteral("p")), QStringLiteral("2"));
        QCOMPARE(table->numberOfRowsInSection(0), 40);
        UiDriver::pullUp(table);
        settle();
        QCOMPARE(lastSent(k).form.value(QStringLiteral("p")), QStringLiteral("3"));
        QCOMPARE(table->numberOfRowsInSection(0), 45);

        // Records the count before a fourth pull-up. With page 3 of 3 loaded, the pull-up must
        // send nothing even after a further second, and the footer must stop refreshing and show
        // the end text with the row count unchanged at 45.
        const int sent = server().count(kCas, k.action);
        UiDriver::pullUp(table);
        testsupport::expectNothingSent(kCas, k.action);
        settle();
        UiDriver::advance(1000);
        QCOMPARE(server().count(kCas, k.action), sent);
        QCOMPARE(footerRefreshingText(table), QStringLiteral("没有更多数据了..."));
        QVERIFY(!isFooterRefreshing(table));
        QCOMPARE(table->numberOfRowsInSection(0), 45);
    }

    void aLaterPageLoadingAfterTheEndSaysItLoads_data() { bothLists(); }
    void aLaterPageLoadingAfterTheEndSaysItLoads()
    {
        const ListKind &k = kind();
        bool slow = false;
        // The slow flag is captured by reference, so setting it halfway through the test delays
        // every later answer by 1000 ms while the earlier ones came at once.
        server().answerWith(kCas, k.action, [&slow, &k](const RecordedRequest &request) {
            const ScriptedAnswer answer = pager(k)(request);
            return slow ? answer.after(1000) : answer;
        });
        TwoTabListViewController *list = openList(k);
        QVERIFY(list);
        platform::TableView *table = list->showTableView();
        // Of these three pull-ups, two load pages 2 and 3 and the third asks nothing. The
        // pull-down that follows then resets the list to its first 20 rows.
        for (int i = 0; i < 3; ++i) {
            UiDriver::pullUp(table);
            settle();
        }
        QCOMPARE(table->numberOfRowsInSection(0), 45);
        UiDriver::pullDown(table);
        settle();
        QCOMPARE(table->numberOfRowsInSection(0), 20);

        slow = true;
        const int asked = server().count(kCas, k.action);
        // Scrolls to the bottom and pulls up by hand. The press is 20 px above the bottom edge,
        // ten moves of 36 px come 30 ms apart (ending 380 px above the bottom), and the release is
        // there, which makes the footer start loading page 2.
        table->setContentOffset(table->maximumContentOffset());
        const int x = table->width() / 2;
        UiDriver::press(table, QPoint(x, table->height() - 20));
        for (int i = 1; i <= 10; ++i) {
            UiDriver::advance(30);
            UiDriver::moveTo(table, QPoint(x, table->height() - 20 - 36 * i));
        }
        UiDriver::release(table, QPoint(x, table->height() - 380));
        UiDriver::advance(300);
        // After 300 ms exactly one request is on its way, so the hand pull started a single load.
        QCOMPARE(testsupport::requestsInFlight(kCas, k.action), 1);
        // The server holds its answer from when the request reaches it.
        QVERIFY(server().waitForRequest(kCas, k.action, asked + 1));
        if (k.action == kCommissions.action)
            UiDriver::screenshot(QStringLiteral("screenshots/broker-commissions-loading-page-two.png"));
        // The list had reached its end before the pull-down. While page 2 is pending, the footer
        // must show the loading text and not the old end text, which shows the pull-down cleared
        // the end state.
        QVERIFY(!UiDriver::findByText(QStringLiteral("没有更多数据了...")));
        QVERIFY(UiDriver::isShown(UiDriver::findByText(QStringLiteral("正在帮你加载数据..."))));
        // Waiting past the 1000 ms delay lets page 2 arrive, so 20 + 20 = 40 rows.
        UiDriver::advance(1000);
        settle();
        QCOMPARE(table->numberOfRowsInSection(0), 40);
    }

    void pullDownReplacesTheRowsWithPageOne_data() { bothLists(); }
    void pullDownReplacesTheRowsWithPageOne()
    {
        const ListKind &k = kind();
        TwoTabListViewController *list = openList(k);
        QVERIFY(list);
        platform::TableView *table = list->showTableView();
        UiDriver::pullUp(table);
        settle();
        QCOMPARE(table->numberOfRowsInSection(0), 40);
        // The pull-down comes after page 2 has loaded, so the table holds 40 rows before it. It
        // must ask for page 1 and replace those rows with 20, not add to them, and the header must
        // stop refreshing.
        UiDriver::pullDown(table);
        settle();
        UiDriver::advance(1000);
        QCOMPARE(lastSent(k).form.value(QStringLiteral("p")), QStringLiteral("1"));
        QCOMPARE(table->numberOfRowsInSection(0), 20);
        QVERIFY(!isHeaderRefreshing(table));
    }

    void tabsLoadTheirOwnList_data() { bothLists(); }
    void tabsLoadTheirOwnList()
    {
        const ListKind &k = kind();
        TwoTabListViewController *list = openList(k);
        QVERIFY(list);
        // Tapping the second tab asks for list "2" from page 1 and makes "2" the current list.
        QVERIFY(UiDriver::tapText(k.secondTab));
        settle();
        const RecordedRequest sent = lastSent(k);
        QCOMPARE(sent.form.value(k.listKey), QStringLiteral("2"));
        QCOMPARE(sent.form.value(QStringLiteral("p")), QStringLiteral("1"));
        QCOMPARE(list->currentList(), QStringLiteral("2"));
        // The scroll view holds one screen-wide page per list, so the second list sits at offset
        // w.
        const double w = platform::Screen::main().width();
        QCOMPARE(list->showScrollView()->contentOffset(), QPointF(w, 0));
        // The underline moves to the right half, 40/320 of the width further in. On a 320 px
        // screen that puts its left edge at 160 + 40 = 200.
        QCOMPARE(platform::frame(list->lineLabel()).left(), w / 2 + w * 40 / 320);
        QCOMPARE(titleAt(list->twoTableView()), QStringLiteral("产品2-0"));
        // Each list has its own tag image: "clientBq01" on the second list, "clientBq" on the
        // first.
        if (k.tagged)
            QVERIFY(showsTag(list->twoTableView(), QStringLiteral("clientBq01")));
        // The first table keeps its own list's rows.
        QCOMPARE(list->showTableView()->numberOfRowsInSection(0), 20);
        QCOMPARE(titleAt(list->showTableView()), QStringLiteral("产品1-0"));

        // Going back to the first tab sends a new request for list "1", and the scroll view
        // returns to offset 0.
        QVERIFY(UiDriver::tapText(k.firstTab));
        settle();
        QCOMPARE(lastSent(k).form.value(k.listKey), QStringLiteral("1"));
        QCOMPARE(list->currentList(), QStringLiteral("1"));
        QCOMPARE(list->showScrollView()->contentOffset(), QPointF(0, 0));
        QCOMPARE(titleAt(list->showTableView()), QStringLiteral("产品1-0"));
        if (k.tagged)
            QVERIFY(showsTag(list->showTableView(), QStringLiteral("clientBq")));
    }

    // Each list pages on its own: the second list's pull-up asks its own page 2, whatever the first
    // has loaded, and the first keeps its rows while the second is shown.
    void eachListKeepsItsRowsAndPage_data() { bothLists(); }
    void eachListKeepsItsRowsAndPage()
    {
        const ListKind &k = kind();
        TwoTabListViewController *list = openList(k);
        QVERIFY(list);
        // Two pull-ups load pages 2 and 3, so the first table is at its full 45 rows before the
        // second tab is opened.
        UiDriver::pullUp(list->showTableView());
        settle();
        UiDriver::pullUp(list->showTableView());
        settle();
        QCOMPARE(list->showTableView()->numberOfRowsInSection(0), 45);

        QVERIFY(UiDriver::tapText(k.secondTab));
        settle();
        QCOMPARE(list->twoTableView()->numberOfRowsInSection(0), 20);
        // The second list's pull-up asks for page 2 of list "2", not the page after the first
        // list's, which shows that each list keeps its own page number.
        UiDriver::pullUp(list->twoTableView());
        settle();
        QCOMPARE(lastSent(k).form.value(k.listKey), QStringLiteral("2"));
        QCOMPARE(lastSent(k).form.value(QStringLiteral("p")), QStringLiteral("2"));
        QCOMPARE(list->twoTableView()->numberOfRowsInSection(0), 40);
        // titleAt scrolls to row 39 and then 44 before reading, so these checks also confirm the
        // last rows hold the right list's items.
        QCOMPARE(titleAt(list->twoTableView(), 39), QStringLiteral("产品2-39"));
        QCOMPARE(list->showTableView()->numberOfRowsInSection(0), 45);
        QCOMPARE(titleAt(list->showTableView(), 44), QStringLiteral("产品1-44"));
    }

    void swipeToTheSecondPageLoadsTheSecondList_data() { bothLists(); }
    void swipeToTheSecondPageLoadsTheSecondList()
    {
        const ListKind &k = kind();
        TwoTabListViewController *list = openList(k);
        QVERIFY(list);
        // This local pager hides the namespace's pager function for the rest of the test.
        platform::ScrollView *pager = list->showScrollView();
        const int w = int(platform::Screen::main().width());
        // A right-to-left swipe across the scroll view. The following advance lets the paging
        // settle before the offset is read.
        UiDriver::drag(pager, QPoint(w - 20, 150), QPoint(20, 150), 10, 30, 100);
        UiDriver::advance(1000);
        settle();
        QCOMPARE(pager->contentOffset(), QPointF(w, 0));
        QCOMPARE(list->currentList(), QStringLiteral("2"));
        QCOMPARE(lastSent(k).form.value(k.listKey), QStringLiteral("2"));
        QCOMPARE(titleAt(list->twoTableView()), QStringLiteral("产品2-0"));
    }

    void answerForAListNoLongerShownChangesNothing_data() { bothLists(); }
    void answerForAListNoLongerShownChangesNothing()
    {
        const ListKind &k = kind();
        // The first list's page 1 is slow; the broker moves on to the second list meanwhile.
        server().answerOnce(kCas, k.action, ScriptedAnswer(listPage(k, QStringLiteral("1"), 1)).after(5000));
        server().answerOnce(kCas, k.action, accepted(k, page(1, 1, QJsonArray{row(QStringLiteral("2"), 0)})));
        // Opens the broker tab and taps the home row directly, then checks the tables while the
        // first answer is still held.
        QVERIFY(openTabAs<AgentViewController>(brokerLogin(), 2));
        QVERIFY(UiDriver::tapText(k.homeRow));
        settle();
        auto *list = top<TwoTabListViewController>();
        QVERIFY(list);
        QVERIFY(server().waitForRequest(kCas, k.action));
        // Before any answer both tables show the one empty row.
        for (platform::TableView *table : {list->showTableView(), list->twoTableView()}) {
            QCOMPARE(table->numberOfRowsInSection(0), 1);
            QCOMPARE(titleAt(table), k.emptyText);
            QCOMPARE(table->rectForRowAtIndexPath({0, 0}).height(), 44.0);
        }
        // The progress indicator covers the tabs while a list loads, so the switch comes from code here.
        list->secondTabButton()->click();
        // A count of 2 means the second list's request has reached the server.
        QVERIFY(server().waitForRequest(kCas, k.action, 2));
        QVERIFY(UiDriver::waitFor([list, &k] { return titleAt(list->twoTableView()) != k.emptyText; }));
        // Advancing 5000 ms releases the held page of list 1. The checks below show it changed
        // neither table.
        UiDriver::advance(5000);
        settle();
        QCOMPARE(list->twoTableView()->numberOfRowsInSection(0), 1);
        QCOMPARE(titleAt(list->twoTableView()), QStringLiteral("产品2-0"));
        // The late page went nowhere: the first list still has none.
        QCOMPARE(list->showTableView()->numberOfRowsInSection(0), 1);
        QCOMPARE(titleAt(list->showTableView()), k.emptyText);
        // The second list's paging is its own answer's: one page, so a pull-up asks nothing.
        UiDriver::pullUp(list->twoTableView());
        testsupport::expectNothingSent(kCas, k.action);
        QCOMPARE(footerRefreshingText(list->twoTableView()), QStringLiteral("没有更多数据了..."));
    }

    void aNextPageOfAListLeftIsDropped_data() { bothLists(); }
    void aNextPageOfAListLeftIsDropped()
    {
        const ListKind &k = kind();
        bool slow = false;
        // Only page 2 is delayed, and only once slow is set, so the list opens with a page 1 that
        // arrives at once.
        server().answerWith(kCas, k.action, [&slow, &k](const RecordedRequest &request) {
            const ScriptedAnswer answer = pager(k)(request);
            return slow && request.form.value(QStringLiteral("p")) == QLatin1String("2") ? answer.after(5000)
                                                                                         : answer;
        });
        TwoTabListViewController *list = openList(k);
        QVERIFY(list);
        slow = true;
        const int asked = server().count(kCas, k.action);
        UiDriver::pullUp(list->showTableView());
        // Waits until the delayed page 2 request has reached the server and confirms it asked for
        // "p" 2.
        QVERIFY(server().waitForRequest(kCas, k.action, asked + 1));
        QCOMPARE(lastSent(k).form.value(QStringLiteral("p")), QStringLiteral("2"));
        // The progress indicator covers the tabs while a page loads, so the switch comes from code here.
        list->secondTabButton()->click();
        // asked + 2 is the second tab's own page 1 request, which is answered at once.
        QVERIFY(server().waitForRequest(kCas, k.action, asked + 2));
        QVERIFY(
            UiDriver::waitFor([list] { return titleAt(list->twoTableView()) == QStringLiteral("产品2-0"); }));
        // When the held page 2 arrives, the first table must stay at 20 rows and its footer must
        // not keep refreshing. The page for the list the broker left is dropped.
        UiDriver::advance(5000);
        settle();
        QCOMPARE(list->showTableView()->numberOfRowsInSection(0), 20);
        QCOMPARE(list->twoTableView()->numberOfRowsInSection(0), 20);
        QVERIFY(!isFooterRefreshing(list->showTableView()));
    }

    // Each row pairs a list with an answer whose code is not 0 and the tip its message should
    // raise. The second commissions row sends the code as the text "2", which still counts as a
    // refusal.
    void refusalShowsTheMessage_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("tip");
        QTest::newRow("commissions: state not 0")
            << QStringLiteral("commissions")
            << QJsonObject{{QStringLiteral("state"), 4},
                           {QStringLiteral("msg"), QStringLiteral("请稍后再试")}}
            << QStringLiteral("请稍后再试");
        QTest::newRow("commissions: state as text")
            << QStringLiteral("commissions")
            << QJsonObject{{QStringLiteral("state"), QStringLiteral("2")},
                           {QStringLiteral("msg"), QStringLiteral("无权限")}}
            << QStringLiteral("无权限");
        QTest::newRow("trades: status not 0")
            << QStringLiteral("trades")
            << QJsonObject{{QStringLiteral("status"), 5}, {QStringLiteral("msg"), QStringLiteral("查询失败")}}
            << QStringLiteral("查询失败");
    }

    void refusalShowsTheMessage()
    {
        const ListKind &k = kind();
        QFETCH(QJsonObject, answer);
        QFETCH(QString, tip);
        // The answer has no "data", so the first page never loads.
        server().answer(kCas, k.action, answer);
        TwoTabListViewController *list = openList(k);
        QVERIFY(list);
        testsupport::expectTip(tip);
        QCOMPARE(list->showTableView()->numberOfRowsInSection(0), 1);
        // A refused first page did not load: the list says so, never that it is empty.
        QCOMPARE(titleAt(list->showTableView()), kit::loadFailedText());
        // With no page yet the server has said of no page after it: a pull-up asks nothing.
        UiDriver::pullUp(list->showTableView());
        testsupport::expectNothingSent(kCas, k.action);
        QCOMPARE(footerRefreshingText(list->showTableView()), QStringLiteral("没有更多数据了..."));
    }

    // An answer with no "state" key at all is taken as accepted: no alert appears and its one row,
    // index 7, is shown.
    void commissionAnswerWithoutStateIsTaken()
    {
        server().answer(
            kCas, kCommissions.action,
            QJsonObject{{QStringLiteral("data"), page(1, 1, QJsonArray{row(QStringLiteral("1"), 7)})}});
        TwoTabListViewController *list = openList(kCommissions);
        QVERIFY(list);
        QVERIFY(!UiDriver::alert());
        QCOMPARE(titleAt(list->showTableView()), QStringLiteral("产品1-7"));
    }

    // Each row changes one field of an otherwise full row and names the label and the full text
    // expected. A blank, null or absent value leaves only the label's prefix, or nothing for
    // labels without one.
    void rowTexts_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        // An Undefined value marks a key that rowTexts removes without putting anything back.
        const QJsonValue absent(QJsonValue::Undefined);
        const QString c = QStringLiteral("commissions");
        const QString t = QStringLiteral("trades");
        QTest::newRow("commissions: product")
            << c << QStringLiteral("goods_name") << QJsonValue(QStringLiteral("稳盈宝"))
            << QStringLiteral("title") << QStringLiteral("稳盈宝");
        QTest::newRow("commissions: product blank")
            << c << QStringLiteral("goods_name") << QJsonValue(QStringLiteral("")) << QStringLiteral("title")
            << QStringLiteral("");
        QTest::newRow("commissions: product absent")
            << c << QStringLiteral("goods_name") << absent << QStringLiteral("title") << QStringLiteral("");
        QTest::newRow("commissions: client")
            << c << QStringLiteral("username") << QJsonValue(QStringLiteral("李四")) << QStringLiteral("name")
            << QStringLiteral("客户名称:李四");
        QTest::newRow("commissions: client blank")
            << c << QStringLiteral("username") << QJsonValue(QStringLiteral("")) << QStringLiteral("name")
            << QStringLiteral("客户名称:");
        QTest::newRow("commissions: client absent") << c << QStringLiteral("username") << absent
                                                    << QStringLiteral("name") << QStringLiteral("客户名称:");
        QTest::newRow("commissions: level")
            << c << QStringLiteral("user_grade") << QJsonValue(QStringLiteral("二级"))
            << QStringLiteral("level") << QStringLiteral("客户层级:二级");
        QTest::newRow("commissions: level blank")
            << c << QStringLiteral("user_grade") << QJsonValue(QStringLiteral("")) << QStringLiteral("level")
            << QStringLiteral("客户层级:");
        QTest::newRow("commissions: amount")
            << c << QStringLiteral("investment_amount") << QJsonValue(QStringLiteral("5000元"))
            << QStringLiteral("amount") << QStringLiteral("投资资金:5000元");
        QTest::newRow("commissions: amount blank")
            << c << QStringLiteral("investment_amount") << QJsonValue(QStringLiteral(""))
            << QStringLiteral("amount") << QStringLiteral("投资资金:");
        QTest::newRow("commissions: amount null")
            << c << QStringLiteral("investment_amount") << QJsonValue(QJsonValue::Null)
            << QStringLiteral("amount") << QStringLiteral("投资资金:");
        QTest::newRow("commissions: time")
            << c << QStringLiteral("order_time") << QJsonValue(QStringLiteral("2015-06-01"))
            << QStringLiteral("date") << QStringLiteral("下单时间:2015-06-01");
        QTest::newRow("commissions: time absent") << c << QStringLiteral("order_time") << absent
                                                  << QStringLiteral("date") << QStringLiteral("下单时间:");
        QTest::newRow("commissions: commission")
            << c << QStringLiteral("expected_money") << QJsonValue(QStringLiteral("12.5"))
            << QStringLiteral("money") << QStringLiteral("12.5元");
        QTest::newRow("commissions: commission number")
            << c << QStringLiteral("expected_money") << QJsonValue(1234.56) << QStringLiteral("money")
            << QStringLiteral("1234.56元");
        QTest::newRow("commissions: commission blank")
            << c << QStringLiteral("expected_money") << QJsonValue(QStringLiteral(""))
            << QStringLiteral("money") << QStringLiteral("");
        QTest::newRow("commissions: ratio")
            << c << QStringLiteral("brokerage_ratio") << QJsonValue(QStringLiteral("0.5"))
            << QStringLiteral("ratio") << QStringLiteral("(0.5％)");
        QTest::newRow("commissions: ratio absent") << c << QStringLiteral("brokerage_ratio") << absent
                                                   << QStringLiteral("ratio") << QStringLiteral("");

        QTest::newRow("trades: product")
            << t << QStringLiteral("goods_name") << QJsonValue(QStringLiteral("季季红"))
            << QStringLiteral("title") << QStringLiteral("季季红");
        // On the trades list the text "null" as a product name must show as an empty title.
        QTest::newRow("trades: product null")
            << t << QStringLiteral("goods_name") << QJsonValue(QStringLiteral("null"))
            << QStringLiteral("title") << QString();
        QTest::newRow("trades: client absent") << t << QStringLiteral("username") << absent
                                               << QStringLiteral("name") << QStringLiteral("客户名称:");
        QTest::newRow("trades: settlement")
            << t << QStringLiteral("end_time") << QJsonValue(QStringLiteral("2016-03-01"))
            << QStringLiteral("settle") << QStringLiteral("结息日期:2016-03-01");
        // A settlement date of only spaces shows just the prefix, like an absent one.
        QTest::newRow("trades: settlement spaces")
            << t << QStringLiteral("end_time") << QJsonValue(QStringLiteral("  ")) << QStringLiteral("settle")
            << QStringLiteral("结息日期:");
        QTest::newRow("trades: settlement absent") << t << QStringLiteral("end_time") << absent
                                                   << QStringLiteral("settle") << QStringLiteral("结息日期:");
        QTest::newRow("trades: amount")
            << t << QStringLiteral("buy_money") << QJsonValue(QStringLiteral("5000"))
            << QStringLiteral("amount") << QStringLiteral("投资资金:5000元");
        QTest::newRow("trades: amount number")
            << t << QStringLiteral("buy_money") << QJsonValue(8000.5) << QStringLiteral("amount")
            << QStringLiteral("投资资金:8000.5元");
        QTest::newRow("trades: amount blank") << t << QStringLiteral("buy_money") << QJsonValue(QString())
                                              << QStringLiteral("amount") << QStringLiteral("投资资金:");
        QTest::newRow("trades: time")
            << t << QStringLiteral("ctime") << QJsonValue(QStringLiteral("2015-06-01"))
            << QStringLiteral("date") << QStringLiteral("下单时间:2015-06-01");
        QTest::newRow("trades: time absent") << t << QStringLiteral("ctime") << absent
                                             << QStringLiteral("date") << QStringLiteral("下单时间:");
    }

    void rowTexts()
    {
        const ListKind &k = kind();
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, label);
        QFETCH(QString, text);
        // Starts from a complete row, removes the key under test and puts the value back unless it
        // is Undefined. Only one field differs from a normal row.
        QJsonObject record = row(QStringLiteral("1"), 0);
        record.remove(key);
        if (!value.isUndefined())
            record.insert(key, value);
        // One row on a one-page answer, so the cell at row 0 is the one under test.
        server().answer(kCas, k.action, accepted(k, page(1, 1, QJsonArray{record})));
        TwoTabListViewController *list = openList(k);
        QVERIFY(list);
        const QHash<QString, QLabel *> labels =
            labelsOf(list->showTableView()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(labels.value(label));
        QCOMPARE(plainText(labels.value(label)), text);
        // Checked on every case: whatever the field held, the word "null" must never reach the
        // label.
        QVERIFY(!plainText(labels.value(label)).contains(QStringLiteral("null")));
    }

    void amountValueIsBlueAndLongCommissionsSmaller()
    {
        // The first row's commission of "1234.56" must use the smaller 13 px font and the second
        // row's "12.5" the 15 px one.
        QJsonObject first = row(QStringLiteral("1"), 0);
        first.insert(QStringLiteral("expected_money"), QStringLiteral("1234.56"));
        QJsonObject second = row(QStringLiteral("1"), 1);
        second.insert(QStringLiteral("expected_money"), QStringLiteral("12.5"));
        server().answer(kCas, kCommissions.action,
                        accepted(kCommissions, page(1, 1, QJsonArray{first, second})));
        TwoTabListViewController *list = openList(kCommissions);
        QVERIFY(list);
        auto *one = dynamic_cast<commissionCell *>(list->showTableView()->cellForRowAtIndexPath({0, 0}));
        auto *two = dynamic_cast<commissionCell *>(list->showTableView()->cellForRowAtIndexPath({0, 1}));
        QVERIFY(one && two);
        QCOMPARE(one->pushMoneyLabel()->font().pixelSize(), 13);
        QCOMPARE(two->pushMoneyLabel()->font().pixelSize(), 15);
        // The amount label holds HTML. Finding "10000元" in the parsed document gives the format of
        // just that value, which must be the blue given by RGB fractions 0.24, 0.67, 0.93.
        QTextDocument document;
        document.setHtml(one->amountLabel()->text());
        const QTextCursor found = document.find(QStringLiteral("10000元"));
        QVERIFY(!found.isNull());
        QCOMPARE(found.charFormat().foreground().color().name(),
                 QColor::fromRgbF(0.24f, 0.67f, 0.93f).name());
    }
};

// The .moc include after it is required because the Q_OBJECT class is declared in this source
// file.
QELUX_TEST_MAIN(tst_TwoTabLists)
#include "tst_TwoTabLists.moc"
