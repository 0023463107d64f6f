// "总资产": the total figure and its three parts, asked on every appearance.
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "funds/AllMoneyTableViewCell.h"
#include "funds/AllMoneyViewController.h"

using namespace fundstest;

namespace {

const QString kTotalAssets = QStringLiteral("GetMytotalassets");

// all_asset is split into the runs "100000" at 40px and ".00" at 22px. asset is a JSON number, and
// it appears as "40000".
QJsonObject assets()
{
    return QJsonObject{{QStringLiteral("all_asset"), QStringLiteral("100000.00")},
                       {QStringLiteral("principal_all"), QStringLiteral("60000.00")},
                       {QStringLiteral("asset"), 40000},
                       {QStringLiteral("brokerage_one"), QStringLiteral("0.00")}};
}

} // namespace

class tst_AllMoneyViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    AllMoneyViewController *open(const ScriptedAnswer &answer)
    {
        server().answer(kCas, kTotalAssets, answer);
        if (!launchAs(login()))
            return nullptr;
        return push(std::make_shared<AllMoneyViewController>());
    }

    // Reads the first three rows of section 0. "?" stands for a row with no cell, so a failed
    // comparison shows which row it was.
    static QStringList column(AllMoneyViewController *screen, bool left)
    {
        QStringList texts;
        for (int row = 0; row < 3; ++row) {
            auto *cell = qobject_cast<AllMoneyTableViewCell *>(
                screen->showTableView()->cellForRowAtIndexPath({0, row}));
            texts << (cell ? (left ? cell->lefLB() : cell->rightLb())->text() : QStringLiteral("?"));
        }
        return texts;
    }

private Q_SLOTS:
    void figuresAndRows()
    {
        AllMoneyViewController *screen = open(ScriptedAnswer::ok(assets()));
        QVERIFY(screen);
        QCOMPARE(runTexts(screen->moneyLb()), (QStringList{"100000", ".00"}));
        QCOMPARE(runSizes(screen->moneyLb()), (QList<int>{40, 22}));
        QCOMPARE(column(screen, true), (QStringList{"待收本金(元)", "可用余额(元)", "冻结资金(元)"}));
        QCOMPARE(column(screen, false), (QStringList{"60000.00", "40000", "0.00"}));
        QCOMPARE(server().requests(kCas, kTotalAssets).last().form.value(QStringLiteral("userid")),
                 demo::kUser.id);
        settle();
        shot(QStringLiteral("funds/total-assets"));
    }

    void aMissingPartIsEmpty()
    {
        QJsonObject data = assets();
        data.remove(QStringLiteral("brokerage_one"));
        data.insert(QStringLiteral("all_asset"), QStringLiteral("100000"));
        AllMoneyViewController *screen = open(ScriptedAnswer::ok(data));
        QVERIFY(screen);
        QCOMPARE(column(screen, false), (QStringList{"60000.00", "40000", ""}));
        // Without a decimal part the total is a single run at 40px.
        QCOMPARE(runTexts(screen->moneyLb()), (QStringList{"100000"}));
        QCOMPARE(runSizes(screen->moneyLb()), (QList<int>{40}));
    }

    void beforeTheAnswerCaptionsAndNothingElse()
    {
        // The answer is held back 5000 ms, so the screen can be checked between the request going
        // out and the answer arriving.
        server().answer(kCas, kTotalAssets, ScriptedAnswer::ok(assets()).after(5000));
        QVERIFY(launchAs(login()));
        auto screen = std::make_shared<AllMoneyViewController>();
        rootNavigation()->pushViewController(screen, false);
        QVERIFY(server().waitForRequest(kCas, kTotalAssets));
        UiDriver::processEvents();
        QCOMPARE(column(screen.get(), true), (QStringList{"待收本金(元)", "可用余额(元)", "冻结资金(元)"}));
        // Before the answer, the captions show and every value is empty. UiDriver::advance(5000)
        // then delivers the answer.
        QCOMPARE(column(screen.get(), false), (QStringList{"", "", ""}));
        QCOMPARE(screen->moneyLb()->text(), QString());
        UiDriver::advance(5000);
        settle();
        QCOMPARE(column(screen.get(), false), (QStringList{"60000.00", "40000", "0.00"}));
    }

    void aRefusalKeepsWhatWasShown()
    {
        AllMoneyViewController *screen = open(ScriptedAnswer::ok(assets()));
        QVERIFY(screen);
        server().answer(kCas, kTotalAssets, ScriptedAnswer::refusal(1, QStringLiteral("请稍后再试")));
        push(std::make_shared<AllMoneyViewController>());
        settle();
        expectTip(QStringLiteral("请稍后再试"));
        rootNavigation()->popViewController(false);
        settle();
        expectTip(QStringLiteral("请稍后再试"));
        // Three requests: the first push, the second push, and the first screen appearing again
        // after the pop. The refused answers leave its earlier figures in place.
        QCOMPARE(server().count(kCas, kTotalAssets), 3);
        QCOMPARE(runTexts(screen->moneyLb()), (QStringList{"100000", ".00"}));
        QCOMPARE(column(screen, false), (QStringList{"60000.00", "40000", "0.00"}));
    }
};

QELUX_TEST_MAIN(tst_AllMoneyViewController)
#include "tst_AllMoneyViewController.moc"
