#pragma once

#include <QColor>
#include <QImage>

// Pictures made from the screen, from a colour, and blurred copies.
namespace util {

// Everything the main screen shows: each visible window, the key window on top, drawn into an image of the
// main screen's size at its scale (not opaque).
QImage screenshot();

// An image of 1 x 1 point at scale 1, not opaque, filled with the colour.
QImage imageWithColor(const QColor &color);

// The side of the blur box for an amount: an amount below 0 or above 1 counts as 0.5; the box is the amount
// times 40, truncated, made odd by setting its lowest bit (0.5 gives 21, 1.0 gives 41, 0 gives 1).
int blurBoxSize(double amount);
// A copy blurred with one box of blurBoxSize(amount) on each side over 8-bit four-channel pixels (RGBA),
// the image's edges extended. The result ignores the fourth channel (opaque, Format_RGBX8888) and has
// scale 1. A null image comes back as it is.
QImage blurredImage(const QImage &image, double amount);

} // namespace util
