// The product detail against the scripted server: the account check first for a logged-in user, the
// header per kind, the bar per status, the rows and the two HTML pages.
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "app/AppDelegate.h"
#include "products/FinancialDetailViewController.h"
#include "products/ProductDescriptionViewController.h"
#include "products/RecordViewController.h"
#include "products/SafetyViewController.h"
#include "ui/common/ServerPage.h"

#include "platform/Keyboard.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "platform/WebView.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>

using testsupport::kGate;
using testsupport::kGoods;
using testsupport::kGoodsDetail;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

// `schedule` lets fillIsHeldToTheTrack vary the sold percentage; the default 40 fills 0.4 of the
// track. "buy_num" 45 appears as "45人" on the buyers row, and "all_fee_view" as "总额度:100万" beside
// the track. The safety HTML holds a script that sets the title, so rowsOpenTheirPages can show
// that page scripts never ran.
QJsonObject record(const QJsonValue &schedule = 40)
{
    return {
        {QStringLiteral("goods_id"), QStringLiteral("7")},
        {QStringLiteral("goods_name"), QStringLiteral("稳盈宝")},
        {QStringLiteral("yield"), 8.5},
        {QStringLiteral("financial_period"), 90},
        {QStringLiteral("schedule"), schedule},
        {QStringLiteral("buy_num"), 45},
        {QStringLiteral("all_fee_view"), QStringLiteral("100万")},
        {QStringLiteral("spare_fee_view"), QStringLiteral("60万")},
        {QStringLiteral("start_time"), QStringLiteral("2015-07-01")},
        {QStringLiteral("end_time"), QStringLiteral("")},
        {QStringLiteral("deal_date"), QStringLiteral("2016-01-05")},
        {QStringLiteral("deal_way"), QStringLiteral("")},
        {QStringLiteral("redeem_status"), 0},
        {QStringLiteral("goods_detail"), QStringLiteral("<p style='font-size:8px'>项目介绍</p>")},
        {QStringLiteral("safety"), QStringLiteral("<p>资金托管</p><script>document.title='ran'</script>")}};
}

} // namespace

class tst_FinancialDetailViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    FinancialDetailViewController *open(const QString &pattern, const QString &status = QStringLiteral("1"))
    {
        // Each test sets the product id "7", the status and the pattern before pushing. The least
        // of 1000 and the step of 100 appear in the invest button's text and the reservation
        // field's placeholder.
        auto detail = std::make_shared<FinancialDetailViewController>();
        detail->setJudgeString(pattern);
        detail->setGoodsID(QStringLiteral("7"));
        detail->setGoodsStatus(status);
        detail->setGoodsname(QStringLiteral("稳盈宝"));
        detail->setLow_payStr(QStringLiteral("1000"));
        detail->setIncreasing_pay(QStringLiteral("100"));
        // Pushed with the tab bar where the opener left it: the screen sends it away itself.
        pushKeepingTabBar(detail);
        return top<FinancialDetailViewController>();
    }

    // Collects the text of every label under `root`, at any depth, so header lines are found
    // wherever the layout nests them.
    static QStringList texts(QWidget *root)
    {
        QStringList all;
        for (QLabel *label : root->findChildren<QLabel *>())
            all.append(label->text());
        return all;
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        // Scripts the detail answer only. Each test then launches logged in or logged out itself,
        // which decides whether the account check is sent.
        server().answer(kGoods, kGoodsDetail, ScriptedAnswer::ok(record()));
    }

    void headerPerKind_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("track");
        QTest::addColumn<QStringList>("lines");
        // The reservation kind "3" has the shortest header, with no date lines. The new-user kind
        // "1" drops the track. Kinds "0" and "2" have both, at 263.
        QTest::newRow("reservation") << "3" << 197.0 << true << QStringList{"兑付方式", "提前赎回"};
        QTest::newRow("new-user") << "1" << 223.0 << false
                                  << QStringList{"起息日期", "结息日期", "兑付日期", "兑付方式", "提前赎回"};
        QTest::newRow("ordinary") << "0" << 263.0 << true
                                  << QStringList{"起息日期", "结息日期", "兑付日期", "兑付方式", "提前赎回"};
        QTest::newRow("dated") << "2" << 263.0 << true
                               << QStringList{"起息日期", "结息日期", "兑付日期", "兑付方式", "提前赎回"};
    }

    void headerPerKind()
    {
        QFETCH(QString, pattern);
        QFETCH(double, height);
        QFETCH(bool, track);
        QFETCH(QStringList, lines);
        QVERIFY(launchAs({}));
        FinancialDetailViewController *detail = open(pattern);
        QVERIFY(detail);
        QWidget *header = detail->tableHeader();
        QVERIFY(header);
        QCOMPARE(platform::frame(header).height(), height);
        QCOMPARE(header->findChild<QWidget *>(QStringLiteral("detailTrack")) != nullptr, track);
        const QStringList shown = texts(header);
        for (const QString &line : lines)
            QVERIFY2(shown.contains(line), qPrintable(line));
        // "起息日期" is missing only for reservations, matching the rows above.
        QCOMPARE(shown.contains(QStringLiteral("起息日期")), pattern != QStringLiteral("3"));
        QCOMPARE(shown.contains(QStringLiteral("总额度:100万")), track);
        QVERIFY(shown.contains(QStringLiteral("每日派息，兑付日本金自动充值")));
        QVERIFY(shown.contains(QStringLiteral("可提前赎回")));
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("稳盈宝"));
        // The tab bar was left showing when the screen was pushed; the screen must have sent it
        // away itself.
        QVERIFY(tabBarAway());
    }

    void fillIsHeldToTheTrack_data()
    {
        QTest::addColumn<QJsonValue>("schedule");
        QTest::addColumn<double>("fraction");
        // The fill is the schedule as a percentage of a 300-wide track, held to 0…1. A string
        // "100" fills it fully, 140 is held to 1, −20 to 0, and a missing schedule gives 0.
        QTest::newRow("40") << QJsonValue(40) << 0.4;
        QTest::newRow("all sold") << QJsonValue("100") << 1.0;
        QTest::newRow("oversold") << QJsonValue(140) << 1.0;
        QTest::newRow("negative") << QJsonValue(-20) << 0.0;
        QTest::newRow("missing") << QJsonValue() << 0.0;
    }

    void fillIsHeldToTheTrack()
    {
        QFETCH(QJsonValue, schedule);
        QFETCH(double, fraction);
        QJsonObject answer = record(schedule);
        // A null row means the key is removed from the answer entirely rather than sent as null.
        if (schedule.isNull())
            answer.remove(QStringLiteral("schedule"));
        server().answer(kGoods, kGoodsDetail, ScriptedAnswer::ok(answer));
        QVERIFY(launchAs({}));
        FinancialDetailViewController *detail = open(QStringLiteral("0"));
        auto *fill = detail->tableHeader()->findChild<QWidget *>(QStringLiteral("detailFill"));
        QVERIFY(fill);
        // Compares with a small tolerance, since the width is a floating-point product such as 300
        // × 0.4.
        QVERIFY(std::abs(platform::frame(fill).width() - 300 * fraction) < 0.01);
    }

    void barOnlyOnSale_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("bar");
        // Only status "1" shows a bar: the invest button for ordinary products, the reservation
        // bar with its field for kind "3". Statuses "2" and "3" show neither.
        QTest::newRow("on sale") << "0"
                                 << "1"
                                 << "investButton";
        QTest::newRow("reservation on sale") << "3"
                                             << "1"
                                             << "detailBottomView";
        QTest::newRow("sold out") << "0"
                                  << "2"
                                  << "";
        QTest::newRow("withdrawn") << "3"
                                   << "3"
                                   << "";
    }

    void barOnlyOnSale()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, status);
        QFETCH(QString, bar);
        QVERIFY(launchAs({}));
        FinancialDetailViewController *detail = open(pattern, status);
        QVERIFY(detail);
        QCOMPARE(UiDriver::findByName(QStringLiteral("investButton")) != nullptr, bar == "investButton");
        QCOMPARE(UiDriver::findByName(QStringLiteral("detailBottomView")) != nullptr,
                 bar == "detailBottomView");
        if (bar == "investButton")
            QCOMPARE(UiDriver::textOf(detail->investButton()), QStringLiteral("立即投资(1000元起)"));
        if (bar == "detailBottomView") {
            QCOMPARE(detail->investField()->placeholderText(), QStringLiteral("1000元起投,100元递增"));
            // The reservation bar sits on the bottom 44 points of the 320×568 screen, so its top
            // is at 568 − 44 = 524.
            QCOMPARE(platform::frame(detail->bottomView()), QRectF(0, 524, 320, 44));
        }
    }

    void theReservationBarRisesWithTheKeyboard()
    {
        QVERIFY(launchAs({}));
        FinancialDetailViewController *detail = open(QStringLiteral("3"));
        tapAndSettle(detail->investField());
        // With the keyboard up, the bar's top rises by exactly the keyboard's height. Ending
        // editing must return it to 524.
        QCOMPARE(platform::frame(detail->bottomView()).top(), 568 - 44 - platform::Keyboard::kHeight);
        platform::endEditing(detail->view());
        settle();
        QCOMPARE(platform::frame(detail->bottomView()).top(), 524.0);
    }

    // Return in the reservation bar's field presses "预约": its check answers an empty amount.
    void returnInTheReservationBarReserves()
    {
        QVERIFY(launchAs(demo::kUser.record()));
        FinancialDetailViewController *detail = open(QStringLiteral("3"));
        QVERIFY(detail);
        QVERIFY(UiDriver::tap(detail->investField()));
        // The field must hold focus, or Enter would not reach it.
        QVERIFY(detail->investField()->hasFocus());
        UiDriver::pressEnter();
        testsupport::expectTip(QStringLiteral("请填写预约投资金额"));
    }

    void theAccountIsCheckedFirstWhenLoggedIn()
    {
        QVERIFY(launchAs(demo::kUser.record()));
        // Drops the requests made at launch, so only the screen's own requests are counted.
        server().clearRequests();
        QVERIFY(open(QStringLiteral("0")));
        const QList<testsupport::RecordedRequest> sent = server().requests();
        // Exactly two requests, in this order. The account check with the user's id comes first,
        // and the detail request, carrying both the goods id and the user id, follows.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).action, kGate);
        QCOMPARE(sent.at(0).form.value(QStringLiteral("userid")), demo::kUser.id);
        QCOMPARE(sent.at(1).action, kGoodsDetail);
        QCOMPARE(sent.at(1).form.value(QStringLiteral("goods_id")), QStringLiteral("7"));
        QCOMPARE(sent.at(1).form.value(QStringLiteral("userid")), demo::kUser.id);
    }

    void aRefusedCheckLeavesTheScreenEmpty()
    {
        // A refused account check (code 2) shows its message as a tip. It leaves no table and no
        // invest button, and the detail is never asked for.
        server().answer(kGoods, kGate, ScriptedAnswer::refusal(2, QStringLiteral("账户异常")));
        QVERIFY(launchAs(demo::kUser.record()));
        FinancialDetailViewController *detail = open(QStringLiteral("0"));
        QVERIFY(detail);
        testsupport::expectTip(QStringLiteral("账户异常"));
        QVERIFY(!detail->productDetailTable());
        QVERIFY(!UiDriver::findByName(QStringLiteral("investButton")));
        QCOMPARE(server().count(kGoods, kGoodsDetail), 0);
    }

    void loggedOutNoCheck()
    {
        QVERIFY(launchAs({}));
        server().clearRequests();
        QVERIFY(open(QStringLiteral("0")));
        QCOMPARE(server().count(kGoods, kGate), 0);
        // Logged out, there is no check, and the detail request carries no "userid" at all.
        QCOMPARE(server().requests(kGoods, kGoodsDetail).first().form.contains(QStringLiteral("userid")),
                 false);
    }

    void rowsOpenTheirPages_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("description") << 0;
        QTest::newRow("safety") << 1;
        QTest::newRow("buyers") << 2;
    }

    void rowsOpenTheirPages()
    {
        QFETCH(int, row);
        QVERIFY(launchAs({}));
        FinancialDetailViewController *detail = open(QStringLiteral("0"));
        platform::TableView *table = detail->productDetailTable();
        // Row 0 opens the description, row 1 the safety page and row 2 the buyers list, all in
        // section 0.
        auto *cell = table->cellForRowAtIndexPath({0, row});
        QVERIFY(cell);
        if (row == 2)
            QCOMPARE(UiDriver::textOf(cell->findChild<QLabel *>(QStringLiteral("detailTitle"))),
                     QStringLiteral("45人"));
        QVERIFY(tapAndSettle(cell));
        platform::WebView *web = nullptr;
        if (row == 0) {
            auto *page = top<ProductDescriptionViewController>();
            QVERIFY(page);
            // Each page receives the record's HTML string unchanged; only what runs on it once
            // loaded is controlled.
            QCOMPARE(page->descriptionString(), record().value(QStringLiteral("goods_detail")).toString());
            web = page->webView();
        } else if (row == 1) {
            auto *page = top<SafetyViewController>();
            QVERIFY(page);
            QCOMPARE(page->safetyString(), record().value(QStringLiteral("safety")).toString());
            web = page->webView();
        } else {
            auto *page = top<RecordViewController>();
            QVERIFY(page);
            QCOMPARE(page->goodStrId(), QStringLiteral("7"));
            // The buyers page only needs the goods id; it has no web view to check.
            return;
        }
        // The web view fills the screen below the 64-point navigation bar.
        QCOMPARE(platform::frame(web), QRectF(0, 64, 320, 504));
        // Once loaded, the body's text is enlarged by the client's own script; the page's scripts never run.
        QVERIFY(UiDriver::waitFor(
            [web] { return web->evaluatedScripts().contains(ServerPage::textSizeScript()); }, 20000));
        QVariant adjust;
        bool done = false;
        // Reads both values in one asynchronous call. The callback sets `done`, which the wait
        // below polls. The expected "260%|" means the text size was enlarged and the title stayed
        // empty, so the safety page's title-setting script never ran.
        web->evaluateJavaScript(
            QStringLiteral("document.body.style.webkitTextSizeAdjust + '|' + document.title"),
            [&](const QVariant &value) {
                adjust = value;
                done = true;
            });
        QVERIFY(UiDriver::waitFor([&] { return done; }, 20000));
        QCOMPARE(adjust.toString(), QStringLiteral("260%|"));
    }
};

QELUX_TEST_MAIN(tst_FinancialDetailViewController)
#include "tst_FinancialDetailViewController.moc"
