/*
 * Regular and bold fonts built from the application's font at a rounded pixel size.
 */
#include "Fonts.h"

#include <QGuiApplication>

namespace util {

QFont systemFont(double size)
{
    QFont font = QGuiApplication::font();
    // The size is rounded to whole pixels, so 14.6 gives 15, and any size under 0.5 is raised to
    // 1.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setBold(false);
    return font;
}

QFont boldSystemFont(double size)
{
    QFont font = systemFont(size);
    font.setBold(true);
    return font;
}

} // namespace util
