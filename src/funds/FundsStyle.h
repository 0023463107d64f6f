#pragma once

#include "platform/View.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QWidget;

// Colours of the money screens beyond the shared brand blue and background grey.
namespace funds {

// The strip of column titles above a statement.
inline QColor stripGrey()
{
    return platform::rgba(0.92, 0.92, 0.92);
}

// The white 60-point row of a money list, full width, with its grey rule along the bottom; the row's
// labels go on it.
QWidget *rowBackground(QWidget *contentView);

// A server text as one row line: at most 30 characters shown.
QString oneLine(const QString &text);

} // namespace funds
