// The products against the sandbox server, as a person trying the client would browse them: home, the list
// by category and sort, a product with its pages and buyers.
#include "support/Expect.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "support/SandboxRun.h"

#include "app/AppDelegate.h"
#include "products/BannerView.h"
#include "products/FinancialDetailViewController.h"
#include "products/FinancialViewController.h"
#include "products/HomeViewController.h"
#include "products/PCCircle.h"
#include "products/RecordViewController.h"
#include "ui/common/ScrollViewRefresh.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QJsonArray>
#include <QLabel>

using testsupport::UiDriver;

// Each test launches the client against the sandbox server, lets its answers arrive with settle,
// then checks the screens' own data (arrays and dictionaries) as well as their labels, and saves a
// screenshot of what it reached.
class tst_ProductsSandbox : public testsupport::SandboxRun
{
    Q_OBJECT

    void launchAndSettle(const QJsonObject &record = {})
    {
        QVERIFY(launchAs(record));
        // Launching only starts the requests; the checks read data that arrives with the answers,
        // so every test settles first.
        settle();
    }

    // Null when the tab can't be tapped, so each caller verifies the result before using it.
    FinancialViewController *openList() { return tapTab(1) ? top<FinancialViewController>() : nullptr; }

    // Products are counted by distinct goods_id: a row seen twice after a reload counts once, so
    // the sizes compared below are distinct products rather than rows.
    static QSet<QString> ids(const QJsonArray &rows)
    {
        QSet<QString> all;
        for (const QJsonValue &row : rows)
            all.insert(row.toObject().value(QStringLiteral("goods_id")).toString());
        return all;
    }

private Q_SLOTS:
    void homeShowsAdvertsAndTheFeaturedProduct()
    {
        launchAndSettle(demo::kUser.record());
        HomeViewController *home = app()->homeViewController().get();
        QVERIFY(home->bannerView());
        QCOMPARE(home->bannerView()->numberOfPages(), 3);
        QCOMPARE(home->dataDic().value(QStringLiteral("goods_id")).toString(), QStringLiteral("2"));
        // Unlike a gauge that has no product yet, whose centre text is empty, the home gauge shows
        // a figure ending in '%' once the featured product has come.
        QVERIFY(home->circle()->centerLable()->text().endsWith(QLatin1Char('%')));
        QVERIFY(home->circle()->peoplePercentLable()->text().startsWith(QStringLiteral("已购买")));
        shot(QStringLiteral("products/sandbox-home"));
    }

    void listByCategoryAndSort()
    {
        launchAndSettle();
        FinancialViewController *list = openList();
        QVERIFY(list);
        QCOMPARE(list->dataArray().size(), 10);
        shot(QStringLiteral("products/sandbox-list"));

        // Every page of "全部分类", then nothing new.
        QSet<QString> all = ids(list->dataArray());
        // The first page brings 10 products; three more pulls reach past the last page, and the
        // total must stay at 31 distinct products.
        for (int i = 0; i < 3; ++i) {
            UiDriver::pullUp(list->productTableView());
            settle();
        }
        all = ids(list->dataArray());
        QCOMPARE(all.size(), 31);

        // Each category shows only its products, and together they are all.
        QSet<QString> byCategory;
        // For categories 1 to 5, the menu is opened and a name is tapped; two pulls load the
        // category's later pages.
        for (int cat = 1; cat <= 5; ++cat) {
            list->allStyleSelect(list->styleButton());
            QVERIFY(UiDriver::tap(UiDriver::findByText(
                QStringList{"债权", "资管", "保险", "基金", "信托"}.at(cat - 1), list->styleView())));
            settle();
            for (int i = 0; i < 2; ++i) {
                UiDriver::pullUp(list->productTableView());
                settle();
            }
            const QSet<QString> these = ids(list->dataArray());
            QVERIFY(!these.isEmpty());
            // Categories must not share products, and their union must equal the 31 from "全部分类",
            // so none is missed or duplicated.
            QVERIFY(!these.intersects(byCategory));
            byCategory.unite(these);
        }
        QCOMPARE(byCategory, all);

        // "客户收益": the best yield first.
        list->allStyleSelect(list->styleButton());
        // Going back to "全部分类" first means the sort is checked over every product, not over the
        // last category picked.
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("全部分类"), list->styleView())));
        list->allStyleSelect(list->orderButton());
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("客户收益"), list->sequenceView())));
        const QJsonArray rows = list->dataArray();
        // Equal yields are allowed; each row must be no higher than the one before it.
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY(rows.at(i - 1).toObject().value(QStringLiteral("yield")).toDouble() >=
                    rows.at(i).toObject().value(QStringLiteral("yield")).toDouble());
    }

    void aProductWithItsBuyers()
    {
        launchAndSettle(demo::kUser.record());
        HomeViewController *home = app()->homeViewController().get();
        QVERIFY(home);
        // On a short screen the button lies below the fold of the scrolling home page.
        QWidget *buy = UiDriver::findByText(QStringLiteral("立即购买"));
        QVERIFY(buy);
        home->mainScrollView()->scrollRectToVisible(platform::frame(buy), false);
        QVERIFY(tapAndSettle(buy));
        auto *detail = top<FinancialDetailViewController>();
        QVERIFY(detail);
        QVERIFY(detail->productDetailTable());
        QCOMPARE(detail->dataDict().value(QStringLiteral("goods_id")).toString(), QStringLiteral("2"));
        QVERIFY(!detail->dataDict().value(QStringLiteral("goods_detail")).toString().isEmpty());
        shot(QStringLiteral("products/sandbox-detail"));

        // The row is scrolled into view first so that its cell is on screen to be tapped.
        detail->productDetailTable()->scrollToRowAtIndexPath(
            {0, 2}, platform::TableViewScrollPosition::Bottom, false);
        QVERIFY(tapAndSettle(detail->productDetailTable()->cellForRowAtIndexPath({0, 2})));
        auto *buyers = top<RecordViewController>();
        QVERIFY(buyers);
        // Three pulls load the later pages of buyers; the sandbox has 45 in all.
        for (int i = 0; i < 3; ++i) {
            UiDriver::pullUp(buyers->recordTable());
            settle();
        }
        QCOMPARE(buyers->dataArray().size(), 45);
        shot(QStringLiteral("products/sandbox-buyers"));
    }
};

QELUX_TEST_MAIN(tst_ProductsSandbox)
#include "tst_ProductsSandbox.moc"
