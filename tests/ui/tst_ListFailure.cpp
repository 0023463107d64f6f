// Every paged list when its load fails: the rows it drew stay, or, with none, it draws the row that says the
// load failed and that a pull-down tries again, never its empty-list row; a pull-down then loads it.
#include "support/AppHarness.h"
#include "support/Expect.h"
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

#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QJsonArray>

using testsupport::AppHarness;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;
using testsupport::waitForIdle;

namespace {

const QString kUserId = QStringLiteral("10002");
const QString kFailureRow = QStringLiteral("加载失败，下拉重新加载");

// One paged list of the application as a person reaches it.
struct ListCase
{
    QString app;
    QString action;
    // The row the list draws when it loaded and has nothing; empty for a list that draws none.
    QString emptyText;
    // Rows in "data"."info" rather than the paged "data"."content".
    bool infoRows = false;
    // Opens the list; its table.
    std::function<platform::TableView *(AppHarness &)> open;
};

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

ScriptedAnswer pageOf(const ListCase &list, int rows)
{
    QJsonArray content;
    for (int i = 1; i <= rows; ++i)
        content.append(record(i));
    if (list.infoRows)
        return ScriptedAnswer::ok(QJsonObject{{QStringLiteral("info"), content}});
    return ScriptedAnswer::ok(QJsonObject{{QStringLiteral("currentpage"), 1},
                                          {QStringLiteral("totalpage"), 2},
                                          {QStringLiteral("content"), content}});
}

template<class Screen> Screen *pushed(AppHarness &h, std::shared_ptr<Screen> screen)
{
    return h.push(std::move(screen));
}

QHash<QString, ListCase> lists()
{
    QHash<QString, ListCase> all;
    all.insert(QStringLiteral("客户列表"),
               ListCase{QStringLiteral("Cas"), QStringLiteral("GetClientList"),
                        QStringLiteral("您暂时还没有客户列表喽"), false,
                        [](AppHarness &h) -> platform::TableView * {
                            auto *list = pushed(h, std::make_shared<MyClientsViewController>());
                            return list ? list->showTableView() : nullptr;
                        }});
    all.insert(QStringLiteral("我的佣金"),
               ListCase{QStringLiteral("Cas"), QStringLiteral("GetUserBrokerage"), QStringLiteral("暂无数据"),
                        false, [](AppHarness &h) -> platform::TableView * {
                            auto *list = pushed(h, std::make_shared<commissionViewController>());
                            return list ? list->showTableView() : nullptr;
                        }});
    all.insert(QStringLiteral("客户交易"),
               ListCase{QStringLiteral("Cas"), QStringLiteral("GetCustomReCord"),
                        QStringLiteral("您还没有客户交易记录喽"), false,
                        [](AppHarness &h) -> platform::TableView * {
                            auto *list = pushed(h, std::make_shared<clientsDealingViewController>());
                            return list ? list->showTableView() : nullptr;
                        }});
    all.insert(QStringLiteral("我的理财"),
               ListCase{QStringLiteral("Order"), QStringLiteral("GetOrderList"),
                        QStringLiteral("您暂无购买理财产品"), true,
                        [](AppHarness &h) -> platform::TableView * {
                            auto *list = pushed(h, std::make_shared<MyManageMoneyMattersViewController>());
                            return list ? list->managerTableview() : nullptr;
                        }});
    all.insert(QStringLiteral("历史投资"),
               ListCase{QStringLiteral("Order"), QStringLiteral("GetOrderList"),
                        QStringLiteral("您暂无购买理财产品记录"), true,
                        [](AppHarness &h) -> platform::TableView * {
                            auto *list = pushed(h, std::make_shared<FHHistoryViewController>());
                            return list ? list->managerTableview() : nullptr;
                        }});
    all.insert(QStringLiteral("账户余额"),
               ListCase{QStringLiteral("Cas"), QStringLiteral("GetRecordLog"), QString(), false,
                        [](AppHarness &h) -> platform::TableView * {
                            auto *list = pushed(h, std::make_shared<YuEZhangViewController>());
                            return list ? list->showTableView() : nullptr;
                        }});
    all.insert(QStringLiteral("收益记录"),
               ListCase{QStringLiteral("Cas"), QStringLiteral("GetEarnings"), QString(), false,
                        [](AppHarness &h) -> platform::TableView * {
                            auto *list = pushed(h, std::make_shared<ShyiRecordViewController>());
                            return list ? list->showTableView() : nullptr;
                        }});
    all.insert(QStringLiteral("投资记录"),
               ListCase{QStringLiteral("Goods"), QStringLiteral("BuyRecordReal"), QString(), false,
                        [](AppHarness &h) -> platform::TableView * {
                            auto record = std::make_shared<RecordViewController>();
                            record->setGoodStrId(QStringLiteral("7"));
                            auto *list = pushed(h, record);
                            return list ? list->recordTable() : nullptr;
                        }});
    all.insert(QStringLiteral("产品列表"),
               ListCase{QStringLiteral("Goods"), QStringLiteral("GetGoodsList"), QString(), true,
                        [](AppHarness &h) -> platform::TableView * {
                            if (!h.openTab(1))
                                return nullptr;
                            auto *list = h.top<FinancialViewController>();
                            return list ? list->productTableView() : nullptr;
                        }});
    return all;
}

// What each drawn row reads.
QList<QStringList> drawnRowTexts(platform::TableView *table)
{
    QList<QStringList> texts;
    for (platform::TableViewCell *row : UiDriver::drawnRows(table))
        texts.append(UiDriver::drawnTexts(row));
    return texts;
}

// QELUX_DEVICE=320x480 (or another profile) runs the tests on that screen; the pictures they leave under
// the build's screenshots/ui/ carry the size in their names.
void useDevice()
{
    const QString device = qEnvironmentVariable("QELUX_DEVICE");
    if (!device.isEmpty())
        platform::Screen::main().setProfile(device);
}

void shot(const QString &name)
{
    const QSizeF size = platform::Screen::main().bounds().size();
    UiDriver::screenshot(QStringLiteral("screenshots/ui/%1-%2x%3.png")
                             .arg(name)
                             .arg(int(size.width()))
                             .arg(int(size.height())));
}

int alertCount()
{
    platform::Window *window = UiDriver::window();
    return window ? window->alertCount() : 0;
}

void expectNetworkTip()
{
    QCOMPARE(alertCount(), 1);
    testsupport::expectTip(QStringLiteral("网络连接失败，请稍后重试"));
}

void addRows()
{
    QTest::addColumn<QString>("name");
    for (const QString &name :
         {QStringLiteral("客户列表"), QStringLiteral("我的佣金"), QStringLiteral("客户交易"),
          QStringLiteral("我的理财"), QStringLiteral("历史投资"), QStringLiteral("账户余额"),
          QStringLiteral("收益记录"), QStringLiteral("投资记录"), QStringLiteral("产品列表")})
        QTest::newRow(qPrintable(name)) << name;
}

} // namespace

class tst_ListFailure : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_harness;

    bool launch()
    {
        return m_harness->launchAs(kUserId, QJsonObject{{QStringLiteral("is_ecoman"), QStringLiteral("1")}});
    }

private Q_SLOTS:
    void init()
    {
        useDevice();
        m_harness = std::make_unique<AppHarness>();
    }

    void cleanup()
    {
        m_harness->server().setDown(false);
        waitForIdle();
        AppHarness::settle();
        m_harness.reset();
    }

    void aListThatNeverLoadedSaysSo_data() { addRows(); }

    void aListThatNeverLoadedSaysSo()
    {
        QFETCH(QString, name);
        const ListCase list = lists().value(name);
        QVERIFY(launch());
        m_harness->server().setDown(true);
        platform::TableView *table = list.open(*m_harness);
        QVERIFY(table);
        waitForIdle();
        AppHarness::settle();
        expectNetworkTip();
        AppHarness::settle();
        if (name == QStringLiteral("客户列表") || name == QStringLiteral("账户余额"))
            shot(QStringLiteral("failure-row-") + list.action);
        QCOMPARE(drawnRowTexts(table), QList<QStringList>{QStringList{kFailureRow}});
        if (!list.emptyText.isEmpty())
            QVERIFY(!UiDriver::drawnTexts(table).contains(list.emptyText));

        // A pull-down tries again.
        m_harness->server().setDown(false);
        m_harness->server().answer(list.app, list.action, pageOf(list, 2));
        UiDriver::pullDown(table);
        waitForIdle();
        AppHarness::settle();
        QVERIFY(!UiDriver::alert());
        const QList<QStringList> rows = drawnRowTexts(table);
        QCOMPARE(rows.size(), 2);
        QVERIFY(!rows.first().contains(kFailureRow));
    }

    void aFailedPullDownKeepsTheRows_data() { addRows(); }

    void aFailedPullDownKeepsTheRows()
    {
        QFETCH(QString, name);
        const ListCase list = lists().value(name);
        m_harness->server().answer(list.app, list.action, pageOf(list, 2));
        QVERIFY(launch());
        platform::TableView *table = list.open(*m_harness);
        QVERIFY(table);
        waitForIdle();
        AppHarness::settle();
        const QList<QStringList> before = drawnRowTexts(table);
        QCOMPARE(before.size(), 2);

        m_harness->server().setDown(true);
        UiDriver::pullDown(table);
        waitForIdle();
        AppHarness::settle();
        expectNetworkTip();
        QCOMPARE(drawnRowTexts(table), before);
    }

    // A list that loaded and has nothing still says it is empty.
    void anEmptyListKeepsItsEmptyRow_data() { addRows(); }

    void anEmptyListKeepsItsEmptyRow()
    {
        QFETCH(QString, name);
        const ListCase list = lists().value(name);
        m_harness->server().answer(list.app, list.action, pageOf(list, 0));
        QVERIFY(launch());
        platform::TableView *table = list.open(*m_harness);
        QVERIFY(table);
        waitForIdle();
        AppHarness::settle();
        QVERIFY(!UiDriver::alert());
        const QList<QStringList> expected =
            list.emptyText.isEmpty() ? QList<QStringList>() : QList<QStringList>{QStringList{list.emptyText}};
        QCOMPARE(drawnRowTexts(table), expected);
    }
};

QELUX_TEST_MAIN(tst_ListFailure)
#include "tst_ListFailure.moc"
