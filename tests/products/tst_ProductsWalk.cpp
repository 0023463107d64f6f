// The product list and the home tab walked as a person walks them: picks, pulls and pages end with the rows
// that came drawn; every point of a card opens its product; a double-click opens it once; drags over the
// list and the adverts open nothing; the list's last row ends the list.
#include "support/DemoRecords.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "app/AppDelegate.h"
#include "products/BannerView.h"
#include "products/FinancialDetailViewController.h"
#include "products/FinancialViewController.h"
#include "products/HomeViewController.h"
#include "ui/common/WebUrlViewController.h"

#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QJsonArray>

using testsupport::kGoods;
using testsupport::kGoodsList;
using testsupport::RecordedRequest;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

QString titleOf(const QString &cat, const QString &order, int page, int i)
{
    return QStringLiteral("产品%1-%2p%3-%4").arg(cat, order).arg(page).arg(i);
}

// Pages of ten products, two pages in all; the names tell category, sort, page and place.
ScriptedAnswer pageFor(const RecordedRequest &request)
{
    const QString cat = request.form.value(QStringLiteral("cat"));
    const QString order = request.form.value(QStringLiteral("order"));
    const int page = request.form.value(QStringLiteral("p")).toInt();
    QJsonArray info;
    for (int i = 0; page <= 2 && i < 10; ++i)
        info.append(demo::productRow(QStringLiteral("%1-%2p%3-%4").arg(cat, order).arg(page).arg(i)));
    return ScriptedAnswer::ok(QJsonObject{{QStringLiteral("info"), info}});
}

} // namespace

class tst_ProductsWalk : public testsupport::ScreenTest
{
    Q_OBJECT

    FinancialViewController *list() const { return top<FinancialViewController>(); }
    platform::TableView *table() const { return list()->productTableView(); }
    int depth() const { return int(rootNavigation()->viewControllers().size()); }

    void openList()
    {
        QVERIFY(launchAs({}));
        QVERIFY(tapTab(1));
        QVERIFY(list());
    }

    // The titles of the cards drawn, top to bottom; a card scrolled half away may show only its figures.
    QStringList drawnTitles() const
    {
        QStringList titles;
        for (platform::TableViewCell *row : UiDriver::drawnRows(table())) {
            const QString first = UiDriver::drawnTexts(row).value(0);
            if (first.startsWith(QStringLiteral("产品")))
                titles << first;
        }
        return titles;
    }

    // The drawn cards are a run of the received ones, from the first received on when the list is at
    // its top.
    void checkDrawn(const QStringList &received, bool atTop)
    {
        const QStringList drawn = drawnTitles();
        QVERIFY2(drawn.size() >= 2, qPrintable(drawn.join(u',')));
        const int first = int(received.indexOf(drawn.first()));
        QVERIFY2(first >= 0, qPrintable(drawn.first()));
        if (atTop)
            QCOMPARE(first, 0);
        QCOMPARE(drawn, received.mid(first, drawn.size()));
    }

    static QStringList received(const QString &cat, const QString &order, int pages)
    {
        QStringList titles;
        for (int p = 1; p <= pages; ++p) {
            for (int i = 0; i < 10; ++i)
                titles << titleOf(cat, order, p, i);
        }
        return titles;
    }

    void settleList()
    {
        // The page's answer, then the rows it brings slide into place.
        settle();
        settle();
    }

    void pick(QWidget *button, QWidget *(FinancialViewController::*view)() const, const QString &title)
    {
        QVERIFY(UiDriver::tap(button));
        QVERIFY((list()->*view)());
        QVERIFY(UiDriver::tap(UiDriver::findByText(title, (list()->*view)())));
        settleList();
    }

    void pullDown()
    {
        UiDriver::pullDown(table());
        settleList();
    }

    void pullUpAtTheEnd()
    {
        UiDriver::pullUp(table());
        settleList();
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        server().answerWith(kGoods, kGoodsList, pageFor);
        server().answer(QStringLiteral("Advert"), QStringLiteral("GetContent"),
                        ScriptedAnswer::ok(QJsonArray{demo::advert(QStringLiteral("a")),
                                                      demo::advert(QStringLiteral("b"))}));
    }

    void everyPickAndPullDrawsTheRowsThatCame()
    {
        openList();
        checkDrawn(received("0", "0", 1), true);

        pick(list()->styleButton(), &FinancialViewController::styleView, QStringLiteral("基金"));
        checkDrawn(received("4", "0", 1), true);

        pick(list()->orderButton(), &FinancialViewController::sequenceView, QStringLiteral("投资期限"));
        checkDrawn(received("4", "2", 1), true);

        pullDown();
        QCOMPARE(server().requests(kGoods, kGoodsList).last().form.value("p"), QStringLiteral("1"));
        checkDrawn(received("4", "2", 1), true);

        pullUpAtTheEnd();
        QCOMPARE(server().requests(kGoods, kGoodsList).last().form.value("p"), QStringLiteral("2"));
        checkDrawn(received("4", "2", 2), false);
        QVERIFY(!list()->productTableView()->isDragging());
    }

    void theLargestOffsetEndsAtTheLastRow()
    {
        openList();
        const QRect shown = UiDriver::shownRect(table());
        // The pull-up flings on into the second page, the last: where it comes to rest, the last card's
        // row ends where the list's room ends, no blank below it.
        pullUpAtTheEnd();
        QList<platform::TableViewCell *> rows = UiDriver::drawnRows(table());
        QVERIFY(!rows.isEmpty());
        QCOMPARE(UiDriver::drawnTexts(rows.last()).value(0), titleOf("0", "0", 2, 9));
        QCOMPARE(UiDriver::shownRect(rows.last()).bottom(), shown.bottom());
        // The wheel turned on past the end (a third page asked, none came) settles there again.
        UiDriver::wheel(table(), QPoint(160, 200), -40);
        settleList();
        QCOMPARE(server().requests(kGoods, kGoodsList).last().form.value("p"), QStringLiteral("3"));
        rows = UiDriver::drawnRows(table());
        QVERIFY(!rows.isEmpty());
        QCOMPARE(UiDriver::drawnTexts(rows.last()).value(0), titleOf("0", "0", 2, 9));
        QCOMPARE(UiDriver::shownRect(rows.last()).bottom(), shown.bottom());
    }

    void everyPointOfACardOpensItsProduct_data()
    {
        QTest::addColumn<QPoint>("point");
        // In the card's row, 320 wide: the card from (10, 10), its figures at 90, captions at 120.
        QTest::newRow("title") << QPoint(60, 28);
        QTest::newRow("description") << QPoint(60, 56);
        QTest::newRow("progress track") << QPoint(150, 78);
        QTest::newRow("yield figure") << QPoint(60, 105);
        QTest::newRow("yield figure, its unit") << QPoint(80, 112);
        QTest::newRow("term figure") << QPoint(160, 105);
        QTest::newRow("minimum figure") << QPoint(265, 105);
        QTest::newRow("yield caption") << QPoint(60, 131);
        QTest::newRow("term caption") << QPoint(160, 131);
        QTest::newRow("minimum caption") << QPoint(265, 131);
        QTest::newRow("invest button") << QPoint(270, 48);
        QTest::newRow("card's corner") << QPoint(305, 145);
    }

    void everyPointOfACardOpensItsProduct()
    {
        QFETCH(QPoint, point);
        openList();
        const int before = depth();
        platform::TableViewCell *card = UiDriver::drawnRows(table()).value(1);
        QVERIFY(card);
        QVERIFY(UiDriver::tap(card, point));
        settle();
        auto *detail = top<FinancialDetailViewController>();
        QVERIFY2(detail, qPrintable(UiDriver::shownText(card->childAt(point))));
        QCOMPARE(detail->goodsID(), QStringLiteral("0-0p1-1"));
        QCOMPARE(depth(), before + 1);
    }

    void aDoubleClickOnACardOpensItOnce_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::newRow("title") << QPoint(60, 28);
        QTest::newRow("figure") << QPoint(160, 105);
    }

    void aDoubleClickOnACardOpensItOnce()
    {
        QFETCH(QPoint, point);
        openList();
        const int before = depth();
        QVERIFY(UiDriver::doubleClick(UiDriver::drawnRows(table()).value(0), point));
        settle();
        QCOMPARE(depth(), before + 1);
        QVERIFY(top<FinancialDetailViewController>());
        // One back is back on the list, with its bar.
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"), top()->view())));
        QVERIFY(list());
        QCOMPARE(depth(), before);
    }

    void dragsOverTheListOpenNothing_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("by");
        QTest::newRow("up from a figure") << QPoint(160, 220) << QPoint(0, -120);
        QTest::newRow("down from a title") << QPoint(60, 190) << QPoint(0, 100);
        QTest::newRow("sideways over a card") << QPoint(60, 220) << QPoint(150, 0);
        QTest::newRow("sideways and back") << QPoint(100, 220) << QPoint(60, 4);
    }

    void dragsOverTheListOpenNothing()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, by);
        openList();
        UiDriver::drag(table(), from, from + by, 10);
        settleList();
        QVERIFY(list());
        QVERIFY(!top<FinancialDetailViewController>());
    }

    void dragsOverTheAdvertsOpenNothing_data()
    {
        QTest::addColumn<QPoint>("by");
        QTest::newRow("to the next advert") << QPoint(-150, 0);
        QTest::newRow("to the previous advert") << QPoint(150, 0);
        QTest::newRow("a little, then back") << QPoint(-30, 0);
        QTest::newRow("down") << QPoint(0, 60);
    }

    void dragsOverTheAdvertsOpenNothing()
    {
        QFETCH(QPoint, by);
        QVERIFY(launch());
        settle();
        BannerView *banner = app()->homeViewController()->bannerView();
        QVERIFY(banner);
        platform::ScrollView *strip = banner->bannerScrollView();
        const QPoint middle(strip->width() / 2, strip->height() / 2);
        UiDriver::drag(strip, middle, middle + by, 10);
        settle();
        QVERIFY(top<HomeViewController>());
        // A click is still a click.
        QVERIFY(UiDriver::tap(strip, middle));
        settle();
        QVERIFY(top<WebUrlViewController>());
    }
};

QELUX_TEST_MAIN(tst_ProductsWalk)
#include "tst_ProductsWalk.moc"
