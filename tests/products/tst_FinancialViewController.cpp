// The product list against the scripted server: what each load asks, paging, superseded answers, the
// drop-downs, the cards and opening a product.
#include "support/Demo.h"
#include "support/DemoRecords.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "app/AppDelegate.h"
#include "products/FinancialCell.h"
#include "products/FinancialDetailViewController.h"
#include "products/FinancialViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/ScrollViewRefresh.h"

#include "platform/TableView.h"
#include "platform/View.h"

#include <QJsonArray>
#include <QLabel>

using testsupport::RecordedRequest;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

using testsupport::kGoods;
using testsupport::kGoodsList;

QJsonObject product(const QString &id, const QString &status = QStringLiteral("1"),
                    const QString &pattern = QStringLiteral("0"), const QJsonValue &schedule = 50)
{
    return demo::productRow(id, {{QStringLiteral("goods_status"), status},
                                 {QStringLiteral("goods_pattern"), pattern},
                                 {QStringLiteral("schedule"), schedule}});
}

// A page of ten products whose ids tell the category and the page: "c4p2-3".
ScriptedAnswer pageFor(const RecordedRequest &request)
{
    QJsonArray info;
    for (int i = 0; i < 10; ++i)
        info.append(product(
            QStringLiteral("c%1p%2-%3")
                .arg(request.form.value(QStringLiteral("cat")), request.form.value(QStringLiteral("p")))
                .arg(i)));
    return ScriptedAnswer::ok(QJsonObject{{QStringLiteral("info"), info}});
}

} // namespace

class tst_FinancialViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    FinancialViewController *list() const { return top<FinancialViewController>(); }
    QList<RecordedRequest> listRequests() { return server().requests(kGoods, kGoodsList); }
    QString firstId() const
    {
        const QJsonArray rows = list()->dataArray();
        return rows.isEmpty() ? QString()
                              : rows.first().toObject().value(QStringLiteral("goods_id")).toString();
    }

    void openList(const QJsonObject &record = {})
    {
        QVERIFY(launchAs(record));
        QVERIFY(openTab(1));
        QVERIFY(list());
    }

    void pick(const QString &title)
    {
        QVERIFY(UiDriver::tap(list()->styleButton()));
        QVERIFY(list()->styleView());
        QVERIFY(UiDriver::tap(UiDriver::findByText(title, list()->styleView())));
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        server().answerWith(kGoods, kGoodsList, pageFor);
    }

    void firstLoad_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::newRow("logged out") << QString();
        QTest::newRow("logged in") << demo::kUser.id;
    }

    void firstLoad()
    {
        QFETCH(QString, userId);
        openList(userId.isEmpty() ? QJsonObject() : demo::kUser.record());
        const peer::Form form = listRequests().last().form;
        QCOMPARE(form.value(QStringLiteral("psize")), QStringLiteral("10"));
        QCOMPARE(form.value(QStringLiteral("p")), QStringLiteral("1"));
        QCOMPARE(form.value(QStringLiteral("cat")), QStringLiteral("0"));
        QCOMPARE(form.value(QStringLiteral("order")), QStringLiteral("0"));
        QCOMPARE(form.contains(QStringLiteral("userid")), !userId.isEmpty());
        if (!userId.isEmpty())
            QCOMPARE(form.value(QStringLiteral("userid")), userId);
        QCOMPARE(list()->dataArray().size(), 10);
        QCOMPARE(list()->productTableView()->numberOfRowsInSection(0), 10);
    }

    void categoryAndPages()
    {
        openList();
        pick(QStringLiteral("基金"));
        settle();
        QCOMPARE(UiDriver::textOf(list()->styleButton()), QStringLiteral("基金"));
        QVERIFY(!list()->styleView());
        peer::Form form = listRequests().last().form;
        QCOMPARE(form.value(QStringLiteral("cat")), QStringLiteral("4"));
        QCOMPARE(form.value(QStringLiteral("p")), QStringLiteral("1"));
        QCOMPARE(form.value(QStringLiteral("order")), QStringLiteral("0"));
        QCOMPARE(firstId(), QStringLiteral("c4p1-0"));

        UiDriver::pullUp(list()->productTableView());
        settle();
        form = listRequests().last().form;
        QCOMPARE(form.value(QStringLiteral("p")), QStringLiteral("2"));
        QCOMPARE(form.value(QStringLiteral("cat")), QStringLiteral("4"));
        QCOMPARE(list()->dataArray().size(), 20);
    }

    void aFailedPageIsAskedAgain()
    {
        openList();
        server().answerOnce(kGoods, kGoodsList, ScriptedAnswer::refusal(1, QStringLiteral("忙")));
        UiDriver::pullUp(list()->productTableView());
        settle();
        QCOMPARE(listRequests().last().form.value(QStringLiteral("p")), QStringLiteral("2"));
        QCOMPARE(list()->dataArray().size(), 10);
        QVERIFY(!UiDriver::alert());
        settle();
        UiDriver::pullUp(list()->productTableView());
        settle();
        QCOMPARE(listRequests().last().form.value(QStringLiteral("p")), QStringLiteral("2"));
        QCOMPARE(list()->dataArray().size(), 20);
    }

    void aLateAnswerForAnOldCategoryIsDropped()
    {
        openList();
        // The reload of "全部分类" is answered late; "基金", picked meanwhile, at once.
        server().answerOnce(kGoods, kGoodsList,
                            pageFor(RecordedRequest{.form = {{"cat", "0"}, {"p", "1"}}}).after(2000));
        UiDriver::pullDown(list()->productTableView());
        QVERIFY(server().waitForRequest(kGoods, kGoodsList, 2));
        // The progress indicator keeps a person's taps off the drop-down while the reload runs: picked by
        // the screen's own handlers, as a tap that slipped through would.
        list()->allStyleSelect(list()->styleButton());
        list()->selectWhichStyleButton(
            static_cast<QAbstractButton *>(platform::viewWithTag(list()->styleView(), 12121212 + 4)));
        QVERIFY(server().waitForRequest(kGoods, kGoodsList, 3));
        QVERIFY(UiDriver::waitFor([this] { return firstId() == QStringLiteral("c4p1-0"); }));
        UiDriver::advance(2000);
        settle();
        QCOMPARE(firstId(), QStringLiteral("c4p1-0"));
        QCOMPARE(list()->dataArray().size(), 10);
    }

    // The rows go with the pull while it loads, so that none of an older load is tapped meanwhile.
    void noRowWhileAPullDownLoads()
    {
        openList();
        server().answerOnce(kGoods, kGoodsList,
                            pageFor(RecordedRequest{.form = {{"cat", "0"}, {"p", "1"}}}).after(2000));
        UiDriver::pullDown(list()->productTableView());
        QVERIFY(server().waitForRequest(kGoods, kGoodsList, 2));
        QCOMPARE(list()->productTableView()->numberOfRowsInSection(0), 0);
        QVERIFY(!UiDriver::findByName(QStringLiteral("financialButton")));
        UiDriver::tap(list()->productTableView(), QPoint(160, 75));
        settle();
        QVERIFY(list());
        QVERIFY(!top<FinancialDetailViewController>());
        UiDriver::advance(2000);
        settle();
        QCOMPARE(list()->productTableView()->numberOfRowsInSection(0), 10);
    }

    // A pull-down that brought no page gives the rows back: they are still this list's.
    void aFailedPullDownKeepsTheRows_data()
    {
        QTest::addColumn<ScriptedAnswer>("failure");
        QTest::addColumn<QString>("tip");
        QTest::newRow("refused") << ScriptedAnswer::refusal(1, QStringLiteral("忙")) << QString();
        QTest::newRow("server error")
            << ScriptedAnswer::ok().withStatusCode(500) << QStringLiteral("网络连接失败，请稍后重试");
    }

    void aFailedPullDownKeepsTheRows()
    {
        QFETCH(ScriptedAnswer, failure);
        QFETCH(QString, tip);
        openList();
        const QString first = firstId();
        server().answerOnce(kGoods, kGoodsList, failure);
        UiDriver::pullDown(list()->productTableView());
        settle();
        if (!tip.isEmpty())
            testsupport::expectTip(tip);
        QVERIFY(!UiDriver::alert());
        QCOMPARE(list()->productTableView()->numberOfRowsInSection(0), 10);
        QCOMPARE(firstId(), first);
        // A card still opens its own product.
        QVERIFY(tapAndSettle(list()->productTableView()->cellForRowAtIndexPath({0, 0})));
        QVERIFY(top<FinancialDetailViewController>());
    }

    void dropDownsCloseEachOther()
    {
        openList();
        QVERIFY(UiDriver::tap(list()->styleButton()));
        QVERIFY(list()->styleView());
        QVERIFY(UiDriver::tap(list()->orderButton()));
        QVERIFY(!list()->styleView());
        QVERIFY(!list()->sequenceView());
        QVERIFY(UiDriver::tap(list()->orderButton()));
        QVERIFY(list()->sequenceView());
        const int sent = listRequests().size();
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("投资期限"), list()->sequenceView())));
        QCOMPARE(listRequests().size(), sent + 1);
        QCOMPARE(listRequests().last().form.value(QStringLiteral("order")), QStringLiteral("2"));
        QCOMPARE(UiDriver::textOf(list()->orderButton()), QStringLiteral("投资期限"));
    }

    void cards_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QJsonValue>("schedule");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("barShown");
        QTest::addColumn<double>("fill");
        QTest::newRow("on sale, half sold") << "1"
                                            << "0" << QJsonValue(50) << "投资" << true << 0.5;
        QTest::newRow("sold out") << "2"
                                  << "0" << QJsonValue(100) << "售罄" << true << 1.0;
        QTest::newRow("withdrawn") << "3"
                                   << "2" << QJsonValue("0") << "已下架" << true << 0.0;
        QTest::newRow("new-user product") << "1"
                                          << "1" << QJsonValue(40) << "投资" << false << 0.4;
        QTest::newRow("oversold, held to the track") << "1"
                                                     << "0" << QJsonValue(130) << "投资" << true << 1.0;
        QTest::newRow("unknown status") << "7"
                                        << "0" << QJsonValue(20) << "投资" << true << 0.2;
    }

    void cards()
    {
        QFETCH(QString, status);
        QFETCH(QString, pattern);
        QFETCH(QJsonValue, schedule);
        QFETCH(QString, title);
        QFETCH(bool, barShown);
        QFETCH(double, fill);
        server().answer(kGoods, kGoodsList,
                        ScriptedAnswer::ok(QJsonObject{
                            {QStringLiteral("info"),
                             QJsonArray{product(QStringLiteral("9"), status, pattern, schedule)}}}));
        openList();
        auto *cell = static_cast<FinancialCell *>(list()->productTableView()->cellForRowAtIndexPath({0, 0}));
        QVERIFY(cell);
        QCOMPARE(UiDriver::textOf(cell->financialButton()), title);
        QCOMPARE(UiDriver::textOf(cell->financialTitle()), QStringLiteral("产品9"));
        QCOMPARE(UiDriver::textOf(cell->financialDescription()), QStringLiteral("说明9"));
        QCOMPARE(cell->financialBottomView()->isVisible(), barShown);
        const double track = platform::frame(cell->financialBottomView()).width();
        QVERIFY(std::abs(platform::frame(cell->financialUpView()).width() - track * fill) < 0.5);
        QVERIFY(cell->financialPrecent()->text().contains(QStringLiteral("8.5")));

        // The card's button opens the product whatever its status.
        QVERIFY(tapAndSettle(cell->financialButton()));
        auto *detail = top<FinancialDetailViewController>();
        QVERIFY(detail);
        QCOMPARE(detail->goodsID(), QStringLiteral("9"));
        QCOMPARE(detail->goodsStatus(), status);
        QCOMPARE(detail->judgeString(), pattern);
        QVERIFY(!detail->targat().expired());
    }

    void aRowOpensTheProductUnlessADropDownIsOpen()
    {
        openList();
        QVERIFY(UiDriver::tap(list()->styleButton()));
        QVERIFY(list()->styleView());
        QVERIFY(UiDriver::tap(list()->productTableView(), QPoint(60, 280)));
        settle();
        QVERIFY(!list()->styleView());
        QVERIFY(list());
        QVERIFY(UiDriver::tap(list()->productTableView(), QPoint(60, 280)));
        settle();
        auto *detail = top<FinancialDetailViewController>();
        QVERIFY(detail);
        QCOMPARE(detail->goodsID(), QStringLiteral("c0p1-1"));
        QVERIFY(tabBarAway());
    }
};

QELUX_TEST_MAIN(tst_FinancialViewController)
#include "tst_FinancialViewController.moc"
