/*
 * Holds one process-wide screen profile, which can be picked by name from a fixed table of four
 * point sizes and scales, and derives the pixel mode from it.
 */
#include "Screen.h"

#include <QStringList>

namespace platform {

namespace {
struct Named
{
    const char *name;
    Screen::Profile profile;
};
const Named kProfiles[] = {
    {"320x480", {QSizeF(320, 480), 2.0}},
    {"320x568", {QSizeF(320, 568), 2.0}},
    {"375x667", {QSizeF(375, 667), 2.0}},
    {"414x736", {QSizeF(414, 736), 3.0}},
};
} // namespace

Screen &Screen::main()
{
    static Screen screen;
    return screen;
}

QSize Screen::pixelMode() const
{
    // The largest phone renders at 3x and is then shown at 1242 x 2208.
    return QSize(int(width() * scale() + 0.5), int(height() * scale() + 0.5));
}

bool Screen::setProfile(const QString &name)
{
    for (const Named &named : kProfiles) {
        // The name is trimmed first, so " 375x667 " matches, but the comparison is exact and
        // case-sensitive.
        if (name.trimmed() == QLatin1String(named.name)) {
            m_profile = named.profile;
            return true;
        }
    }
    return false;
}

QStringList Screen::profileNames()
{
    QStringList names;
    // Names come back in table order.
    for (const Named &named : kProfiles)
        names << QString::fromLatin1(named.name);
    return names;
}

} // namespace platform
