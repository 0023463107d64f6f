#include "TestImages.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>

namespace testsupport {

QByteArray png(const QColor &color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QPixmap placeholder()
{
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::gray);
    return pixmap;
}

QColor shown(const QLabel &label)
{
    const QPixmap pixmap = label.pixmap();
    return pixmap.isNull() ? QColor() : pixmap.toImage().pixelColor(2, 2);
}

} // namespace testsupport
