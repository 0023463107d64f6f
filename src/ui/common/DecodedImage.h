#pragma once

#include <QtGlobal>

// How the build stores the first frame's images (tools/decode-images writes them, imageNamed() reads them):
// a header of four 32-bit numbers in this machine's byte order - the mark "QLXI", width, height and bytes
// per line - then the pixels a pixmap holds, premultiplied ARGB32.
namespace decodedimage {

constexpr quint32 kMark = 0x49584c51; // "QLXI"

struct Header
{
    quint32 mark = 0;
    quint32 width = 0;
    quint32 height = 0;
    quint32 bytesPerLine = 0;
};
static_assert(sizeof(Header) == 16);

} // namespace decodedimage
