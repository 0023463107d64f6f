// The buyers of a product against the scripted server: paging by the answer's page numbers, the rows and
// the alert on a refusal.
#include "support/DemoRecords.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "app/AppDelegate.h"
#include "products/RecordCell.h"
#include "products/RecordViewController.h"
#include "ui/common/ScrollViewRefresh.h"

#include "platform/NavigationController.h"
#include "platform/TableView.h"

#include <QJsonArray>
#include <QLabel>

using testsupport::kGoods;
using testsupport::RecordedRequest;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

// The action of the kGoods module that the screen asks for buyers, used both to script its answers
// and to read back what was sent.
const QString kRecords = QStringLiteral("BuyRecordReal");
// With twenty to a page, 45 buyers make three pages of 20, 20 and 5 rows, which is why
// pagesUpToTheLast expects 20, 40 and then 45 rows.
constexpr int kBuyers = 45;

// 45 buyers, twenty to a page, as the platform pages them.
ScriptedAnswer buyers(const RecordedRequest &request)
{
    // Page numbers start at 1. Row n starts at (page - 1) * size and stops at kBuyers, so page 3
    // of size 20 starts at 40 and gives 5 rows. A page past the last gives no rows.
    const int page = request.form.value(QStringLiteral("p")).toInt();
    const int size = request.form.value(QStringLiteral("psize")).toInt();
    QJsonArray content;
    // Row n's phone is "138" followed by n padded to eight digits, and its buy_money is 1000 + n.
    // Row 3 is therefore 13800000003 with "1003.00", as aRow expects.
    for (int n = (page - 1) * size; n < kBuyers && content.size() < size; ++n)
        content.append(
            QJsonObject{{QStringLiteral("phone"), QStringLiteral("138%1").arg(n, 8, 10, QLatin1Char('0'))},
                        {QStringLiteral("buy_money"), QStringLiteral("%1.00").arg(1000 + n)},
                        {QStringLiteral("ctime"), QStringLiteral("2016-03-05 14:20:00")}});
    // The total page count is the ceiling (45 + 20 - 1) / 20 = 3. It is the page count that lets
    // the screen know page 3 is the last.
    return ScriptedAnswer::ok(demo::page(page, (kBuyers + size - 1) / size, content));
}

} // namespace

class tst_RecordViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    RecordViewController *open(const QString &goodsId = QStringLiteral("2"))
    {
        // The goods id is set before the push, so the first request already carries it. The method
        // returns null if the page did not end up on top.
        auto page = std::make_shared<RecordViewController>();
        page->setGoodStrId(goodsId);
        pushKeepingTabBar(page);
        return top<RecordViewController>();
    }

    // Every recorded request to this action, oldest first, so last() is the newest one.
    QList<RecordedRequest> requests() { return server().requests(kGoods, kRecords); }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        // The buyers function answers every request of the test and is installed before launch, so
        // no request goes unscripted.
        server().answerWith(kGoods, kRecords, buyers);
        QVERIFY(launch());
        settle();
    }

    void pagesUpToTheLast()
    {
        RecordViewController *page = open();
        QVERIFY(page);
        // Opening sends exactly one request: page 1, 20 rows, for goods 2.
        QCOMPARE(requests().size(), 1);
        const peer::Form first = requests().first().form;
        QCOMPARE(first.value(QStringLiteral("goods_id")), QStringLiteral("2"));
        QCOMPARE(first.value(QStringLiteral("p")), QStringLiteral("1"));
        QCOMPARE(first.value(QStringLiteral("psize")), QStringLiteral("20"));
        QCOMPARE(page->dataArray().size(), 20);

        const struct
        {
            QString p;
            int rows;
        } pulls[] = {{QStringLiteral("2"), 40}, {QStringLiteral("3"), 45}};
        for (const auto &pull : pulls) {
            UiDriver::pullUp(page->recordTable());
            settle();
            QCOMPARE(requests().last().form.value(QStringLiteral("p")), pull.p);
            QCOMPARE(page->dataArray().size(), pull.rows);
        }
        // After page 3 of 3 another pull-up must send nothing. The count is checked again after
        // settle to catch a request that goes out late.
        const int sent = requests().size();
        UiDriver::pullUp(page->recordTable());
        testsupport::expectNothingSent(kGoods, kRecords);
        settle();
        QCOMPARE(requests().size(), sent);
        // The footer keeps its own text: this list says nothing of its end.
        QCOMPARE(footerRefreshingText(page->recordTable()), QVRefreshFooterView::kLoadingText);

        // A pull-down shows the first twenty again.
        UiDriver::pullDown(page->recordTable());
        // A pull-down starts again from page 1 and replaces the rows, so 20 remain rather than 65.
        settle();
        QCOMPARE(requests().last().form.value(QStringLiteral("p")), QStringLiteral("1"));
        QCOMPARE(page->dataArray().size(), 20);
    }

    void aRow()
    {
        RecordViewController *page = open();
        // Row 3 of section 0 is buyer n = 3; the cell is cast to RecordCell without a check.
        auto *cell = static_cast<RecordCell *>(page->recordTable()->cellForRowAtIndexPath({0, 3}));
        QVERIFY(cell);
        QCOMPARE(cell->memberLabel()->text(), QStringLiteral("138****0003"));
        QCOMPARE(cell->moneyLabel()->text(), QStringLiteral("1003.00"));
        // Only the day part of ctime is shown.
        QCOMPARE(cell->dateLabel()->text(), QStringLiteral("2016-03-05"));
        QVERIFY(UiDriver::findByText(QStringLiteral("投资金额(元)")));
    }

    // A time is cut down to its day; a date alone, words and an empty string come back unchanged.
    void dayOfAnOrderTime_data()
    {
        QTest::addColumn<QString>("ctime");
        QTest::addColumn<QString>("day");
        QTest::newRow("order time") << "2016-03-05 14:20:00"
                                    << "2016-03-05";
        QTest::newRow("just after midnight") << "2016-03-06 00:05:00"
                                             << "2016-03-06";
        QTest::newRow("date only, as sent") << "2016-03-05"
                                            << "2016-03-05";
        QTest::newRow("words, as sent") << "昨天"
                                        << "昨天";
        QTest::newRow("empty") << ""
                               << "";
    }

    void dayOfAnOrderTime()
    {
        QFETCH(QString, ctime);
        QFETCH(QString, day);
        QCOMPARE(RecordCell::dayOf(ctime), day);
    }

    void phones_data()
    {
        QTest::addColumn<QJsonValue>("phone");
        QTest::addColumn<QString>("member");
        // Eleven digits keep the first three and last four with four stars between. An empty or
        // missing phone leaves the label empty.
        QTest::newRow("11 digits") << QJsonValue("13912345678") << "139****5678";
        QTest::newRow("empty") << QJsonValue("") << "";
        QTest::newRow("missing") << QJsonValue() << "";
    }

    void phones()
    {
        QFETCH(QJsonValue, phone);
        QFETCH(QString, member);
        RecordCell cell(QStringLiteral("recordCell"));
        QJsonObject record{{QStringLiteral("buy_money"), QStringLiteral("5")}};
        // A null QJsonValue stands for the key being left out, so the "missing" row tests an
        // absent phone, not a null one.
        if (!phone.isNull())
            record.insert(QStringLiteral("phone"), phone);
        cell.setDict(record);
        QCOMPARE(cell.memberLabel()->text(), member);
    }

    void aRefusalIsShown()
    {
        // answerOnce overrides only the next request with a refusal (status 3). Its message must
        // appear as a tip, and no rows may be added.
        server().answerOnce(kGoods, kRecords, ScriptedAnswer::refusal(3, QStringLiteral("产品不存在")));
        RecordViewController *page = open(QStringLiteral("99"));
        QVERIFY(page);
        testsupport::expectTip(QStringLiteral("产品不存在"));
        QCOMPARE(page->dataArray().size(), 0);
    }
};

QELUX_TEST_MAIN(tst_RecordViewController)
#include "tst_RecordViewController.moc"
