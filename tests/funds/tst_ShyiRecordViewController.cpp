// "收益记录": the total from the load on appearance, the records page by page.
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "funds/ShyiRecordTableViewCell.h"
#include "funds/ShyiRecordViewController.h"

using namespace fundstest;

namespace {

// Every scripted answer and every request check in this test keys on this action under kCas.
const QString kEarnings = QStringLiteral("GetEarnings");

// Builds row i of page `page` for the scripted server. The money is page*10+i with ".50", so page
// 1, row 0 carries "10.50", and with status "+" totalFigure expects the first cell's right label
// to read "+10.50".
QJsonObject income(int page, int i)
{
    return QJsonObject{{QStringLiteral("goods_name"), QStringLiteral("稳盈宝 90 天")},
                       {QStringLiteral("ctime"), QStringLiteral("2015-09-0%1 00:30:00").arg(page)},
                       {QStringLiteral("status"), QStringLiteral("+")},
                       {QStringLiteral("money"), QStringLiteral("%1.50").arg(page * 10 + i)},
                       {QStringLiteral("type"), QStringLiteral("利息收益")}};
}

} // namespace

// Each test scripts the GetEarnings answer, opens the screen as a logged-in user and drives the
// table by pulling it up or down. The figures checked are the rows counted, the pages asked and
// the total split into runs.
class tst_ShyiRecordViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    QJsonValue m_total = QStringLiteral("1024.5");

    // Pages of totalPage with rowsPerPage rows; a page past emptyFrom brings no rows.
    void answerPages(int totalPage, int rowsPerPage, int emptyFrom = 1000)
    {
        // The handler captures `this`, so m_total is read when each request arrives, not when
        // answerPages is called. pullDownLeavesTheTotalAndShowsPageOneAlone changes m_total after
        // the screen has opened and relies on this.
        server().answerWith(kCas, kEarnings, [=, this](const testsupport::RecordedRequest &request) {
            // The page comes from the "p" field the screen sent. A missing field reads as 0
            // through toInt.
            const int p = request.form.value(QStringLiteral("p")).toInt();
            // Pages at or past emptyFrom still claim totalPage pages but bring zero rows, so any
            // end of the list must come from the empty page and not from the count. With
            // answerPages(5, 20, 2), page 1 has 20 rows and page 2 has none.
            QJsonObject data = listPage(p, totalPage, p >= emptyFrom ? 0 : rowsPerPage, income);
            // An undefined m_total leaves "total" out of the answer. A set one goes with every
            // page, the pull-ups included.
            if (!m_total.isUndefined())
                data.insert(QStringLiteral("total"), m_total);
            return ScriptedAnswer::ok(data);
        });
    }

    // Returns null when the login launch fails, so each test stops at QVERIFY(screen).
    ShyiRecordViewController *open()
    {
        if (!launchAs(login()))
            return nullptr;
        return push(std::make_shared<ShyiRecordViewController>());
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        // Reset here because totalFigure and pullDownLeavesTheTotalAndShowsPageOneAlone overwrite
        // m_total, and the handler reads it live.
        m_total = QStringLiteral("1024.5");
    }
    // A total with a point splits into an integer run at size 28 and a decimal run at size 20, as
    // "1024" and ".5". Without a point it comes back as one run at size 28.
    void totalFigure_data()
    {
        QTest::addColumn<QJsonValue>("total");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("decimals") << QJsonValue(QStringLiteral("1024.5")) << QStringList{"1024", ".5"}
                                  << QList<int>{28, 20};
        QTest::newRow("no point") << QJsonValue(QStringLiteral("1024")) << QStringList{"1024"}
                                  << QList<int>{28};
    }

    void totalFigure()
    {
        QFETCH(QJsonValue, total);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, sizes);
        m_total = total;
        // One page of three rows, so the load on appearance is the only request.
        answerPages(1, 3);
        ShyiRecordViewController *screen = open();
        QVERIFY(screen);
        QCOMPARE(runTexts(screen->moneyLb()), texts);
        QCOMPARE(runSizes(screen->moneyLb()), sizes);
        // Row 0 of section 0. qobject_cast gives null for any other cell type, and the QVERIFY
        // below catches that.
        auto *cell =
            qobject_cast<ShyiRecordTableViewCell *>(screen->showTableView()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(cell);
        QCOMPARE(cell->leftoneLB()->text(), QStringLiteral("稳盈宝 90 天"));
        QCOMPARE(cell->rightOneLb()->text(), QStringLiteral("+10.50"));
        QCOMPARE(cell->rightTwoLb()->text(), QStringLiteral("利息收益"));
        // The last request is the load on appearance. It asks page 1 with 20 rows a page for the
        // demo user.
        const auto sent = server().requests(kCas, kEarnings).last().form;
        QCOMPARE(sent.value(QStringLiteral("p")), QStringLiteral("1"));
        QCOMPARE(sent.value(QStringLiteral("psize")), QStringLiteral("20"));
        QCOMPARE(sent.value(QStringLiteral("userid")), demo::kUser.id);
        // Settles first so the screenshot shows the finished layout.
        settle();
        shot(QStringLiteral("funds/income"));
    }

    void anEmptyNextPageEndsTheList()
    {
        // Five pages are claimed, but page 2 is empty. The one pull-up must ask page 2, keep page
        // 1's 20 rows, show the end text, and leave any later pull-up unanswered by the client.
        answerPages(5, 20, 2);
        ShyiRecordViewController *screen = open();
        QVERIFY(screen);
        UiDriver::pullUp(screen->showTableView());
        settle();
        QCOMPARE(pagesAsked(server(), kEarnings), (QStringList{"1", "2"}));
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 20);
        QCOMPARE(footerRefreshingText(screen->showTableView()), QStringLiteral("没有更多数据了..."));
        // The second settle lets the footer's refresh end after its text was read.
        settle();
        QVERIFY(!isFooterRefreshing(screen->showTableView()));
        UiDriver::pullUp(screen->showTableView());
        expectNothingSent(kCas, kEarnings);
    }

    void aLaterPageLoadingAfterTheEndSaysItLoads()
    {
        // Captured by reference, so setting it later delays only the answers that come after that
        // point, each by 1000 ms.
        bool slow = false;
        server().answerWith(kCas, kEarnings, [&slow](const testsupport::RecordedRequest &request) {
            const int p = request.form.value(QStringLiteral("p")).toInt();
            const ScriptedAnswer answer = ScriptedAnswer::ok(listPage(p, 2, 20, income));
            return slow ? answer.after(1000) : answer;
        });
        ShyiRecordViewController *screen = open();
        QVERIFY(screen);
        platform::TableView *table = screen->showTableView();
        // Pulls the list up past its end with the mouse.
        const auto pullUp = [table] {
            UiDriver::pullUp(table);
            UiDriver::advance(300);
        };
        pullUp();
        settle();
        // The one pull-up reaches the end: two pages of 20 give 40 rows.
        QCOMPARE(table->numberOfRowsInSection(0), 40);
        UiDriver::pullDown(table);
        settle();
        // The pull-down brings page 1 back alone, so the end reached earlier no longer holds.
        QCOMPARE(table->numberOfRowsInSection(0), 20);

        slow = true;
        // The count before the slow pull, so the wait below is for exactly one more request.
        const int asked = server().count(kCas, kEarnings);
        pullUp();
        QCOMPARE(testsupport::requestsInFlight(kCas, kEarnings), 1);
        // The server holds its answer from when the request reaches it.
        QVERIFY(server().waitForRequest(kCas, kEarnings, asked + 1));
        // While the delayed page is pending, the end text from the earlier run must be gone and
        // the loading text shown.
        QVERIFY(!UiDriver::findByText(QStringLiteral("没有更多数据了...")));
        QVERIFY(UiDriver::isShown(UiDriver::findByText(QStringLiteral("正在帮你加载数据..."))));
        // Advancing by the 1000 ms delay releases the answer, which brings the rows back to 40.
        UiDriver::advance(1000);
        settle();
        QCOMPARE(table->numberOfRowsInSection(0), 40);
    }

    void pullDownLeavesTheTotalAndShowsPageOneAlone()
    {
        answerPages(3, 20);
        ShyiRecordViewController *screen = open();
        QVERIFY(screen);
        UiDriver::pullUp(screen->showTableView());
        settle();
        UiDriver::pullUp(screen->showTableView());
        settle();
        // Two pull-ups on three pages of 20 give 60 rows.
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 60);
        // Changed before the pull-down. The total still read afterwards shows that the pull-down
        // reloads page 1 only and does not take up the new total.
        m_total = QStringLiteral("2048.00");
        UiDriver::pullDown(screen->showTableView());
        settle();
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 20);
        QCOMPARE(runTexts(screen->moneyLb()), (QStringList{"1024", ".5"}));
    }

    void aSecondAppearanceReplacesTheRows()
    {
        answerPages(1, 5);
        ShyiRecordViewController *screen = open();
        QVERIFY(screen);
        // Opening, pushing a second screen and popping back asks page 1 three times: once for the
        // first screen, once for the second, and once when the first appears again. Five rows
        // rather than ten means the reload replaces the rows.
        push(std::make_shared<ShyiRecordViewController>());
        rootNavigation()->popViewController(false);
        settle();
        QCOMPARE(pagesAsked(server(), kEarnings), (QStringList{"1", "1", "1"}));
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 5);
    }

    // A refused pull-down says why; the rows and the total stay.
    void aRefusedPullDownShowsItsMessageAndKeepsTheRows()
    {
        answerPages(1, 5);
        ShyiRecordViewController *screen = open();
        QVERIFY(screen);
        // From here the action answers with a refusal carrying code 1 and the message the tip must
        // show.
        server().answer(kCas, kEarnings, ScriptedAnswer::refusal(1, QStringLiteral("系统维护中")));
        UiDriver::pullDown(screen->showTableView());
        settle();
        expectTip(QStringLiteral("系统维护中"));
        settle();
        QVERIFY(!isHeaderRefreshing(screen->showTableView()));
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 5);
        QCOMPARE(runTexts(screen->moneyLb()), (QStringList{"1024", ".5"}));
    }

    void aFailedPullDownEndsItsRefresh()
    {
        answerPages(1, 5);
        ShyiRecordViewController *screen = open();
        QVERIFY(screen);
        // A successful body under HTTP status 500. The tip expected is the network-failure text,
        // not any server message.
        server().answer(kCas, kEarnings, ScriptedAnswer::ok().withStatusCode(500));
        UiDriver::pullDown(screen->showTableView());
        settle();
        QVERIFY(!isHeaderRefreshing(screen->showTableView()));
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 5);
        testsupport::expectTip(QStringLiteral("网络连接失败，请稍后重试"));
    }
};

QELUX_TEST_MAIN(tst_ShyiRecordViewController)
#include "tst_ShyiRecordViewController.moc"
