#pragma once

#include <QColor>

namespace util {

// Red from bits 16 to 23, green from bits 8 to 15, blue from bits 0 to 7 (bits 24 to 31 are ignored),
// with the alpha given.
QColor colorWithRGBHex(quint32 hex, double alpha);

} // namespace util
