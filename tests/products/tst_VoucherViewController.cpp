// "代金劵": the three tabs, the paging area, and each tab's own rows.
#include "support/Demo.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "app/AppDelegate.h"
#include "products/VoucherCell.h"
#include "products/VoucherViewController.h"
#include "ui/common/CustomButton.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QJsonArray>
#include <QLabel>

using testsupport::RecordedRequest;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

using testsupport::kCas;
// The action of the kCas module that each voucher tab asks; its voucher_status form value picks
// the tab.
const QString kGetUserVoucher = QStringLiteral("GetUserVoucher");

// count vouchers whose values tell their status and place.
ScriptedAnswer vouchers(int status, int count)
{
    // voucher_money is status * 100 + i, so status 1 starts at 100元 and status 2 at 200元.
    // valid_data has status as its month and 10 + i as its day, so the first unused voucher reads
    // "2016-01-10 23:59:59".
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        list.append(QJsonObject{
            {QStringLiteral("voucher_money"), status * 100 + i},
            {QStringLiteral("valid_data"), QStringLiteral("2016-0%1-%2 23:59:59").arg(status).arg(10 + i)},
            {QStringLiteral("use_money"), QStringLiteral("5000")}});
    }
    // The list is wrapped under the "voucher" key of the answer's data.
    return ScriptedAnswer::ok(QJsonObject{{QStringLiteral("voucher"), list}});
}

} // namespace

class tst_VoucherViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    VoucherViewController *screen() const { return top<VoucherViewController>(); }
    // The screen width sets each tab page's scroll offset and the underline's width and x
    // position.
    double w() const { return platform::Screen::main().width(); }

    // voucher_status of the newest request. Calling last() needs at least one request to have been
    // recorded.
    QString lastStatusAsked()
    {
        return server().requests(kCas, kGetUserVoucher).last().form.value(QStringLiteral("voucher_status"));
    }

    // As the "我" tab opens it.
    void openVouchers()
    {
        // Launches as the demo user and pushes the vouchers screen. Settling lets the opening
        // request be answered before the checks.
        QVERIFY(launchAs(demo::kUser.record()));
        QVERIFY(push(std::make_shared<VoucherViewController>()));
        settle();
        QVERIFY(screen());
    }

    void expectSelected(int tab)
    {
        // The order is unused, used, expired, matching tab indexes 0 to 2 and voucher_status
        // values 1 to 3.
        CustomButton *tabs[] = {screen()->unusedButton(), screen()->hasBeenUsedButton(),
                                screen()->outOfDateButton()};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tabs[i]->isSelected(), i == tab);
        }
    }

    VoucherCell *cell(platform::TableView *table, int row) const
    {
        // Null when the row has no cell built or the cell is not a VoucherCell.
        return qobject_cast<VoucherCell *>(table->cellForRowAtIndexPath({0, row}));
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        // Status 1 gets ten vouchers and every other status gets two, so a row count tells which
        // answer a tab received.
        server().answerWith(kCas, kGetUserVoucher, [](const RecordedRequest &request) {
            const int status = request.form.value(QStringLiteral("voucher_status")).toInt();
            return vouchers(status, status == 1 ? 10 : 2);
        });
    }

    void openingAsksForTheUnused()
    {
        openVouchers();
        // Opening asks once, for status 1 of the demo user.
        QCOMPARE(server().count(kCas, kGetUserVoucher), 1);
        const RecordedRequest sent = server().requests(kCas, kGetUserVoucher).last();
        QCOMPARE(sent.form.value(QStringLiteral("userid")), demo::kUser.id);
        QCOMPARE(sent.form.value(QStringLiteral("voucher_status")), QStringLiteral("1"));
        QCOMPARE(screen()->showTableView()->numberOfRowsInSection(0), 10);
        VoucherCell *first = cell(screen()->showTableView(), 0);
        QVERIFY(first);
        QCOMPARE(first->moneyLabel()->text(), QStringLiteral("100元"));
        QCOMPARE(first->dateLabel()->text(), QStringLiteral("2016-01-10 23:59:59"));
        QCOMPARE(first->amountLabel()->text(), QStringLiteral("5000元"));
        // The underline starts under the first tab at x 22, y 38, one fifth of the screen wide and
        // 2 high.
        QCOMPARE(platform::frame(screen()->lineLabel()), QRectF(22, 38, w() / 5, 2));
        expectSelected(0);
        UiDriver::screenshot(QStringLiteral("screenshots/vouchers-unused.png"));
    }

    // A hundred thousand vouchers in one answer build the rows that show, not one per voucher.
    void aLongVoucherListBuildsOnlyTheRowsThatShow()
    {
        // Installed before opening, so the opening request receives the 100000 vouchers.
        server().answer(kCas, kGetUserVoucher, vouchers(1, 100000));
        openVouchers();
        platform::TableView *table = screen()->showTableView();
        const QList<platform::TableViewCell *> drawn = UiDriver::drawnRows(table);
        QVERIFY(!drawn.isEmpty());
        QVERIFY(UiDriver::drawnTexts(drawn.first()).contains(QStringLiteral("100元")));
        // The number of cells built may be at most twice the drawn rows plus four, which shows
        // cells are reused. On failure the message prints the count.
        QVERIFY2(table->findChildren<platform::TableViewCell *>().size() <= 2 * drawn.size() + 4,
                 qPrintable(QString::number(table->findChildren<platform::TableViewCell *>().size())));
    }

    void tabTapMovesThePageAndAsks_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("tab");
        QTest::newRow("已使用") << QStringLiteral("已使用") << 1;
        QTest::newRow("已过期") << QStringLiteral("已过期") << 2;
        // Tapping the tab that is already selected still moves to its page and asks again.
        QTest::newRow("未使用 again") << QStringLiteral("未使用") << 0;
    }

    void tabTapMovesThePageAndAsks()
    {
        QFETCH(QString, title);
        QFETCH(int, tab);
        openVouchers();
        QVERIFY(UiDriver::tapText(title));
        // The pages scroll by whole screen widths. The underline moves a third of the width per
        // tab and is compared as whole pixels so rounding does not fail the check.
        QCOMPARE(screen()->showScrollView()->contentOffset(), QPointF(tab * w(), 0));
        QCOMPARE(platform::frame(screen()->lineLabel()).toRect(),
                 QRectF(tab * w() / 3 + 22, 38, w() / 5, 2).toRect());
        expectSelected(tab);
        settle();
        // Two requests: the opening one and the tap's, whose status is tab + 1.
        QCOMPARE(server().count(kCas, kGetUserVoucher), 2);
        QCOMPARE(lastStatusAsked(), QString::number(tab + 1));
        UiDriver::screenshot(QStringLiteral("screenshots/vouchers-tab%1.png").arg(tab));
    }

    void swipeSettlingOnAPageAsksForItsTab()
    {
        openVouchers();
        platform::ScrollView *pages = screen()->showScrollView();
        const int y = 100;
        UiDriver::drag(pages, QPoint(int(w()) - 40, y), QPoint(60, y), 10, 30);
        UiDriver::advance(2000);
        // The right-to-left drag, once the scroll settles after 2000 ms, must rest on page 1 at
        // offset w. That page's tab then asks with status 2.
        QCOMPARE(pages->contentOffset(), QPointF(w(), 0));
        settle();
        QCOMPARE(lastStatusAsked(), QStringLiteral("2"));
        QCOMPARE(platform::frame(screen()->lineLabel()).toRect(),
                 QRectF(w() / 3 + 22, 38, w() / 5, 2).toRect());
        expectSelected(1);
        // The used tab's table holds the two vouchers of the status 2 answer.
        QCOMPARE(screen()->twoTableView()->numberOfRowsInSection(0), 2);
    }

    void tableScrolledByItselfAsksNothing()
    {
        openVouchers();
        platform::TableView *table = screen()->showTableView();
        // A vertical drag scrolls the table itself. It must not be taken for a page change, so
        // only the opening request exists.
        UiDriver::drag(table, QPoint(160, 300), QPoint(160, 60), 8, 16);
        UiDriver::advance(3000);
        QVERIFY(table->contentOffset().y() > 0);
        testsupport::expectNothingSent(kCas, kGetUserVoucher);
        QCOMPARE(server().count(kCas, kGetUserVoucher), 1);
        // Each row still shows its own voucher when its cell is reused.
        for (const platform::IndexPath &path : table->indexPathsForVisibleRows())
            QCOMPARE(cell(table, path.row)->moneyLabel()->text(), QStringLiteral("%1元").arg(100 + path.row));
    }

    void eachTabKeepsItsOwnRows()
    {
        openVouchers();
        QVERIFY(UiDriver::tapText(QStringLiteral("已使用")));
        settle();
        // The used tab shows its own two vouchers, starting at 200元.
        QCOMPARE(screen()->twoTableView()->numberOfRowsInSection(0), 2);
        QCOMPARE(cell(screen()->twoTableView(), 0)->moneyLabel()->text(), QStringLiteral("200元"));
        // The unused tab keeps its ten, and the expired tab, never asked, shows none.
        QCOMPARE(screen()->showTableView()->numberOfRowsInSection(0), 10);
        QCOMPARE(screen()->threeTableView()->numberOfRowsInSection(0), 0);
        // Its rows laid out again still show its own vouchers.
        platform::TableView *unused = screen()->showTableView();
        // Scrolling 300 down brings other rows into view and reuses cells, and each must show
        // voucher 100 + row.
        unused->setContentOffset(QPointF(0, 300));
        QVERIFY(!unused->indexPathsForVisibleRows().isEmpty());
        for (const platform::IndexPath &path : unused->indexPathsForVisibleRows())
            QCOMPARE(cell(unused, path.row)->moneyLabel()->text(),
                     QStringLiteral("%1元").arg(100 + path.row));
    }

    void emptyAnswerEmptiesItsTab()
    {
        openVouchers();
        QCOMPARE(screen()->showTableView()->numberOfRowsInSection(0), 10);
        // From here the server answers with an empty unused list. Tapping the current tab asks
        // again.
        server().answer(kCas, kGetUserVoucher, vouchers(1, 0));
        QVERIFY(UiDriver::tapText(QStringLiteral("未使用")));
        settle();
        QCOMPARE(server().count(kCas, kGetUserVoucher), 2);
        // The ten old rows are dropped, and no cell is left visible.
        QCOMPARE(screen()->showTableView()->numberOfRowsInSection(0), 0);
        QVERIFY(screen()->showTableView()->visibleCells().isEmpty());
    }

    void failedAnswerKeepsTheRows_data()
    {
        QTest::addColumn<int>("code");
        // Code 0 scripts a refusal with status 1, and 500 an HTTP 500 carrying an ok body.
        QTest::newRow("refused") << 0;
        QTest::newRow("server error") << 500;
    }

    void failedAnswerKeepsTheRows()
    {
        QFETCH(int, code);
        openVouchers();
        server().answer(kCas, kGetUserVoucher,
                        code ? ScriptedAnswer::ok().withStatusCode(code)
                             : ScriptedAnswer::refusal(1, QStringLiteral("系统繁忙")));
        QVERIFY(UiDriver::tapText(QStringLiteral("未使用")));
        settle();
        // A page that could not be reached is told, as every transport failure is.
        if (QByteArray(QTest::currentDataTag()) == "server error")
            testsupport::expectTip(QStringLiteral("网络连接失败，请稍后重试"));
        // Neither failure raises an alert; only the HTTP failure shows the network tip.
        QVERIFY(!UiDriver::alert());
        // The ten unused rows from the opening answer stay.
        QCOMPARE(screen()->showTableView()->numberOfRowsInSection(0), 10);
    }

    void backBringsTheTabBarBack()
    {
        openVouchers();
        // The back button pops the vouchers screen.
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"))));
        QVERIFY(!screen());
        // The tab bar comes back, with its top 50 above the screen's bottom.
        QCOMPARE(platform::frame(app()->tabBar()).top(), platform::Screen::main().height() - 50);
    }
};

QELUX_TEST_MAIN(tst_VoucherViewController)
#include "tst_VoucherViewController.moc"
