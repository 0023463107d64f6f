// "我的理财" and "历史投资": paging, the empty row, taps on cards and rows without an order, the back moves,
// and the cards' texts and stamps.
#include "support/Demo.h"
#include "support/DeviceRows.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestImages.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "app/AppDelegate.h"
#include "core/util/JsonReaders.h"
#include "products/FHHistoryViewController.h"
#include "products/HistoryTableViewCell.h"
#include "products/MyManageMoneyMattersTableViewCell.h"
#include "products/MyManageMoneyMattersViewController.h"
#include "products/OrderDetailViewController.h"
#include "ui/common/ScrollViewRefresh.h"

#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>

using testsupport::RecordedRequest;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

using testsupport::kGetOrderDetail;
using testsupport::kOrder;
// Action name that both lists send under kOrder; server().answer, answerOnce, requests and count
// all key on the pair (kOrder, kGetOrderList).
const QString kGetOrderList = QStringLiteral("GetOrderList");

// Builds one order whose texts follow from id: order(7) gives order_id "7", order_no "NO7" and
// goods_name "稳盈宝 7". The money, yield and date fields are the same for every id. Callers pass
// status as a string, a number or an undefined value to test how each is read. The default "2" is
// the status the card tests expect to show the earning stamp.
QJsonObject order(int id, const QJsonValue &status = QStringLiteral("2"))
{
    return QJsonObject{{QStringLiteral("order_id"), QString::number(id)},
                       {QStringLiteral("order_no"), QStringLiteral("NO%1").arg(id)},
                       {QStringLiteral("goods_name"), QStringLiteral("稳盈宝 %1").arg(id)},
                       {QStringLiteral("buy_money"), QStringLiteral("100000.00")},
                       {QStringLiteral("bts_yield"), QStringLiteral("2095.89")},
                       {QStringLiteral("yield"), 8.5},
                       {QStringLiteral("order_status"), status},
                       {QStringLiteral("end_time"), QStringLiteral("2015-10-01")}};
}

// A page of count orders numbered from first.
ScriptedAnswer page(int first, int count)
{
    // Entries are numbered first, first+1, … so page(11, 10) holds orders 11 to 20; page(1, 0)
    // leaves "info" an empty array, which the empty-row tests rely on.
    QJsonArray info;
    for (int i = 0; i < count; ++i)
        info.append(order(first + i));
    return ScriptedAnswer::ok(QJsonObject{{QStringLiteral("info"), info}});
}

} // namespace

// Each test starts from ScreenTest::init plus a standing order-detail answer. The helpers open
// "我的理财" alone or with "历史投资" pushed over it. list() and row() then act on whichever list screen
// is on top, since both are reached as InvestmentListViewController.
class tst_InvestmentLists : public testsupport::ScreenTest
{
    Q_OBJECT

    // The order every run's server answers with.
    void answerOrder() { server().answer(kOrder, kGetOrderDetail, ScriptedAnswer::ok(order(1))); }

    // As the "我" tab opens it: the bar slides away, the list is pushed and loads its first page.
    void openCurrent()
    {
        // QVERIFY here ends only this helper on failure, so each caller checks the top screen
        // again itself.
        QVERIFY(launchAs(demo::kUser.record()));
        push(std::make_shared<MyManageMoneyMattersViewController>());
        QVERIFY(top<MyManageMoneyMattersViewController>());
    }

    void openHistory()
    {
        openCurrent();
        // "历史投资" is only ever reached over "我的理财", so the current list has already sent its own
        // first request; backMovesOfBothLists steps back through both screens in that order.
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navRightButton"))));
        QVERIFY(top<FHHistoryViewController>());
    }

    void open(bool history)
    {
        if (history)
            openHistory();
        else
            openCurrent();
    }

    InvestmentListViewController *list() const { return top<InvestmentListViewController>(); }

    // Reads the "p" field of the latest GetOrderList request, the page number the list last asked
    // for.
    QString lastPageAsked()
    {
        return server().requests(kOrder, kGetOrderList).last().form.value(QStringLiteral("p"));
    }

    // Drags the table up to start a footer load, lets the request finish, then advances the driver
    // by 1000 before the caller reads which page was asked.
    void pullUp()
    {
        UiDriver::pullUp(list()->managerTableview());
        settle();
        UiDriver::advance(1000);
    }

    // Same steps as pullUp but dragging down, which starts a header reload.
    void pullDown()
    {
        UiDriver::pullDown(list()->managerTableview());
        settle();
        UiDriver::advance(1000);
    }

    // Rows all sit in section 0; the index counts from the top, so row(1) is the second order of
    // the first page.
    platform::TableViewCell *row(int index) const
    {
        return list()->managerTableview()->cellForRowAtIndexPath({0, index});
    }

private Q_SLOTS:
    // Every test gets an answer for GetOrderDetail, so a tap on any card opens a detail without
    // each test scripting it.
    void init()
    {
        ScreenTest::init();
        answerOrder();
    }

    void rightTitleIsDrawnWhole_data() { testsupport::addDeviceRows(); }

    // The device is chosen from the row before anything opens; answerOrder is called again because
    // init's call came before the device change.
    void rightTitleIsDrawnWhole()
    {
        QFETCH(QString, device);
        QVERIFY(useDevice(device));
        answerOrder();
        openCurrent();
        auto *right = qobject_cast<QAbstractButton *>(UiDriver::findByName(QStringLiteral("navRightButton")));
        QVERIFY(right);
        QCOMPARE(right->text(), QStringLiteral("历史投资"));
        shot(QStringLiteral("products/my-investments-bar"));
        // The check comes after the shot, so a picture is kept even when the title is clipped.
        QVERIFY(!testsupport::titleTouchesSides(right));
    }

    void listAsksPageByPage_data()
    {
        QTest::addColumn<bool>("history");
        QTest::addColumn<QString>("tag");
        // The current list sends tag "1" and the history list tag "2"; both ask ten orders per
        // page.
        QTest::newRow("我的理财") << false << QStringLiteral("1");
        QTest::newRow("历史投资") << true << QStringLiteral("2");
    }

    void listAsksPageByPage()
    {
        QFETCH(bool, history);
        QFETCH(QString, tag);
        // Answers any page from its "p": p = 3 gives page(21, 10), orders 21 to 30, so after two
        // pull-ups the order at index 29 is "30".
        server().answerWith(kOrder, kGetOrderList, [](const RecordedRequest &request) {
            const int p = request.form.value(QStringLiteral("p")).toInt();
            return page((p - 1) * 10 + 1, 10);
        });
        open(history);

        // After openHistory the history request is the last one sent, as the current list asked
        // before it.
        const RecordedRequest first = server().requests(kOrder, kGetOrderList).last();
        QCOMPARE(first.form.value(QStringLiteral("userid")), demo::kUser.id);
        QCOMPARE(first.form.value(QStringLiteral("tag")), tag);
        QCOMPARE(first.form.value(QStringLiteral("p")), QStringLiteral("1"));
        QCOMPARE(first.form.value(QStringLiteral("psize")), QStringLiteral("10"));
        QCOMPARE(list()->managerTableview()->numberOfRowsInSection(0), 10);

        // Each pull-up asks the next page and appends it: 10 rows, then 20, then 30.
        pullUp();
        QCOMPARE(lastPageAsked(), QStringLiteral("2"));
        pullUp();
        QCOMPARE(lastPageAsked(), QStringLiteral("3"));
        QCOMPARE(list()->dataArray().size(), 30);
        QCOMPARE(list()->managerTableview()->numberOfRowsInSection(0), 30);
        QCOMPARE(json::text(list()->dataArray().at(29).toObject(), QStringLiteral("order_id")),
                 QStringLiteral("30"));

        // A pull-down starts again from the first page.
        pullDown();
        // The reload goes back to p = 1 and replaces the 30 orders with the first 10, not adding
        // to them.
        QCOMPARE(lastPageAsked(), QStringLiteral("1"));
        QCOMPARE(list()->dataArray().size(), 10);
    }

    void failedPageIsAskedAgain_data()
    {
        // Two ways a page can fail: the server refuses with code 1 and a message, or the HTTP
        // status is 500.
        QTest::addColumn<ScriptedAnswer>("failure");
        QTest::newRow("refused") << ScriptedAnswer::refusal(1, QStringLiteral("系统繁忙"));
        QTest::newRow("server error") << ScriptedAnswer::ok().withStatusCode(500);
    }

    void failedPageIsAskedAgain()
    {
        QFETCH(ScriptedAnswer, failure);
        // The test relies on the two one-off answers being used in the order given, before the
        // standing answer. The first load gets orders 1 to 10, the first pull-up gets the failure,
        // and every later request gets orders 11 to 20.
        server().answerOnce(kOrder, kGetOrderList, page(1, 10));
        server().answerOnce(kOrder, kGetOrderList, failure);
        server().answer(kOrder, kGetOrderList, page(11, 10));
        openCurrent();

        pullUp();
        QCOMPARE(lastPageAsked(), QStringLiteral("2"));
        // A page that could not be reached is told, as every transport failure is.
        if (QByteArray(QTest::currentDataTag()) == "server error")
            testsupport::expectTip(QStringLiteral("网络连接失败，请稍后重试"));
        // Neither failure raises an alert, and the list keeps its first 10 orders.
        QVERIFY(!UiDriver::alert());
        QCOMPARE(list()->dataArray().size(), 10);
        // The footer must have stopped refreshing, or the next pull-up could not start a new load.
        QVERIFY(!isFooterRefreshing(list()->managerTableview()));

        pullUp();
        // The failed page did not move the counter on, so page 2 is asked again rather than page
        // 3.
        QCOMPARE(lastPageAsked(), QStringLiteral("2"));
        QCOMPARE(list()->dataArray().size(), 20);
        // The new page is appended after the first ten, so index 10 holds order "11".
        QCOMPARE(json::text(list()->dataArray().at(10).toObject(), QStringLiteral("order_id")),
                 QStringLiteral("11"));
    }

    void emptyListShowsItsRow_data()
    {
        QTest::addColumn<bool>("history");
        QTest::addColumn<QString>("text");
        QTest::newRow("我的理财") << false << QStringLiteral("您暂无购买理财产品");
        QTest::newRow("历史投资") << true << QStringLiteral("您暂无购买理财产品记录");
    }

    void emptyListShowsItsRow()
    {
        QFETCH(bool, history);
        QFETCH(QString, text);
        // Every load, first or later, returns no orders.
        server().answer(kOrder, kGetOrderList, page(1, 0));
        open(history);

        platform::TableView *table = list()->managerTableview();
        // An empty list still has one row, the placeholder, 44 high, carrying a text that differs
        // between the two lists.
        QCOMPARE(table->numberOfRowsInSection(0), 1);
        QCOMPARE(table->rectForRowAtIndexPath({0, 0}).height(), 44.0);
        platform::TableViewCell *placeholder = row(0);
        QVERIFY(placeholder);
        QCOMPARE(placeholder->textLabel()->text(), text);
        shot(QStringLiteral("products/investments-empty"));

        // Nothing behind the row: a tap opens nothing.
        QVERIFY(UiDriver::tap(placeholder));
        // The tap sends no detail request, and after settling the same list is still on top.
        testsupport::expectNothingSent(kOrder, kGetOrderDetail);
        settle();
        QVERIFY(top<InvestmentListViewController>());
    }

    // A pull-down that brings no orders shows the empty row at once, so no card of an order that is no
    // longer listed stays to be tapped.
    void emptiedListLeavesNoCardToTap()
    {
        // The first load shows three cards; the pull-down and every later load bring none.
        server().answerOnce(kOrder, kGetOrderList, page(1, 3));
        server().answer(kOrder, kGetOrderList, page(1, 0));
        openCurrent();
        QCOMPARE(list()->managerTableview()->numberOfRowsInSection(0), 3);

        pullDown();
        // The three cards are replaced by the single placeholder row, so row(0) is no longer an
        // order card.
        QCOMPARE(list()->managerTableview()->numberOfRowsInSection(0), 1);
        QCOMPARE(row(0)->textLabel()->text(), QStringLiteral("您暂无购买理财产品"));
        QVERIFY(UiDriver::tap(row(0)));
        testsupport::expectNothingSent(kOrder, kGetOrderDetail);
    }

    void tapAfterFailedPullDown_data()
    {
        QTest::addColumn<int>("orders");
        QTest::newRow("empty list") << 0;
        QTest::newRow("three orders") << 3;
    }

    // A failed pull-down keeps what the list showed: the empty row still opens nothing, and a card still
    // opens its own order.
    void tapAfterFailedPullDown()
    {
        // Number of orders the first load brings; every later load answers with HTTP 500.
        QFETCH(int, orders);
        server().answerOnce(kOrder, kGetOrderList, page(1, orders));
        server().answer(kOrder, kGetOrderList, ScriptedAnswer::ok().withStatusCode(500));
        openCurrent();
        pullDown();
        // Two requests: the first load and the failed pull-down.
        QCOMPARE(server().count(kOrder, kGetOrderList), 2);
        QCOMPARE(list()->dataArray().size(), orders);
        testsupport::expectTip(QStringLiteral("网络连接失败，请稍后重试"));
        // A list with nothing to keep says that the load failed, not that there are no orders.
        if (orders == 0)
            QCOMPARE(row(0)->textLabel()->text(), QStringLiteral("加载失败，下拉重新加载"));

        // With no orders, row 0 is the failure placeholder; with three, it is the card of order
        // "1".
        QVERIFY(UiDriver::tap(row(0)));
        if (orders == 0) {
            testsupport::expectNothingSent(kOrder, kGetOrderDetail);
            settle();
            QVERIFY(top<MyManageMoneyMattersViewController>());
        } else {
            settle();
            auto *detail = top<OrderDetailViewController>();
            QVERIFY(detail);
            QCOMPARE(detail->order_idStr(), QStringLiteral("1"));
        }
    }

    void cardOpensItsOrder_data()
    {
        QTest::addColumn<bool>("history");
        QTest::newRow("我的理财") << false;
        QTest::newRow("历史投资") << true;
    }

    void cardOpensItsOrder()
    {
        QFETCH(bool, history);
        // Orders 1 to 3, so row(1) is the card of order "2".
        server().answer(kOrder, kGetOrderList, page(1, 3));
        open(history);
        QVERIFY(tapAndSettle(row(1)));
        auto *detail = top<OrderDetailViewController>();
        QVERIFY(detail);
        QCOMPARE(detail->order_idStr(), QStringLiteral("2"));
        // The detail both holds order "2" and asked the server for it.
        QCOMPARE(server().requests(kOrder, kGetOrderDetail).last().form.value(QStringLiteral("order_id")),
                 QStringLiteral("2"));
        // The detail is pushed with the tab bar still out of sight.
        QVERIFY(tabBarAway());

        // Back to the list, which has no tab bar either.
        QVERIFY(tapBack());
        QVERIFY(top<InvestmentListViewController>());
        QVERIFY(tabBarAway());
    }

    void backMovesOfBothLists()
    {
        // Every list load, current or history, gets the same three orders.
        server().answer(kOrder, kGetOrderList, page(1, 3));
        openHistory();
        QVERIFY(tabBarAway());
        shot(QStringLiteral("products/investments-history"));

        // Back to "我的理财", unchanged and without asking again; the bar stays out of sight.
        const int asked = server().count(kOrder, kGetOrderList);
        QVERIFY(tapBack());
        QVERIFY(top<MyManageMoneyMattersViewController>());
        QCOMPARE(list()->dataArray().size(), 3);
        QCOMPARE(server().count(kOrder, kGetOrderList), asked);
        QVERIFY(tabBarAway());

        // Back to the "我" tab: the bar slides back in.
        QVERIFY(tapBack());
        // After the second back neither list is on top.
        QVERIFY(!top<InvestmentListViewController>());
        QVERIFY(tabBarShown());
    }

    void cardShowsItsOrder_data()
    {
        QTest::addColumn<bool>("history");
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<QString>("stamp");
        // Each row pairs a status with the image name the card shows. The number 3 is read like
        // the string "3". An unknown or missing status on a current card falls back to the same
        // image as "2", while the history card has its own fallback.
        QTest::newRow("current, reserved") << false << QJsonValue("1") << QStringLiteral("Mmmmyuyue");
        QTest::newRow("current, earning") << false << QJsonValue("2") << QStringLiteral("Mmmbq01");
        QTest::newRow("current, settled") << false << QJsonValue("3") << QStringLiteral("Mmmyijiexi");
        QTest::newRow("current, paid out") << false << QJsonValue("4") << QStringLiteral("Mmmmduifu");
        QTest::newRow("current, 3 as a number") << false << QJsonValue(3) << QStringLiteral("Mmmyijiexi");
        QTest::newRow("current, unknown 7") << false << QJsonValue("7") << QStringLiteral("Mmmbq01");
        QTest::newRow("current, missing") << false << QJsonValue() << QStringLiteral("Mmmbq01");
        QTest::newRow("history, reserved") << true << QJsonValue("1") << QStringLiteral("Mmmmyuyue");
        QTest::newRow("history, paid out") << true << QJsonValue("4") << QStringLiteral("Mmmmduifu");
        QTest::newRow("history, unknown 7") << true << QJsonValue("7") << QStringLiteral("HIstorybq");
    }

    void cardShowsItsOrder()
    {
        QFETCH(bool, history);
        QFETCH(QJsonValue, status);
        QFETCH(QString, stamp);
        // Both card types are held as InvestmentCardCell, so the same checks run on each without a
        // table or a screen.
        std::unique_ptr<InvestmentCardCell> card;
        if (history)
            card = std::make_unique<HistoryTableViewCell>(QStringLiteral("cellID"));
        else
            card = std::make_unique<MyManageMoneyMattersTableViewCell>(QStringLiteral("cellID"));
        QJsonObject dict = order(1, status);
        // An undefined fetched value marks a row where the order has no order_status at all; the
        // key is removed so the card sees it absent.
        if (status.isUndefined())
            dict.remove(QStringLiteral("order_status"));
        card->getDataWithDict(dict);

        QCOMPARE(card->titleLable()->text(), QStringLiteral("稳盈宝 1"));
        // Each label's prefix and spacing are compared exactly, with "元" added after the amount.
        QCOMPARE(card->menoryLable()->text(), QStringLiteral("投资金额       100000.00元"));
        QCOMPARE(card->timeLable()->text(), QStringLiteral("结息日   2015-10-01"));
        QCOMPARE(card->earningLable()->text(), QStringLiteral("2095.89"));
        QCOMPARE(card->yearEarningLable()->text(), QStringLiteral("8.5"));
        // Only this caption differs between the two card types.
        QCOMPARE(card->predictLable()->text(),
                 history ? QStringLiteral("到期收益(元)") : QStringLiteral("预计收益(元)"));
        QCOMPARE(card->yearLable()->text(), QStringLiteral("年化收益率(%)"));
        // status() keeps the field as json::text reads it, so the number 3 gives the same text as
        // the string "3".
        QCOMPARE(card->status(), json::text(status));
        QCOMPARE(card->statusImageName(), stamp);
    }

    // A reused card keeps the stamp of its last order when the next one's status is unknown.
    void reusedCardKeepsItsStampForAnUnknownStatus()
    {
        // The first order ("4") sets a known stamp; the second ("7") brings a status the card has
        // no stamp for.
        MyManageMoneyMattersTableViewCell card(QStringLiteral("cellID"));
        card.getDataWithDict(order(1, QStringLiteral("4")));
        card.getDataWithDict(order(2, QStringLiteral("7")));
        QCOMPARE(card.statusImageName(), QStringLiteral("Mmmmduifu"));
        QCOMPARE(card.status(), QStringLiteral("7"));
        QCOMPARE(card.titleLable()->text(), QStringLiteral("稳盈宝 2"));
    }
};

QELUX_TEST_MAIN(tst_InvestmentLists)
#include "tst_InvestmentLists.moc"
