#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/Keyboard.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using platform::Keyboard;
using testsupport::UiDriver;

class tst_Keyboard : public QObject
{
    Q_OBJECT

    struct Heard
    {
        QString name;
        QRectF begin;
        QRectF end;
        double duration = 0;
    };
    QList<Heard> m_heard;
    QObject m_listener;
    std::unique_ptr<platform::Window> m_window;

private Q_SLOTS:
    void initTestCase()
    {
        Keyboard::install();
        Keyboard::install();
        for (const QString &name : {Keyboard::kWillShowNotification, Keyboard::kWillHideNotification,
                                    Keyboard::kWillChangeFrameNotification}) {
            platform::NotificationCenter::defaultCenter().addObserver(
                name, &m_listener, [this](const platform::Notification &n) {
                    m_heard.append({n.name, n.userInfo.value(Keyboard::kFrameBeginKey).toRectF(),
                                    n.userInfo.value(Keyboard::kFrameEndKey).toRectF(),
                                    n.userInfo.value(Keyboard::kAnimationDurationKey).toDouble()});
                });
        }
        m_window = std::make_unique<platform::Window>();
        m_window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void focusBringsTheKeyboardUpAndTakesItDown()
    {
        auto *phone = new QLineEdit(m_window.get());
        platform::setFrame(phone, QRectF(20, 100, 280, 40));
        auto *note = new QTextEdit(m_window.get());
        platform::setFrame(note, QRectF(20, 160, 280, 80));
        auto *button = new QPushButton(QStringLiteral("确定"), m_window.get());
        platform::setFrame(button, QRectF(20, 260, 280, 40));
        for (QWidget *w :
             {static_cast<QWidget *>(phone), static_cast<QWidget *>(note), static_cast<QWidget *>(button)})
            w->show();
        const QRectF shown(0, 568 - 216, 320, 216);
        const QRectF below(0, 568, 320, 216);

        m_heard.clear();
        UiDriver::tap(phone);
        QVERIFY(Keyboard::isVisible());
        QCOMPARE(m_heard.size(), 2);
        QCOMPARE(m_heard[0].name, Keyboard::kWillChangeFrameNotification);
        QCOMPARE(m_heard[1].name, Keyboard::kWillShowNotification);
        QCOMPARE(m_heard[1].begin, below);
        QCOMPARE(m_heard[1].end, shown);
        QCOMPARE(m_heard[1].duration, 0.25);

        // Another field takes over: told again, the keyboard standing where it was.
        m_heard.clear();
        UiDriver::tap(note);
        QCOMPARE(m_heard.size(), 2);
        QCOMPARE(m_heard[1].name, Keyboard::kWillShowNotification);
        QCOMPARE(m_heard[1].begin, shown);
        QCOMPARE(m_heard[1].end, shown);

        // Focus leaving the fields takes it down, once.
        m_heard.clear();
        platform::endEditing(m_window.get());
        button->setFocus();
        UiDriver::processEvents();
        QVERIFY(!Keyboard::isVisible());
        QCOMPARE(m_heard.size(), 2);
        QCOMPARE(m_heard[1].name, Keyboard::kWillHideNotification);
        QCOMPARE(m_heard[1].begin, shown);
        QCOMPARE(m_heard[1].end, below);

        // A read-only field brings no keyboard.
        m_heard.clear();
        phone->setReadOnly(true);
        phone->setFocus();
        UiDriver::processEvents();
        QVERIFY(m_heard.isEmpty());
    }
};

QELUX_TEST_MAIN(tst_Keyboard)
#include "tst_Keyboard.moc"
