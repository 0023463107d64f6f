/*
 * Tests ScrollView's motion: drags that move the content one to one, flings that decelerate, pulls
 * past an edge that follow less and spring back, paging, the wheel, animated and code-set offsets,
 * and how a resting offset follows a changing range. makeScroll puts a 320 x 400 scroll view into
 * a fresh window. UiDriver sends the touches and advances the clock, so every speed and duration
 * is set by the test. EventLog turns the scroll view's drag and deceleration signals into strings,
 * so a test can compare their order.
 */
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/ScrollView.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QWheelEvent>

using platform::ScrollView;
using testsupport::UiDriver;

// Records the drag and deceleration events in the order a screen hears them.
struct EventLog
{
    // Receiver of the connections, so they are dropped when the log is destroyed and the lambdas
    // never reach a gone events list.
    QObject guard;
    explicit EventLog(ScrollView *scroll)
    {
        QObject::connect(scroll, &ScrollView::willBeginDragging, &guard, [this] { events << "willBegin"; });
        QObject::connect(scroll, &ScrollView::didEndDragging, &guard, [this](bool decelerate) {
            events << (decelerate ? "endDrag:decelerate" : "endDrag");
        });
        QObject::connect(scroll, &ScrollView::didEndDecelerating, &guard,
                         [this] { events << "endDecelerating"; });
        QObject::connect(scroll, &ScrollView::didEndScrollingAnimation, &guard,
                         [this] { events << "endAnimation"; });
    }
    QStringList events;
};

class tst_ScrollView : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::Window> m_window;
    // Owned by the window; cleanup only forgets the pointer after the window is gone.
    ScrollView *m_scroll = nullptr;

    // A 320 x 400 scroll view at y 64 with 2000 points of content.
    void makeScroll(QSizeF content = QSizeF(320, 2000))
    {
        m_scroll = new ScrollView(m_window.get());
        platform::setFrame(m_scroll, QRectF(0, 64, 320, 400));
        m_scroll->setContentSize(content);
        m_scroll->show();
        UiDriver::processEvents();
    }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<platform::Window>();
        m_window->makeKeyAndVisible();
    }

    void cleanup()
    {
        // Lets decelerations and bounce-backs end before the window goes.
        UiDriver::advance(5000);
        m_window.reset();
        m_scroll = nullptr;
    }

    void dragMovesTheContentAndTapsStillReachButtons()
    {
        makeScroll();
        int clicks = 0;
        auto *button = new QPushButton(QStringLiteral("按钮"));
        platform::setFrame(button, QRectF(20, 100, 280, 60));
        platform::addSubview(m_scroll, button);
        // Subviews go into the content view, which is what moves when the offset changes.
        QCOMPARE(button->parentWidget(), m_scroll->contentView());
        connect(button, &QPushButton::clicked, this, [&] { ++clicks; });

        QVERIFY(UiDriver::tap(button));
        QCOMPARE(clicks, 1);
        QCOMPARE(m_scroll->contentOffset(), QPointF(0, 0));

        // A drag that starts on the button scrolls and does not click it; held still before the release,
        // the content stays.
        UiDriver::press(m_scroll, QPoint(160, 130));
        UiDriver::moveTo(m_scroll, QPoint(160, 80));
        UiDriver::moveTo(m_scroll, QPoint(160, 30));
        UiDriver::advance(200);
        UiDriver::release(m_scroll, QPoint(160, 30));
        QCOMPARE(clicks, 1);
        QVERIFY(!button->isDown());
        // The finger rose from 130 to 30, so the content moved 100 points, one to one within
        // range.
        QCOMPARE(m_scroll->contentOffset().y(), 100.0);
        // The content view's frame mirrors the offset: offset 100 puts its top at -100.
        QCOMPARE(platform::frame(m_scroll->contentView()).top(), -100.0);
        QVERIFY(!m_scroll->isDecelerating());

        // The button moved with the content; a tap at its new place reaches it.
        QVERIFY(UiDriver::tap(button));
        QCOMPARE(clicks, 2);
    }

    void aFlingDeceleratesAndStopsInRange()
    {
        makeScroll();
        EventLog log(m_scroll);
        // 200 points in five steps of 10 ms leaves a high speed at release.
        UiDriver::drag(m_scroll, QPoint(160, 350), QPoint(160, 150), 5, 10);
        QVERIFY(m_scroll->isDecelerating());
        const qreal released = m_scroll->contentOffset().y();
        // At release the offset equals the finger's travel, 200.
        QCOMPARE(released, 200.0);
        UiDriver::advance(100);
        QVERIFY2(m_scroll->contentOffset().y() > released, "the content keeps moving after the release");
        UiDriver::advance(5000);
        QVERIFY(!m_scroll->isDecelerating());
        const qreal rest = m_scroll->contentOffset().y();
        // Deceleration carried the content more than 100 points further, yet never past the end of
        // the range.
        QVERIFY(rest > released + 100);
        QVERIFY(rest <= m_scroll->maximumContentOffset().y());
        QCOMPARE(log.events, (QStringList{"willBegin", "endDrag:decelerate", "endDecelerating"}));
    }

    // The same drag held still before the finger lets go: the content stays where the finger left it.
    void aDragHeldBeforeTheReleaseDoesNotFling()
    {
        makeScroll();
        EventLog log(m_scroll);
        // The extra 200 ms hold before release leaves no speed to carry on with.
        UiDriver::drag(m_scroll, QPoint(160, 350), QPoint(160, 150), 5, 10, 200);
        QVERIFY(!m_scroll->isDecelerating());
        QCOMPARE(m_scroll->contentOffset().y(), 200.0);
        UiDriver::advance(5000);
        QCOMPARE(m_scroll->contentOffset().y(), 200.0);
        // No endDecelerating, as nothing decelerated.
        QCOMPARE(log.events, (QStringList{"willBegin", "endDrag"}));
    }

    void aPressStopsDecelerationWithoutTapping()
    {
        makeScroll();
        int clicks = 0;
        auto *button = new QPushButton(QStringLiteral("按钮"));
        // The button fills the whole content, so the catching tap lands on it wherever the content
        // stopped.
        platform::setFrame(button, QRectF(0, 0, 320, 2000));
        platform::addSubview(m_scroll, button);
        connect(button, &QPushButton::clicked, this, [&] { ++clicks; });
        UiDriver::drag(m_scroll, QPoint(160, 350), QPoint(160, 150), 5, 10);
        UiDriver::advance(50);
        QVERIFY(m_scroll->isDecelerating());
        // A touch during deceleration only stops the motion; the button never sees a click.
        UiDriver::tap(m_scroll, QPoint(160, 200));
        const qreal caught = m_scroll->contentOffset().y();
        QVERIFY(!m_scroll->isDecelerating());
        QCOMPARE(clicks, 0);
        UiDriver::advance(1000);
        QCOMPARE(m_scroll->contentOffset().y(), caught);
    }

    void pullingPastAnEdgeFollowsLessAndBouncesBack_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("atTop");
        QTest::newRow("down at the top") << QPoint(160, 50) << QPoint(160, 350) << true;
        QTest::newRow("up at the end") << QPoint(160, 350) << QPoint(160, 50) << false;
    }

    void pullingPastAnEdgeFollowsLessAndBouncesBack()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(bool, atTop);
        // 1000 points of content in a 400-point view gives a range from 0 to the end.
        makeScroll(QSizeF(320, 1000));
        if (!atTop)
            m_scroll->setContentOffset(m_scroll->maximumContentOffset());
        const qreal edge = m_scroll->contentOffset().y();
        EventLog log(m_scroll);
        UiDriver::press(m_scroll, from);
        // Ten 30-point moves, 100 ms apart, make a slow 300-point pull.
        for (int i = 1; i <= 10; ++i) {
            UiDriver::advance(100);
            UiDriver::moveTo(m_scroll, from + (to - from) * i / 10);
        }
        QVERIFY(m_scroll->isDragging());
        const qreal pulled = qAbs(m_scroll->contentOffset().y() - edge);
        // Past the edge the content follows less than the finger: more than 64 but less than the
        // full 300 points.
        QVERIFY2(pulled > 64 && pulled < 300, qPrintable(QString::number(pulled)));
        // Held still before release, yet the return to the edge still counts as deceleration.
        UiDriver::advance(200);
        UiDriver::release(m_scroll, to);
        QVERIFY(!m_scroll->isDragging());
        QVERIFY(m_scroll->isDecelerating());
        UiDriver::advance(1000);
        QCOMPARE(m_scroll->contentOffset().y(), edge);
        QCOMPARE(log.events, (QStringList{"willBegin", "endDrag:decelerate", "endDecelerating"}));
    }

    void withoutBouncingTheContentStopsAtTheEdge()
    {
        makeScroll(QSizeF(320, 1000));
        m_scroll->setBounces(false);
        // With bouncing off, pulling down at the top leaves the offset at 0.
        UiDriver::drag(m_scroll, QPoint(160, 50), QPoint(160, 350), 10, 100);
        QCOMPARE(m_scroll->contentOffset().y(), 0.0);
    }

    void contentThatFitsOnlyBouncesWhenAsked()
    {
        // 200 points of content fit the 400-point view, so a drag does not move it.
        makeScroll(QSizeF(320, 200));
        UiDriver::press(m_scroll, QPoint(160, 50));
        UiDriver::moveTo(m_scroll, QPoint(160, 250));
        QCOMPARE(m_scroll->contentOffset().y(), 0.0);
        UiDriver::release(m_scroll, QPoint(160, 250));

        m_scroll->setAlwaysBounceVertical(true);
        UiDriver::press(m_scroll, QPoint(160, 50));
        UiDriver::moveTo(m_scroll, QPoint(160, 250));
        // With bouncing forced on, a 200-point pull moves the content more than 50 points past the
        // top.
        QVERIFY(m_scroll->contentOffset().y() < -50);
        UiDriver::release(m_scroll, QPoint(160, 250));
        UiDriver::advance(1000);
        QCOMPARE(m_scroll->contentOffset().y(), 0.0);
    }

    void pagingSnapsToAPage_data()
    {
        QTest::addColumn<int>("startPage");
        QTest::addColumn<int>("dragBy");
        QTest::addColumn<int>("msPerStep");
        QTest::addColumn<int>("endPage");
        QTest::newRow("slow, less than half") << 0 << -120 << 200 << 0;
        QTest::newRow("slow, more than half") << 0 << -200 << 200 << 1;
        // Slow drags snap to the nearer page (120 of 320 stays, 200 goes on); a quick flick moves
        // one page even for 60 points, and never more than one.
        QTest::newRow("a short flick") << 0 << -60 << 5 << 1;
        QTest::newRow("a flick back") << 1 << 60 << 5 << 0;
        QTest::newRow("a flick never skips a page") << 0 << -300 << 2 << 1;
        QTest::newRow("past the last page") << 2 << -200 << 5 << 2;
    }

    void pagingSnapsToAPage()
    {
        QFETCH(int, startPage);
        QFETCH(int, dragBy);
        QFETCH(int, msPerStep);
        QFETCH(int, endPage);
        // 960 points wide at 320 per page gives three pages, 0 to 2.
        makeScroll(QSizeF(960, 400));
        m_scroll->setPagingEnabled(true);
        m_scroll->setContentOffset(QPointF(320 * startPage, 0));
        EventLog log(m_scroll);
        // Starting at x 310 or 10 keeps a 300-point drag inside the 320-point view.
        const QPoint from(dragBy < 0 ? 310 : 10, 200);
        UiDriver::drag(m_scroll, from, from + QPoint(dragBy, 0), 6, msPerStep);
        UiDriver::advance(1000);
        QCOMPARE(m_scroll->contentOffset(), QPointF(320 * endPage, 0));
        // A snap ends with endDecelerating, like a fling.
        QCOMPARE(log.events.last(), QStringLiteral("endDecelerating"));
    }

    void theWheelScrollsAndPullsLikeADrag()
    {
        makeScroll(QSizeF(320, 1000));
        EventLog log(m_scroll);
        auto wheel = [this](int notches) {
            const QPointF pos(160, 200);
            // Each notch is 120 units of angle delta; negative values move the content toward its
            // end.
            QWheelEvent event(pos, m_scroll->mapToGlobal(pos), QPoint(), QPoint(0, 120 * notches),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(m_scroll, &event);
        };
        wheel(-3);
        // Three notches down move the offset by three wheel steps.
        QCOMPARE(m_scroll->contentOffset().y(), 3 * ScrollView::kWheelStep);
        // A wheel gesture counts as a drag until no wheel event has come for kWheelGestureEndMs.
        QVERIFY(m_scroll->isDragging());
        UiDriver::advance(ScrollView::kWheelGestureEndMs + 20);
        QVERIFY(!m_scroll->isDragging());
        QCOMPARE(log.events, (QStringList{"willBegin", "endDrag"}));

        // Past the top the wheel pulls the content down, and it springs back once the wheel rests.
        for (int i = 0; i < 6; ++i)
            wheel(1);
        // Six notches up, three more than it took to get down, carry the content past the top.
        QVERIFY(m_scroll->contentOffset().y() < 0);
        UiDriver::advance(2000);
        QCOMPARE(m_scroll->contentOffset().y(), 0.0);
    }

    void animatedOffsetsAndCodeInterruptMotion()
    {
        makeScroll();
        EventLog log(m_scroll);
        QSignalSpy offsets(m_scroll, &ScrollView::contentOffsetChanged);
        m_scroll->setContentOffset(QPointF(0, 300), true);
        UiDriver::advance(150);
        // Halfway through the animation the offset lies strictly between start and target.
        QVERIFY(m_scroll->contentOffset().y() > 0 && m_scroll->contentOffset().y() < 300);
        UiDriver::advance(200);
        QCOMPARE(m_scroll->contentOffset().y(), 300.0);
        QCOMPARE(log.events, QStringList{"endAnimation"});
        // The last contentOffsetChanged carries the final offset.
        QCOMPARE(offsets.last().first().toPointF(), QPointF(0, 300));

        // A fling is stopped by an offset set from code.
        UiDriver::drag(m_scroll, QPoint(160, 350), QPoint(160, 150), 5, 10);
        QVERIFY(m_scroll->isDecelerating());
        // Setting an offset without animation stops the fling at once.
        m_scroll->setContentOffset(QPointF(0, 40));
        QVERIFY(!m_scroll->isDecelerating());
        UiDriver::advance(2000);
        QCOMPARE(m_scroll->contentOffset().y(), 40.0);
    }

    void restingContentFollowsAShrinkingRange()
    {
        makeScroll(QSizeF(320, 1000));
        QSignalSpy sizes(m_scroll, &ScrollView::contentSizeChanged);
        m_scroll->setContentInset({64, 0, 0, 0});
        // -64 is the top of the range with a 64-point inset.
        m_scroll->setContentOffset(QPointF(0, -64));
        m_scroll->setContentInset({30, 0, 0, 0});
        // Content resting at the top follows the top as the inset shrinks to 30.
        QCOMPARE(m_scroll->contentOffset().y(), -30.0);

        // Pulled beyond the range, the content stays where the code put it.
        m_scroll->setContentOffset(QPointF(0, -100));
        m_scroll->setContentInset({0, 0, 0, 0});
        QCOMPARE(m_scroll->contentOffset().y(), -100.0);

        // At the end of a list that gets shorter.
        m_scroll->setContentOffset(m_scroll->maximumContentOffset());
        // At the end, 600 with 1000 points of content, shrinking to 700 clamps the offset to the
        // new end, 700 - 400 = 300.
        m_scroll->setContentSize(QSizeF(320, 700));
        QCOMPARE(m_scroll->contentOffset().y(), 300.0);
        // One signal for the size change, none for the offset it caused.
        QCOMPARE(sizes.count(), 1);
        QCOMPARE(sizes.first().first().toSizeF(), QSizeF(320, 700));
    }
};

QELUX_TEST_MAIN(tst_ScrollView)
#include "tst_ScrollView.moc"
