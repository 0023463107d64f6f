#include "Images.h"

#include "DecodedImage.h"

#include "platform/Log.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QResource>
#include <QSet>

#include <cstring>
#include <memory>

namespace {

// The first frame's images are stored as the pixels a pixmap holds (DecodedImage.h): the resource's bytes
// become the image's without a decoder or a copy.
QPixmap loadDecoded(const QString &name)
{
    QResource resource(QStringLiteral(":/images/") + name + QStringLiteral(".argb"));
    if (!resource.isValid())
        return {};
    auto bytes = std::make_unique<QByteArray>(resource.uncompressedData());
    // An uncompressed resource comes back as the program's own read-only bytes: the image gets a copy.
    bytes->detach();
    decodedimage::Header header;
    if (bytes->size() >= qsizetype(sizeof header))
        std::memcpy(&header, bytes->constData(), sizeof header);
    const qint64 width = header.width;
    const qint64 height = header.height;
    const qint64 bytesPerLine = header.bytesPerLine;
    const bool sound = header.mark == decodedimage::kMark && width > 0 && height > 0 && width <= 4096 &&
                       height <= 4096 && bytesPerLine >= width * 4 && bytesPerLine % 4 == 0 &&
                       bytes->size() == qsizetype(sizeof header + bytesPerLine * height);
    if (!sound)
        return {};
    uchar *pixels = reinterpret_cast<uchar *>(bytes->data()) + sizeof header;
    QImage image(
        pixels, int(width), int(height), bytesPerLine, QImage::Format_ARGB32_Premultiplied,
        [](void *held) { delete static_cast<QByteArray *>(held); }, bytes.release());
    image.setDevicePixelRatio(2.0);
    return QPixmap::fromImage(std::move(image));
}

// Every other image here is a PNG: read as one, the reader asks no image plugin whether it knows the file,
// and the image is the only copy of its pixels until the pixmap takes them over.
QPixmap loadPng(const QString &name)
{
    QFile file(QStringLiteral(":/images/") + name + QStringLiteral(".png"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&file, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(2.0);
    return QPixmap::fromImage(std::move(image));
}

} // namespace

QPixmap imageNamed(const QString &name)
{
    static QHash<QString, QPixmap> cache;
    static QSet<QString> missing;
    if (name.isEmpty())
        return {};
    if (auto it = cache.constFind(name); it != cache.constEnd())
        return *it;
    QPixmap pixmap = loadDecoded(name);
    if (pixmap.isNull())
        pixmap = loadPng(name);
    if (pixmap.isNull()) {
        if (!missing.contains(name)) {
            missing.insert(name);
            qCWarning(lcQelux) << "no image named" << name;
        }
        return {};
    }
    cache.insert(name, pixmap);
    return pixmap;
}
