// The client trades driven as a broker would: the two tabs with their corner tags, paging and the rows.
#include "BrokerTesting.h"

#include "support/TestMain.h"

#include "broker/clientsDealingCell.h"
#include "broker/clientsDealingViewController.h"

#include "ui/common/Images.h"
#include "ui/common/ScrollViewRefresh.h"

#include <QLabel>
#include <QTextDocument>

using testsupport::AppHarness;
using testsupport::RecordedRequest;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;
using namespace brokertesting;

namespace {

// Every request in these tests is routed and counted under this action together with kCas, in
// answerWith, requests and expectNothingSent alike.
const QString kAction = QStringLiteral("GetCustomReCord");

// Builds one trade record whose product name carries both the list tag and the index. A title such
// as 产品2-0 therefore proves which list and which row a cell shows. The other four fields are fixed
// defaults that rowTexts swaps out one at a time.
QJsonObject row(const QString &list, int index)
{
    return {{QStringLiteral("goods_name"), QStringLiteral("产品%1-%2").arg(list).arg(index)},
            {QStringLiteral("username"), QStringLiteral("客户%1").arg(index)},
            {QStringLiteral("end_time"), QStringLiteral("2016-01-01")},
            {QStringLiteral("buy_money"), QStringLiteral("5000")},
            {QStringLiteral("ctime"), QStringLiteral("2015-06-01 10:00:00")}};
}

// Answers each request with the page it asks for, out of 25 records per tag at twenty to a page,
// and reports 2 pages in all.
ScriptedAnswer pageFor(const RecordedRequest &request)
{
    // The tag in the request form picks the list, so the returned rows name that tag in their
    // titles.
    const QString list = request.form.value(QStringLiteral("tag"));
    const int p = request.form.value(QStringLiteral("p")).toInt();
    QJsonArray rows;
    // Page 1 covers indexes 0 to 19, and page 2 covers 20 up to qMin(25, 40), that is 20 to 24.
    // One pull-up after opening therefore brings the list to 25 rows.
    for (int i = (p - 1) * 20; i < qMin(25, p * 20); ++i)
        rows.append(row(list, i));
    return ScriptedAnswer::ok(page(p, 2, rows));
}

// Returns what the label shows to the eye. Rich text is parsed as HTML so that markup does not
// count in comparisons, while plain text is returned as it stands.
QString plainText(const QLabel *label)
{
    QTextDocument document;
    document.setHtml(label->text());
    return label->textFormat() == Qt::RichText ? document.toPlainText() : label->text();
}

// Yields null when the first cell is not a clientsDealingCell, so callers QVERIFY it before
// reaching into its labels.
clientsDealingCell *firstCell(platform::TableView *table)
{
    return dynamic_cast<clientsDealingCell *>(table->cellForRowAtIndexPath({0, 0}));
}

// Compares the pixels of the label's pixmap with those of the named image, because the two pixmaps
// are separate objects even when they look the same.
bool showsImage(const QLabel *label, const QString &name)
{
    return label->pixmap().toImage() == imageNamed(name).toImage();
}

} // namespace

class tst_clientsDealingViewController : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_harness;

    testsupport::ScriptedServer &server() { return m_harness->server(); }

    // Goes from the broker home to the trades screen and waits for its first request to settle. It
    // returns null when the home cannot be opened or when the top screen is not this controller.
    clientsDealingViewController *openList()
    {
        if (!openBrokerHome(*m_harness))
            return nullptr;
        UiDriver::tapText(QStringLiteral(" 客户交易"));
        AppHarness::settle();
        testsupport::waitForIdle();
        return m_harness->top<clientsDealingViewController>();
    }

    // The newest request sent for kAction; tests call it only after a request has been recorded,
    // since last() needs a non-empty list.
    RecordedRequest lastSent() const { return m_harness->server().requests(kCas, kAction).last(); }

private Q_SLOTS:
    // A fresh harness per test keeps one test's requests and scripted answers out of the next.
    // pageFor is installed as the default answer, which single tests replace with answer or
    // answerOnce.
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

    // Opening shows the first tab and asks for tag 1, page 1, in pages of 20. Each tab then fills
    // its own table and gives its cells its own corner image.
    void tabsLoadTheirListWithTheirCornerTags()
    {
        clientsDealingViewController *list = openList();
        QVERIFY(list);
        QCOMPARE(lastSent().form.value(QStringLiteral("tag")), QStringLiteral("1"));
        QCOMPARE(lastSent().form.value(QStringLiteral("p")), QStringLiteral("1"));
        QCOMPARE(lastSent().form.value(QStringLiteral("psize")), QStringLiteral("20"));
        QVERIFY(firstCell(list->showTableView()));
        QVERIFY(showsImage(firstCell(list->showTableView())->clientImageView(), QStringLiteral("clientBq")));
        UiDriver::screenshot(QStringLiteral("screenshots/broker-trades.png"));

        QVERIFY(UiDriver::tapText(QStringLiteral("已结息")));
        testsupport::waitForIdle();
        QCOMPARE(lastSent().form.value(QStringLiteral("tag")), QStringLiteral("2"));
        // isNOt reports the second tab as the current one, and it turns false again once the first
        // tab is tapped.
        QVERIFY(list->isNOt());
        QCOMPARE(firstCell(list->twoTableView())->titleLabel()->text(), QStringLiteral("产品2-0"));
        QVERIFY(showsImage(firstCell(list->twoTableView())->clientImageView(), QStringLiteral("clientBq01")));

        QVERIFY(UiDriver::tapText(QStringLiteral("计息中")));
        testsupport::waitForIdle();
        QCOMPARE(lastSent().form.value(QStringLiteral("tag")), QStringLiteral("1"));
        QVERIFY(!list->isNOt());
        QCOMPARE(firstCell(list->showTableView())->titleLabel()->text(), QStringLiteral("产品1-0"));
        QVERIFY(showsImage(firstCell(list->showTableView())->clientImageView(), QStringLiteral("clientBq")));
    }

    // After page 2 the list holds all 25 rows, so a further pull-up sends nothing and the footer
    // shows the end-of-data text instead.
    void pullUpStopsAtTheLastPage()
    {
        clientsDealingViewController *list = openList();
        QVERIFY(list);
        pullUp(list->showTableView());
        testsupport::waitForIdle();
        QCOMPARE(lastSent().form.value(QStringLiteral("p")), QStringLiteral("2"));
        QCOMPARE(list->rows().size(), 25);
        pullUp(list->showTableView());
        testsupport::expectNothingSent(kCas, kAction);
        QCOMPARE(footerRefreshingText(list->showTableView()), QStringLiteral("没有更多数据了..."));
    }

    // The first tab's answer is held for 5000 ms while the second tab's answer comes at once. When
    // the held answer finally lands, it must not replace the rows already shown.
    void answerForAListNoLongerShownChangesNothing()
    {
        // The two answerOnce answers meet the requests in the order they were queued: tag 1's
        // request gets the delayed one, tag 2's the immediate one.
        server().answerOnce(
            kCas, kAction,
            ScriptedAnswer::ok(page(1, 1, QJsonArray{row(QStringLiteral("1"), 0)})).after(5000));
        server().answerOnce(kCas, kAction,
                            ScriptedAnswer::ok(page(1, 1, QJsonArray{row(QStringLiteral("2"), 0)})));
        QVERIFY(openBrokerHome(*m_harness));
        QVERIFY(UiDriver::tapText(QStringLiteral(" 客户交易")));
        AppHarness::settle();
        auto *list = m_harness->top<clientsDealingViewController>();
        QVERIFY(list);
        QVERIFY(server().waitForRequest(kCas, kAction));
        // While the slow answer is still pending, the first table shows its empty-list text in a
        // plain cell.
        QCOMPARE(list->showTableView()->cellForRowAtIndexPath({0, 0})->textLabel()->text(),
                 QStringLiteral("您还没有客户交易记录喽"));
        // The progress indicator covers the tabs while a list loads, so the switch comes from code here.
        list->bearingClick();
        QVERIFY(server().waitForRequest(kCas, kAction, 2));
        QVERIFY(UiDriver::waitFor([list] { return list->rows().size() == 1; }));
        // Moving time past the 5000 ms delay lets the stale answer arrive; the list must still
        // hold the single row from the second tab.
        UiDriver::advance(5000);
        testsupport::waitForIdle();
        QCOMPARE(list->rows().size(), 1);
        QCOMPARE(firstCell(list->twoTableView())->titleLabel()->text(), QStringLiteral("产品2-0"));
    }

    // A refusal answer with code 5 must surface its message as a tip on screen.
    void refusalShowsTheMessage()
    {
        server().answer(kCas, kAction, ScriptedAnswer::refusal(5, QStringLiteral("查询失败")));
        QVERIFY(openList());
        testsupport::expectTip(QStringLiteral("查询失败"));
    }

    // Each data row removes one field from the default record and then either inserts the given
    // value or, for Undefined, leaves the field out. It also names the cell line to read and the
    // exact text that line must show.
    void rowTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("product") << QStringLiteral("goods_name") << QJsonValue(QStringLiteral("季季红"))
                                 << QStringLiteral("title") << QStringLiteral("季季红");
        // The literal string "null" counts as no product name, so the title comes out empty.
        QTest::newRow("product null") << QStringLiteral("goods_name") << QJsonValue(QStringLiteral("null"))
                                      << QStringLiteral("title") << QString();
        QTest::newRow("client absent")
            << QStringLiteral("username") << absent << QStringLiteral("name") << QStringLiteral("客户名称:");
        QTest::newRow("settlement") << QStringLiteral("end_time") << QJsonValue(QStringLiteral("2016-03-01"))
                                    << QStringLiteral("settle") << QStringLiteral("结息日期:2016-03-01");
        // A value made only of spaces gives just the prefix, exactly as a missing end_time does.
        QTest::newRow("settlement spaces") << QStringLiteral("end_time") << QJsonValue(QStringLiteral("  "))
                                           << QStringLiteral("settle") << QStringLiteral("结息日期:");
        QTest::newRow("settlement absent") << QStringLiteral("end_time") << absent << QStringLiteral("settle")
                                           << QStringLiteral("结息日期:");
        QTest::newRow("amount") << QStringLiteral("buy_money") << QJsonValue(QStringLiteral("5000"))
                                << QStringLiteral("amount") << QStringLiteral("投资资金:5000元");
        // A JSON number keeps its decimals, so 8000.5 gives 投资资金:8000.5元, whereas an empty string
        // drops the 元 suffix along with the value.
        QTest::newRow("amount number") << QStringLiteral("buy_money") << QJsonValue(8000.5)
                                       << QStringLiteral("amount") << QStringLiteral("投资资金:8000.5元");
        QTest::newRow("amount blank") << QStringLiteral("buy_money") << QJsonValue(QString())
                                      << QStringLiteral("amount") << QStringLiteral("投资资金:");
        QTest::newRow("time") << QStringLiteral("ctime") << QJsonValue(QStringLiteral("2015-06-01"))
                              << QStringLiteral("date") << QStringLiteral("下单时间:2015-06-01");
        QTest::newRow("time absent") << QStringLiteral("ctime") << absent << QStringLiteral("date")
                                     << QStringLiteral("下单时间:");
    }

    void rowTexts()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, line);
        QFETCH(QString, text);
        // Starting from record 0 of list 1 keeps every field except the one under test at its
        // default.
        QJsonObject record = row(QStringLiteral("1"), 0);
        record.remove(key);
        if (!value.isUndefined())
            record.insert(key, value);
        // answer replaces pageFor for this test only, so page 1 holds just this one record.
        server().answer(kCas, kAction, ScriptedAnswer::ok(page(1, 1, QJsonArray{record})));
        clientsDealingViewController *list = openList();
        QVERIFY(list);
        clientsDealingCell *cell = firstCell(list->showTableView());
        QVERIFY(cell);
        // Maps the names used in the data table to the cell's labels; the settlement line is the
        // one held in hierarchyLabel.
        const QHash<QString, QLabel *> labels{{QStringLiteral("title"), cell->titleLabel()},
                                              {QStringLiteral("name"), cell->nameLabel()},
                                              {QStringLiteral("settle"), cell->hierarchyLabel()},
                                              {QStringLiteral("amount"), cell->amountLabel()},
                                              {QStringLiteral("date"), cell->dateLabel()}};
        QCOMPARE(plainText(labels.value(line)), text);
    }
};

QELUX_TEST_MAIN(tst_clientsDealingViewController)
#include "tst_clientsDealingViewController.moc"
