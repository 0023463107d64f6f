#pragma once

#include "platform/View.h"

#include <QColor>
#include <QFont>

// Colours, fonts and durations that the screens share.
namespace style {

// Bars, selected tabs and main buttons.
inline QColor brandBlue()
{
    return platform::rgba(0.24, 0.67, 0.93);
}

// The grey behind every screen's content.
inline QColor backgroundGrey()
{
    return platform::rgba(0.96, 0.96, 0.96);
}

// How long the floating tab bar takes to move in or out.
constexpr double kTabBarMoveSeconds = 0.25;

// The system font at a size in points (a point is a device-independent pixel here, as on the phone).
inline QFont systemFont(double size)
{
    QFont font;
    font.setPixelSize(qRound(size));
    return font;
}

} // namespace style
