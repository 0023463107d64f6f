/*
 * Keeps the desktop's inhibition in step with a wanted flag. setInhibited records the wish, and
 * sync then either releases a held cookie or sends Inhibit, with at most one Inhibit awaited at a
 * time. The reply stores the granted cookie or gives up, and answered is emitted after that.
 */
#include "ScreenSaverInhibitor.h"

#include "Log.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace platform {

namespace {

QDBusMessage call(const QString &method)
{
    return QDBusMessage::createMethodCall(ScreenSaverInhibitor::kService, ScreenSaverInhibitor::kPath,
                                          ScreenSaverInhibitor::kInterface, method);
}

QString applicationName()
{
    const QString name = QCoreApplication::applicationName();
    // An empty application name falls back to a fixed one.
    return name.isEmpty() ? QStringLiteral("qelux") : name;
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_bus(bus)
{}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    if (m_cookie)
        m_bus.asyncCall(call(QStringLiteral("UnInhibit")) << *m_cookie);
}

void ScreenSaverInhibitor::setInhibited(bool inhibited)
{
    m_wanted = inhibited;
    sync();
}

void ScreenSaverInhibitor::sync()
{
    // One call at a time: the answer syncs again with whatever is wanted by then.
    if (!m_available || m_waiting)
        return;
    if (!m_wanted && m_cookie) {
        // UnInhibit is not awaited: the cookie is dropped at once, so a new wish can send Inhibit
        // straight away.
        m_bus.asyncCall(call(QStringLiteral("UnInhibit")) << *m_cookie);
        m_cookie.reset();
        return;
    }
    if (!m_wanted || m_cookie)
        return;
    if (!m_bus.isConnected()) {
        giveUp(QStringLiteral("no session bus"));
        return;
    }
    m_waiting = true;
    const QDBusPendingCall pending = m_bus.asyncCall(
        call(QStringLiteral("Inhibit")) << applicationName() << QStringLiteral("使用中保持屏幕常亮"));
    auto *watcher = new QDBusPendingCallWatcher(pending, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        m_waiting = false;
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError())
            giveUp(reply.error().message());
        else
            m_cookie = reply.value();
        // If the wish turned off while waiting, this releases the cookie that was just granted.
        sync();
        Q_EMIT answered();
    });
}

void ScreenSaverInhibitor::giveUp(const QString &why)
{
    // Once this is false, sync returns at its top, so no further call is made.
    m_available = false;
    qCInfo(lcQelux).noquote() << "screen saver: no desktop service answers (" + why +
                                     "); the screen may dim or lock while the app is in use";
}

} // namespace platform
