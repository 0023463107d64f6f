#pragma once

#include <QPixmap>
#include <QString>

// The images the screens name ("back", "guide1", "home1" ...), compiled into the client. They are drawn
// at twice their size in points, so they stay sharp on a scale-2 screen. A name that has no image gives a
// null pixmap and is logged once.
QPixmap imageNamed(const QString &name);
