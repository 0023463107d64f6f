#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/AlertView.h"
#include "platform/Keyboard.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QLineEdit>
#include <QPushButton>

using platform::Keyboard;
using testsupport::UiDriver;

namespace {

void backToFront(platform::Window *window)
{
    QApplication::setActiveWindow(nullptr);
    UiDriver::processEvents();
    QApplication::setActiveWindow(window);
    UiDriver::processEvents();
}

} // namespace

// No field takes the focus unless the user gives it: Qt would hand it to the first field of the focus
// chain when the window comes to the front or the focused widget goes away.
class tst_WindowFocus : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::Window> m_window;
    QLineEdit *m_phone = nullptr;
    QLineEdit *m_code = nullptr;
    QPushButton *m_button = nullptr;
    QStringList m_notices;
    QObject m_listener;

    QLineEdit *addField(double y)
    {
        auto *field = new QLineEdit(m_window.get());
        platform::setFrame(field, QRectF(20, y, 280, 40));
        field->show();
        return field;
    }

private Q_SLOTS:
    void initTestCase()
    {
        Keyboard::install();
        for (const QString &name : {Keyboard::kWillShowNotification, Keyboard::kWillHideNotification}) {
            platform::NotificationCenter::defaultCenter().addObserver(
                name, &m_listener, [this](const platform::Notification &n) { m_notices << n.name; });
        }
    }

    // The fields are there before the window first shows, as on a screen that opens with a form.
    void init()
    {
        m_window = std::make_unique<platform::Window>();
        m_phone = addField(100);
        m_code = addField(160);
        m_button = new QPushButton(QStringLiteral("确定"), m_window.get());
        platform::setFrame(m_button, QRectF(20, 220, 280, 40));
        m_button->show();
        m_notices.clear();
        m_window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup()
    {
        UiDriver::advance(1000);
        m_window.reset();
        UiDriver::processEvents();
    }

    void aWindowOpensAtRest()
    {
        QVERIFY(!m_phone->hasFocus());
        QVERIFY(!Keyboard::isVisible());
        QVERIFY(m_notices.isEmpty());
    }

    // The window made key is the one the keys go to, on a display with no window manager to hand it the
    // keyboard too: a click focuses a field, and what is typed lands in it.
    void theKeyWindowTakesTheKeys()
    {
        QVERIFY(m_window->isActiveWindow());
        UiDriver::tap(m_phone);
        QVERIFY(m_phone->hasFocus());
        UiDriver::typeKeys(QStringLiteral("138"));
        QCOMPARE(m_phone->text(), QStringLiteral("138"));
    }

    // Back to the front after the editing ended (or the field went): nothing is edited.
    void backToTheFrontWithNothingEdited()
    {
        UiDriver::tap(m_phone);
        platform::endEditing(m_window.get());
        m_notices.clear();
        backToFront(m_window.get());
        QVERIFY(m_window->isActiveWindow());
        QVERIFY(!m_phone->hasFocus());
        QVERIFY(!m_code->hasFocus());
        QVERIFY(m_notices.isEmpty());
    }

    // Another window taking the focus for a while leaves the field and its keyboard as they were.
    void backToTheFrontWhileEditing()
    {
        UiDriver::tap(m_code);
        QVERIFY(Keyboard::isVisible());
        m_notices.clear();
        QApplication::setActiveWindow(nullptr);
        UiDriver::processEvents();
        QVERIFY(Keyboard::isVisible());
        QVERIFY(m_notices.isEmpty());
        QApplication::setActiveWindow(m_window.get());
        UiDriver::processEvents();
        QVERIFY(m_code->hasFocus());
        QVERIFY(Keyboard::isVisible());
        QVERIFY(!m_notices.contains(Keyboard::kWillHideNotification));
    }

    void aClosingAlertLeavesTheFieldsAlone()
    {
        platform::AlertView::showPlain(QStringLiteral("温馨提示"), QStringLiteral("手机号不能为空"),
                                       QStringLiteral("确定"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        UiDriver::processEvents();
        QVERIFY(!UiDriver::alert());
        QVERIFY(!m_phone->hasFocus());
        QVERIFY(!Keyboard::isVisible());
        QVERIFY(!m_notices.contains(Keyboard::kWillShowNotification));
    }

    void theFocusedWidgetGoingAwayLeavesTheFieldsAlone_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::newRow("hidden") << true;
        QTest::newRow("disabled") << false;
    }

    void theFocusedWidgetGoingAwayLeavesTheFieldsAlone()
    {
        QFETCH(bool, hide);
        m_button->setFocus(Qt::MouseFocusReason);
        QVERIFY(m_button->hasFocus());
        if (hide)
            m_button->hide();
        else
            m_button->setEnabled(false);
        UiDriver::processEvents();
        QVERIFY(!m_phone->hasFocus());
        QVERIFY(!m_code->hasFocus());
        QCOMPARE(QApplication::focusWidget(), m_window.get());
        QVERIFY(!Keyboard::isVisible());
    }

    // The user's own moves still work: a click, and the Tab key from field to field.
    void tabStillMovesFromFieldToField()
    {
        UiDriver::tap(m_phone);
        QVERIFY(m_phone->hasFocus());
        QTest::keyClick(m_phone, Qt::Key_Tab);
        QVERIFY(m_code->hasFocus());
        QVERIFY(Keyboard::isVisible());
    }
};

QELUX_TEST_MAIN(tst_WindowFocus)
#include "tst_WindowFocus.moc"
