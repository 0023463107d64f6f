#pragma once

#include <QByteArray>

// PNG files read and written by their chunks alone, without decoding pixels: the sandbox links no image
// library.
namespace sandbox::png {

// The bytes form a whole PNG file of at most maxSide pixels a side: its signature, a sane header first, every
// chunk complete with a right checksum, image data, and the end chunk. The pixels themselves are not decoded.
bool isWellFormed(const QByteArray &bytes, int maxSide);

// A PNG file of 8-bit RGB pixels: `rows` holds `height` rows of `width` * 3 bytes.
QByteArray encodeRgb(int width, int height, const QByteArray &rows);

} // namespace sandbox::png
