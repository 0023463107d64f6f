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

inline QColor textColor(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace accountlayout
