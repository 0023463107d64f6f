// The broker's lists walked as a person walks them with a mouse: the wheel turned past either end, burst
// after burst while pages come and refreshes close, settles as a drag does, with the rows that came drawn
// and no blank growing at the end.
#include "BrokerTesting.h"

#include "support/TestMain.h"

#include "broker/commissionViewController.h"

#include "platform/Window.h"

using namespace brokertesting;

namespace {

const QString kAction = QStringLiteral("GetUserBrokerage");

// Pages of 20 rows out of 45, named by list and place.
ScriptedAnswer pageFor(const RecordedRequest &request)
{
    const QString list = request.form.value(QStringLiteral("brokerage_status"));
    const int p = request.form.value(QStringLiteral("p")).toInt();
    QJsonArray rows;
    for (int i = (p - 1) * 20; i < qMin(45, p * 20); ++i)
        rows.append(QJsonObject{{QStringLiteral("goods_name"), QStringLiteral("产品%1-%2").arg(list).arg(i)},
                                {QStringLiteral("username"), QStringLiteral("客户%1").arg(i)},
                                {QStringLiteral("user_grade"), QStringLiteral("一级")},
                                {QStringLiteral("investment_amount"), QStringLiteral("10000元")},
                                {QStringLiteral("order_time"), QStringLiteral("2015-06-01 10:00:00")},
                                {QStringLiteral("expected_money"), QStringLiteral("50")},
                                {QStringLiteral("brokerage_ratio"), QStringLiteral("0.5")}});
    return QJsonObject{{QStringLiteral("state"), 0},
                       {QStringLiteral("msg"), QString()},
                       {QStringLiteral("data"), page(p, 3, rows)}};
}

} // namespace

class tst_BrokerListsWalk : public BrokerTest
{
    Q_OBJECT

    commissionViewController *openCommissions()
    {
        return openBrokerList<commissionViewController>(QStringLiteral(" 我的佣金"));
    }

    static bool shows(platform::TableViewCell *row, const QString &title)
    {
        return row && UiDriver::drawnTexts(row).contains(title);
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        server().answerWith(kCas, kAction, pageFor);
    }

    void theWheelPastEitherEndSettles_data()
    {
        QTest::addColumn<bool>("toEnd");
        QTest::newRow("past the end") << true;
        QTest::newRow("past the top") << false;
    }

    void theWheelPastEitherEndSettles()
    {
        QFETCH(bool, toEnd);
        commissionViewController *list = openCommissions();
        QVERIFY(list);
        platform::TableView *table = list->showTableView();
        const QRect room = UiDriver::shownRect(table);
        const QPoint at(table->width() / 2, table->height() / 2);
        // Down to the end, page after page, until the last is in.
        for (int page = 0; toEnd && page < 3; ++page) {
            UiDriver::wheel(table, at, -90, 30);
            settle();
            UiDriver::advance(1000);
        }
        // Notch by notch: each burst pulls past the end, its page (or the first page) comes, and the
        // next burst starts while the refresh's closing slide still runs.
        for (int burst = 0; burst < 8; ++burst) {
            UiDriver::wheel(table, at, toEnd ? -8 : 8, 30);
            settle();
            UiDriver::advance(400);
        }
        UiDriver::advance(3000);
        settle();
        UiDriver::advance(3000);

        const QList<platform::TableViewCell *> rows = UiDriver::drawnRows(table);
        QVERIFY(!rows.isEmpty());
        if (toEnd) {
            QCOMPARE(list->rows().size(), 45);
            QVERIFY(shows(rows.last(), QStringLiteral("产品1-44")));
            QCOMPARE(UiDriver::shownRect(rows.last()).bottom(), room.bottom());
        } else {
            QVERIFY(shows(rows.first(), QStringLiteral("产品1-0")));
            QCOMPARE(UiDriver::shownRect(rows.first()).top(), room.top());
        }
        QVERIFY(!table->isDragging());
        const qreal y = table->contentOffset().y();
        QVERIFY(y >= table->minimumContentOffset().y() && y <= table->maximumContentOffset().y());
    }
};

QELUX_TEST_MAIN(tst_BrokerListsWalk)
#include "tst_BrokerListsWalk.moc"
