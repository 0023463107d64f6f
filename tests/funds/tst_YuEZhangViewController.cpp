// "账户余额": the balance figure, the statement page by page, and the ways to top up and withdraw.
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "funds/DepositViewController.h"
#include "funds/RechargeViewController.h"
#include "funds/YuEZhangViewController.h"
#include "funds/YuZhangTableViewCell.h"

using namespace fundstest;
using testsupport::kMoneyDetail;

namespace {

// Name of the statement call under kCas; the tests use it both to script the statement's answers
// and to count or inspect the requests the screen sends for it.
const QString kRecordLog = QStringLiteral("GetRecordLog");

// Row i of statement page `page`: row 0 gets status "-" and every later row "+", and money is page
// * 100 + i, so page 1 gives "100.00" then "101.00". The page number is also the day digit of
// ctime, so page 1 reads "2015-08-01 10:00:00". flow_asset is always "5000.00".
QJsonObject movement(int page, int i)
{
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("充值")},
                       {QStringLiteral("ctime"), QStringLiteral("2015-08-0%1 10:00:00").arg(page)},
                       {QStringLiteral("status"), i == 0 ? QStringLiteral("-") : QStringLiteral("+")},
                       {QStringLiteral("money"), QStringLiteral("%1.00").arg(page * 100 + i)},
                       {QStringLiteral("flow_asset"), QStringLiteral("5000.00")}};
}

// The balance answer always carries asset_sum "5000.00"; only the asset value changes from test to
// test.
ScriptedAnswer balance(const QJsonValue &asset)
{
    QJsonObject data{{QStringLiteral("asset_sum"), QStringLiteral("5000.00")}};
    // Only an undefined value leaves the key out. QJsonValue() is a null, not undefined, so
    // missingBalanceLeavesTheLabelAndLoadsTheStatement sends asset as a JSON null.
    if (!asset.isUndefined())
        data.insert(QStringLiteral("asset"), asset);
    return ScriptedAnswer::ok(data);
}

} // namespace

class tst_YuEZhangViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    // The statement answers pages of totalPage, rowsPerPage rows each.
    void answerPages(int totalPage, int rowsPerPage)
    {
        // Each statement request is answered from its own "p" field, so the page the screen asks
        // for decides the rows it gets back. listPage builds that page from totalPage and
        // rowsPerPage, using movement for each row.
        server().answerWith(kCas, kRecordLog, [=](const testsupport::RecordedRequest &request) {
            // A missing or non-numeric "p" reads as 0.
            const int p = request.form.value(QStringLiteral("p")).toInt();
            return ScriptedAnswer::ok(listPage(p, totalPage, rowsPerPage, movement));
        });
    }

    // The balance answer is scripted before the push, because showing the screen asks for the
    // balance. A failed login launch returns nullptr, which each caller checks with QVERIFY.
    YuEZhangViewController *open(const ScriptedAnswer &money = balance(QStringLiteral("5000.00")))
    {
        // The default answer is a balance of "5000.00", which shows as "5000" and ".00".
        server().answer(kCas, kMoneyDetail, money);
        if (!launchAs(login()))
            return nullptr;
        return push(std::make_shared<YuEZhangViewController>());
    }

    // Collects each row's centre text. Every row is scrolled into view before its cell is read. A
    // row without a YuZhangTableViewCell adds an empty string, so the list keeps one entry per
    // row.
    static QStringList centres(YuEZhangViewController *screen)
    {
        QStringList texts;
        const int rows = screen->showTableView()->numberOfRowsInSection(0);
        for (int row = 0; row < rows; ++row) {
            screen->showTableView()->scrollToRowAtIndexPath({0, row}, platform::TableViewScrollPosition::None,
                                                            false);
            auto *cell = qobject_cast<YuZhangTableViewCell *>(
                screen->showTableView()->cellForRowAtIndexPath({0, row}));
            texts << (cell ? cell->centerLb()->text() : QString());
        }
        return texts;
    }

private Q_SLOTS:
    // Each row pairs an asset value with the text runs the balance label must show and the size of
    // each run. Where there is an integer part, the figure splits at the first point: the integer
    // part at 28 and everything after it at 20, so "1.2.3" becomes "1" and ".2.3".
    void balanceFigure_data()
    {
        QTest::addColumn<QJsonValue>("asset");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("decimals") << QJsonValue(QStringLiteral("12345.67")) << QStringList{"12345", ".67"}
                                  << QList<int>{28, 20};
        QTest::newRow("half") << QJsonValue(QStringLiteral("0.5")) << QStringList{"0", ".5"}
                              << QList<int>{28, 20};
        QTest::newRow("two points") << QJsonValue(QStringLiteral("1.2.3")) << QStringList{"1", ".2.3"}
                                    << QList<int>{28, 20};
        // With nothing before the point there is no large run, only ".50" at 20.
        QTest::newRow("nothing before the point")
            << QJsonValue(QStringLiteral(".50")) << QStringList{".50"} << QList<int>{20};
        // Shown whole and large, never left blank.
        QTest::newRow("no point") << QJsonValue(QStringLiteral("12345")) << QStringList{"12345"}
                                  << QList<int>{28};
        // A JSON number is split the same way as its text: 8.5 becomes "8" and ".5".
        QTest::newRow("a number") << QJsonValue(8.5) << QStringList{"8", ".5"} << QList<int>{28, 20};
    }

    // Besides the runs, this checks that the balance request carried the logged-in user's id.
    void balanceFigure()
    {
        QFETCH(QJsonValue, asset);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, sizes);
        // One page of three rows, so the statement load that follows the balance has an answer.
        answerPages(1, 3);
        YuEZhangViewController *screen = open(balance(asset));
        QVERIFY(screen);
        QCOMPARE(runTexts(screen->moneyLb()), texts);
        QCOMPARE(runSizes(screen->moneyLb()), sizes);
        QCOMPARE(server().requests(kCas, kMoneyDetail).last().form.value(QStringLiteral("userid")),
                 demo::kUser.id);
    }

    // A null asset leaves the label at its initial single space, and the statement is still asked
    // once and shows its three rows.
    void missingBalanceLeavesTheLabelAndLoadsTheStatement()
    {
        answerPages(1, 3);
        YuEZhangViewController *screen = open(balance(QJsonValue()));
        QVERIFY(screen);
        QCOMPARE(screen->moneyLb()->text(), QStringLiteral(" "));
        QCOMPARE(server().count(kCas, kRecordLog), 1);
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 3);
    }

    // Statement answers are scripted over two pages, yet none may be asked: the statement load
    // follows only a successful balance.
    void aRefusedBalanceAsksNoStatement()
    {
        answerPages(2, 3);
        YuEZhangViewController *screen = open(ScriptedAnswer::refusal(1, QStringLiteral("系统繁忙")));
        QVERIFY(screen);
        // The refusal's own message is shown as the tip.
        expectTip(QStringLiteral("系统繁忙"));
        // Lets the tip run its course before the request count is read.
        settle();
        QCOMPARE(server().count(kCas, kRecordLog), 0);
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 0);
        // A pull-up before any page asks nothing and says there is no more.
        UiDriver::pullUp(screen->showTableView());
        expectNothingSent(kCas, kRecordLog);
        QCOMPARE(footerRefreshingText(screen->showTableView()), QStringLiteral("没有更多数据了..."));
        settle();
        // After a settle the footer stops refreshing instead of spinning.
        QVERIFY(!isFooterRefreshing(screen->showTableView()));
    }

    // A refused page says why and keeps the rows; the next pull-up asks that page again.
    void aRefusedPageShowsItsMessageAndKeepsTheRows()
    {
        // Captured by reference, so setting it false further down changes the answers to later
        // pull-ups.
        bool refusePage2 = true;
        server().answerWith(kCas, kRecordLog, [&refusePage2](const testsupport::RecordedRequest &request) {
            const int p = request.form.value(QStringLiteral("p")).toInt();
            if (p == 2 && refusePage2)
                return ScriptedAnswer::refusal(2, QStringLiteral("查询过于频繁"));
            // Otherwise two pages of 20 rows each.
            return ScriptedAnswer::ok(listPage(p, 2, 20, movement));
        });
        YuEZhangViewController *screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 20);
        UiDriver::pullUp(screen->showTableView());
        settle();
        // The refused page's message is shown, and the 20 rows already loaded stay.
        expectTip(QStringLiteral("查询过于频繁"));
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 20);
        settle();
        QVERIFY(!isFooterRefreshing(screen->showTableView()));

        refusePage2 = false;
        UiDriver::pullUp(screen->showTableView());
        settle();
        // Page 2 is asked a second time rather than page 3, so a refused page does not move the
        // page counter on.
        QCOMPARE(pagesAsked(server(), kRecordLog), (QStringList{"1", "2", "2"}));
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 40);
    }

    void rowsShowTheSignedAmount()
    {
        answerPages(1, 2);
        YuEZhangViewController *screen = open();
        QVERIFY(screen);
        // The centre text is the status sign followed by the money: row 0 is "-" and "100.00", row
        // 1 is "+" and "101.00".
        QCOMPARE(centres(screen), (QStringList{"-100.00", "+101.00"}));
        auto *cell =
            qobject_cast<YuZhangTableViewCell *>(screen->showTableView()->cellForRowAtIndexPath({0, 0}));
        // The type is on the left top, the time on the left bottom, and flow_asset on the right.
        QCOMPARE(cell->lefQLB()->text(), QStringLiteral("充值"));
        QCOMPARE(cell->lefWLB()->text(), QStringLiteral("2015-08-01 10:00:00"));
        QCOMPARE(cell->rightLb()->text(), QStringLiteral("5000.00"));
        settle();
        // The picture is taken only after the screen has settled.
        shot(QStringLiteral("funds/balance"));
    }

    void pullUpAsksTheNextPageThenOnlySaysTheEnd()
    {
        answerPages(2, 20);
        YuEZhangViewController *screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 20);
        // The first statement request is page 1, of 20 rows, for the logged-in user.
        const auto first = server().requests(kCas, kRecordLog).last().form;
        QCOMPARE(first.value(QStringLiteral("p")), QStringLiteral("1"));
        QCOMPARE(first.value(QStringLiteral("psize")), QStringLiteral("20"));
        QCOMPARE(first.value(QStringLiteral("userid")), demo::kUser.id);

        UiDriver::pullUp(screen->showTableView());
        settle();
        // The pull-up asks page 2 with the same page size, and the rows add up to 40.
        QCOMPARE(pagesAsked(server(), kRecordLog), (QStringList{"1", "2"}));
        QCOMPARE(server().requests(kCas, kRecordLog).last().form.value(QStringLiteral("psize")),
                 QStringLiteral("20"));
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 40);
        settle();

        // With totalPage 2 both pages are loaded, so this pull-up sends nothing and shows the end
        // text.
        UiDriver::pullUp(screen->showTableView());
        expectNothingSent(kCas, kRecordLog);
        QCOMPARE(footerRefreshingText(screen->showTableView()), QStringLiteral("没有更多数据了..."));
        settle();
        QVERIFY(!isFooterRefreshing(screen->showTableView()));

        // A pull-down shows page 1 alone, without asking the balance again.
        UiDriver::pullDown(screen->showTableView());
        settle();
        QCOMPARE(pagesAsked(server(), kRecordLog).last(), QStringLiteral("1"));
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 20);
        // The balance count is still 1 from the screen's opening.
        QCOMPARE(server().count(kCas, kMoneyDetail), 1);
        settle();
        QVERIFY(!isHeaderRefreshing(screen->showTableView()));
        // The next pull-up asks page 2 again.
        UiDriver::pullUp(screen->showTableView());
        settle();
        // The pull-down sent the page counter back to 1, so the next pull-up asks page 2 again.
        QCOMPARE(pagesAsked(server(), kRecordLog).last(), QStringLiteral("2"));
    }

    // Two of three pages are loaded before leaving, so the reload can be seen cutting the list
    // back to page 1 alone.
    void comingBackReloadsBalanceAndPageOne()
    {
        answerPages(3, 20);
        YuEZhangViewController *screen = open();
        QVERIFY(screen);
        UiDriver::pullUp(screen->showTableView());
        settle();
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 40);
        settle();

        // Finds the top-up button by object name; tapAndSettle reports whether the tap happened.
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("zhongzhiBtn"), screen->view())));
        auto *recharge = top<RechargeViewController>();
        QVERIFY(recharge);
        // The top-up screen is opened with the balance screen's marker as its typeBackStr.
        QCOMPARE(recharge->typeBackStr(), QStringLiteral("账户余额界面"));
        settle();
        // Popping the top-up makes the balance screen appear again, which reloads its balance and
        // statement page 1.
        rootNavigation()->popViewController(true);
        settle();
        // The balance's own load, the top-up's, and the balance's again.
        QCOMPARE(server().count(kCas, kMoneyDetail), 3);
        QCOMPARE(pagesAsked(server(), kRecordLog).last(), QStringLiteral("1"));
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 20);
    }

    // The withdrawal button opens the deposit screen with the same marker, not in agent mode.
    void withdrawalOpensWithTheMarker()
    {
        answerPages(1, 1);
        YuEZhangViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("tixianBtn"), screen->view())));
        auto *deposit = top<DepositViewController>();
        QVERIFY(deposit);
        QCOMPARE(deposit->typeBackStr(), QStringLiteral("账户余额界面"));
        QVERIFY(!deposit->isAgent());
    }

    // The opener's "99.99" is set but never shown: the label shows the server's "5000.00" answer.
    void theOpenersBalanceIsAcceptedUnread()
    {
        answerPages(1, 1);
        QVERIFY(launchAs(login()));
        auto screen = std::make_shared<YuEZhangViewController>();
        // Set before the push, so it is in place when the screen first loads.
        screen->setAccountYStr(QStringLiteral("99.99"));
        server().answer(kCas, kMoneyDetail, balance(QStringLiteral("5000.00")));
        push(screen);
        QCOMPARE(runTexts(screen->moneyLb()), (QStringList{"5000", ".00"}));
    }
};

QELUX_TEST_MAIN(tst_YuEZhangViewController)
#include "tst_YuEZhangViewController.moc"
