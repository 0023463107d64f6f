#pragma once

#include <QDBusConnection>
#include <QObject>

#include <optional>

namespace platform {

// Keeps the desktop's screen saver (and its dimming) away while asked to, through the freedesktop
// ScreenSaver service: Inhibit when asked, UnInhibit with the granted cookie when no longer asked. The calls
// never block the app. Where no service answers (no bus, no such service, an error answer), that is logged
// once and nothing else is tried for the rest of the run.
class ScreenSaverInhibitor final : public QObject
{
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
    static inline const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");

    explicit ScreenSaverInhibitor(const QDBusConnection &bus, QObject *parent = nullptr);
    // Gives back what is held.
    ~ScreenSaverInhibitor() override;

    void setInhibited(bool inhibited);
    bool isInhibited() const { return m_wanted; }
    // The desktop granted the inhibition and it is held now.
    bool isHeld() const { return m_cookie.has_value(); }
    // False once the desktop failed to answer.
    bool isAvailable() const { return m_available; }

Q_SIGNALS:
    // An answer of the desktop has been handled (granted, refused or none).
    void answered();

private:
    void sync();
    void giveUp(const QString &why);

    QDBusConnection m_bus;
    bool m_wanted = false;
    bool m_waiting = false;
    bool m_available = true;
    std::optional<uint> m_cookie;
};

} // namespace platform
