#include "ReducedPng.h"

#include <QFile>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

namespace platform {

namespace {

// Beyond this many file pixels a side for one result pixel, a block's sums could pass 32 bits.
constexpr quint32 kMaxFactor = 4096;
// No chunk other than the picture's own data may ask for more than this.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

// The sums of one result row (a file without interlacing: its rows come in order), or of every result row
// (an interlaced file brings each row's pixels over seven passes).
struct Reduction
{
    quint32 width = 0;
    quint32 height = 0;
    quint32 factor = 1;
    quint32 outWidth = 0;
    quint32 outHeight = 0;
    bool alpha = false;
    bool interlaced = false;
    std::vector<quint32> sums;
    std::vector<png_byte> row;
    QImage result;
};

quint32 *sumsOfRow(Reduction &r, quint32 outY)
{
    return r.sums.data() + (r.interlaced ? std::size_t(outY) * r.outWidth * 4 : 0);
}

void addRow(Reduction &r, quint32 y, quint32 columns, quint32 firstX, quint32 stepX)
{
    quint32 *sums = sumsOfRow(r, y / r.factor);
    const png_byte *pixel = r.row.data();
    for (quint32 i = 0; i < columns; ++i, pixel += 4) {
        quint32 *sum = sums + 4 * ((firstX + i * stepX) / r.factor);
        const quint32 a = pixel[3];
        if (r.alpha) {
            // Premultiplied, so that a transparent pixel lends its block no colour.
            sum[0] += (pixel[0] * a + 127) / 255;
            sum[1] += (pixel[1] * a + 127) / 255;
            sum[2] += (pixel[2] * a + 127) / 255;
        } else {
            sum[0] += pixel[0];
            sum[1] += pixel[1];
            sum[2] += pixel[2];
        }
        sum[3] += a;
    }
}

void writeRow(Reduction &r, quint32 outY)
{
    const quint32 *sums = sumsOfRow(r, outY);
    const quint32 blockHeight = std::min(r.factor, r.height - outY * r.factor);
    auto *line = reinterpret_cast<QRgb *>(r.result.scanLine(int(outY)));
    for (quint32 x = 0; x < r.outWidth; ++x, sums += 4) {
        const quint32 count = std::min(r.factor, r.width - x * r.factor) * blockHeight;
        const auto mean = [count](quint32 sum) { return int((sum + count / 2) / count); };
        line[x] = qRgba(mean(sums[0]), mean(sums[1]), mean(sums[2]), r.alpha ? mean(sums[3]) : 255);
    }
}

void quiet(png_structp, png_const_charp) {}

// libpng leaves by a long jump on a damaged file: nothing here has a destructor to skip.
bool readRows(png_structp png, png_infop info, Reduction *r)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (width == 0 || height == 0)
        return false;
    r->width = width;
    r->height = height;
    r->alpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    r->interlaced = interlace != PNG_INTERLACE_NONE;
    // Eight bits a channel, red, green, blue and alpha, whatever the file holds.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_channels(png, info) != 4 || png_get_bit_depth(png, info) != 8 ||
        png_get_rowbytes(png, info) != std::size_t(width) * 4)
        return false;
    return true;
}

bool reduceRows(png_structp png, Reduction *r)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    if (!r->interlaced) {
        for (quint32 y = 0; y < r->height; ++y) {
            png_read_row(png, r->row.data(), nullptr);
            addRow(*r, y, r->width, 0, 1);
            if ((y + 1) % r->factor == 0 || y + 1 == r->height) {
                writeRow(*r, y / r->factor);
                std::fill(r->sums.begin(), r->sums.end(), 0u);
            }
        }
        return true;
    }
    // Without libpng's own interlace handling each pass comes as the small picture it is; its pixels are
    // summed into the blocks they belong to.
    for (int pass = 0; pass < 7; ++pass) {
        const quint32 columns = PNG_PASS_COLS(r->width, pass);
        const quint32 rows = PNG_PASS_ROWS(r->height, pass);
        if (columns == 0 || rows == 0)
            continue;
        for (quint32 passRow = 0; passRow < rows; ++passRow) {
            png_read_row(png, r->row.data(), nullptr);
            addRow(*r, PNG_ROW_FROM_PASS_ROW(passRow, pass), columns, PNG_PASS_START_COL(pass),
                   1u << PNG_PASS_COL_SHIFT(pass));
        }
    }
    for (quint32 outY = 0; outY < r->outHeight; ++outY)
        writeRow(*r, outY);
    return true;
}

} // namespace

QImage readReducedPng(const QString &path, int side)
{
    if (side <= 0)
        return {};
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return {};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    Reduction r;
    bool read = false;
    if (info) {
        png_init_io(png, file);
        png_set_chunk_malloc_max(png, kMaxChunkBytes);
        read = readRows(png, info, &r);
    }
    if (read) {
        r.factor = std::max<quint32>(1, (std::max(r.width, r.height) + quint32(side) - 1) / quint32(side));
        r.outWidth = (r.width + r.factor - 1) / r.factor;
        r.outHeight = (r.height + r.factor - 1) / r.factor;
        read = r.factor <= kMaxFactor;
    }
    if (read) {
        r.result = QImage(int(r.outWidth), int(r.outHeight),
                          r.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        read = !r.result.isNull();
    }
    if (read) {
        r.row.resize(std::size_t(r.width) * 4);
        r.sums.assign(std::size_t(r.outWidth) * 4 * (r.interlaced ? r.outHeight : 1), 0u);
        read = reduceRows(png, &r);
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    std::fclose(file);
    return read ? r.result : QImage();
}

} // namespace platform
