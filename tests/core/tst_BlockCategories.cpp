/*
 * Tests helpers that attach callbacks to alerts, action sheets and plain objects, plus a helper
 * that runs work in the background. Each test builds a view or an object and attaches a lambda
 * through a util function. It then drives the UI with UiDriver or pumps events, and checks what
 * the lambdas recorded. The key window is created once in initTestCase and serves as the parent
 * view that showInView needs.
 */
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "core/util/AlertBlocks.h"
#include "core/util/ObjectBlocks.h"

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/Window.h"

#include <QThread>
#include <QThreadPool>

using testsupport::UiDriver;

namespace {

// Records each button index that arrives through the delegate route, so a test can check its order
// against the block's report in the same journal.
class Delegate : public platform::AlertViewDelegate, public platform::ActionSheetDelegate
{
public:
    // Must be set before any button is tapped, because both callbacks write through it without a
    // check.
    QStringList *journal = nullptr;
    void alertViewClickedButtonAtIndex(platform::AlertView *, int index) override
    {
        *journal << QStringLiteral("delegate %1").arg(index);
    }
    void actionSheetClickedButtonAtIndex(platform::ActionSheet *, int index) override
    {
        *journal << QStringLiteral("delegate %1").arg(index);
    }
};

} // namespace

class tst_BlockCategories : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::Window> m_window;

private Q_SLOTS:
    void initTestCase()
    {
        // Created once for all tests and released in cleanupTestCase; the sheet test shows into
        // it.
        m_window = std::make_unique<platform::Window>();
        m_window->makeKeyAndVisible();
    }

    void cleanupTestCase() { m_window.reset(); }

    void alertReportsTheTappedIndexToTheBlock()
    {
        QStringList journal;
        auto delegate = std::make_shared<Delegate>();
        delegate->journal = &journal;
        auto alert = platform::AlertView::create("温馨提示", "确定吗", delegate, "取消", {"确定"});
        util::showWithCompletionHandler(alert,
                                        [&](int index) { journal << QStringLiteral("block %1").arg(index); });
        QVERIFY(alert->isVisible());
        QVERIFY(UiDriver::tapAlertButton("确定"));
        // The confirm button reports index 1 and the cancel button index 0; the delegate hears of
        // the tap before the block does.
        QCOMPARE(journal, (QStringList{"delegate 1", "block 1"}));

        // The block stays attached.
        journal.clear();
        // Showing the same alert again and tapping cancel shows that the block is still attached
        // after the first tap.
        alert->show();
        QVERIFY(UiDriver::tapAlertButton("取消"));
        QCOMPARE(journal, (QStringList{"delegate 0", "block 0"}));
    }

    void configAttachesWithoutShowing()
    {
        int tapped = -1;
        auto alert = platform::AlertView::create("t", "m", {}, "好", {});
        util::config(alert, [&](int index) { tapped = index; });
        // config only attaches the block, so the alert stays hidden until show is called.
        QVERIFY(!alert->isVisible());
        alert->show();
        QVERIFY(UiDriver::tapAlertButton(0));
        QCOMPARE(tapped, 0);
    }

    void sheetReportsTheTappedIndexToTheBlock()
    {
        int tapped = -1;
        auto sheet = platform::ActionSheet::create("分享", {}, "取消", {}, {"微信", "QQ"});
        util::showInView(sheet, m_window.get(), [&](int index) { tapped = index; });
        QVERIFY(sheet->isVisible());
        QVERIFY(UiDriver::tapSheetButton("QQ"));
        // The second of the two other buttons reports 1, so the cancel button is not counted
        // before them.
        QCOMPARE(tapped, 1);
    }

    void performRunsWorkInTheBackgroundThenCompletesOnTheMainThread()
    {
        QThread *workThread = nullptr;
        QThread *completionThread = nullptr;
        util::perform([&] { workThread = QThread::currentThread(); },
                      [&] { completionThread = QThread::currentThread(); });
        // Waits for the pool, so the work lambda has surely run before its thread is checked.
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(workThread && workThread != QThread::currentThread());
        // The completion is posted to the main thread, so it has not run until the posted events
        // are delivered below.
        QCOMPARE(completionThread, nullptr);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(completionThread, QThread::currentThread());
    }

    void valuesAndBlocksOnAnObject()
    {
        QObject owner;
        // An object with no stored row height gives -1.0.
        QCOMPARE(util::qvRowHeight(&owner), -1.0);
        util::setQVRowHeight(&owner, 44.5);
        QCOMPARE(util::qvRowHeight(&owner), 44.5);

        QVERIFY(!util::getQVObject(&owner).isValid());
        util::setQVObject(&owner, QStringLiteral("x"));
        QCOMPARE(util::getQVObject(&owner).toString(), QString("x"));

        // An unknown identifier yields an empty callable, which converts to false.
        QVERIFY(!util::blockForEventWithIdentifier(&owner, "tap"));
        int runs = 0;
        util::handlerEventWithBlock(
            &owner, [&] { ++runs; }, "tap");
        util::blockForEventWithIdentifier(&owner, "tap")();
        QVERIFY(!util::blockForDefaultEvent(&owner));
        util::handlerDefaultEventWithBlock(&owner, [&] { runs += 10; });
        util::blockForDefaultEvent (&owner)();
        // 1 comes from the "tap" block and 10 from the default block, so the two are kept apart.
        QCOMPARE(runs, 11);

        QVariant received;
        util::sendObject(&owner, 1); // no receiver yet: nothing happens
        util::receiveObject(&owner, [&](const QVariant &object) { received = object; });
        util::sendObject(&owner, 2);
        QCOMPARE(received, QVariant(2));
        util::receiveObject(
            &owner, [&](const QVariant &object) { received = object.toInt() * 100; }, "other");
        // A receiver under "other" is separate from the default one, and 3 * 100 gives 300.
        util::sendObject(&owner, 3, "other");
        QCOMPARE(received, QVariant(300));
    }
};

QELUX_TEST_MAIN(tst_BlockCategories)

#include "tst_BlockCategories.moc"
