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

// Titles, captions and row texts.
inline QColor darkGrey()
{
    return platform::rgba(0.37, 0.37, 0.37);
}

// Secondary texts, notes, placeholders and thin borders.
inline QColor lightGrey()
{
    return platform::rgba(0.74, 0.74, 0.74);
}

// Texts between the two greys: hints and the gauge's small print.
inline QColor mediumGrey()
{
    return platform::rgba(0.5, 0.5, 0.5);
}

// The grey behind the product list, its cards and the product's header.
inline QColor listGrey()
{
    return QColor(242, 242, 242);
}

// Thin rules between the figures of a product.
inline QColor ruleGrey()
{
    return QColor(219, 219, 219);
}

// Captions on the blue headers.
inline QColor captionBlue()
{
    return platform::rgba(0.72, 0.92, 0.99);
}

// How long the floating tab bar takes to move in or out.
constexpr double kTabBarMoveSeconds = 0.25;

} // namespace style
