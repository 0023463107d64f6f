/*
 * Produces the sandbox's pictures as PNG bytes: logos and the programme picture come from the
 * program's resources, banners are computed. A drawn logo is used only while the seed's bank still
 * has the text and colour it was drawn from, else the plain card; a banner hashes the name into a
 * base colour, lightens it row by row and passes the pixels to png::encodeRgb.
 */
#include "Pictures.h"

#include "Png.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>
#include <climits>
#include <cmath>

namespace sandbox::pictures {

namespace {

QByteArray drawn(const QString &file)
{
    QFile picture(QStringLiteral(":/sandbox-pictures/") + file);
    // A missing resource gives empty bytes, which bankLogo takes as no drawn logo.
    return picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();
}

// What each bank's logo was drawn from: {code: {"text", "colour"}}.
const QJsonObject &logos()
{
    // Parsed once; unreadable JSON gives an empty object, so every bank falls back to the card.
    static const QJsonObject list = QJsonDocument::fromJson(drawn(QStringLiteral("logos.json"))).object();
    return list;
}

// Lightens an 8-bit RGB colour by `factor` percent of its HSV value, the saturation giving way where the
// value would pass its top, with the same 16-bit steps and rounding as Qt's colours, so that a banner made
// here is the one a Qt painter would draw.
void lighten(int rgb[3], int factor)
{
    constexpr float kTop = USHRT_MAX;
    // Each channel goes to 16 bits by times 0x101, 255 becoming 65535, then to 0..1.
    const float r = float(rgb[0] * 0x101) / kTop;
    const float g = float(rgb[1] * 0x101) / kTop;
    const float b = float(rgb[2] * 0x101) / kTop;
    const float max = std::max({r, g, b});
    const float delta = max - std::min({r, g, b});
    const int value = int(std::lround(max * kTop));
    int saturation = 0;
    int hue = USHRT_MAX;
    if (delta != 0.0f) {
        saturation = int(std::lround(delta / max * kTop));
        float h = r == max ? (g - b) / delta : g == max ? 2.0f + (b - r) / delta : 4.0f + (r - g) / delta;
        h *= 60.0f;
        if (h < 0.0f)
            h += 360.0f;
        // Hue is kept in hundredths of a degree; a grey keeps hue USHRT_MAX and saturation 0 and
        // stays grey.
        hue = int(std::lround(h * 100.0f));
    }
    // factor is a percentage: 120 takes value 50000 to 60000, while value 60000 would reach 72000,
    // so lighter stops at 65535 and saturation loses the 6465 over.
    int lighter = factor * value / 100;
    if (lighter > USHRT_MAX) {
        saturation = std::max(0, saturation - (lighter - USHRT_MAX));
        lighter = USHRT_MAX;
    }
    int out[3] = {lighter, lighter, lighter};
    if (saturation != 0 && hue != USHRT_MAX) {
        const float sector = hue == 36000 ? 0.0f : float(hue) / 6000.0f;
        const float s = float(saturation) / kTop;
        const float v = float(lighter) / kTop;
        const int i = int(sector);
        const float f = sector - float(i);
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        const float channels[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
        for (int c = 0; c < 3; ++c)
            out[c] = int(std::lround(channels[i % 6][c] * kTop));
    }
    for (int c = 0; c < 3; ++c)
        rgb[c] = (out[c] + 128) / 257;
}

} // namespace

QByteArray bankLogo(const QString &code, const QJsonObject &bank)
{
    const QString shortName = bank.value(QStringLiteral("short_name")).toString();
    const QJsonObject drawnFrom = logos().value(code).toObject();
    if (!bank.isEmpty() && !drawnFrom.isEmpty() &&
        drawnFrom.value(QStringLiteral("text")).toString() ==
            (shortName.isEmpty() ? bank.value(QStringLiteral("name")).toString() : shortName) &&
        drawnFrom.value(QStringLiteral("colour")).toString() ==
            bank.value(QStringLiteral("colour")).toString()) {
        if (const QByteArray logo = drawn(QStringLiteral("bank-%1.png").arg(code)); !logo.isEmpty())
            return logo;
    }
    return drawn(QStringLiteral("bank-card.png"));
}

QByteArray programme()
{
    return drawn(QStringLiteral("ecoman.png"));
}

QByteArray banner(const QString &name)
{
    constexpr int kWidth = 640;
    constexpr int kHeight = 300;
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    QByteArray rows;
    rows.reserve(kWidth * kHeight * 3);
    // Lightening down the picture, row by row.
    for (int y = 0; y < kHeight; ++y) {
        // Halved and offset, the first three hash bytes keep red and green within 64..191 and blue
        // within 96..223.
        int rgb[3] = {quint8(hash[0]) / 2 + 64, quint8(hash[1]) / 2 + 64, quint8(hash[2]) / 2 + 96};
        // The factor climbs from 100 on the top row to 139 on the last: 100 + 299 * 40 / 300 =
        // 139.
        lighten(rgb, 100 + y * 40 / kHeight);
        const char pixel[3] = {char(rgb[0]), char(rgb[1]), char(rgb[2])};
        for (int x = 0; x < kWidth; ++x)
            rows.append(pixel, 3);
    }
    return png::encodeRgb(kWidth, kHeight, rows);
}

} // namespace sandbox::pictures
