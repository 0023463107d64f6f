/*
 * Checks QVKeyboard's keyboard avoidance on a 320x568 form that holds fields whose tops are 100,
 * 312 and 500, each 40 high, and a button at 200. Each test runs on a fresh window built in init;
 * cleanup unregisters the form and drops the window. A form registered with
 * addRegisterTheViewNeedQVKeyboard slides up just far enough that the focused field's bottom meets
 * the keyboard's top. The shared record returned by objects() holds the shift, the responder and
 * whether the keyboard is shown. initTestCase installs the keyboard and loads the focus notifier
 * once, after checking that no record exists yet.
 */
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "ui/common/QVKeyboard.h"

#include "platform/Keyboard.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QLineEdit>
#include <QPushButton>

using testsupport::UiDriver;

class tst_QVKeyboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::Window> m_window;
    QWidget *m_form = nullptr;
    QLineEdit *m_high = nullptr;
    QLineEdit *m_low = nullptr;
    QLineEdit *m_edge = nullptr;
    QPushButton *m_button = nullptr;

    QLineEdit *field(qreal y)
    {
        auto *edit = new QLineEdit(m_form);
        platform::setFrame(edit, QRectF(20, y, 280, 40));
        edit->show();
        return edit;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(!QVKeyboard::hasObjects());
        platform::Keyboard::install();
        QVKeyboardFirstResponderNotify::load();
    }

    void init()
    {
        m_window = std::make_unique<platform::Window>();
        m_form = new QWidget(m_window.get());
        platform::setFrame(m_form, QRectF(0, 0, 320, 568));
        m_high = field(100);
        m_low = field(500);
        // Its bottom stands exactly at the keyboard's top (568 - 216).
        m_edge = field(312);
        m_button = new QPushButton(QStringLiteral("确定"), m_form);
        platform::setFrame(m_button, QRectF(20, 200, 280, 40));
        m_form->show();
        m_window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup()
    {
        QVKeyboard::removeRegisterTheViewNeedQVKeyboard();
        m_window.reset();
    }

    // The window's first field took the focus as it showed.
    void withNothingRegisteredFocusOnlyMakesTheRecord()
    {
        // The record already exists with nothing registered, yet tapping the low field leaves the
        // unregistered form where it is.
        QVERIFY(QVKeyboard::hasObjects());
        UiDriver::tap(m_low);
        UiDriver::advance(1000);
        QCOMPARE(platform::frame(m_form).top(), 0.0);
    }

    void theRegisteredViewKeepsTheFocusedFieldInSight()
    {
        QVKeyboard::addRegisterTheViewNeedQVKeyboard(m_form);
        UiDriver::tap(m_low);
        UiDriver::advance(300);
        // The low field's bottom is 500 + 40 = 540 and the keyboard's top is 352, so the form
        // moves up by 188 and the record holds the same shift.
        QCOMPARE(platform::frame(m_form).top(), -(540.0 - 352));
        QCOMPARE(QVKeyboard::objects().shiftHeight, 540.0 - 352);

        // A field above the keyboard (out of sight now, reached with the tab key): the view slides back.
        m_high->setFocus(Qt::TabFocusReason);
        UiDriver::processEvents();
        UiDriver::advance(300);
        QCOMPARE(platform::frame(m_form).top(), 0.0);
        QCOMPARE(QVKeyboard::objects().shiftHeight, 0.0);

        UiDriver::tap(m_low);
        UiDriver::advance(300);
        QCOMPARE(platform::frame(m_form).top(), -(540.0 - 352));
        // The keyboard goes: back to where it was registered.
        UiDriver::tap(m_button);
        UiDriver::advance(300);
        QVERIFY(!platform::Keyboard::isVisible());
        QCOMPARE(platform::frame(m_form), QRectF(0, 0, 320, 568));
    }

    void aFieldEndingAtTheKeyboardTopMovesByNothing()
    {
        QVKeyboard::addRegisterTheViewNeedQVKeyboard(m_form);
        UiDriver::tap(m_edge);
        UiDriver::advance(300);
        // A zero shift still counts as a focus: the edge field is recorded as the responder and
        // the keyboard as shown.
        QCOMPARE(platform::frame(m_form).top(), 0.0);
        QCOMPARE(QVKeyboard::objects().firstResponderView.data(), m_edge);
        QVERIFY(QVKeyboard::objects().isKeyboardShow);
    }
};

QELUX_TEST_MAIN(tst_QVKeyboard)
#include "tst_QVKeyboard.moc"
