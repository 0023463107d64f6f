/*
 * Tests ScreenSaverInhibitor against a private D-Bus peer. A QDBusServer accepts each connection
 * made by connect() and, while m_withService is set, exports a fake service at the inhibitor's
 * path; that service records every call and the cookies it still holds. Each test drives
 * setInhibited, then waits on the answered signal or on the service's records before checking
 * them. The log recorder spans the whole run and is emptied by init, together with the service's
 * records.
 */
#include "support/LogRecorder.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/ScreenSaverInhibitor.h"

#include <QDBusServer>
#include <QSet>
#include <QSignalSpy>

#include <optional>

using platform::ScreenSaverInhibitor;
using testsupport::UiDriver;

namespace {

// The desktop's side: hands out cookies and takes them back, as a screen saver service does.
class ScreenSaverService final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    // One entry per slot call, in arrival order, so tests can compare the exact sequence.
    QStringList calls;
    // Cookies granted and not yet returned; empty means the inhibitor gave back everything it
    // took.
    QSet<uint> held;

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason)
    {
        calls << QStringLiteral("Inhibit ") + application;
        lastReason = reason;
        held.insert(m_next);
        return m_next++;
    }
    // Removing a cookie that was never granted leaves the set unchanged.
    void UnInhibit(uint cookie)
    {
        calls << QStringLiteral("UnInhibit %1").arg(cookie);
        held.remove(cookie);
    }

public:
    QString lastReason;

private:
    // init does not reset this, so cookies keep rising across tests; only the first Inhibit of the
    // run gets 7, which the first test expects.
    uint m_next = 7;
};

// Every message logged in this run.
std::optional<testsupport::LogRecorder> logged;

} // namespace

// The inhibitor against a desktop on a private connection: one with the service, one without it.
class tst_ScreenSaverInhibitor : public QObject
{
    Q_OBJECT

    std::unique_ptr<QDBusServer> m_server;
    ScreenSaverService m_service;
    // Read when a peer connects, so it must be set before connect() is called.
    bool m_withService = true;
    // Gives each connection a fresh name; connecting again under a used name would hand back the
    // earlier connection.
    int m_peers = 0;

    static QString inhibitCall() { return QStringLiteral("Inhibit ") + QCoreApplication::applicationName(); }

    QDBusConnection connect()
    {
        const QString name = QStringLiteral("peer%1").arg(++m_peers);
        return QDBusConnection::connectToPeer(m_server->address(), name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        logged.emplace();
        m_server = std::make_unique<QDBusServer>();
        QVERIFY(m_server->isConnected());
        // Without the exported object the peer has nothing at kPath, which is how the no-service
        // test stands in for a desktop lacking the service.
        QObject::connect(m_server.get(), &QDBusServer::newConnection, this, [this](QDBusConnection peer) {
            if (m_withService)
                peer.registerObject(ScreenSaverInhibitor::kPath, &m_service, QDBusConnection::ExportAllSlots);
        });
    }

    void cleanupTestCase() { logged.reset(); }

    void init()
    {
        m_withService = true;
        m_service.calls.clear();
        m_service.held.clear();
        logged->clear();
    }

    void heldWhileAskedAndGivenBack()
    {
        ScreenSaverInhibitor inhibitor(connect());
        QSignalSpy answered(&inhibitor, &ScreenSaverInhibitor::answered);
        inhibitor.setInhibited(true);
        // Asked again while the first answer is awaited: still one call.
        inhibitor.setInhibited(true);
        QVERIFY(UiDriver::waitFor([&] { return !answered.isEmpty(); }));
        QVERIFY(inhibitor.isHeld());
        // One Inhibit call despite two requests to inhibit.
        QCOMPARE(m_service.calls, QStringList{inhibitCall()});
        QVERIFY(!m_service.lastReason.isEmpty());
        QCOMPARE(m_service.held.size(), 1);

        inhibitor.setInhibited(false);
        // isHeld drops at once; the UnInhibit call reaches the service only later, hence the wait.
        QVERIFY(!inhibitor.isHeld());
        QVERIFY(UiDriver::waitFor([this] { return m_service.held.isEmpty(); }));
        // 7 is the first cookie of the run, which this test receives because it runs first.
        QCOMPARE(m_service.calls, (QStringList{inhibitCall(), "UnInhibit 7"}));
        QVERIFY(logged->containing(QStringLiteral("screen saver")).isEmpty());
    }

    // Let go before the desktop answered: the cookie it grants goes straight back.
    void letGoBeforeTheAnswer()
    {
        ScreenSaverInhibitor inhibitor(connect());
        QSignalSpy answered(&inhibitor, &ScreenSaverInhibitor::answered);
        inhibitor.setInhibited(true);
        inhibitor.setInhibited(false);
        QVERIFY(UiDriver::waitFor([&] { return !answered.isEmpty(); }));
        QVERIFY(!inhibitor.isHeld());
        // Two calls are Inhibit and then UnInhibit of the cookie just granted; an empty held set
        // proves it went back.
        QVERIFY(UiDriver::waitFor([this] { return m_service.calls.size() == 2; }));
        QVERIFY(m_service.held.isEmpty());
    }

    void goingAwayGivesBackWhatItHolds()
    {
        auto inhibitor = std::make_unique<ScreenSaverInhibitor>(connect());
        QSignalSpy answered(inhibitor.get(), &ScreenSaverInhibitor::answered);
        inhibitor->setInhibited(true);
        QVERIFY(UiDriver::waitFor([&] { return !answered.isEmpty(); }));
        QCOMPARE(m_service.held.size(), 1);
        // Destroying the inhibitor returns the held cookie.
        inhibitor.reset();
        QVERIFY(UiDriver::waitFor([this] { return m_service.held.isEmpty(); }));
    }

    // A desktop without the service: said once, never asked again.
    void noServiceIsSaidOnce()
    {
        m_withService = false;
        ScreenSaverInhibitor inhibitor(connect());
        QSignalSpy answered(&inhibitor, &ScreenSaverInhibitor::answered);
        inhibitor.setInhibited(true);
        QVERIFY(UiDriver::waitFor([&] { return !answered.isEmpty(); }));
        QVERIFY(!inhibitor.isAvailable());
        QVERIFY(!inhibitor.isHeld());
        // Later requests neither call the service nor emit answered; processEvents lets any queued
        // reply arrive before counting.
        inhibitor.setInhibited(false);
        inhibitor.setInhibited(true);
        UiDriver::processEvents();
        QCOMPARE(answered.size(), 1);
        QCOMPARE(logged->containing(QStringLiteral("screen saver")).size(), 1);
        QVERIFY(m_service.calls.isEmpty());
    }

    void noBusIsSaidOnce()
    {
        // The socket path does not exist, so the connection is never established and the failure
        // is seen without waiting.
        ScreenSaverInhibitor inhibitor(QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none")));
        inhibitor.setInhibited(true);
        inhibitor.setInhibited(false);
        inhibitor.setInhibited(true);
        QVERIFY(!inhibitor.isAvailable());
        QCOMPARE(logged->containing(QStringLiteral("screen saver")).size(), 1);
    }
};

QELUX_TEST_MAIN(tst_ScreenSaverInhibitor)
#include "tst_ScreenSaverInhibitor.moc"
