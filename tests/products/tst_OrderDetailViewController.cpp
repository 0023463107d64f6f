// "订单详情": the request, the header's status tag, the ten rows, scrolling per screen and the two links.
#include "support/Demo.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/info/AgentWebViewController.h"
#include "app/AppDelegate.h"
#include "products/FinancialDetailViewController.h"
#include "products/OrderDetailViewController.h"
#include "products/orderDetailCell.h"
#include "ui/common/CustomButton.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QLabel>

using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

using testsupport::kGetOrderDetail;
using testsupport::kOrder;

// The fixed order "7" the detail shows; status can be a string, a number or undefined, as in the
// header tests.
QJsonObject detail(const QJsonValue &status = QStringLiteral("2"))
{
    return QJsonObject{{QStringLiteral("order_id"), QStringLiteral("7")},
                       {QStringLiteral("order_no"), QStringLiteral("QX2015000959")},
                       {QStringLiteral("goods_id"), QStringLiteral("2")},
                       {QStringLiteral("goods_pattern"), QStringLiteral("0")},
                       {QStringLiteral("goods_status"), QStringLiteral("1")},
                       {QStringLiteral("goods_name"), QStringLiteral("稳盈宝 90 天")},
                       {QStringLiteral("yield"), 8.5},
                       {QStringLiteral("buy_money"), QStringLiteral("100000.00")},
                       {QStringLiteral("real_money"), QStringLiteral("99950.00")},
                       {QStringLiteral("bts_yield"), QStringLiteral("2095.89")},
                       {QStringLiteral("order_status"), status},
                       {QStringLiteral("ctime"), QStringLiteral("2015-07-01 10:00:00")},
                       {QStringLiteral("start_time"), QStringLiteral("2015-07-02")},
                       {QStringLiteral("end_time"), QStringLiteral("2015-10-01")},
                       {QStringLiteral("cash_time"), QStringLiteral("2015-10-03")}};
}

} // namespace

// Each test starts with a standing detail answer; openOrder launches as the demo user and pushes
// the detail for order "7".
class tst_OrderDetailViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    // The order every run's server answers with.
    void answerDetail() { server().answer(kOrder, kGetOrderDetail, ScriptedAnswer::ok(detail())); }

    // As a card of the lists opens it, the bar already out of sight.
    void openOrder()
    {
        QVERIFY(launchAs(demo::kUser.record()));
        auto screen = std::make_shared<OrderDetailViewController>();
        // Set before the push, so the first request already carries order_id "7".
        screen->setOrder_idStr(QStringLiteral("7"));
        push(screen);
        QVERIFY(top<OrderDetailViewController>());
    }

    OrderDetailViewController *screen() const { return top<OrderDetailViewController>(); }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        answerDetail();
    }

    void asksForItsOrderAndShowsTenRows()
    {
        openOrder();
        const testsupport::RecordedRequest sent = server().requests(kOrder, kGetOrderDetail).last();
        QCOMPARE(sent.form.value(QStringLiteral("order_id")), QStringLiteral("7"));
        QCOMPARE(sent.form.value(QStringLiteral("userid")), demo::kUser.id);
        UiDriver::screenshot(QStringLiteral("screenshots/order-detail.png"));

        platform::TableView *table = screen()->tableview();
        QVERIFY(table);
        QCOMPARE(table->numberOfRowsInSection(0), 10);
        // Captions and values pair by index. The yield 8.5 is shown with "％" and the three amounts
        // with "元".
        const QStringList captions = {"订单号",       "产品名称", "预期年化收益率", "投资金额", "实付金额",
                                      "预计到期收益", "下单时间", "起息日",         "结息日",   "兑付日"};
        const QStringList values = {
            "QX2015000959", "稳盈宝 90 天",        "8.5％",      "100000.00元", "99950.00元",
            "2095.89元",    "2015-07-01 10:00:00", "2015-07-02", "2015-10-01",  "2015-10-03"};
        for (int row = 0; row < 10; ++row) {
            // On the smaller screens the rows scroll, so each row is brought into view before its
            // cell is read.
            table->scrollToRowAtIndexPath({0, row}, platform::TableViewScrollPosition::None, false);
            auto *cell = qobject_cast<orderDetailCell *>(table->cellForRowAtIndexPath({0, row}));
            QVERIFY2(cell, qPrintable(QString::number(row)));
            QCOMPARE(cell->contentLabel()->text(), captions.at(row));
            QCOMPARE(cell->detailLabel()->text(), values.at(row));
            // Every row is 40 high.
            QCOMPARE(table->rectForRowAtIndexPath({0, row}).height(), 40.0);
        }
        QVERIFY(UiDriver::findByText(QStringLiteral("订单信息")));
    }

    void headerTagFollowsTheStatus_data()
    {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<QString>("tag");
        QTest::newRow("reserved") << QJsonValue("1") << QStringLiteral("预约中");
        QTest::newRow("earning") << QJsonValue("2") << QStringLiteral("计息中");
        QTest::newRow("settled") << QJsonValue("3") << QStringLiteral("已结息");
        QTest::newRow("paid out") << QJsonValue("4") << QStringLiteral("已兑付");
        // A number 4 reads like "4"; an unknown "5" or a missing status leaves the header with no
        // tag at all.
        QTest::newRow("4 as a number") << QJsonValue(4) << QStringLiteral("已兑付");
        QTest::newRow("unknown 5") << QJsonValue("5") << QString();
        QTest::newRow("missing") << QJsonValue() << QString();
    }

    void headerTagFollowsTheStatus()
    {
        QFETCH(QJsonValue, status);
        QFETCH(QString, tag);
        QJsonObject answer = detail(status);
        if (status.isUndefined())
            answer.remove(QStringLiteral("order_status"));
        server().answer(kOrder, kGetOrderDetail, ScriptedAnswer::ok(answer));
        openOrder();

        auto *name = qobject_cast<QLabel *>(UiDriver::findByName(QStringLiteral("orderNameLabel")));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("稳盈宝 90 天"));
        CustomButton *statusTag = screen()->statusTag();
        // No tag means statusTag() is null, so nothing else is checked.
        if (tag.isEmpty()) {
            QVERIFY(!statusTag);
            return;
        }
        QVERIFY(statusTag);
        QCOMPARE(statusTag->text(), tag);
        // Frames land on whole points.
        QCOMPARE(platform::frame(statusTag).toRect(),
                 QRectF(platform::frame(name).right() + 10, 7.5, 60, 25).toRect());
    }

    void failedLoadLeavesOnlyTheBar_data()
    {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::newRow("refused") << ScriptedAnswer::refusal(1, QStringLiteral("订单不存在"));
        QTest::newRow("server error") << ScriptedAnswer::ok().withStatusCode(500);
    }

    void failedLoadLeavesOnlyTheBar()
    {
        QFETCH(ScriptedAnswer, answer);
        // The failure answers every detail request, not only the first.
        server().answer(kOrder, kGetOrderDetail, answer);
        openOrder();
        // A page that could not be reached is told, as every transport failure is.
        if (QByteArray(QTest::currentDataTag()) == "server error")
            testsupport::expectTip(QStringLiteral("网络连接失败，请稍后重试"));
        QVERIFY(!UiDriver::alert());
        // No table and no contract link are built, yet the back button still pops the screen.
        QVERIFY(!screen()->tableview());
        QVERIFY(!UiDriver::findByText(QStringLiteral("电子合同")));
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"))));
        QVERIFY(!screen());
    }

    void rowsScrollOnlyOnTheSmallerScreens_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("scrolls");
        // Rows are named by pixel size and fetch the point-size profile; the two smaller profiles
        // scroll, the two larger do not.
        QTest::newRow("640 x 960") << QStringLiteral("320x480") << true;
        QTest::newRow("640 x 1136") << QStringLiteral("320x568") << true;
        QTest::newRow("750 x 1334") << QStringLiteral("375x667") << false;
        QTest::newRow("1242 x 2208") << QStringLiteral("414x736") << false;
    }

    void rowsScrollOnlyOnTheSmallerScreens()
    {
        QFETCH(QString, profile);
        QFETCH(bool, scrolls);
        QVERIFY(useDevice(profile));
        // Answered again after the device switch, as init's answer came before it.
        answerDetail();
        openOrder();
        QCOMPARE(screen()->tableview()->isScrollEnabled(), scrolls);
        shot(QStringLiteral("order-detail"));
    }

    void contractLinkHandsOverTheOrderNumber()
    {
        openOrder();
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("电子合同"))));
        auto *contract = top<AgentWebViewController>();
        QVERIFY(contract);
        // The contract gets order_no, not order_id "7".
        QCOMPARE(contract->orderid(), QStringLiteral("QX2015000959"));
        // The contract page asks for its address first, under the indicator.
        settle();

        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"))));
        QVERIFY(screen());
        // Coming back does not ask for the order again.
        QCOMPARE(server().count(kOrder, kGetOrderDetail), 1);
    }

    void productLinkHandsOverFourProperties()
    {
        openOrder();
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("产品详情"))));
        auto *product = top<FinancialDetailViewController>();
        QVERIFY(product);
        // Four fields travel: goods_pattern as judgeString, goods_id, goods_status and goods_name.
        QCOMPARE(product->judgeString(), QStringLiteral("0"));
        QCOMPARE(product->goodsID(), QStringLiteral("2"));
        QCOMPARE(product->goodsStatus(), QStringLiteral("1"));
        QCOMPARE(product->goodsname(), QStringLiteral("稳盈宝 90 天"));
        // The detail loads its product first, under the indicator.
        settle();

        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"))));
        QVERIFY(screen());
        QCOMPARE(server().count(kOrder, kGetOrderDetail), 1);
        // The tab bar's top sits at the screen's height, so the bar is still out of sight below
        // it.
        QCOMPARE(platform::frame(app()->tabBar()).top(), platform::Screen::main().height());
    }
};

QELUX_TEST_MAIN(tst_OrderDetailViewController)
#include "tst_OrderDetailViewController.moc"
