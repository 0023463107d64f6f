// The commission lists driven as a broker would: the two tabs, paging, late answers and the rows' texts.
#include "BrokerTesting.h"

#include "support/TestMain.h"

#include "broker/commissionCell.h"
#include "broker/commissionViewController.h"

#include "platform/Screen.h"
#include "platform/View.h"
#include "ui/common/ScrollViewRefresh.h"

#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>

using testsupport::AppHarness;
using testsupport::RecordedRequest;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;
using namespace brokertesting;

namespace {

// Every request in these tests is routed and counted under this action together with kCas.
const QString kAction = QStringLiteral("GetUserBrokerage");

// Builds one commission record whose product name carries the list and the index, so a title such
// as 产品1-0 identifies both. The other six fields are fixed defaults that rowTexts replaces one at
// a time.
QJsonObject row(const QString &list, int index)
{
    return {{QStringLiteral("goods_name"), QStringLiteral("产品%1-%2").arg(list).arg(index)},
            {QStringLiteral("username"), QStringLiteral("客户%1").arg(index)},
            {QStringLiteral("user_grade"), QStringLiteral("一级")},
            {QStringLiteral("investment_amount"), QStringLiteral("10000元")},
            {QStringLiteral("order_time"), QStringLiteral("2015-06-01 10:00:00")},
            {QStringLiteral("expected_money"), QStringLiteral("50")},
            {QStringLiteral("brokerage_ratio"), QStringLiteral("0.5")}};
}

// Pages of 20 rows out of 45 for each list, answered under "state".
ScriptedAnswer pageFor(const RecordedRequest &request)
{
    // The list is chosen by brokerage_status here rather than by a tag field.
    const QString list = request.form.value(QStringLiteral("brokerage_status"));
    const int p = request.form.value(QStringLiteral("p")).toInt();
    QJsonArray rows;
    // With 45 records per list, page 1 gives 0 to 19 and page 2 gives 20 to 39. Page 3 runs from
    // 40 up to qMin(45, 60), giving five rows, so the list reaches 40 and then 45 rows. The page
    // count of 3 travels inside data.
    for (int i = (p - 1) * 20; i < qMin(45, p * 20); ++i)
        rows.append(row(list, i));
    // The page is wrapped in state, msg and data, and state 0 is the shape the controller accepts
    // as success.
    return QJsonObject{{QStringLiteral("state"), 0},
                       {QStringLiteral("msg"), QString()},
                       {QStringLiteral("data"), page(p, 3, rows)}};
}

// Plain-text labels are returned as they stand; rich text is parsed as HTML so that only the
// visible characters are compared.
QString plainText(const QLabel *label)
{
    if (label->textFormat() != Qt::RichText)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// Returns the first row's title, or an empty string when that cell is not a commissionCell. A
// missing row thus fails the comparison with a value instead of dereferencing null.
QString firstTitle(platform::TableView *table)
{
    auto *cell = dynamic_cast<commissionCell *>(table->cellForRowAtIndexPath({0, 0}));
    return cell ? cell->titleLabel()->text() : QString();
}

} // namespace

class tst_commissionViewController : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_harness;

    testsupport::ScriptedServer &server() { return m_harness->server(); }

    // Goes from the broker home to the commissions screen and waits for its first request to
    // settle. It returns null when the home cannot be opened or when the top screen is not this
    // controller.
    commissionViewController *openList()
    {
        if (!openBrokerHome(*m_harness))
            return nullptr;
        UiDriver::tapText(QStringLiteral(" 我的佣金"));
        AppHarness::settle();
        testsupport::waitForIdle();
        return m_harness->top<commissionViewController>();
    }

    // The newest request sent for kAction; it must only be called after at least one request has
    // been recorded.
    RecordedRequest lastSent() const { return m_harness->server().requests(kCas, kAction).last(); }

private Q_SLOTS:
    // A fresh harness per test isolates requests and scripted answers, and pageFor is the default
    // that single tests override.
    void init()
    {
        m_harness = std::make_unique<AppHarness>();
        server().answerWith(kCas, kAction, pageFor);
    }

    void cleanup()
    {
        // The lists' refresh views finish their closing fades before the screens go.
        AppHarness::settle();
        m_harness.reset();
    }

    // Opening asks for the pending list, status 1, page 1, with size 20 and this broker's id. The
    // table then shows the 20 rows of that page.
    void openingAsksThePendingFirstPage()
    {
        commissionViewController *list = openList();
        QVERIFY(list);
        const RecordedRequest sent = lastSent();
        QCOMPARE(sent.form.value(QStringLiteral("userid")), kBrokerId);
        QCOMPARE(sent.form.value(QStringLiteral("brokerage_status")), QStringLiteral("1"));
        QCOMPARE(sent.form.value(QStringLiteral("p")), QStringLiteral("1"));
        QCOMPARE(sent.form.value(QStringLiteral("psize")), QStringLiteral("20"));
        QCOMPARE(list->rows().size(), 20);
        QCOMPARE(firstTitle(list->showTableView()), QStringLiteral("产品1-0"));
        UiDriver::screenshot(QStringLiteral("screenshots/broker-commissions.png"));
    }

    // Two pull-ups load pages 2 and 3, taking the list to 40 and then 45 rows. A third pull-up
    // must send nothing, even after 1000 ms more. It also must not leave the footer spinning, only
    // showing the end-of-data text.
    void pullUpAsksTheNextPagesThenOnlyShowsTheLastPageText()
    {
        commissionViewController *list = openList();
        QVERIFY(list);
        pullUp(list->showTableView());
        testsupport::waitForIdle();
        QCOMPARE(lastSent().form.value(QStringLiteral("p")), QStringLiteral("2"));
        QCOMPARE(list->rows().size(), 40);
        pullUp(list->showTableView());
        testsupport::waitForIdle();
        QCOMPARE(lastSent().form.value(QStringLiteral("p")), QStringLiteral("3"));
        QCOMPARE(list->rows().size(), 45);

        // Records the request count before the third pull-up so the later comparison proves that
        // pull-up added none.
        const int sent = server().count(kCas, kAction);
        pullUp(list->showTableView());
        testsupport::expectNothingSent(kCas, kAction);
        testsupport::waitForIdle();
        UiDriver::advance(1000);
        QCOMPARE(server().count(kCas, kAction), sent);
        QCOMPARE(footerRefreshingText(list->showTableView()), QStringLiteral("没有更多数据了..."));
        QVERIFY(!isFooterRefreshing(list->showTableView()));
        QCOMPARE(list->rows().size(), 45);
    }

    // After reaching the end and then reloading page 1, a pull-up must ask for page 2 again. While
    // that request is pending, the footer must show the loading text rather than the end-of-data
    // text left from before.
    void aLaterPageLoadingAfterTheEndSaysItLoads()
    {
        // slow is captured by reference, so setting it later delays every answer issued from then
        // on by 1000 ms.
        bool slow = false;
        server().answerWith(kCas, kAction, [&slow](const RecordedRequest &request) {
            const ScriptedAnswer answer = pageFor(request);
            return slow ? answer.after(1000) : answer;
        });
        commissionViewController *list = openList();
        QVERIFY(list);
        platform::TableView *table = list->showTableView();
        // The first two pull-ups fetch pages 2 and 3, and the third finds the last page already
        // loaded.
        for (int i = 0; i < 3; ++i) {
            pullUp(table);
            testsupport::waitForIdle();
            AppHarness::settle();
        }
        QCOMPARE(list->rows().size(), 45);
        // Pull-down reloads page 1 and leaves 20 rows, even though the footer had already reached
        // the last page.
        pullDown(table);
        testsupport::waitForIdle();
        AppHarness::settle();
        QCOMPARE(list->rows().size(), 20);

        slow = true;
        const int asked = server().count(kCas, kAction);
        // Scrolls to the bottom, then drags up by hand instead of with pullUp. The press lands 20
        // above the bottom edge, followed by ten 36-point steps 30 ms apart, ending 380 above the
        // bottom. This pulls the footer past the end of the content.
        table->setContentOffset(table->maximumContentOffset());
        const int x = table->width() / 2;
        UiDriver::press(table, QPoint(x, table->height() - 20));
        for (int i = 1; i <= 10; ++i) {
            UiDriver::advance(30);
            UiDriver::moveTo(table, QPoint(x, table->height() - 20 - 36 * i));
        }
        UiDriver::release(table, QPoint(x, table->height() - 380));
        UiDriver::advance(300);
        // One request, for page 2, must be in flight 300 ms after release; the server holds its
        // answer for 1000 ms.
        QCOMPARE(testsupport::requestsInFlight(kCas, kAction), 1);
        // The server holds its answer from when the request reaches it.
        QVERIFY(server().waitForRequest(kCas, kAction, asked + 1));
        UiDriver::screenshot(QStringLiteral("screenshots/broker-commissions-loading-page-two.png"));
        QVERIFY(!UiDriver::findByText(QStringLiteral("没有更多数据了...")));
        QVERIFY(UiDriver::isShown(UiDriver::findByText(QStringLiteral("正在帮你加载数据..."))));
        // Once the held answer arrives, page 2's 20 rows are appended to page 1's 20, giving 40.
        UiDriver::advance(1000);
        testsupport::waitForIdle();
        AppHarness::settle();
        QCOMPARE(list->rows().size(), 40);
    }

    // Pull-down after two pages asks for page 1 again and replaces the 40 rows with that page's
    // 20. It also ends the header's refreshing state.
    void pullDownReplacesTheRowsWithPageOne()
    {
        commissionViewController *list = openList();
        QVERIFY(list);
        pullUp(list->showTableView());
        testsupport::waitForIdle();
        QCOMPARE(list->rows().size(), 40);
        pullDown(list->showTableView());
        testsupport::waitForIdle();
        UiDriver::advance(1000);
        QCOMPARE(lastSent().form.value(QStringLiteral("p")), QStringLiteral("1"));
        QCOMPARE(list->rows().size(), 20);
        QVERIFY(!isHeaderRefreshing(list->showTableView()));
    }

    // The settled tab asks for status 2, page 1, and scrolls the pager by one screen width. It
    // also moves the line label into the right half: with a width of 320, its left edge is 160 +
    // 40 = 200.
    void settledTabLoadsIntoTheSecondTable()
    {
        commissionViewController *list = openList();
        QVERIFY(list);
        QVERIFY(UiDriver::tapText(QStringLiteral("已结佣金")));
        testsupport::waitForIdle();
        const RecordedRequest sent = lastSent();
        QCOMPARE(sent.form.value(QStringLiteral("brokerage_status")), QStringLiteral("2"));
        QCOMPARE(sent.form.value(QStringLiteral("p")), QStringLiteral("1"));
        QCOMPARE(list->currentList(), QStringLiteral("2"));
        const double w = platform::Screen::main().width();
        QCOMPARE(list->showScrollView()->contentOffset(), QPointF(w, 0));
        QCOMPARE(platform::frame(list->lineLabel()).left(), w / 2 + w * 40 / 320);
        QCOMPARE(firstTitle(list->twoTableView()), QStringLiteral("产品2-0"));
        // Neither table holds a row the array lacks.
        QCOMPARE(list->showTableView()->numberOfRowsInSection(0), 20);

        // Tapping the pending tab asks for status 1 again and scrolls the pager back to offset 0.
        QVERIFY(UiDriver::tapText(QStringLiteral("待结佣金")));
        testsupport::waitForIdle();
        QCOMPARE(lastSent().form.value(QStringLiteral("brokerage_status")), QStringLiteral("1"));
        QCOMPARE(list->showScrollView()->contentOffset(), QPointF(0, 0));
        QCOMPARE(firstTitle(list->showTableView()), QStringLiteral("产品1-0"));
    }

    // A drag from near the right edge to near the left lands the pager on its second page. That
    // counts as choosing the settled list, so a status 2 request follows.
    void swipeToTheSecondPageLoadsTheSettledList()
    {
        commissionViewController *list = openList();
        QVERIFY(list);
        platform::ScrollView *pager = list->showScrollView();
        const int w = int(platform::Screen::main().width());
        drag(pager, QPoint(w - 20, 150), QPoint(20, 150));
        UiDriver::advance(1000);
        testsupport::waitForIdle();
        QCOMPARE(pager->contentOffset(), QPointF(w, 0));
        QCOMPARE(list->currentList(), QStringLiteral("2"));
        QCOMPARE(lastSent().form.value(QStringLiteral("brokerage_status")), QStringLiteral("2"));
    }

    void answerForAListNoLongerShownChangesNothing()
    {
        // The pending list's page 1 is slow; the broker moves on to the settled list meanwhile.
        server().answerOnce(kCas, kAction, ScriptedAnswer(pageFor(RecordedRequest{})).after(5000));
        // This answer has state 0 but no msg and still counts as a success.
        server().answerOnce(
            kCas, kAction,
            QJsonObject{{QStringLiteral("state"), 0},
                        {QStringLiteral("data"), page(1, 1, QJsonArray{row(QStringLiteral("2"), 0)})}});
        auto *home = openBrokerHome(*m_harness);
        QVERIFY(home);
        QVERIFY(UiDriver::tapText(QStringLiteral(" 我的佣金")));
        AppHarness::settle();
        auto *list = m_harness->top<commissionViewController>();
        QVERIFY(list);
        QVERIFY(server().waitForRequest(kCas, kAction));
        // Before any answer both tables show the one empty row.
        for (platform::TableView *table : {list->showTableView(), list->twoTableView()}) {
            QCOMPARE(table->numberOfRowsInSection(0), 1);
            QCOMPARE(table->cellForRowAtIndexPath({0, 0})->textLabel()->text(), QStringLiteral("暂无数据"));
            // The placeholder row is 44 points high in both tables.
            QCOMPARE(table->rectForRowAtIndexPath({0, 0}).height(), 44.0);
        }
        // The progress indicator covers the tabs while a list loads, so the switch comes from code here.
        list->kontButtonClick();
        // Waits until the settled list's request has reached the server before looking for its one
        // row.
        QVERIFY(server().waitForRequest(kCas, kAction, 2));
        QVERIFY(UiDriver::waitFor([list] { return list->rows().size() == 1; }));
        UiDriver::advance(5000);
        testsupport::waitForIdle();
        // After the stale answer lands, the list still holds one row and totalpage is still 1,
        // both from the settled answer. The late answer changed neither the rows nor the paging
        // state.
        QCOMPARE(list->rows().size(), 1);
        QCOMPARE(list->pagingState().value(QStringLiteral("totalpage")).toInt(), 1);
        QCOMPARE(firstTitle(list->twoTableView()), QStringLiteral("产品2-0"));
    }

    // A nonzero state counts as a refusal whether it comes as a number or as numeric text, and its
    // msg is shown as the tip.
    void refusalShowsTheMessage_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("tip");
        QTest::newRow("state not 0") << QJsonObject{{QStringLiteral("state"), 4},
                                                    {QStringLiteral("msg"), QStringLiteral("请稍后再试")}}
                                     << QStringLiteral("请稍后再试");
        QTest::newRow("state as text") << QJsonObject{{QStringLiteral("state"), QStringLiteral("2")},
                                                      {QStringLiteral("msg"), QStringLiteral("无权限")}}
                                       << QStringLiteral("无权限");
    }

    void refusalShowsTheMessage()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, tip);
        server().answer(kCas, kAction, answer);
        commissionViewController *list = openList();
        QVERIFY(list);
        testsupport::expectTip(tip);
        // A refused answer must leave the row array empty.
        QCOMPARE(list->rows().size(), 0);
    }

    // An answer with data but no state key is taken as a success: no alert appears, and record 7's
    // title is shown.
    void answerWithoutStateIsTaken()
    {
        server().answer(
            kCas, kAction,
            QJsonObject{{QStringLiteral("data"), page(1, 1, QJsonArray{row(QStringLiteral("1"), 7)})}});
        commissionViewController *list = openList();
        QVERIFY(list);
        QVERIFY(!UiDriver::alert());
        QCOMPARE(firstTitle(list->showTableView()), QStringLiteral("产品1-7"));
    }

    // Each data row removes one field from the default record and then either inserts the given
    // value or, for Undefined, leaves the field out. It also names the label to read and the exact
    // text it must show.
    void rowTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        const auto absent = QJsonValue(QJsonValue::Undefined);
        QTest::newRow("product") << QStringLiteral("goods_name") << QJsonValue(QStringLiteral("稳盈宝"))
                                 << QStringLiteral("title") << QStringLiteral("稳盈宝");
        QTest::newRow("product blank") << QStringLiteral("goods_name") << QJsonValue(QStringLiteral(""))
                                       << QStringLiteral("title") << QStringLiteral("");
        QTest::newRow("product absent")
            << QStringLiteral("goods_name") << absent << QStringLiteral("title") << QStringLiteral("");
        QTest::newRow("client") << QStringLiteral("username") << QJsonValue(QStringLiteral("李四"))
                                << QStringLiteral("name") << QStringLiteral("客户名称:李四");
        QTest::newRow("client blank") << QStringLiteral("username") << QJsonValue(QStringLiteral(""))
                                      << QStringLiteral("name") << QStringLiteral("客户名称:");
        QTest::newRow("client absent")
            << QStringLiteral("username") << absent << QStringLiteral("name") << QStringLiteral("客户名称:");
        QTest::newRow("level") << QStringLiteral("user_grade") << QJsonValue(QStringLiteral("二级"))
                               << QStringLiteral("level") << QStringLiteral("客户层级:二级");
        QTest::newRow("level blank") << QStringLiteral("user_grade") << QJsonValue(QStringLiteral(""))
                                     << QStringLiteral("level") << QStringLiteral("客户层级:");
        QTest::newRow("amount") << QStringLiteral("investment_amount") << QJsonValue(QStringLiteral("5000元"))
                                << QStringLiteral("amount") << QStringLiteral("投资资金:5000元");
        QTest::newRow("amount blank") << QStringLiteral("investment_amount") << QJsonValue(QStringLiteral(""))
                                      << QStringLiteral("amount") << QStringLiteral("投资资金:");
        // A JSON null gives only the prefix; rowTexts additionally checks that no label ever shows
        // the word null.
        QTest::newRow("amount null") << QStringLiteral("investment_amount") << QJsonValue(QJsonValue::Null)
                                     << QStringLiteral("amount") << QStringLiteral("投资资金:");
        QTest::newRow("time") << QStringLiteral("order_time") << QJsonValue(QStringLiteral("2015-06-01"))
                              << QStringLiteral("date") << QStringLiteral("下单时间:2015-06-01");
        QTest::newRow("time absent") << QStringLiteral("order_time") << absent << QStringLiteral("date")
                                     << QStringLiteral("下单时间:");
        QTest::newRow("commission") << QStringLiteral("expected_money") << QJsonValue(QStringLiteral("12.5"))
                                    << QStringLiteral("money") << QStringLiteral("12.5元");
        // A JSON number keeps its decimals, so 1234.56 gives 1234.56元, whereas an empty commission
        // string leaves the label wholly empty, without the 元 suffix.
        QTest::newRow("commission number") << QStringLiteral("expected_money") << QJsonValue(1234.56)
                                           << QStringLiteral("money") << QStringLiteral("1234.56元");
        QTest::newRow("commission blank")
            << QStringLiteral("expected_money") << QJsonValue(QStringLiteral("")) << QStringLiteral("money")
            << QStringLiteral("");
        // The ratio is wrapped in parentheses with a full-width percent sign, and a missing ratio
        // leaves the label empty.
        QTest::newRow("ratio") << QStringLiteral("brokerage_ratio") << QJsonValue(QStringLiteral("0.5"))
                               << QStringLiteral("ratio") << QStringLiteral("(0.5％)");
        QTest::newRow("ratio absent")
            << QStringLiteral("brokerage_ratio") << absent << QStringLiteral("ratio") << QStringLiteral("");
    }

    void rowTexts()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QJsonObject record = row(QStringLiteral("1"), 0);
        record.remove(key);
        if (!value.isUndefined())
            record.insert(key, value);
        // answer replaces pageFor for this test only, so page 1 holds just this one record under
        // state 0.
        server().answer(kCas, kAction,
                        QJsonObject{{QStringLiteral("state"), 0},
                                    {QStringLiteral("data"), page(1, 1, QJsonArray{record})}});
        commissionViewController *list = openList();
        QVERIFY(list);
        auto *cell = dynamic_cast<commissionCell *>(list->showTableView()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(cell);
        // Maps the names used in the data table to the cell's labels. The level line lives in
        // hierarchyLabel, the commission in pushMoneyLabel and the ratio in percentageLabel.
        const QHash<QString, QLabel *> labels{{QStringLiteral("title"), cell->titleLabel()},
                                              {"name", cell->nameLabel()},
                                              {"level", cell->hierarchyLabel()},
                                              {"amount", cell->amountLabel()},
                                              {"date", cell->dateLabel()},
                                              {"money", cell->pushMoneyLabel()},
                                              {"ratio", cell->percentageLabel()}};
        QCOMPARE(plainText(labels.value(label)), text);
        QVERIFY(!plainText(labels.value(label)).contains(QStringLiteral("null")));
    }

    // Two rows differ only in commission: 1234.56 is set at 13 px and 12.5 at 15 px. The amount
    // label's rich text must colour the default 10000元 with the given blue.
    void amountValueIsBlueAndLongCommissionsSmaller()
    {
        QJsonObject first = row(QStringLiteral("1"), 0);
        first.insert(QStringLiteral("expected_money"), QStringLiteral("1234.56"));
        QJsonObject second = row(QStringLiteral("1"), 1);
        second.insert(QStringLiteral("expected_money"), QStringLiteral("12.5"));
        server().answer(kCas, kAction,
                        QJsonObject{{QStringLiteral("state"), 0},
                                    {QStringLiteral("data"), page(1, 1, QJsonArray{first, second})}});
        commissionViewController *list = openList();
        QVERIFY(list);
        auto *one = dynamic_cast<commissionCell *>(list->showTableView()->cellForRowAtIndexPath({0, 0}));
        auto *two = dynamic_cast<commissionCell *>(list->showTableView()->cellForRowAtIndexPath({0, 1}));
        QVERIFY(one && two);
        QCOMPARE(one->pushMoneyLabel()->font().pixelSize(), 13);
        QCOMPARE(two->pushMoneyLabel()->font().pixelSize(), 15);
        QTextDocument document;
        document.setHtml(one->amountLabel()->text());
        // Searches the label's parsed HTML for the investment value; a null cursor would mean the
        // text was not found.
        const QTextCursor found = document.find(QStringLiteral("10000元"));
        QVERIFY(!found.isNull());
        // Comparing colour names in #rrggbb form keeps small float rounding in fromRgbF from
        // failing the check.
        QCOMPARE(found.charFormat().foreground().color().name(),
                 QColor::fromRgbF(0.24f, 0.67f, 0.93f).name());
    }
};

QELUX_TEST_MAIN(tst_commissionViewController)
#include "tst_commissionViewController.moc"
