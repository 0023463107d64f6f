// Every paged list when its load fails: the rows it drew stay, or, with none, it draws the row that says the
// load failed and that a pull-down tries again, never its empty-list row; a pull-down then loads it.
#include "support/DemoRecords.h"
#include "support/Expect.h"
#include "support/FailureRows.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "broker/MyClientsViewController.h"
#include "broker/clientsDealingViewController.h"
#include "broker/commissionViewController.h"
#include "funds/ShyiRecordViewController.h"
#include "funds/YuEZhangViewController.h"
#include "products/FHHistoryViewController.h"
#include "products/FinancialViewController.h"
#include "products/MyManageMoneyMattersViewController.h"
#include "products/RecordViewController.h"

#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QJsonArray>

using testsupport::kCas;
using testsupport::kGoods;
using testsupport::kOrder;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

// The row a list draws when its first page could not be had; aListThatNeverLoadedSaysSo expects it
// as the table's only row, and expects it gone from the first row once a pull-down has loaded the
// list.
const QString kFailureRow = QStringLiteral("加载失败，下拉重新加载");

// One paged list of the application as a person reaches it.
struct ListCase
{
    // The data row's name; app and action pick the one request the server is scripted to answer,
    // refuse or drop for this list.
    QString name;
    QString app;
    QString action;
    // The row the list draws when it loaded and has nothing; empty for a list that draws none.
    QString emptyText;
    // Rows in "data"."info" rather than the paged "data"."content".
    bool infoRows = false;
    // Opens the list; its table.
    std::function<platform::TableView *()> open;
    // Whether its failure row is kept as a picture for a person to look at.
    bool pictured = false;
};

// One row's fields, all given as strings and varied by i so that the rows differ: record(2) gives
// userid "3002", order_id "502", goods_id "9", buy_money "2000.00" and ctime "2015-06-02". pageOf
// only asks for i from 1 up to the row count.
QJsonObject record(int i)
{
    return {{QStringLiteral("userid"), QString::number(3000 + i)},
            {QStringLiteral("order_id"), QString::number(500 + i)},
            {QStringLiteral("goods_id"), QString::number(7 + i)},
            {QStringLiteral("goods_name"), QStringLiteral("稳盈宝%1号").arg(i)},
            {QStringLiteral("username"), QStringLiteral("客户%1").arg(i)},
            {QStringLiteral("phone"), QStringLiteral("1390000000%1").arg(i)},
            {QStringLiteral("ctime"), QStringLiteral("2015-06-0%1").arg(i)},
            {QStringLiteral("buy_money"), QStringLiteral("%1000.00").arg(i)},
            {QStringLiteral("investment_amount"), QStringLiteral("%1000.00").arg(i)},
            {QStringLiteral("money"), QStringLiteral("%1.00").arg(i)},
            {QStringLiteral("type"), QStringLiteral("1")},
            {QStringLiteral("yield"), QStringLiteral("8.%1").arg(i)},
            {QStringLiteral("is_ecoman"), QStringLiteral("0")},
            {QStringLiteral("is_invitaiton"), QStringLiteral("0")}};
}

// Builds a successful answer holding rows records. For infoRows lists the array goes under "info";
// for the others demo::page wraps it as a page. With rows at 0 the array is empty, which is the
// loaded-but-empty case.
ScriptedAnswer pageOf(const ListCase &list, int rows)
{
    QJsonArray content;
    for (int i = 1; i <= rows; ++i)
        content.append(record(i));
    if (list.infoRows)
        return ScriptedAnswer::ok(QJsonObject{{QStringLiteral("info"), content}});
    return ScriptedAnswer::ok(demo::page(1, 2, content));
}

// Exactly one alert is up and it is the network tip, so a failed load is told once and not once
// for each request that failed.
void expectNetworkTip()
{
    QCOMPARE(UiDriver::alertCount(), 1);
    testsupport::expectTip(QStringLiteral("网络连接失败，请稍后重试"));
}

} // namespace

// Lets ListCase travel as a QTest column through addColumn<ListCase> and QFETCH.
Q_DECLARE_METATYPE(ListCase)

class tst_ListFailure : public testsupport::ScreenTest
{
    Q_OBJECT

    // The lists are a broker's: all of them open.
    bool launchAsBroker() { return launchAs(demo::brokerLogin()); }

    // One row a list, carrying it.
    void addRows()
    {
        // One data row for each list, named by its name, with the refused column left out: only
        // aListThatNeverLoadedSaysSo goes through addFailureRows.
        QTest::addColumn<ListCase>("list");
        for (const ListCase &list : lists())
            QTest::newRow(qPrintable(list.name)) << list;
    }

    // The lists in the order their rows run.
    QList<ListCase> lists()
    {
        // Each open lambda captures this and pushes a fresh controller, so it must run inside a
        // test function of this object. It returns nullptr when the push gave nothing, so the
        // caller's QVERIFY(table) fails instead of crashing on a null table.
        QList<ListCase> all;
        all.append(ListCase{QStringLiteral("客户列表"), kCas, QStringLiteral("GetClientList"),
                            QStringLiteral("您暂时还没有客户列表喽"), false,
                            [this]() -> platform::TableView * {
                                auto *list = push(std::make_shared<MyClientsViewController>());
                                return list ? list->showTableView() : nullptr;
                            }});
        // pictured is set after append because the brace initializer above stops before that
        // field. Only 客户列表 and 账户余额 have their failure row shot.
        all.last().pictured = true;
        all.append(ListCase{QStringLiteral("我的佣金"), kCas, QStringLiteral("GetUserBrokerage"),
                            QStringLiteral("暂无数据"), false, [this]() -> platform::TableView * {
                                auto *list = push(std::make_shared<commissionViewController>());
                                return list ? list->showTableView() : nullptr;
                            }});
        all.append(ListCase{QStringLiteral("客户交易"), kCas, QStringLiteral("GetCustomReCord"),
                            QStringLiteral("您还没有客户交易记录喽"), false,
                            [this]() -> platform::TableView * {
                                auto *list = push(std::make_shared<clientsDealingViewController>());
                                return list ? list->showTableView() : nullptr;
                            }});
        all.append(ListCase{QStringLiteral("我的理财"), kOrder, QStringLiteral("GetOrderList"),
                            QStringLiteral("您暂无购买理财产品"), true, [this]() -> platform::TableView * {
                                auto *list = push(std::make_shared<MyManageMoneyMattersViewController>());
                                return list ? list->managerTableview() : nullptr;
                            }});
        all.append(ListCase{QStringLiteral("历史投资"), kOrder, QStringLiteral("GetOrderList"),
                            QStringLiteral("您暂无购买理财产品记录"), true,
                            [this]() -> platform::TableView * {
                                auto *list = push(std::make_shared<FHHistoryViewController>());
                                return list ? list->managerTableview() : nullptr;
                            }});
        // No empty text: this list draws nothing once it has loaded with no rows, so
        // anEmptyListKeepsItsEmptyRow expects an empty table and not an empty-list row.
        all.append(ListCase{QStringLiteral("账户余额"), kCas, QStringLiteral("GetRecordLog"), QString(),
                            false, [this]() -> platform::TableView * {
                                auto *list = push(std::make_shared<YuEZhangViewController>());
                                return list ? list->showTableView() : nullptr;
                            }});
        all.last().pictured = true;
        all.append(ListCase{QStringLiteral("收益记录"), kCas, QStringLiteral("GetEarnings"), QString(), false,
                            [this]() -> platform::TableView * {
                                auto *list = push(std::make_shared<ShyiRecordViewController>());
                                return list ? list->showTableView() : nullptr;
                            }});
        // A product's buyers, as its detail screen opens them.
        const auto buyers = [this]() -> platform::TableView * {
            // The product id is set before the screen is pushed, as its detail screen sets it.
            auto record = std::make_shared<RecordViewController>();
            record->setGoodStrId(QStringLiteral("7"));
            auto *list = push(record);
            return list ? list->recordTable() : nullptr;
        };
        all.append(ListCase{QStringLiteral("投资记录"), kGoods, QStringLiteral("BuyRecordReal"), QString(),
                            false, buyers});
        const auto products = [this]() -> platform::TableView * {
            // The product list is a tab and is not pushed. Its table comes from the
            // FinancialViewController on top once tab 1 opens, and is nullptr when the tab does
            // not open.
            auto *list = openTab(1) ? top<FinancialViewController>() : nullptr;
            return list ? list->productTableView() : nullptr;
        };
        all.append(ListCase{QStringLiteral("产品列表"), kGoods, QStringLiteral("GetGoodsList"), QString(),
                            true, products});
        return all;
    }

private Q_SLOTS:
    // Whether the first page never came or the server refused it, the list could not be loaded.
    void aListThatNeverLoadedSaysSo_data() { testsupport::addFailureRows<ListCase>("list", lists()); }

    // The list and refused columns come from addFailureRows. Refused rows script a refusal for
    // this list's request; the others take the whole server down.
    void aListThatNeverLoadedSaysSo()
    {
        QFETCH(ListCase, list);
        QFETCH(bool, refused);
        QVERIFY(launchAsBroker());
        // The refusal sets both status and state to 1, so a list fails whichever of the two keys
        // it reads.
        if (refused)
            // Refused under either key a list reads its status from.
            server().answer(list.app, list.action,
                            ScriptedAnswer::body(R"({"status":1,"state":1,"msg":"查询失败","data":[]})",
                                                 "application/json"));
        else
            server().setDown(true);
        platform::TableView *table = list.open();
        QVERIFY(table);
        settle();
        if (refused) {
            // The server's word, where the list tells it.
            while (UiDriver::alert()) {
                QCOMPARE(UiDriver::alertMessage(), QStringLiteral("查询失败"));
                QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
                settle();
            }
        } else {
            expectNetworkTip();
        }
        // Lets the table redraw after the last alert or tip has gone, before its rows are read.
        settle();
        if (list.pictured)
            shot(QStringLiteral("ui/failure-row-") + list.action);
        // Exactly one drawn row, and its only text is the failure row.
        QCOMPARE(UiDriver::drawnRowTexts(table), QList<QStringList>{QStringList{kFailureRow}});
        if (!list.emptyText.isEmpty())
            QVERIFY(!UiDriver::drawnTexts(table).contains(list.emptyText));

        // A pull-down tries again.
        server().setDown(false);
        // The server is back and answers with two rows, so the pull-down has to replace the
        // failure row with real rows.
        server().answer(list.app, list.action, pageOf(list, 2));
        UiDriver::pullDown(table);
        settle();
        QVERIFY(!UiDriver::alert());
        const QList<QStringList> rows = UiDriver::drawnRowTexts(table);
        QCOMPARE(rows.size(), 2);
        QVERIFY(!rows.first().contains(kFailureRow));
    }

    void aFailedPullDownKeepsTheRows_data() { addRows(); }

    void aFailedPullDownKeepsTheRows()
    {
        QFETCH(ListCase, list);
        // Scripted before launch, so the list's first load gets two rows.
        server().answer(list.app, list.action, pageOf(list, 2));
        QVERIFY(launchAsBroker());
        platform::TableView *table = list.open();
        QVERIFY(table);
        settle();
        const QList<QStringList> before = UiDriver::drawnRowTexts(table);
        QCOMPARE(before.size(), 2);

        // With the server down, the pull-down fails; the network tip shows once and every drawn
        // row text must match what was drawn before.
        server().setDown(true);
        UiDriver::pullDown(table);
        settle();
        expectNetworkTip();
        QCOMPARE(UiDriver::drawnRowTexts(table), before);
    }

    // A list that loaded and has nothing still says it is empty.
    void anEmptyListKeepsItsEmptyRow_data() { addRows(); }

    void anEmptyListKeepsItsEmptyRow()
    {
        QFETCH(ListCase, list);
        // An empty but successful answer, which must raise no alert and must not be taken for a
        // failure.
        server().answer(list.app, list.action, pageOf(list, 0));
        QVERIFY(launchAsBroker());
        platform::TableView *table = list.open();
        QVERIFY(table);
        settle();
        QVERIFY(!UiDriver::alert());
        const QList<QStringList> expected =
            list.emptyText.isEmpty() ? QList<QStringList>() : QList<QStringList>{QStringList{list.emptyText}};
        QCOMPARE(UiDriver::drawnRowTexts(table), expected);
    }
};

QELUX_TEST_MAIN(tst_ListFailure)
#include "tst_ListFailure.moc"
