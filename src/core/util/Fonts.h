#pragma once

#include <QFont>

namespace util {

// The system font at a size in points (the application's font family; a point is a device-independent
// pixel, so the size is the font's pixel size).
QFont systemFont(double size);
QFont boldSystemFont(double size);

} // namespace util
