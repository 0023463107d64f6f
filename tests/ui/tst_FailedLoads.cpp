// What failed to load, whether no answer came or the server refused it, shows as not loaded: no card row
// read from nothing or from an earlier load, no empty detail or form, no blank screen. The action that
// needs it asks for it again, and every screen can be tried again where the person is.
#include "support/DemoRecords.h"
#include "support/Expect.h"
#include "support/FailureRows.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/MyViewController.h"
#include "account/SetTableViewController.h"
#include "account/info/HelpCenterViewController.h"
#include "account/info/MessageViewController.h"
#include "app/AppDelegate.h"
#include "app/TabBarView.h"
#include "broker/AgentViewController.h"
#include "broker/applyAgentViewController.h"
#include "funds/BangDingBankViewController.h"
#include "funds/MQLXWBViewController.h"
#include "funds/XuanZeBankViewController.h"
#include "funds/YuEZhangViewController.h"
#include "products/EnsureViewController.h"
#include "products/FinancialDetailViewController.h"
#include "products/HomeViewController.h"
#include "products/PayResultViewController.h"
#include "products/ProductRecord.h"
#include "products/VoucherViewController.h"

#include "ui/common/ListPlaceholder.h"
#include "ui/common/Shell.h"

#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QJsonArray>

#include <functional>

using testsupport::expectNothingSent;
using testsupport::kCas;
using testsupport::kGate;
using testsupport::kGoods;
using testsupport::kGoodsDetail;
using testsupport::kMakeOrder;
using testsupport::kMoneyDetail;
using testsupport::kOrder;
using testsupport::kSystem;
using testsupport::requestsInFlight;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

// The account action that the 设置 screen's card row depends on. The 我 screen reads kMoneyDetail
// instead.
const QString kUserInfo = QStringLiteral("GetUserInfo");
// Texts the card row shows once it knows whether a card is bound. After a failed load neither may
// be drawn.
const QString kBound = QStringLiteral("已绑定");
const QString kUnbound = QStringLiteral("未绑定");

// A load that failed: no answer (an HTTP error) or the server's refusal.
ScriptedAnswer failing(bool refused)
{
    // A refusal carries code 1 and a message. No answer is modelled as an ok answer with HTTP
    // status 500.
    return refused ? ScriptedAnswer::refusal(1, QStringLiteral("查询失败"))
                   : ScriptedAnswer::ok().withStatusCode(500);
}

// Only adds the column; each _data function then adds its own rows for no answer and for refused.
void addFailures()
{
    QTest::addColumn<bool>("refused");
}

// The tips the failure raised, closed as a person would.
void closeAlerts()
{
    // Taps 确定 and settles until no alert is left, since one failure may raise more than one tip. A
    // failed QVERIFY ends only this helper, and the failure still counts against the test.
    while (UiDriver::alert()) {
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        testsupport::ScreenTest::settle();
    }
}

QString drawn(QWidget *view)
{
    // Joins every drawn text with '|', so a single contains() check covers the whole view.
    return UiDriver::drawnTexts(view).join(QLatin1Char('|'));
}

// The "我" tab's figures with the card bound or not.
QJsonObject figures(int isTiecard)
{
    // The 我 figures with is_tiecard set to 1 for a bound card or 0 for none.
    return demo::meFigures({{QStringLiteral("is_tiecard"), isTiecard}});
}

// A screen that failed to load as the person meets it: what its load asks, what it shows once loaded, how
// it is tried again where the person is.
struct BlankCase
{
    QString name;
    // app and action name the request that the screen's load sends. The test scripts it to fail
    // first and then to answer with loaded.
    QString app;
    QString action;
    ScriptedAnswer loaded;
    // Drawn once the screen has loaded.
    QString loadedText;
    // Drawn while it has not: the list's failure row or the note in the missing part's place.
    QString failedText;
    // open pushes the screen and returns it, or null when it is not on top.
    std::function<platform::ViewController *()> open;
    // tryAgain makes the retry a person would make and returns false when it cannot, as pullDown
    // does on a screen of another type.
    std::function<bool(platform::ViewController *)> tryAgain;
};

} // namespace

// Lets a whole BlankCase travel in one test-data column.
Q_DECLARE_METATYPE(BlankCase)

class tst_FailedLoads : public testsupport::ScreenTest
{
    Q_OBJECT

    template<class T> platform::ViewController *pushed(std::shared_ptr<T> screen)
    {
        // Pushing and then settling lets the screen's first load run before the caller looks at
        // it. The result is whatever top<T>() gives, and callers check it before use.
        push(screen);
        settle();
        return top<T>();
    }

    template<class T>
    static std::function<bool(platform::ViewController *)> pullDown(platform::TableView *(T::*table)() const)
    {
        // The member pointer lets each case name the getter for its own screen's table.
        return [table](platform::ViewController *screen) {
            // A screen of another type gives false, which fails the QVERIFY around tryAgain.
            auto *shown = dynamic_cast<T *>(screen);
            if (!shown)
                return false;
            UiDriver::pullDown((shown->*table)());
            return true;
        };
    }

    static bool tapNote(platform::ViewController *screen)
    {
        // The retry for screens whose missing part is replaced by a note named reloadNote. Returns
        // false when the tap cannot be made.
        return UiDriver::tap(UiDriver::findByName(QStringLiteral("reloadNote"), screen->view()));
    }

    // Builds the seven cases. Each one holds the request its screen sends, the answer that loads
    // it, a text drawn only when loaded, the text drawn when failed, and how the screen is opened
    // and retried.
    QList<BlankCase> blankCases()
    {
        QList<BlankCase> all;
        // The first three cases are lists: they show the list's failure row and are retried by
        // pulling their table down.
        all.append(BlankCase{QStringLiteral("银行卡选择"), kCas, QStringLiteral("BankcardList"),
                             ScriptedAnswer::ok(QJsonObject{
                                 {QStringLiteral("bank_name"), QJsonArray{QStringLiteral("工商银行")}},
                                 {QStringLiteral("bank_quota"), QJsonArray{QStringLiteral("单笔5万")}}}),
                             QStringLiteral("工商银行"), kit::loadFailedText(),
                             [this] { return pushed(std::make_shared<XuanZeBankViewController>()); },
                             pullDown(&XuanZeBankViewController::showTableView)});
        all.append(BlankCase{QStringLiteral("消息列表"), kCas, QStringLiteral("GetNewsList"),
                             ScriptedAnswer::ok(QJsonArray{QJsonObject{
                                 {QStringLiteral("news_id"), QStringLiteral("1")},
                                 {QStringLiteral("news_title"), QStringLiteral("系统升级通知")},
                                 {QStringLiteral("ctime"), QStringLiteral("2026-12-01 10:00:00")}}}),
                             QStringLiteral("系统升级通知"), kit::loadFailedText(),
                             [this] { return pushed(std::make_shared<MessageViewController>()); },
                             pullDown(&MessageViewController::tableView)});
        all.append(BlankCase{QStringLiteral("帮助中心"), kCas, QStringLiteral("GetHelpList"),
                             ScriptedAnswer::ok(QJsonArray{QJsonObject{
                                 {QStringLiteral("help_title"), QStringLiteral("如何充值")},
                                 {QStringLiteral("help_content"), QStringLiteral("<p>绑卡后充值</p>")}}}),
                             QStringLiteral("如何充值"), kit::loadFailedText(),
                             [this] { return pushed(std::make_shared<HelpCenterViewController>()); },
                             pullDown(&HelpCenterViewController::tableView)});
        // The last four cases show the reload note in place of the missing part and are retried by
        // tapping it.
        all.append(BlankCase{
            QStringLiteral("经纪人"), kCas, QStringLiteral("GetAgentInfo"),
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("brokerage_one"), QStringLiteral("2370.00")},
                                           {QStringLiteral("brokerage_two"), QStringLiteral("45.00")}}),
            QStringLiteral("已结佣金(元)"), kit::reloadNoteText(),
            [this] { return pushed(std::make_shared<AgentViewController>()); }, tapNote});
        all.append(
            BlankCase{QStringLiteral("经纪人申请"), kSystem, QStringLiteral("GetAgreement"),
                      ScriptedAnswer::ok(QJsonArray{QJsonObject{{QStringLiteral("ecoman_image"), QString()},
                                                                {QStringLiteral("is_tiecard"), 1}}}),
                      QStringLiteral("加入经纪人"), kit::reloadNoteText(),
                      [this] { return pushed(std::make_shared<applyAgentViewController>()); }, tapNote});
        all.append(BlankCase{
            QStringLiteral("代金劵"), kCas, QStringLiteral("GetUserVoucher"),
            ScriptedAnswer::ok(QJsonObject{
                {QStringLiteral("voucher"),
                 QJsonArray{QJsonObject{{QStringLiteral("voucher_money"), QStringLiteral("50")},
                                        {QStringLiteral("valid_data"), QStringLiteral("2026-12-31 23:59:59")},
                                        {QStringLiteral("use_money"), QStringLiteral("1000")}}}}}),
            QStringLiteral("2026-12-31 23:59:59"), kit::reloadNoteText(),
            [this] { return pushed(std::make_shared<VoucherViewController>()); }, tapNote});
        all.append(BlankCase{QStringLiteral("我的银行卡"), kCas, QStringLiteral("MyBankcard"),
                             ScriptedAnswer::ok(QJsonArray{
                                 QJsonObject{{QStringLiteral("bank_name"), QStringLiteral("中国工商银行")},
                                             {QStringLiteral("bank_no"), QStringLiteral("3445")},
                                             {QStringLiteral("quotaone"), QStringLiteral("2")},
                                             {QStringLiteral("quotaday"), QStringLiteral("20")},
                                             {QStringLiteral("quotamonth"), QString()},
                                             {QStringLiteral("quotanum"), QString()}}}),
                             QStringLiteral("中国工商银行"), kit::reloadNoteText(),
                             [this] { return pushed(std::make_shared<MQLXWBViewController>()); }, tapNote});
        return all;
    }

private Q_SLOTS:
    // "银行卡" on "我" and "绑定银行卡" on "设置" open the binding form or the bound card by what the account
    // says: without it, or with only an earlier answer, they ask for it and open the right one.
    void theCardRowAsksForTheAccount_data()
    {
        // Each failure kind gives three rows: 我 failing from launch, 我 whose refresh fails after a
        // load that said bound, and 设置 failing from launch.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("loadedBefore");
        for (const bool refused : {false, true}) {
            const QString failure = refused ? QStringLiteral(", refused") : QStringLiteral(", no answer");
            QTest::newRow(qPrintable(QStringLiteral("我") + failure))
                << QStringLiteral("我") << refused << false;
            QTest::newRow(qPrintable(QStringLiteral("我, failed refresh") + failure))
                << QStringLiteral("我") << refused << true;
            QTest::newRow(qPrintable(QStringLiteral("设置") + failure))
                << QStringLiteral("设置") << refused << false;
        }
    }

    void theCardRowAsksForTheAccount()
    {
        QFETCH(QString, screen);
        QFETCH(bool, refused);
        QFETCH(bool, loadedBefore);
        const bool me = screen == QStringLiteral("我");
        // The 我 rows read the card state from kMoneyDetail, and the 设置 row reads it from
        // kUserInfo.
        const QString action = me ? kMoneyDetail : kUserInfo;
        // Bound before; the card the person had then is not what the row may read now.
        server().answer(kCas, kMoneyDetail, ScriptedAnswer::ok(figures(loadedBefore ? 1 : 0)));
        // Outside the failed-refresh row, the action the card row depends on fails from launch.
        if (!me || !loadedBefore)
            server().answer(kCas, action, failing(refused));
        QVERIFY(launchAs(demo::kUser.record()));
        QVERIFY(openTab(3));
        platform::ViewController *shown = top<MyViewController>();
        // In the failed-refresh row, the first load says bound. The refresh that must fail starts
        // when the person leaves through 二维码 and comes back.
        if (me && loadedBefore) {
            QVERIFY(drawn(shown->view()).contains(kBound));
            // Back on "我" after a refresh that failed.
            server().answer(kCas, action, failing(refused));
            QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("二维码"))));
            closeAlerts();
            // Counting before going back lets the wait below require the one refresh that
            // returning starts.
            const int refreshes = server().count(kCas, action);
            QVERIFY(tapBack());
            QVERIFY(server().waitForRequest(kCas, action, refreshes + 1));
            settle();
        } else if (!me) {
            shown = pushed(std::make_shared<SetTableViewController>());
        }
        QVERIFY(shown);
        // Alerts are closed, events settled and alerts closed again, so tips raised by late
        // answers do not stay over the screen.
        closeAlerts();
        settle();
        closeAlerts();
        const QString before = drawn(shown->view());
        // Neither bound nor unbound may show, because the row must not read from nothing or from
        // the earlier answer.
        QVERIFY2(!before.contains(kBound) && !before.contains(kUnbound), qPrintable(before));

        // The person's card is bound: the tap asks first, then opens the card.
        server().answer(kCas, action, ScriptedAnswer::ok(me ? figures(1) : demo::userInfo(1)));
        // The count lets the wait below insist on the one new request that the tap makes.
        const int asked = server().count(kCas, action);
        if (me) {
            QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("银行卡"), shown->view())));
        } else {
            auto *list = static_cast<SetTableViewController *>(shown);
            // On 设置 the card row is reached as a table cell by its index path.
            QVERIFY(UiDriver::tap(list->showTable()->cellForRowAtIndexPath({0, 5})));
        }
        // Right after the tap no screen has opened, and exactly one request for the account is in
        // flight.
        QVERIFY(!top<BangDingBankViewController>());
        QCOMPARE(requestsInFlight(kCas, action), 1);
        QVERIFY(server().waitForRequest(kCas, action, asked + 1));
        settle();
        // Once the answer says bound, the bound card screen opens and the binding form never does.
        QVERIFY(!top<BangDingBankViewController>());
        QVERIFY(top<MQLXWBViewController>());
    }

    // "立即购买" before the featured product has come opens no empty detail: it asks for the product and
    // opens it once it is there.
    void buyingAsksForTheFeaturedProduct_data()
    {
        addFailures();
        QTest::newRow("no answer") << false;
        QTest::newRow("refused") << true;
    }

    void buyingAsksForTheFeaturedProduct()
    {
        QFETCH(bool, refused);
        const QString hot = QStringLiteral("GetHotGoods");
        const QString detail = QStringLiteral("GetGoodsDetail");
        // The featured product fails at launch, so home has nothing to buy yet.
        server().answer(kGoods, hot, failing(refused));
        QVERIFY(launchAs(demo::kUser.record()));
        closeAlerts();
        auto *home = top<HomeViewController>();
        QVERIFY(home);

        server().answer(kGoods, hot, ScriptedAnswer::ok(demo::product()));
        server().answer(kGoods, detail, ScriptedAnswer::ok(demo::product()));
        // Counting before the tap means the wait below needs the request that the tap starts.
        const int asked = server().count(kGoods, hot);
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("立即购买"), home->view())));
        // Until the featured product is in, no detail is asked for and no detail screen opens.
        expectNothingSent(kGoods, detail);
        QVERIFY(!top<FinancialDetailViewController>());
        QCOMPARE(requestsInFlight(kGoods, hot), 1);
        QVERIFY(server().waitForRequest(kGoods, hot, asked + 1));
        settle();
        QVERIFY(top<FinancialDetailViewController>());
        // Once open, the detail screen asks for its product, and every such request must carry
        // goods_id 7.
        QVERIFY(server().waitForRequest(kGoods, detail));
        for (const auto &sent : server().requests(kGoods, detail))
            QCOMPARE(sent.form.value(QStringLiteral("goods_id")), QStringLiteral("7"));
        settle();
    }

    // Without its voucher answer there is no order form: an order sent then would leave out the voucher the
    // person holds. The screen says the vouchers did not load; a tap there asks again, and the order goes
    // with the voucher.
    void noOrderFormWithoutItsVouchers_data()
    {
        addFailures();
        QTest::newRow("no answer") << false;
        QTest::newRow("refused") << true;
    }

    void noOrderFormWithoutItsVouchers()
    {
        QFETCH(bool, refused);
        const QString vouchers = QStringLiteral("GetJudgeVoucher");
        server().answer(kCas, vouchers, failing(refused));
        // The order is refused, so the test checks only what was sent and not a finished purchase.
        server().answer(kOrder, kMakeOrder, ScriptedAnswer::refusal(1, QStringLiteral("产品剩余额度不足")));
        QVERIFY(launchAs(demo::kUser.record()));
        auto ensure = std::make_shared<EnsureViewController>();
        ensure->setDataDict(demo::product(QStringLiteral("2")));
        ensure->setJudgeString(QStringLiteral("2"));
        platform::ViewController *shown = pushed(ensure);
        QVERIFY(shown);
        closeAlerts();
        const QString failed = drawn(shown->view());
        // With the vouchers missing, the reload note stands where the form would be, and neither
        // the order button nor the amount label is drawn.
        QVERIFY2(failed.contains(kit::reloadNoteText()), qPrintable(failed));
        QVERIFY2(!failed.contains(QStringLiteral("确定订单")), qPrintable(failed));
        QVERIFY2(!failed.contains(QStringLiteral("投资金额（元）")), qPrintable(failed));

        server().answer(
            kCas, vouchers,
            ScriptedAnswer::ok(QJsonArray{QJsonObject{{QStringLiteral("voucher_id"), QStringLiteral("v1")},
                                                      {QStringLiteral("voucher_money"), 50},
                                                      {QStringLiteral("use_money"), 1000}}}));
        // Tapping the note must send the second voucher request.
        QVERIFY(tapNote(shown));
        QVERIFY(server().waitForRequest(kCas, vouchers, 2));
        settle();
        const QString loaded = drawn(shown->view());
        // The loaded form lists the 50 voucher from the new answer and shows the order button, and
        // the note is gone.
        QVERIFY2(loaded.contains(QStringLiteral("代金券  50元")), qPrintable(loaded));
        QVERIFY2(loaded.contains(QStringLiteral("确定订单")), qPrintable(loaded));
        QVERIFY2(!loaded.contains(kit::reloadNoteText()), qPrintable(loaded));
        // 2000 is above the voucher's use_money of 1000. The single order sent must name voucher
        // v1 and goods_id 7.
        UiDriver::type(static_cast<EnsureViewController *>(shown)->inputMoney(), QStringLiteral("2000"));
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("确定订单"), shown->view())));
        QVERIFY(server().waitForRequest(kOrder, kMakeOrder));
        settle();
        closeAlerts();
        const auto sent = server().requests(kOrder, kMakeOrder);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().form.value(QStringLiteral("voucher")), QStringLiteral("v1"));
        QCOMPARE(sent.first().form.value(QStringLiteral("goods_id")), QStringLiteral("7"));
    }

    // A product detail that did not load: "立即投资" opens no empty order form and "预约" checks no amount
    // against bounds it does not have. The tap asks for the product and goes on once it is there.
    void aTapAsksForTheProduct_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("reserve");
        for (const bool reserve : {false, true}) {
            const QString road = reserve ? QStringLiteral("预约") : QStringLiteral("立即投资");
            QTest::newRow(qPrintable(road + QStringLiteral(", no answer"))) << false << reserve;
            QTest::newRow(qPrintable(road + QStringLiteral(", refused"))) << true << reserve;
        }
    }

    void aTapAsksForTheProduct()
    {
        QFETCH(bool, refused);
        QFETCH(bool, reserve);
        // Reserve rows use pattern "3" and invest rows use "2".
        const QString pattern = reserve ? QStringLiteral("3") : QStringLiteral("2");
        // The gate passes and the order succeeds, so any stop after the tap comes from the missing
        // product.
        server().answer(kGoods, kGate, ScriptedAnswer::ok(demo::passingGate()));
        server().answer(kGoods, kGoodsDetail, failing(refused));
        server().answer(kOrder, kMakeOrder, ScriptedAnswer::ok());
        QVERIFY(launchAs(demo::kUser.record()));
        auto detail = std::make_shared<FinancialDetailViewController>();
        // Handed the product on sale as the list hands it over.
        product::handOver(*detail,
                          demo::product(pattern, {{QStringLiteral("goods_status"), QStringLiteral("1")}}));
        auto *shown = static_cast<FinancialDetailViewController *>(pushed(detail));
        QVERIFY(shown);
        // Closing, settling and closing again clears every tip the failed load raised before the
        // tap.
        closeAlerts();
        settle();
        closeAlerts();

        server().answer(kGoods, kGoodsDetail, ScriptedAnswer::ok(demo::product(pattern)));
        // The reserve path needs an amount in the field before its button is tapped.
        if (reserve)
            UiDriver::type(shown->investField(), QStringLiteral("2000"));
        const int asked = server().count(kGoods, kGoodsDetail);
        QVERIFY(UiDriver::tap(UiDriver::findByName(
            reserve ? QStringLiteral("reserveButton") : QStringLiteral("investButton"), shown->view())));
        // Nothing goes on before the product is in.
        QVERIFY(!UiDriver::alert());
        QVERIFY(!top<EnsureViewController>());
        // No gate check and no order are sent, and exactly one detail request is in flight: the
        // one the tap started.
        expectNothingSent(kGoods, kGate);
        expectNothingSent(kOrder, kMakeOrder);
        QCOMPARE(requestsInFlight(kGoods, kGoodsDetail), 1);
        QVERIFY(server().waitForRequest(kGoods, kGoodsDetail, asked + 1));
        settle();
        // On the invest path the order form opens filled from the reloaded product, with its name,
        // yield and settlement date.
        if (!reserve) {
            auto *ensure = top<EnsureViewController>();
            QVERIFY(ensure);
            const QString form = drawn(ensure->view());
            QVERIFY2(form.contains(QStringLiteral("稳盈宝")), qPrintable(form));
            QVERIFY2(form.contains(QStringLiteral("年化收益：8.5%")), qPrintable(form));
            QVERIFY2(form.contains(QStringLiteral("结息日：2016-01-01")), qPrintable(form));
            return;
        }
        // On the reserve path the reservation is sent once the product arrives, carrying the
        // amount typed before the tap.
        QVERIFY(server().waitForRequest(kOrder, kMakeOrder));
        settle();
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("预约成功!"));
        const auto sent = server().requests(kOrder, kMakeOrder);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().form.value(QStringLiteral("goods_id")), QStringLiteral("7"));
        QCOMPARE(sent.first().form.value(QStringLiteral("buy_money")), QStringLiteral("2000"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("同意")));
    }

    // A screen whose load failed says so, and is tried again where the person is.
    void aFailedScreenCanBeTriedAgain_data()
    {
        // addFailureRows builds the rows from blankCases, and each row also has the refused column
        // read below.
        testsupport::addFailureRows<BlankCase>("blank", blankCases());
    }

    void aFailedScreenCanBeTriedAgain()
    {
        QFETCH(BlankCase, blank);
        QFETCH(bool, refused);
        server().answer(blank.app, blank.action, failing(refused));
        // This answer and the broker launch with is_ecoman 0 are set the same way for every case,
        // whichever screen the row opens.
        server().answer(kCas, QStringLiteral("ConfirmEcoman"),
                        ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_invitaiton"), 1}}));
        QVERIFY(launchAs(demo::kBroker.record({{QStringLiteral("is_ecoman"), QStringLiteral("0")}})));
        platform::ViewController *shown = blank.open();
        QVERIFY(shown);
        closeAlerts();
        settle();
        const QString failed = drawn(shown->view());
        // Failed means the failure text is drawn and none of the loaded text is.
        QVERIFY2(failed.contains(blank.failedText), qPrintable(failed));
        QVERIFY2(!failed.contains(blank.loadedText), qPrintable(failed));

        server().answer(blank.app, blank.action, blank.loaded);
        // Counting before the retry means the wait needs the request that tryAgain starts.
        const int asked = server().count(blank.app, blank.action);
        QVERIFY(blank.tryAgain(shown));
        QVERIFY(server().waitForRequest(blank.app, blank.action, asked + 1));
        settle();
        // A successful retry raises no alert, and the screen then shows the loaded text with the
        // failure text gone.
        QVERIFY(!UiDriver::alert());
        const QString loaded = drawn(shown->view());
        QVERIFY2(loaded.contains(blank.loadedText), qPrintable(loaded));
        QVERIFY2(!loaded.contains(blank.failedText), qPrintable(loaded));
    }

    // "账户余额": a pull-down asks for the balance that failed, not only the statement below it.
    void aPullDownAsksForTheBalance_data()
    {
        addFailures();
        QTest::newRow("no answer") << false;
        QTest::newRow("refused") << true;
    }

    void aPullDownAsksForTheBalance()
    {
        QFETCH(bool, refused);
        server().answer(kCas, kMoneyDetail, failing(refused));
        // The statement below the balance loads fine as an empty first page, so only the balance
        // has failed.
        server().answer(kCas, QStringLiteral("GetRecordLog"),
                        ScriptedAnswer::ok(demo::page(1, 1, QJsonArray())));
        QVERIFY(launchAs(demo::kUser.record()));
        auto *statement =
            static_cast<YuEZhangViewController *>(pushed(std::make_shared<YuEZhangViewController>()));
        QVERIFY(statement);
        closeAlerts();
        settle();
        closeAlerts();
        // 50000 is what the balance label shows once figures(1) answers, and it must not show
        // while the balance is failing.
        QVERIFY(!drawn(statement->view()).contains(QStringLiteral("50000")));

        server().answer(kCas, kMoneyDetail, ScriptedAnswer::ok(figures(1)));
        const int asked = server().count(kCas, kMoneyDetail);
        // Pulling the statement table down must ask for the balance again, not only for the
        // statement.
        UiDriver::pullDown(statement->showTableView());
        QVERIFY(server().waitForRequest(kCas, kMoneyDetail, asked + 1));
        settle();
        QVERIFY(!UiDriver::alert());
        // Only the balance label is read, so the figure cannot come from elsewhere on the screen.
        const QString loaded = drawn(statement->moneyLb());
        QVERIFY2(loaded.contains(QStringLiteral("50000")), qPrintable(loaded));
    }

    // A purchase begun on "我" (我的理财 > 订单详情 > 产品详情) ends on the home screen: the home tab is lit,
    // and "我" opens again.
    void aPurchaseThatEndsOnTheHomeLightsItsTab()
    {
        QVERIFY(launchAs(demo::kUser.record()));
        QVERIFY(openTab(3));
        // The pay result is pushed while 我 is the open tab.
        QVERIFY(pushed(std::make_shared<PayResultViewController>()));
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("payResultBack"))));
        // Its back control ends on home, with home's tab lit.
        QVERIFY(top<HomeViewController>());
        QCOMPARE(app()->tabBar()->highlightedIndex(), 0);
        // Tab 3 then opens 我 again, and its tab is lit.
        QVERIFY(openTab(3));
        QVERIFY(top<MyViewController>());
        QCOMPARE(app()->tabBar()->highlightedIndex(), 3);
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so the moc include after the macro
// supplies its meta-object code.
QELUX_TEST_MAIN(tst_FailedLoads)
#include "tst_FailedLoads.moc"
