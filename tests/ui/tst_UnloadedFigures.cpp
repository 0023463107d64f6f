// A figure that has not arrived is never shown or used as if it were nought: the withdrawal asks again for
// the balance it checks against, and the home gauge shows no figure until its product has come.
#include "support/Demo.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "funds/AffirmPayView.h"
#include "funds/DepositViewController.h"
#include "products/HomeViewController.h"
#include "products/PCCircle.h"

#include "core/model/UserModel.h"
#include "ui/common/Style.h"

#include "platform/View.h"

#include <QImage>
#include <QLineEdit>

#include <cstdlib>

using testsupport::AppHarness;
using testsupport::kCas;
using testsupport::kGoods;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;
using testsupport::waitForIdle;

namespace {

const QString kMoneyDetail = QStringLiteral("GetUserMoneyDetail");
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
        waitForIdle();
        testsupport::expectTip(kNetworkFailure);
        server().setDown(false);
        return screen;
    }

    static AffirmPayView *sheetOf(DepositViewController *screen)
    {
        AffirmPayView *sheet = screen->view()->findChild<AffirmPayView *>();
        return sheet && !sheet->isRemoved() ? sheet : nullptr;
    }

private Q_SLOTS:
    void cleanup()
    {
        server().setDown(false);
        waitForIdle();
        ScreenTest::cleanup();
    }

    void aWithdrawalAsksForTheBalanceItNeverGot()
    {
        DepositViewController *screen = openWithdrawalWhileDown();
        QVERIFY(screen);
        QCOMPARE(server().count(kCas, kMoneyDetail), 0);
        UiDriver::type(screen->codeTextField(), QStringLiteral("100"));
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton"), screen->view())));
        waitForIdle();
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
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton"), screen->view())));
        waitForIdle();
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
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton"), screen->view())));
        waitForIdle();
        testsupport::expectTip(kNetworkFailure);
        QVERIFY(!UiDriver::alert());
        QVERIFY(!sheetOf(screen));
        QCOMPARE(screen->codeTextField()->text(), QStringLiteral("100"));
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
        AppHarness::settle();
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
        waitForIdle();
        AppHarness::settle();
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
        AppHarness::settle();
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
