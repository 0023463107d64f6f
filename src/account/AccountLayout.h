#pragma once

#include "platform/Screen.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QSize>

// Layout values the account screens share.
namespace accountlayout {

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
