// A figure that has not arrived is never shown or used as if it were nought: the withdrawal and the payment
// from the balance ask again for the balance they check against, and the home gauge shows no figure until
// its product has come.
#include "support/Demo.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "funds/AffirmPayView.h"
#include "funds/CustomYUEView.h"
#include "funds/DepositViewController.h"
#include "funds/VerifyViewController.h"
#include "products/HomeViewController.h"
#include "products/PCCircle.h"

#include "core/model/UserModel.h"
#include "ui/common/Style.h"

#include "platform/Settings.h"
#include "platform/View.h"

#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdlib>

using testsupport::kCas;
using testsupport::kGoods;
using testsupport::kMoneyDetail;
using testsupport::requestsInFlight;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

const QString kNetworkFailure = QStringLiteral("网络连接失败，请稍后重试");

// The points of a picture in the brand blue: the gauge's sold share and its yield are drawn in it.
int bluePoints(const QImage &image)
{
    const QColor blue = style::brandBlue();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - blue.red()) < 12 && std::abs(c.green() - blue.green()) < 12 &&
                std::abs(c.blue() - blue.blue()) < 12)
                ++count;
        }
    }
    return count;
}

ScriptedAnswer balanceOf(const QString &sum)
{
    return ScriptedAnswer::ok(
        QJsonObject{{QStringLiteral("asset"), sum}, {QStringLiteral("asset_sum"), sum}});
}

} // namespace

class tst_UnloadedFigures : public testsupport::ScreenTest
{
    Q_OBJECT

    // The withdrawal opened while the server cannot be reached: its balance never came.
    DepositViewController *openWithdrawalWhileDown()
    {
        server().answer(kCas, kMoneyDetail, balanceOf(QStringLiteral("8000.00")));
        server().answer(kCas, QStringLiteral("GetWithdrawNumber"),
                        ScriptedAnswer::ok(QJsonObject{{QStringLiteral("number"), QStringLiteral("2")}}));
        server().answer(kGoods, QStringLiteral("ConfirmInvestment"),
                        ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_tiecard"), 1},
                                                       {QStringLiteral("is_pay_pwd"), 1}}));
        if (!launchAs(demo::kUser.record()))
            return nullptr;
        server().setDown(true);
        auto *screen = push(std::make_shared<DepositViewController>());
        settle();
        testsupport::expectTip(kNetworkFailure);
        server().setDown(false);
        return screen;
    }

    static AffirmPayView *sheetOf(DepositViewController *screen)
    {
        AffirmPayView *sheet = screen->view()->findChild<AffirmPayView *>();
        return sheet && !sheet->isRemoved() ? sheet : nullptr;
    }

    static CustomYUEView *balanceSheetOf(VerifyViewController *screen)
    {
        CustomYUEView *sheet = screen->view()->findChild<CustomYUEView *>();
        return sheet && !sheet->isRemoved() ? sheet : nullptr;
    }

private Q_SLOTS:
    void aWithdrawalAsksForTheBalanceItNeverGot()
    {
        DepositViewController *screen = openWithdrawalWhileDown();
        QVERIFY(screen);
        QCOMPARE(server().count(kCas, kMoneyDetail), 0);
        UiDriver::type(screen->codeTextField(), QStringLiteral("100"));
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("loginButton"), screen->view())));
        // The balance was asked for before the amount was checked against it: 100 of 8000.00 passes.
        QCOMPARE(server().count(kCas, kMoneyDetail), 1);
        QCOMPARE(UiDriver::shownText(screen->menoryLable()), QStringLiteral("8000.00"));
        QVERIFY(UiDriver::alertMessage() != QStringLiteral("您提现余额不能大于账户余额喽"));
        AffirmPayView *sheet = sheetOf(screen);
        QVERIFY(sheet);
        QCOMPARE(sheet->tixianMoney(), QStringLiteral("100"));
    }

    void aWithdrawalAboveTheReloadedBalanceIsStillRefused()
    {
        DepositViewController *screen = openWithdrawalWhileDown();
        QVERIFY(screen);
        UiDriver::type(screen->codeTextField(), QStringLiteral("8000.01"));
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("loginButton"), screen->view())));
        QCOMPARE(server().count(kCas, kMoneyDetail), 1);
        testsupport::expectTip(QStringLiteral("您提现余额不能大于账户余额喽"));
        QVERIFY(!sheetOf(screen));
    }

    // The balance still cannot be had: the person is told once more, and nothing is refused in its name.
    void aBalanceThatStillFailsRefusesNothing()
    {
        DepositViewController *screen = openWithdrawalWhileDown();
        QVERIFY(screen);
        UiDriver::type(screen->codeTextField(), QStringLiteral("100"));
        server().answer(kCas, kMoneyDetail, ScriptedAnswer::ok().withStatusCode(503));
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("loginButton"), screen->view())));
        testsupport::expectTip(kNetworkFailure);
        QVERIFY(!UiDriver::alert());
        QVERIFY(!sheetOf(screen));
        QCOMPARE(screen->codeTextField()->text(), QStringLiteral("100"));
    }

    // While the server is down no other program's server can take its address, however many start then
    // (other tests running beside this one): what the client is answered while down is nothing at all.
    void whileDownNoOtherServerTakesTheAddress()
    {
        server().setDown(true);
        const QUrl down(
            platform::Settings::instance().value(QString::fromLatin1(platform::Settings::kEndpoint)));
        QVERIFY(down.port() > 0 && down.port() != server().port());
        QTcpServer other;
        QVERIFY(!other.listen(QHostAddress::LocalHost, quint16(down.port())));
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, quint16(down.port()));
        QVERIFY(!client.waitForConnected(5000));
        QCOMPARE(client.error(), QAbstractSocket::ConnectionRefusedError);
        server().setDown(false);
    }

    // A balance answer that holds no amount is not a balance: the withdrawal asks for it again when it is
    // tapped, and judges the amount against the one that comes; while none comes, nothing is refused in its
    // name.
    void aBalanceOfNoAmountIsAskedForAgain_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<bool>("laterKnown");
        const QList<std::pair<const char *, QJsonValue>> answers{
            {"data null", QJsonValue()},
            {"data a text", QStringLiteral("abc")},
            {"data a list", QJsonArray{QStringLiteral("8000.00")}},
            {"data empty", QJsonObject()},
            {"sum a text", QJsonObject{{QStringLiteral("asset"), QStringLiteral("abc")},
                                       {QStringLiteral("asset_sum"), QStringLiteral("abc")}}},
            {"sum a list", QJsonObject{{QStringLiteral("asset_sum"), QJsonArray{8000}}}},
            {"sum an object", QJsonObject{{QStringLiteral("asset_sum"), QJsonObject()}}},
        };
        for (const auto &[name, data] : answers) {
            QTest::newRow(qPrintable(QStringLiteral("%1, then 8000.00").arg(QLatin1String(name))))
                << data << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, then none again").arg(QLatin1String(name))))
                << data << false;
        }
    }
    void aBalanceOfNoAmountIsAskedForAgain()
    {
        QFETCH(QJsonValue, data);
        QFETCH(bool, laterKnown);
        const ScriptedAnswer none = ScriptedAnswer(QJsonObject{{QStringLiteral("status"), 0},
                                                               {QStringLiteral("msg"), QString()},
                                                               {QStringLiteral("data"), data}});
        server().answer(kCas, kMoneyDetail, none);
        server().answer(kCas, QStringLiteral("GetWithdrawNumber"),
                        ScriptedAnswer::ok(QJsonObject{{QStringLiteral("number"), QStringLiteral("2")}}));
        server().answer(kGoods, QStringLiteral("ConfirmInvestment"),
                        ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_tiecard"), 1},
                                                       {QStringLiteral("is_pay_pwd"), 1}}));
        QVERIFY(launchAs(demo::kUser.record()));
        auto *screen = push(std::make_shared<DepositViewController>());
        QVERIFY(screen);
        settle();
        QVERIFY(!UiDriver::alert());
        QCOMPARE(server().count(kCas, kMoneyDetail), 1);

        server().answer(kCas, kMoneyDetail, laterKnown ? balanceOf(QStringLiteral("8000.00")) : none);
        UiDriver::type(screen->codeTextField(), QStringLiteral("100"));
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton"), screen->view())));
        settle();
        QCOMPARE(server().count(kCas, kMoneyDetail), 2);
        if (laterKnown) {
            QVERIFY(!UiDriver::alert());
            AffirmPayView *sheet = sheetOf(screen);
            QVERIFY(sheet);
            QCOMPARE(sheet->tixianMoney(), QStringLiteral("100"));
            return;
        }
        testsupport::expectTip(kNetworkFailure);
        QVERIFY(!UiDriver::alert());
        QVERIFY(!sheetOf(screen));
        QCOMPARE(screen->codeTextField()->text(), QStringLiteral("100"));
        // The next tap asks again.
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton"), screen->view())));
        settle();
        QCOMPARE(server().count(kCas, kMoneyDetail), 3);
        testsupport::expectTip(kNetworkFailure);
    }

    // "支付验证" opened while the balance could not be had: a payment from the balance asks for it, and is
    // judged against the balance that came, never against one taken for nought.
    void aBalancePaymentAsksForTheBalanceItNeverGot_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("later");
        for (const bool refused : {false, true}) {
            const QString failure = refused ? QStringLiteral("refused, ") : QStringLiteral("no answer, ");
            for (const QString &later :
                 {QStringLiteral("enough"), QStringLiteral("short"), QStringLiteral("still failing")})
                QTest::newRow(qPrintable(failure + later)) << refused << later;
        }
    }

    void aBalancePaymentAsksForTheBalanceItNeverGot()
    {
        QFETCH(bool, refused);
        QFETCH(QString, later);
        const ScriptedAnswer failing = refused ? ScriptedAnswer::refusal(1, QStringLiteral("查询失败"))
                                               : ScriptedAnswer::ok().withStatusCode(500);
        const QString failureTip = refused ? QStringLiteral("查询失败") : kNetworkFailure;
        server().answer(kCas, QStringLiteral("MyBankcard"),
                        ScriptedAnswer::ok(
                            QJsonArray{QJsonObject{{QStringLiteral("bank_no"), QStringLiteral("1234")},
                                                   {QStringLiteral("quota"), QStringLiteral("单笔5万")}}}));
        server().answer(kCas, kMoneyDetail, failing);
        QVERIFY(launchAs(demo::kUser.record()));
        auto verify = std::make_shared<VerifyViewController>();
        verify->setDataDictionary({{QStringLiteral("goods_name"), QStringLiteral("稳盈宝")},
                                   {QStringLiteral("real_money"), QStringLiteral("100.00")},
                                   {QStringLiteral("order_no"), QStringLiteral("D20261214001")}});
        VerifyViewController *screen = push(verify);
        QVERIFY(screen);
        settle();
        testsupport::expectTip(failureTip);
        settle();
        QVERIFY(!UiDriver::drawnTexts(screen->view()).contains(QStringLiteral("余额不足")));

        if (later == QStringLiteral("still failing"))
            server().answer(kCas, kMoneyDetail, failing);
        else
            server().answer(kCas, kMoneyDetail,
                            balanceOf(later == QStringLiteral("enough") ? QStringLiteral("100.00")
                                                                        : QStringLiteral("99.99")));
        const int asked = server().count(kCas, kMoneyDetail);
        QVERIFY(UiDriver::tap(screen->ensureButton()));
        // Nothing is judged before the balance is in.
        QVERIFY(!UiDriver::alert());
        QCOMPARE(requestsInFlight(kCas, kMoneyDetail), 1);
        QVERIFY(server().waitForRequest(kCas, kMoneyDetail, asked + 1));
        settle();
        if (later == QStringLiteral("short")) {
            testsupport::expectTip(QStringLiteral("您的账户余额不足，请充值"));
            QVERIFY(!balanceSheetOf(screen));
            QVERIFY(UiDriver::drawnTexts(screen->view()).contains(QStringLiteral("余额不足")));
            return;
        }
        if (later == QStringLiteral("still failing")) {
            testsupport::expectTip(failureTip);
            QVERIFY(!UiDriver::alert());
            QVERIFY(!balanceSheetOf(screen));
            // The server is back: the next tap asks again and pays.
            server().answer(kCas, kMoneyDetail, balanceOf(QStringLiteral("500.00")));
            QVERIFY(UiDriver::tap(screen->ensureButton()));
            QVERIFY(server().waitForRequest(kCas, kMoneyDetail, asked + 2));
            settle();
        }
        QVERIFY(!UiDriver::alert());
        QVERIFY(balanceSheetOf(screen));
        QVERIFY(!UiDriver::drawnTexts(screen->view()).contains(QStringLiteral("余额不足")));
    }

    void theGaugeShowsNoFigureUntilItsProductComes()
    {
        const QString hot = QStringLiteral("GetHotGoods");
        server().answer(
            kGoods, hot,
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("yield"), 8.5},
                                           {QStringLiteral("schedule"), QStringLiteral("45")},
                                           {QStringLiteral("buy_num"), 132},
                                           {QStringLiteral("financial_period"), 90},
                                           {QStringLiteral("goods_name"), QStringLiteral("稳盈宝")}}));
        server().hold(kGoods, hot);
        // A plain launch: the fixture's waits for every answer at the start, and this one is held.
        QVERIFY(launch());
        QVERIFY(server().waitForRequest(kGoods, hot));
        settle();
        auto *home = top<HomeViewController>();
        QVERIFY(home);
        const QStringList waiting = UiDriver::drawnTexts(home->circle());
        QVERIFY2(!waiting.contains(QStringLiteral("0%")), qPrintable(waiting.join(QLatin1Char('|'))));
        QVERIFY2(!waiting.join(QString()).contains(QStringLiteral("期限")),
                 qPrintable(waiting.join(QLatin1Char('|'))));
        QVERIFY(!waiting.contains(QStringLiteral("推荐")));
        // Nor the share sold that an earlier home screen of this run left in the user model: no blue is
        // drawn.
        UserModel::sharedModel().setUse_scale(0.45f);
        QCOMPARE(bluePoints(home->circle()->grab().toImage()), 0);
        shot(QStringLiteral("ui/gauge-waiting"));

        server().release(kGoods, hot);
        settle();
        const QStringList loaded = UiDriver::drawnTexts(home->circle());
        QVERIFY2(loaded.contains(QStringLiteral("8.5%")), qPrintable(loaded.join(QLatin1Char('|'))));
        QVERIFY(loaded.contains(QStringLiteral("期限：90天")));
        QVERIFY(loaded.contains(QStringLiteral("推荐")));
        QVERIFY(bluePoints(home->circle()->grab().toImage()) > 0);
    }

    // The product never comes: the gauge stays empty and the person is told why.
    void aGaugeWhoseProductFailsStaysEmpty()
    {
        server().answer(kGoods, QStringLiteral("GetHotGoods"), ScriptedAnswer::ok().withStatusCode(500));
        QVERIFY(launchAs(demo::kUser.record()));
        settle();
        auto *home = top<HomeViewController>();
        QVERIFY(home);
        testsupport::expectTip(kNetworkFailure);
        const QStringList shown = UiDriver::drawnTexts(home->circle());
        QVERIFY(!shown.contains(QStringLiteral("0%")));
        QVERIFY(!shown.join(QString()).contains(QStringLiteral("期限")));
    }
};

QELUX_TEST_MAIN(tst_UnloadedFigures)
#include "tst_UnloadedFigures.moc"
