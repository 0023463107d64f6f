// The investments, order detail and vouchers against the sandbox server, as a person trying the client
// would walk them with the demo user.
#include "support/Expect.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "support/SandboxRun.h"

#include "account/info/AgentWebViewController.h"
#include "app/AppDelegate.h"
#include "core/util/JsonReaders.h"
#include "products/FHHistoryViewController.h"
#include "products/FinancialDetailViewController.h"
#include "products/MyManageMoneyMattersViewController.h"
#include "products/OrderDetailViewController.h"
#include "products/VoucherViewController.h"
#include "ui/common/ScrollViewRefresh.h"

#include "platform/NavigationController.h"
#include "platform/Settings.h"
#include "platform/TableView.h"

using testsupport::UiDriver;

// Runs against the sandbox server, so counts are checked loosely (more than ten, not empty) and
// statuses only against the sets each list holds.
class tst_InvestmentsSandbox : public testsupport::SandboxRun
{
    Q_OBJECT

private Q_SLOTS:
    void demoUserFollowsInvestments()
    {
        QVERIFY(launchAs(demo::kUser.record()));
        push(std::make_shared<MyManageMoneyMattersViewController>());
        auto *current = top<MyManageMoneyMattersViewController>();
        QVERIFY(current);
        // The first page fills ten rows.
        QCOMPARE(current->dataArray().size(), 10);
        UiDriver::screenshot(QStringLiteral("screenshots/sandbox-investments.png"));

        UiDriver::pullUp(current->managerTableview());
        settle();
        QVERIFY(current->dataArray().size() > 10);
        // As checked here, "我的理财" holds only status "1" or "2" and "历史投资" only "3" or "4".
        for (const QJsonValue &order : current->dataArray()) {
            const QString status = json::text(order.toObject(), QStringLiteral("order_status"));
            QVERIFY(status == QLatin1String("1") || status == QLatin1String("2"));
        }

        // Back to the first row, a notch of the wheel at a time until the list is at its top.
        platform::TableView *table = current->managerTableview();
        // Capped at 200 notches so a table that never reaches its top offset cannot hang the run.
        for (int i = 0; i < 200 && table->contentOffset().y() > table->minimumContentOffset().y(); ++i)
            UiDriver::wheel(table, QPoint(160, 100), 1);
        settle();
        // The first row is tapped only once the table is back at its top.
        QVERIFY(tapAndSettle(table->cellForRowAtIndexPath({0, 0})));
        auto *detail = top<OrderDetailViewController>();
        QVERIFY(detail);
        QVERIFY(detail->tableview());
        QCOMPARE(json::text(detail->dataDict(), QStringLiteral("order_id")),
                 json::text(current->dataArray().at(0).toObject(), QStringLiteral("order_id")));
        UiDriver::screenshot(QStringLiteral("screenshots/sandbox-order-detail.png"));

        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("电子合同"))));
        QVERIFY(top<AgentWebViewController>());
        // Returns from the contract to the order detail before opening the product link.
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"))));
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("产品详情"))));
        QVERIFY(top<FinancialDetailViewController>());
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"))));
        // Two backs: product detail to order detail, then order detail to the list, so the next
        // navRightButton is the list's own.
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"))));

        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navRightButton"))));
        auto *history = top<FHHistoryViewController>();
        QVERIFY(history);
        QVERIFY(!history->dataArray().isEmpty());
        for (const QJsonValue &order : history->dataArray()) {
            const QString status = json::text(order.toObject(), QStringLiteral("order_status"));
            QVERIFY(status == QLatin1String("3") || status == QLatin1String("4"));
        }
        UiDriver::screenshot(QStringLiteral("screenshots/sandbox-history.png"));
    }

    void orderOfAnotherUserIsNotShown()
    {
        // A broker asks for order "1" by id; the detail must end with no table.
        QVERIFY(launchAs(demo::kBroker.record()));
        auto detail = std::make_shared<OrderDetailViewController>();
        detail->setOrder_idStr(QStringLiteral("1"));
        push(detail);
        QVERIFY(top<OrderDetailViewController>());
        QVERIFY(!detail->tableview());
    }

    void demoUserSeesVouchersInThreeTabs()
    {
        QVERIFY(launchAs(demo::kUser.record()));
        push(std::make_shared<VoucherViewController>());
        auto *screen = top<VoucherViewController>();
        QVERIFY(screen);
        // Tab 0 is shown first; the other two tabs are reached by tapping their titles.
        QVERIFY(screen->vouchers(0).size() > 0);
        UiDriver::screenshot(QStringLiteral("screenshots/sandbox-vouchers.png"));
        QVERIFY(UiDriver::tapText(QStringLiteral("已使用")));
        settle();
        QVERIFY(screen->vouchers(1).size() > 0);
        QVERIFY(UiDriver::tapText(QStringLiteral("已过期")));
        settle();
        QVERIFY(screen->vouchers(2).size() > 0);
        // The third tab's table shows exactly as many rows as it holds vouchers.
        QCOMPARE(screen->threeTableView()->numberOfRowsInSection(0), int(screen->vouchers(2).size()));
    }
};

QELUX_TEST_MAIN(tst_InvestmentsSandbox)
#include "tst_InvestmentsSandbox.moc"
