/*
 * Tests the control-event helpers, which map event flags to and from names and run one stored
 * callback per control and event. init builds a fresh screen with a button and a line edit before
 * each test, and cleanup destroys it, so each test starts with new widgets. Mouse and key input
 * goes through QTest. The tests check which callbacks ran, in what order and how often.
 * callActionBlock runs a stored callback directly, without any input.
 */
#include "support/TestMain.h"

#include "core/util/ControlEvents.h"

#include <QLineEdit>
#include <QPushButton>

using namespace util;

class tst_ControlEvents : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_screen;
    QPushButton *m_button = nullptr;
    QLineEdit *m_field = nullptr;

private Q_SLOTS:
    void init()
    {
        m_screen = std::make_unique<QWidget>();
        m_screen->resize(320, 200);
        m_button = new QPushButton(QStringLiteral("支付"), m_screen.get());
        // The button is 100 wide, and test positions are local to it, so an x of 150 or 250 is
        // past its right edge.
        m_button->setGeometry(10, 10, 100, 40);
        m_field = new QLineEdit(m_screen.get());
        m_field->setGeometry(10, 100, 200, 30);
        m_screen->show();
    }

    void cleanup() { m_screen.reset(); }

    void names_data()
    {
        // Single flags map to their UIControlEvent names, as do the three group masks and the
        // value with all bits set.
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("touch down") << quint32(1) << "UIControlEventTouchDown";
        QTest::newRow("touch down repeat") << quint32(2) << "UIControlEventTouchDownRepeat";
        QTest::newRow("drag inside") << quint32(4) << "UIControlEventTouchDragInside";
        QTest::newRow("drag outside") << quint32(8) << "UIControlEventTouchDragOutside";
        QTest::newRow("drag enter") << quint32(16) << "UIControlEventTouchDragEnter";
        QTest::newRow("drag exit") << quint32(32) << "UIControlEventTouchDragExit";
        QTest::newRow("touch up inside") << quint32(64) << "UIControlEventTouchUpInside";
        QTest::newRow("touch up outside") << quint32(128) << "UIControlEventTouchUpOutside";
        QTest::newRow("touch cancel") << quint32(256) << "UIControlEventTouchCancel";
        QTest::newRow("value changed") << quint32(4096) << "UIControlEventValueChanged";
        QTest::newRow("editing did begin") << quint32(65536) << "UIControlEventEditingDidBegin";
        QTest::newRow("editing changed") << quint32(131072) << "UIControlEventEditingChanged";
        QTest::newRow("editing did end") << quint32(262144) << "UIControlEventEditingDidEnd";
        QTest::newRow("editing did end on exit") << quint32(524288) << "UIControlEventEditingDidEndOnExit";
        QTest::newRow("all touch events") << quint32(4095) << "UIControlEventAllTouchEvents";
        // 983040 is the four editing flags from 65536 to 524288 together, and 4095 sets every bit
        // below 4096.
        QTest::newRow("all editing events") << quint32(983040) << "UIControlEventAllEditingEvents";
        QTest::newRow("application reserved") << quint32(251658240) << "UIControlEventApplicationReserved";
        QTest::newRow("system reserved") << quint32(4026531840u) << "UIControlEventSystemReserved";
        QTest::newRow("all events") << quint32(0xFFFFFFFFu) << "UIControlEventAllEvents";
    }

    void names()
    {
        QFETCH(quint32, value);
        QFETCH(QString, name);
        QCOMPARE(eventName(value), name);
        // Each name maps back to the same value, so the table is checked in both directions.
        QCOMPARE(eventWithName(name), value);
    }

    void unnamedValues()
    {
        // Any value that is not one named flag or mask, such as a mix of two flags or 0, comes
        // back as "description".
        QCOMPARE(eventName(ControlEventTouchDown | ControlEventTouchUpInside), QString("description"));
        QCOMPARE(eventName(0), QString("description"));
        // An unknown name gives all bits set, the same value as UIControlEventAllEvents.
        QCOMPARE(eventWithName("UIControlEventNothing"), quint32(0xFFFFFFFFu));
    }

    void secondBlockReplacesTheFirst()
    {
        QStringList ran;
        handleControlEvent(m_button, ControlEventTouchUpInside, [&](QWidget *) { ran << "first"; });
        handleControlEvent(m_button, ControlEventTouchUpInside, [&](QWidget *control) {
            QCOMPARE(control, m_button);
            ran << "second";
        });
        QTest::mouseClick(m_button, Qt::LeftButton);
        // Only one callback is kept per control and event, so the second call drops the first; the
        // callback receives the control itself.
        QCOMPARE(ran, QStringList{"second"});
    }

    void releaseOutsideIsNoTap()
    {
        QStringList ran;
        handleControlEvent(m_button, ControlEventTouchUpInside, [&](QWidget *) { ran << "inside"; });
        handleControlEvent(m_button, ControlEventTouchUpOutside, [&](QWidget *) { ran << "outside"; });
        QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(50, 20));
        // Moving to x 250 leaves the button before the release, so the release counts as
        // TouchUpOutside and the TouchUpInside callback does not run.
        QTest::mouseMove(m_button, QPoint(250, 20));
        QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(250, 20));
        QCOMPARE(ran, QStringList{"outside"});
    }

    void allTouchEventsRunOncePerEvent()
    {
        QList<quint32> seen;
        int all = 0;
        handleControlEvent(m_button, ControlEventAllTouchEvents, [&](QWidget *) { ++all; });
        for (quint32 event :
             {ControlEventTouchDown, ControlEventTouchDragInside, ControlEventTouchDragExit,
              ControlEventTouchDragOutside, ControlEventTouchDragEnter, ControlEventTouchUpInside}) {
            handleControlEvent(m_button, event, [&seen, event](QWidget *) { seen << event; });
        }
        // The press at x 50 is inside. Moving to 60 stays inside (DragInside), and 150 leaves
        // (DragExit, then DragOutside). Back at 60 the touch re-enters (DragEnter, then
        // DragInside), and the release inside gives TouchUpInside.
        QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(50, 20));
        QTest::mouseMove(m_button, QPoint(60, 20));
        QTest::mouseMove(m_button, QPoint(150, 20));
        QTest::mouseMove(m_button, QPoint(60, 20));
        QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(60, 20));
        const QList<quint32> expected{ControlEventTouchDown,      ControlEventTouchDragInside,
                                      ControlEventTouchDragExit,  ControlEventTouchDragOutside,
                                      ControlEventTouchDragEnter, ControlEventTouchDragInside,
                                      ControlEventTouchUpInside};
        QCOMPARE(seen, expected);
        // The group handler runs once for each of the seven single events, not once per matching
        // bit.
        QCOMPARE(all, int(expected.size()));
    }

    void doubleClickRepeatsTheTouchDown()
    {
        int downs = 0;
        int repeats = 0;
        handleControlEvent(m_button, ControlEventTouchDown, [&](QWidget *) { ++downs; });
        handleControlEvent(m_button, ControlEventTouchDownRepeat, [&](QWidget *) { ++repeats; });
        // Through the window, as the system delivers it: press, release, press with a double click, release.
        QTest::mouseDClick(m_screen->windowHandle(), Qt::LeftButton, {}, m_button->geometry().center());
        QCOMPARE(repeats, 1);
        // Both presses count as TouchDown, and the second also counts as TouchDownRepeat.
        QCOMPARE(downs, 2);
    }

    void hidingDuringAPressCancelsIt()
    {
        int cancels = 0;
        handleControlEvent(m_button, ControlEventTouchCancel, [&](QWidget *) { ++cancels; });
        QTest::mousePress(m_button, Qt::LeftButton);
        m_button->hide();
        // Hiding the pressed button reports TouchCancel at once, before any release.
        QCOMPARE(cancels, 1);
        // Releases the mouse so the press does not linger into later tests.
        QTest::mouseRelease(m_screen.get(), Qt::LeftButton);
    }

    void editingEvents()
    {
        QStringList ran;
        handleControlEvent(m_field, ControlEventEditingDidBegin, [&](QWidget *) { ran << "begin"; });
        handleControlEvent(m_field, ControlEventEditingChanged, [&](QWidget *) { ran << "changed"; });
        handleControlEvent(m_field, ControlEventEditingDidEndOnExit, [&](QWidget *) { ran << "exit"; });
        handleControlEvent(m_field, ControlEventEditingDidEnd, [&](QWidget *) { ran << "end"; });
        QApplication::setActiveWindow(m_screen.get());
        m_field->setFocus();
        QTest::keyClicks(m_field, "12");
        // Text set by code raises no EditingChanged; only the two typed keys do.
        m_field->setText("programmatic");
        // Return gives EditingDidEndOnExit, and moving focus to the button afterwards gives
        // EditingDidEnd.
        QTest::keyClick(m_field, Qt::Key_Return);
        m_button->setFocus();
        QCOMPARE(ran, (QStringList{"begin", "changed", "changed", "exit", "end"}));
    }

    void unnamedCombinationNeverRunsFromEvents()
    {
        int runs = 0;
        handleControlEvent(m_button, ControlEventTouchDown | ControlEventTouchUpInside,
                           [&](QWidget *) { ++runs; });
        QTest::mouseClick(m_button, Qt::LeftButton);
        QCOMPARE(runs, 0);
        // The combined value is kept under "description", so any other unnamed value, here 3,
        // reaches the same callback; real clicks never do.
        callActionBlock(m_button, 3); // kept under "description"
        QCOMPARE(runs, 1);
    }

    void removedHandlerDoesNotRun()
    {
        int runs = 0;
        handleControlEvent(m_button, ControlEventTouchUpInside, [&](QWidget *) { ++runs; });
        // After removal, neither a click nor a direct call runs the callback.
        removeHandlerForEvent(m_button, ControlEventTouchUpInside);
        QTest::mouseClick(m_button, Qt::LeftButton);
        callActionBlock(m_button, ControlEventTouchUpInside);
        QCOMPARE(runs, 0);
        // callActionBlock does nothing for a control with no callback kept.
        callActionBlock(m_field, ControlEventTouchUpInside); // nothing kept: nothing happens
    }

    void blockMayReplaceItself()
    {
        QStringList ran;
        handleControlEvent(m_button, ControlEventTouchUpInside, [&](QWidget *control) {
            ran << "old";
            // A callback may replace itself while it runs; the new one takes effect only on the
            // next click.
            handleControlEvent(control, ControlEventTouchUpInside, [&](QWidget *) { ran << "new"; });
        });
        QTest::mouseClick(m_button, Qt::LeftButton);
        QTest::mouseClick(m_button, Qt::LeftButton);
        QCOMPARE(ran, (QStringList{"old", "new"}));
    }
};

QELUX_TEST_MAIN(tst_ControlEvents)

#include "tst_ControlEvents.moc"
