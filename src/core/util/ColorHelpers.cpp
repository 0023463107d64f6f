/*
 * Splits a 24-bit RGB value into three bytes and builds the colour from fractions: 0xFF8000 gives
 * red 1.0, green about 0.502 and blue 0.
 */
#include "ColorHelpers.h"

namespace util {

QColor colorWithRGBHex(quint32 hex, double alpha)
{
    const int red = int((hex >> 16) & 0xff);
    const int green = int((hex >> 8) & 0xff);
    const int blue = int(hex & 0xff);
    return QColor::fromRgbF(float(red / 255.0), float(green / 255.0), float(blue / 255.0), float(alpha));
}

} // namespace util
