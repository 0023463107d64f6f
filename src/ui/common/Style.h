#pragma once

#include "platform/View.h"

#include <QColor>

// Colours and durations that the screens share.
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

} // namespace style
