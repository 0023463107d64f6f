#include "Images.h"

#include "platform/Log.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSet>

namespace {

// Every image here is a PNG: read as one, the reader asks no image plugin whether it knows the file, and
// the image is the only copy of its pixels until the pixmap takes them over.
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
    const QPixmap pixmap = loadPng(name);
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
