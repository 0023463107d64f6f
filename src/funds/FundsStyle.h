#pragma once

#include "platform/View.h"

#include <QColor>

// Colours of the money screens beyond the shared brand blue and background grey.
namespace fundsstyle {

// Captions and row texts.
inline QColor textGrey()
{
    return platform::rgba(0.37, 0.37, 0.37);
}

// Notes, tips and times.
inline QColor noteGrey()
{
    return platform::rgba(0.74, 0.74, 0.74);
}

// The caption under a header figure.
inline QColor headerCaption()
{
    return platform::rgba(0.72, 0.92, 0.99);
}

// The strip of column titles above a statement.
inline QColor stripGrey()
{
    return platform::rgba(0.92, 0.92, 0.92);
}

} // namespace fundsstyle
