#pragma once

#include "platform/Screen.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QSize>

// Layout values the account screens share.
namespace accountlayout {

// The height factor: the main screen's height over 568 on screens taller than 480 points, else over 480.
inline double heightFactor()
{
    const double h = platform::Screen::main().height();
    return h > 480 ? h / 568 : h / 480;
}

// The largest screen mode takes larger fonts on some pages.
inline bool isLargestMode()
{
    return platform::Screen::main().pixelMode() == QSize(1242, 2208);
}

inline void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

inline QColor textColor(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

// Titles of rows, dark grey.
inline QColor darkGrey()
{
    return QColor::fromRgbF(0.37f, 0.37f, 0.37f);
}

// Secondary texts, light grey.
inline QColor lightGrey()
{
    return QColor::fromRgbF(0.74f, 0.74f, 0.74f);
}

} // namespace accountlayout
