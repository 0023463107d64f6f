#include "support/LogRecorder.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/Application.h"
#include "platform/ScreenSaverInhibitor.h"
#include "platform/Window.h"

#include <optional>

using platform::Application;
using testsupport::UiDriver;

namespace {

// What the application tells its delegate, in order.
class Journal final : public platform::ApplicationDelegate
{
public:
    QStringList calls;
    std::unique_ptr<platform::Window> window;

    bool didFinishLaunching() override
    {
        calls << QStringLiteral("didFinishLaunching");
        window = std::make_unique<platform::Window>();
        window->makeKeyAndVisible();
        return true;
    }
    void didBecomeActive() override { calls << QStringLiteral("didBecomeActive"); }
    void willResignActive() override { calls << QStringLiteral("willResignActive"); }
    void didEnterBackground() override { calls << QStringLiteral("didEnterBackground"); }
    void willEnterForeground() override { calls << QStringLiteral("willEnterForeground"); }
};

// Every message logged in this run.
std::optional<testsupport::LogRecorder> logged;

const QStringList kToBackground{"willResignActive", "didEnterBackground"};
const QStringList kToForeground{"willEnterForeground", "didBecomeActive"};

} // namespace

class tst_Application : public QObject
{
    Q_OBJECT

    std::shared_ptr<Journal> m_journal;
    QStringList m_launchCalls;

    platform::Window *window() const { return m_journal->window.get(); }

private Q_SLOTS:
    void initTestCase()
    {
        // No desktop answers in this run, whatever session the tests were started from.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/qelux-test-bus");
        logged.emplace();
        m_journal = std::make_shared<Journal>();
        Application &application = Application::shared();
        application.setDelegate(m_journal);
        application.followSystemState();
        QVERIFY(application.launch());
        UiDriver::processEvents();
        m_launchCalls = m_journal->calls;
    }

    void cleanupTestCase()
    {
        logged.reset();
        Application::shared().setDelegate(nullptr);
    }

    void init()
    {
        window()->showNormal();
        UiDriver::processEvents();
        QVERIFY(Application::shared().isActive());
        m_journal->calls.clear();
    }

    // The window showing during the launch is part of it, not a return from the background.
    void theLaunchShowsTheWindowOnce()
    {
        QCOMPARE(m_launchCalls, (QStringList{"didFinishLaunching", "didBecomeActive"}));
    }

    void leavingTheScreenGoesToTheBackgroundAndReturningComesBack_data()
    {
        QTest::addColumn<bool>("minimise");
        QTest::newRow("minimised") << true;
        QTest::newRow("hidden") << false;
    }

    void leavingTheScreenGoesToTheBackgroundAndReturningComesBack()
    {
        QFETCH(bool, minimise);
        Application &application = Application::shared();
        if (minimise)
            window()->showMinimized();
        else
            window()->hide();
        UiDriver::processEvents();
        QCOMPARE(m_journal->calls, kToBackground);
        QVERIFY(!application.isActive());
        QVERIFY(application.isInBackground());

        window()->showNormal();
        UiDriver::processEvents();
        QCOMPARE(m_journal->calls, kToBackground + kToForeground);
        QVERIFY(application.isActive());
        QVERIFY(!application.isInBackground());
    }

    // On a desktop the keyboard focus goes to other windows all the time; that is no return to the app.
    void anotherWindowTakingTheFocusChangesNothing()
    {
        // What the desktop reports meanwhile: the app without the keyboard focus, then with it again.
        auto *gui = static_cast<QGuiApplication *>(QCoreApplication::instance());
        Q_EMIT gui->applicationStateChanged(Qt::ApplicationInactive);
        QApplication::setActiveWindow(nullptr);
        UiDriver::processEvents();
        QVERIFY(!window()->isActiveWindow());
        QApplication::setActiveWindow(window());
        Q_EMIT gui->applicationStateChanged(Qt::ApplicationActive);
        UiDriver::processEvents();
        QVERIFY(window()->isActiveWindow());
        QVERIFY(m_journal->calls.isEmpty());
        QVERIFY(Application::shared().isActive());
    }

    // The idle timer off holds the screen saver while the app is in front; where nothing answers on the
    // session bus, that is said once and the app runs on.
    void idleTimerOffHoldsTheScreenSaverWhileInFront()
    {
        Application &application = Application::shared();
        logged->clear();
        application.setIdleTimerDisabled(true);
        platform::ScreenSaverInhibitor *inhibitor = application.screenSaverInhibitor();
        QVERIFY(inhibitor->isInhibited());

        window()->showMinimized();
        UiDriver::processEvents();
        QVERIFY(!inhibitor->isInhibited());
        window()->showNormal();
        UiDriver::processEvents();
        QVERIFY(inhibitor->isInhibited());
        application.setIdleTimerDisabled(false);
        QVERIFY(!inhibitor->isInhibited());
        application.setIdleTimerDisabled(true);
        UiDriver::processEvents();

        QVERIFY(!inhibitor->isAvailable());
        QVERIFY(!inhibitor->isHeld());
        const QStringList said = logged->containing(QStringLiteral("screen saver"));
        QCOMPARE(said.size(), 1);
        QVERIFY(application.isActive());
        application.setIdleTimerDisabled(false);
    }
};

QELUX_TEST_MAIN(tst_Application)
#include "tst_Application.moc"
