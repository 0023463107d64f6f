// "我的银行卡": the cards and their limits, the answers without cards, the customer-service call and back.
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "app/AppDelegate.h"
#include "app/TabBarView.h"
#include "funds/MQLXWBCell.h"
#include "funds/MQLXWBViewController.h"
#include "funds/VerifyViewController.h"
#include "ui/common/Shell.h"

#include "platform/Telephone.h"
#include "platform/View.h"

using namespace fundstest;
using testsupport::kMyBankcard;

using Ranges = QList<QPair<int, int>>;

namespace {

QJsonObject card(const QString &bank, const QString &one, const QString &day, const QString &month,
                 const QString &count)
{
    // Every card shares the tail "3445". The quota fields are strings, so an empty string stands
    // for an absent limit.
    return QJsonObject{
        {QStringLiteral("bank_name"), bank},   {QStringLiteral("bank_no"), QStringLiteral("3445")},
        {QStringLiteral("quotaone"), one},     {QStringLiteral("quotaday"), day},
        {QStringLiteral("quotamonth"), month}, {QStringLiteral("quotanum"), count}};
}

// The runs shown at 24 points, as (start, length) in the label's plain text.
QList<QPair<int, int>> enlargedRanges(const QLabel *label)
{
    QList<QPair<int, int>> ranges;
    // at accumulates the length of every run, large or not, so each start indexes into the joined
    // plain text.
    int at = 0;
    for (const auto &[text, size] : runsOf(label)) {
        // Only runs drawn at exactly 24 points count as enlarged; all other sizes are skipped.
        if (size == 24)
            ranges << qMakePair(at, int(text.size()));
        at += int(text.size());
    }
    return ranges;
}

QString plainText(const QLabel *label)
{
    // Joining the runs gives the label's text without its formatting, so the cell's text can be
    // compared as one string.
    return runTexts(label).join(QString());
}

} // namespace

// Each slot scripts the bank-card answer, logs in and pushes a fresh screen.
class tst_MQLXWBViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    MQLXWBViewController *open(const ScriptedAnswer &answer, bool isBack = false)
    {
        // The answer is scripted before launch, so the screen's first request already gets it.
        server().answer(kCas, kMyBankcard, answer);
        // A failed launch returns null, which every caller checks with QVERIFY.
        if (!launchAs(login()))
            return nullptr;
        auto screen = std::make_shared<MQLXWBViewController>();
        screen->setIsBack(isBack);
        // The tab bar is hidden before the push, as it is when the screen is opened for real.
        shell::tabBarAnimateHide();
        // Opened from the settings list, the screen lies over another pushed screen.
        if (isBack)
            push(std::make_shared<VerifyViewController>());
        return push(screen);
    }

    MQLXWBCell *cellAt(MQLXWBViewController *screen, int row)
    {
        // Rows are counted in section 0. qobject_cast gives null if the cell is not an MQLXWBCell.
        return qobject_cast<MQLXWBCell *>(screen->showTableView()->cellForRowAtIndexPath({0, row}));
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        // The dial record is cleared so each slot sees only its own calls.
        platform::Telephone::shared().clear();
    }

    void limits_data()
    {
        QTest::addColumn<QJsonObject>("card");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Ranges>("ranges");
        // The ranges follow the text: "单笔" takes 2 characters, so "2" starts at 2. "万,单日" brings
        // that to 7, where "20" takes 2 characters. "万,单月" brings it to 13, where "100" takes 3
        // characters.
        QTest::newRow("month in 万") << card("中国工商银行", "2", "20", "100", "")
                                     << "单笔2万,单日20万,单月100万" << Ranges{{2, 1}, {7, 2}, {13, 3}};
        // A count fills the month slot as "5次", and the month amount of 50 is not shown.
        QTest::newRow("count before month") << card("中国工商银行", "5", "50", "50", "5")
                                            << "单笔5万,单日50万,单月5次" << Ranges{{2, 1}, {7, 2}, {13, 1}};
        // With neither a month amount nor a count, the month reads "无限额" and only two runs are
        // enlarged: "10" at 2 and "100" at 8.
        QTest::newRow("no month limit") << card("中国工商银行", "10", "100", "", "")
                                        << "单笔10万,单日100万,单月无限额" << Ranges{{2, 2}, {8, 3}};
    }

    void limits()
    {
        QFETCH(QJsonObject, card);
        QFETCH(QString, text);
        QFETCH(Ranges, ranges);
        MQLXWBViewController *screen = open(ScriptedAnswer::ok(QJsonArray{card}));
        QVERIFY(screen);
        MQLXWBCell *cell = cellAt(screen, 0);
        QVERIFY(cell);
        QCOMPARE(plainText(cell->priceLabel()), text);
        QCOMPARE(enlargedRanges(cell->priceLabel()), ranges);
        QCOMPARE(cell->nameLabel()->text(), QStringLiteral("中国工商银行"));
        QCOMPARE(cell->numberLabel()->text(), QStringLiteral("3445"));
        // The card list is asked for the logged-in demo user.
        QCOMPARE(server().requests(kCas, kMyBankcard).last().form.value(QStringLiteral("userid")),
                 demo::kUser.id);
        settle();
        // The screenshot name is the data tag with spaces turned to hyphens.
        shot(QStringLiteral("funds/bank-card-") +
             QString::fromUtf8(QTest::currentDataTag()).replace(' ', '-'));
    }

    void aCardWithoutBankNameShowsNoOtherBank()
    {
        // The second card has an empty bank name.
        QJsonObject second = card(QString(), "1", "2", "", "");
        MQLXWBViewController *screen =
            open(ScriptedAnswer::ok(QJsonArray{card("中国农业银行", "2", "20", "", ""), second}));
        QVERIFY(screen);
        QCOMPARE(cellAt(screen, 0)->nameLabel()->text(), QStringLiteral("中国农业银行"));
        // The cell of the first card serves the second one.
        MQLXWBCell *cell = cellAt(screen, 0);
        // Refilling a cell clears its name when the new card has none, rather than keeping the
        // previous bank.
        cell->setCellDatadict(second);
        QCOMPARE(cell->nameLabel()->text(), QString());
        // The second row's own cell is blank too.
        QCOMPARE(cellAt(screen, 1)->nameLabel()->text(), QString());
    }

    void noCardsSaySoOnce_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::newRow("empty list") << QJsonValue(QJsonArray());
        QTest::newRow("an object") << QJsonValue(
            QJsonObject{{QStringLiteral("bank_no"), QStringLiteral("1")}});
        QTest::newRow("missing") << QJsonValue();
    }

    void noCardsSaySoOnce()
    {
        QFETCH(QJsonValue, data);
        // A success status with an empty message, so only the shape of data decides that there are
        // no cards.
        QJsonObject answer{{QStringLiteral("status"), 0}, {QStringLiteral("msg"), QString()}};
        if (!data.isUndefined())
            answer.insert(QStringLiteral("data"), data);
        MQLXWBViewController *screen = open(ScriptedAnswer(answer));
        QVERIFY(screen);
        // No cards is told with a tip, never with an alert.
        expectTip(QStringLiteral("暂未绑定银行卡"));
        QVERIFY(!UiDriver::alert());
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 0);
        // The list is not asked again when the screen comes back.
        QCOMPARE(server().count(kCas, kMyBankcard), 1);
    }

    void refusalShowsItsMessage()
    {
        // A refusal with code 3 shows the server's message as a tip and leaves the list empty.
        MQLXWBViewController *screen = open(ScriptedAnswer::refusal(3, QStringLiteral("请先登录")));
        QVERIFY(screen);
        expectTip(QStringLiteral("请先登录"));
        QCOMPARE(screen->showTableView()->numberOfRowsInSection(0), 0);
    }

    void theNumberIsDialled()
    {
        MQLXWBViewController *screen =
            open(ScriptedAnswer::ok(QJsonArray{card("中国工商银行", "2", "20", "", "")}));
        QVERIFY(screen);
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("numberButton"), screen->view())));
        // Exactly one number is dialled, as a tel URL.
        QCOMPARE(platform::Telephone::shared().dialled(),
                 QList<QUrl>{QUrl(QStringLiteral("tel:400-8052-731"))});
    }

    void backMovesTheTabBarByOpener_data()
    {
        QTest::addColumn<bool>("isBack");
        QTest::addColumn<bool>("tabBarAfter");
        // Opened from the settings list, the tab bar stays hidden after back. Opened from the me
        // tab, it comes back.
        QTest::newRow("from the settings list") << true << false;
        QTest::newRow("from the me tab") << false << true;
    }

    void backMovesTheTabBarByOpener()
    {
        QFETCH(bool, isBack);
        QFETCH(bool, tabBarAfter);
        MQLXWBViewController *screen =
            open(ScriptedAnswer::ok(QJsonArray{card("中国工商银行", "2", "20", "", "")}), isBack);
        QVERIFY(screen);
        // Whichever way the screen was opened, the tab bar is hidden while it shows.
        QVERIFY(tabBarAway());
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"), screen->view())));
        QVERIFY(tabBarAfter ? tabBarShown() : tabBarAway());
    }
};

QELUX_TEST_MAIN(tst_MQLXWBViewController)
#include "tst_MQLXWBViewController.moc"
