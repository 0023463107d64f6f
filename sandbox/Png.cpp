/*
 * Works on PNG at the level of chunks. isWellFormed walks the file one chunk at a time, checking
 * each chunk's bounds, type letters and checksum before what it means, and stops at the end chunk;
 * encodeRgb writes the smallest such file: signature, header, one zlib-compressed chunk of
 * unfiltered rows, and an empty end chunk.
 */
#include "Png.h"

#include <QtEndian>

#include <array>

namespace sandbox::png {

namespace {

const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr int kHeaderLength = 13;

quint32 crc(const char *data, qsizetype size, quint32 running = 0)
{
    // Built once, on first use; running lets a checksum continue from an earlier piece, 0 starting
    // afresh.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = running ^ 0xffffffffu;
    for (qsizetype i = 0; i < size; ++i)
        c = table[(c ^ quint8(data[i])) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

quint32 readU32(const char *at)
{
    return qFromBigEndian<quint32>(at);
}

void appendU32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void appendChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    appendU32(out, quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    // The checksum covers type and data but not the length, which start skips.
    appendU32(out, crc(out.constData() + start, out.size() - start));
}

// The bit depths each colour type allows.
bool isValidDepth(int colourType, int depth)
{
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

bool isValidHeader(const char *data, int maxSide)
{
    const quint32 width = readU32(data);
    const quint32 height = readU32(data + 4);
    const int depth = quint8(data[8]);
    const int colourType = quint8(data[9]);
    // Compression and filter method must be 0 and interlace 0 or 1.
    return width >= 1 && height >= 1 && width <= quint32(maxSide) && height <= quint32(maxSide) &&
           isValidDepth(colourType, depth) && data[10] == 0 && data[11] == 0 &&
           (data[12] == 0 || data[12] == 1);
}

} // namespace

bool isWellFormed(const QByteArray &bytes, int maxSide)
{
    if (!bytes.startsWith(kSignature))
        return false;
    const char *data = bytes.constData();
    qsizetype at = kSignature.size();
    bool palette = false;
    bool imageData = false;
    int colourType = -1;
    for (bool first = true;; first = false) {
        // Length, type, data and checksum must all be there.
        if (bytes.size() - at < 12)
            return false;
        const quint32 length = readU32(data + at);
        // Comparing with what remains instead of adding length to at cannot overflow: with 20
        // bytes left, any length over 8 fails.
        if (length > quint32(bytes.size() - at - 12))
            return false;
        const QByteArray type(data + at + 4, 4);
        for (const char c : type) {
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                return false;
        }
        const char *body = data + at + 8;
        // The check above puts the four checksum bytes after the data inside the buffer.
        if (crc(data + at + 4, 4 + qsizetype(length)) != readU32(body + length))
            return false;
        at += 12 + qsizetype(length);

        // Rejects a file that does not open with the header as well as a second header later.
        if (first != (type == "IHDR"))
            return false;
        if (type == "IHDR") {
            if (length != kHeaderLength || !isValidHeader(body, maxSide))
                return false;
            colourType = quint8(body[9]);
        } else if (type == "PLTE") {
            // A palette comes before image data and holds 1 to 256 three-byte entries.
            if (imageData || length == 0 || length % 3 != 0 || length > 256 * 3)
                return false;
            palette = true;
        } else if (type == "IDAT") {
            // Indexed colour (type 3) needs its palette before any image data.
            if (colourType == 3 && !palette)
                return false;
            // An empty IDAT does not count as image data.
            imageData = imageData || length > 0;
        } else if (type == "IEND") {
            // Bytes after the end chunk are not read.
            return length == 0 && imageData;
        } else if (!(type.at(0) & 0x20)) {
            // A critical chunk that no reader knows: the file cannot be shown.
            return false;
        }
    }
}

QByteArray encodeRgb(int width, int height, const QByteArray &rows)
{
    const qsizetype stride = qsizetype(width) * 3;
    Q_ASSERT(rows.size() == stride * height);
    // Every row starts with its filter byte: 0, the row as it is.
    QByteArray filtered;
    filtered.reserve((stride + 1) * height);
    for (int y = 0; y < height; ++y) {
        filtered.append('\0');
        filtered.append(rows.constData() + y * stride, stride);
    }

    QByteArray header;
    appendU32(header, quint32(width));
    appendU32(header, quint32(height));
    // Bit depth 8, colour type 2 (RGB), compression 0, filter 0, no interlace.
    header.append("\x08\x02\x00\x00\x00", 5);

    QByteArray out = kSignature;
    appendChunk(out, "IHDR", header);
    // qCompress writes a zlib stream after a 4-byte length of its own.
    appendChunk(out, "IDAT", qCompress(filtered, 9).mid(4));
    appendChunk(out, "IEND", QByteArray());
    return out;
}

} // namespace sandbox::png
