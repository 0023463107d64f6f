// The kit's piece for an action whose answer may be lost, through a screen that uses it as every money and
// account screen does: its button, its action "Test"/"Move", its truth "Test"/"Truth" read by a rule. What
// the person reads, in order, and what the next tap of the same button sends.
#include "support/Demo.h"
#include "support/DemoRecords.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/LostAnswer.h"
#include "ui/common/ScreenRequest.h"
#include "ui/common/Tip.h"

#include "platform/ProgressHud.h"
#include "platform/View.h"

using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

// kDone is shown by two paths, the Move answer's own handler (moved) and the done handler run on a
// Done verdict, so a row expects it whether success came from Move itself or from the truth query.
const QString kDone = QStringLiteral("已转出");
const QString kNotDone = QStringLiteral("本次转出未完成，您可以重新转出");
const QString kElsewhere = QStringLiteral("明细中有一笔同金额的转出，请在明细中查看");
// kAdvice is never expected as it stands: the "nothing to ask" row expects it wrapped by
// LostAnswer::unqueriedText.
const QString kAdvice = QStringLiteral("您可以重新转出");

// A move whose lost answer is the piece's; the truth's "state" is the record: "done" ties it to this move,
// "other" shows one not tied to it, anything else shows none.
class MoveScreen final : public BaseViewController
{
public:
    // When queried is false no truth rule is set at all, so only the advice text is available and
    // the test checks that no Truth request is ever sent.
    explicit MoveScreen(bool queried)
    {
        // The action is attached here in the constructor body, after both members have been built
        // in declaration order, so &m_move points at a live ScreenRequest.
        m_outcome.setAction(&m_move);
        if (queried) {
            m_outcome.setTruth(QStringLiteral("Test"), QStringLiteral("Truth"), {},
                               [](const QJsonObject &truth) {
                                   const QString state = truth.value(QStringLiteral("data"))
                                                             .toObject()
                                                             .value(QStringLiteral("state"))
                                                             .toString();
                                   using Verdict = kit::LostAnswer::Verdict;
                                   // The state picks the verdict: "done" gives Done, "other" gives
                                   // Elsewhere, and anything else, such as the rows' "none" or a
                                   // missing state read as an empty string, gives NotDone.
                                   return state == QLatin1String("done")    ? Verdict::Done
                                          : state == QLatin1String("other") ? Verdict::Elsewhere
                                                                            : Verdict::NotDone;
                               });
        }
        m_outcome.setTexts({.notDone = kNotDone, .elsewhere = kElsewhere, .unqueried = kAdvice});
        // This shows the same kDone as moved(), so the second tap of each row ends in {kDone}
        // whether it sends Move or Truth.
        m_outcome.setDoneHandler([](const QJsonObject &) { kit::showTip(kDone); });
    }

protected:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        TshowNavBarDefaultHUDByNavTitle(QStringLiteral("测试"), view(), true);
        auto *button = new CustomButton(view());
        button->setObjectName(QStringLiteral("moveButton"));
        button->setText(QStringLiteral("转出"));
        platform::setFrame(button, QRectF(20, 100, 200, 44));
        // The tap never calls m_move directly; the piece chooses what goes out, and the test
        // checks the choice with requestsInFlight after the second tap.
        connect(button, &QAbstractButton::clicked, view(), [this] { m_outcome.send({}); });
    }

private:
    void moved(const QJsonObject &) { kit::showTip(kDone); }

    ScreenRequest m_move{this, QStringLiteral("Test"), QStringLiteral("Move"), &MoveScreen::moved};
    kit::LostAnswer m_outcome{this};
};

ScriptedAnswer record(const QString &state)
{
    return ScriptedAnswer::ok(QJsonObject{{QStringLiteral("state"), state}});
}

} // namespace

class tst_LostAnswer : public testsupport::ScreenTest
{
    Q_OBJECT

    QWidget *moveButton() const
    {
        return UiDriver::findByName(QStringLiteral("moveButton"), top<MoveScreen>()->view());
    }

    // Each pass settles, records the alert's message and dismisses it with its first button; it
    // stops at the first pass that finds no alert, and the cap of 8 keeps an alert that keeps
    // coming back from looping forever.
    QStringList readAll()
    {
        QStringList told;
        for (int i = 0; i < 8; ++i) {
            settle();
            if (!UiDriver::alert())
                break;
            told += UiDriver::alertMessage();
            UiDriver::tapAlertButton(UiDriver::alertButtons().value(0));
        }
        return told;
    }

private Q_SLOTS:
    // One tap, its answer lost in each way, the truth as it comes; then the same button once more.
    void aLostAnswerIsToldOnceThenItsVerdict_data()
    {
        // down makes the server unreachable, so Move never arrives; truthFailures counts the
        // failed Truth answers queued before the real one, and 1000 stands for a truth that is
        // never had.
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("queried");
        QTest::addColumn<int>("truthFailures");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("nextTapSends");
        // The notice is the first thing read whenever Move was sent but its answer was lost.
        const QString notice = kit::unknownOutcomeText();
        QTest::newRow("lost before sending")
            << true << true << 0 << "done" << QStringList{kit::transportFailureText()} << "Move";
        QTest::newRow("lost after acting, done")
            << false << true << 0 << "done" << QStringList{notice, kDone} << "Move";
        QTest::newRow("lost after acting, not done")
            << false << true << 0 << "none" << QStringList{notice, kNotDone} << "Move";
        QTest::newRow("lost after acting, a record not tied to it")
            << false << true << 0 << "other" << QStringList{notice, kElsewhere} << "Move";
        QTest::newRow("truth query failing")
            << false << true << 2 << "done" << QStringList{notice, kDone} << "Move";
        QTest::newRow("truth never had, the same tap asks again")
            << false << true << 1000 << "done" << QStringList{notice, kit::stillUnknownText()} << "Truth";
        QTest::newRow("nothing to ask") << false << false << 0 << "done"
                                        << QStringList{kit::LostAnswer::unqueriedText(kAdvice)} << "Move";
    }

    void aLostAnswerIsToldOnceThenItsVerdict()
    {
        QFETCH(bool, down);
        QFETCH(bool, queried);
        QFETCH(int, truthFailures);
        QFETCH(QString, state);
        QFETCH(QStringList, told);
        QFETCH(QString, nextTapSends);
        QVERIFY(launchAs(demo::kUser.record()));
        push(std::make_shared<MoveScreen>(queried));
        // A 500 on Move is the loss after acting: the server was reached, so the outcome is
        // unknown rather than failed.
        server().answer(QStringLiteral("Test"), QStringLiteral("Move"),
                        ScriptedAnswer::ok().withStatusCode(500));
        // A thousand failures: the truth is never had while it is asked by itself.
        const bool neverHad = truthFailures >= 1000;
        // Queued failures alternate by index: even i answers cut short, odd i answers 502; each is
        // used once, ahead of the standing answer set below.
        for (int i = 0; !neverHad && i < truthFailures; ++i)
            server().answerOnce(QStringLiteral("Test"), QStringLiteral("Truth"),
                                i % 2 ? ScriptedAnswer::ok().withStatusCode(502)
                                      : ScriptedAnswer::ok().cutShort());
        server().answer(QStringLiteral("Test"), QStringLiteral("Truth"),
                        neverHad ? ScriptedAnswer::ok().withStatusCode(502) : record(state));
        // setDown comes after all the scripting, so the scripted answers stay in place for the
        // second half once the server is back up.
        server().setDown(down);

        QVERIFY(UiDriver::tap(moveButton()));
        awaitAnswers();
        // Only one alert is up once Move's answer is handled (the notice, or the transport
        // failure), because the verdict waits until the notice has been dismissed.
        QCOMPARE(UiDriver::alertCount(), 1);
        // The truth goes on while the notice is read; its answer and the clock's retries wait their turn.
        for (qint64 waited = 0; truthFailures > 0 && waited <= ScreenRequest::kTruthQueryLimitMs + 2000;
             waited += 1000)
            settle();
        QCOMPARE(readAll(), told);
        QCOMPARE(server().count(QStringLiteral("Test"), QStringLiteral("Move")), down ? 0 : 1);
        if (!queried)
            QCOMPARE(server().count(QStringLiteral("Test"), QStringLiteral("Truth")), 0);

        // In the second half the server is healthy again, with Move answering ok and Truth
        // answering the record, so every row ends with kDone.
        server().setDown(false);
        server().answer(QStringLiteral("Test"), QStringLiteral("Move"), ScriptedAnswer::ok());
        server().answer(QStringLiteral("Test"), QStringLiteral("Truth"), record(state));
        const int movesBefore = server().count(QStringLiteral("Test"), QStringLiteral("Move"));
        const int truthsBefore = server().count(QStringLiteral("Test"), QStringLiteral("Truth"));
        QVERIFY(UiDriver::tap(moveButton()));
        // Checked right after the tap and before any settle, so exactly one request of the
        // expected kind is still on its way.
        QCOMPARE(testsupport::requestsInFlight(QStringLiteral("Test"), nextTapSends), 1);
        settle();
        QCOMPARE(readAll(), QStringList{kDone});
        // Only the action that nextTapSends names is counted once more, and the other count stays
        // unchanged.
        QCOMPARE(server().count(QStringLiteral("Test"), QStringLiteral("Move")),
                 movesBefore + (nextTapSends == QLatin1String("Move") ? 1 : 0));
        QCOMPARE(server().count(QStringLiteral("Test"), QStringLiteral("Truth")),
                 truthsBefore + (nextTapSends == QLatin1String("Truth") ? 1 : 0));
    }

    // While the notice is up and the truth is on its way, nothing is drawn over the notice's text.
    void noIndicatorOverTheNotice()
    {
        QVERIFY(launchAs(demo::kUser.record()));
        push(std::make_shared<MoveScreen>(true));
        server().answer(QStringLiteral("Test"), QStringLiteral("Move"),
                        ScriptedAnswer::ok().withStatusCode(500));
        // The Truth answer is delayed by 5000 ms, so the query is still in flight while the notice
        // is checked.
        server().answer(QStringLiteral("Test"), QStringLiteral("Truth"),
                        record(QStringLiteral("done")).after(5000));
        QVERIFY(!platform::ProgressHud::isVisible());
        QVERIFY(UiDriver::tap(moveButton()));
        // The test waits for the Truth request itself, so the check below cannot pass before the
        // query has started.
        QVERIFY(server().waitForRequest(QStringLiteral("Test"), QStringLiteral("Truth")));
        awaitAnswers();
        QCOMPARE(UiDriver::alertMessage(), kit::unknownOutcomeText());
        QCOMPARE(testsupport::requestsInFlight(QStringLiteral("Test"), QStringLiteral("Truth")), 1);
        QVERIFY(!platform::ProgressHud::isVisible());
    }
};

QELUX_TEST_MAIN(tst_LostAnswer)
#include "tst_LostAnswer.moc"
