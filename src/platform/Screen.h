#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

namespace platform {

// The phone's main screen: a profile of a size in points and a scale. "Mode in pixels" is points x scale.
class Screen final
{
public:
    struct Profile
    {
        QSizeF size;
        double scale = 2.0;
    };

    static Screen &main();

    QRectF bounds() const { return QRectF(QPointF(0, 0), m_profile.size); }
    double width() const { return m_profile.size.width(); }
    double height() const { return m_profile.size.height(); }
    double scale() const { return m_profile.scale; }
    QSize pixelMode() const;

    // "320x480", "320x568", "375x667", "414x736"; false (and nothing changed) for any other text.
    bool setProfile(const QString &name);
    void setProfile(const Profile &profile) { m_profile = profile; }
    static QStringList profileNames();

private:
    Screen() = default;
    Profile m_profile{QSizeF(320, 568), 2.0};
};

} // namespace platform
