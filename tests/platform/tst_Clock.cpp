/*
 * Checks that the platform clock only moves when a test calls advance, so timers, delayed calls
 * and frame and alpha animations run in test time without real waiting. Every test drives the
 * shared Clock::instance() forward and then checks what fired, in what order and with what result.
 */
#include "support/TestMain.h"

#include "platform/Animation.h"
#include "platform/Clock.h"
#include "platform/View.h"

#include <QWidget>

using platform::Clock;

class tst_Clock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Exactly 1000 ms has to pass: 999 leaves the call pending, one more millisecond fires it, and
    // a further 5000 ms does not fire it again.
    void oneShotFiresAtItsTimeOnly()
    {
        int fired = 0;
        platform::callAfter(1000, nullptr, [&] { ++fired; });
        Clock::instance().advance(999);
        QCOMPARE(fired, 0);
        Clock::instance().advance(1);
        QCOMPARE(fired, 1);
        Clock::instance().advance(5000);
        QCOMPARE(fired, 1);
    }

    // Passing true makes the timer repeat every 1000 ms. The callback stops the timer on the
    // sixtieth tick, so advancing 120 s still gives only 60 ticks, the first at start+1000 and the
    // last at start+60000.
    void sixtySecondCountdownRunsWithoutWaiting()
    {
        // A one-second countdown of sixty ticks, the way the code buttons count.
        int remaining = 60;
        QList<qint64> tickTimes;
        platform::Timer timer;
        timer.start(1000, true, [&] {
            tickTimes << Clock::instance().now();
            if (--remaining == 0)
                timer.stop();
        });
        const qint64 start = Clock::instance().now();
        Clock::instance().advance(120 * 1000);
        QCOMPARE(remaining, 0);
        QCOMPARE(tickTimes.size(), 60);
        QCOMPARE(tickTimes.first() - start, 1000);
        QCOMPARE(tickTimes.last() - start, 60000);
        QVERIFY(!timer.isActive());
    }

    // Calls fire by due time, not by the order they were made in. The two 100 ms calls keep their
    // creation order, a before a2.
    void timersFireInDueOrderWhateverTheirCreation()
    {
        QStringList order;
        platform::callAfter(300, nullptr, [&] { order << "c"; });
        platform::callAfter(100, nullptr, [&] { order << "a"; });
        platform::callAfter(200, nullptr, [&] { order << "b"; });
        platform::callAfter(100, nullptr, [&] { order << "a2"; });
        Clock::instance().advance(300);
        QCOMPARE(order, (QStringList{"a", "a2", "b", "c"}));
    }

    // Three ways to drop a pending call: cancel it by its id, delete its context object, or let
    // the Timer go out of scope. None of them may fire within 100 ms.
    void cancelledAndOrphanedTimersDoNotFire()
    {
        int fired = 0;
        const auto id = platform::callAfter(10, nullptr, [&] { ++fired; });
        Clock::instance().cancel(id);
        auto *context = new QObject;
        platform::callAfter(10, context, [&] { ++fired; });
        delete context;
        {
            platform::Timer scoped;
            scoped.start(10, false, [&] { ++fired; });
        }
        Clock::instance().advance(100);
        QCOMPARE(fired, 0);
    }

    // "first" fires at 300 and schedules "second" for 300+400=700. Advancing to 699 leaves
    // "second" pending, and one more millisecond fires it.
    void timerScheduledFromACallbackRunsInTheSameAdvanceWhenDue()
    {
        QStringList order;
        platform::callAfter(300, nullptr, [&] {
            order << "first";
            platform::callAfter(400, nullptr, [&] { order << "second"; });
        });
        Clock::instance().advance(699);
        QCOMPARE(order, QStringList{"first"});
        Clock::instance().advance(1);
        QCOMPARE(order, (QStringList{"first", "second"}));
    }

    // The view slides from y 518 to y 568 over 0.25 s. At 125 ms it must be strictly between the
    // two. At 125+140=265 ms it is past 250, so the callback reports true and the frame sits
    // exactly at the target.
    void frameAnimationCompletesOnTheClock()
    {
        QWidget parent;
        parent.resize(320, 568);
        auto *view = new QWidget(&parent);
        platform::setFrame(view, QRectF(0, 518, 320, 50));
        bool finished = false;
        platform::animateFrame(view, QRectF(0, 568, 320, 50), 0.25, [&](bool done) { finished = done; });
        Clock::instance().advance(125);
        const double midway = platform::frame(view).y();
        QVERIFY2(midway > 518 && midway < 568, qPrintable(QString::number(midway)));
        QVERIFY(!finished);
        Clock::instance().advance(140);
        QVERIFY(finished);
        QCOMPARE(platform::frame(view), QRectF(0, 568, 320, 50));
    }

    // Starting a second animation on the same view 50 ms in replaces the first, whose callback
    // then gets false. firstFinished starts true so that this false shows. The second animation
    // ends at (0, 200).
    void replacedAnimationReportsUnfinished()
    {
        QWidget view;
        platform::setFrame(&view, QRectF(0, 0, 10, 10));
        bool firstFinished = true;
        bool secondFinished = false;
        platform::animateFrame(&view, QRectF(100, 0, 10, 10), 0.25, [&](bool done) { firstFinished = done; });
        Clock::instance().advance(50);
        platform::animateFrame(&view, QRectF(0, 200, 10, 10), 0.25,
                               [&](bool done) { secondFinished = done; });
        QVERIFY(!firstFinished);
        Clock::instance().advance(300);
        QVERIFY(secondFinished);
        QCOMPARE(platform::frame(&view).topLeft(), QPointF(0, 200));
    }

    // With a duration of 0, the alpha is set and the callback gets true before any advance.
    void zeroDurationAppliesAtOnce()
    {
        QWidget view;
        bool finished = false;
        platform::animateAlpha(&view, 0.0, 0, [&](bool done) { finished = done; });
        QVERIFY(finished);
        QCOMPARE(platform::alpha(&view), 0.0);
    }

    // Deleting the view mid-animation still calls the callback, now with false, and leaves no
    // animation running. finished starts true so the check proves the false.
    void animationOfADestroyedViewEndsQuietly()
    {
        auto *view = new QWidget;
        bool finished = true;
        bool called = false;
        platform::animateAlpha(view, 0.0, 0.25, [&](bool done) {
            called = true;
            finished = done;
        });
        delete view;
        Clock::instance().advance(500);
        QVERIFY(called);
        QVERIFY(!finished);
        QCOMPARE(platform::Animation::runningCount(), 0);
    }
};

QELUX_TEST_MAIN(tst_Clock)
#include "tst_Clock.moc"
