#include "Pictures.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace sandbox::pictures {

namespace {

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QFont font(int pixelSize, bool bold)
{
    QFont f;
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The largest pixel size up to `largest` at which the text fits the width.
QFont fitted(const QString &text, int width, int largest, bool bold)
{
    for (int size = largest; size > 8; --size) {
        const QFont f = font(size, bold);
        if (QFontMetrics(f).horizontalAdvance(text) <= width)
            return f;
    }
    return font(8, bold);
}

} // namespace

QByteArray bankLogo(const QString &shortName, const QColor &colour)
{
    QImage image(220, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(2, 2, 216, 76), 12, 12);
    painter.fillPath(card, colour);
    // The emblem: the name's first character in a white ring, as banks mark their cards.
    const QRectF ring(12, 14, 52, 52);
    painter.setPen(QPen(Qt::white, 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    painter.setFont(font(28, true));
    painter.drawText(ring, Qt::AlignCenter, shortName.left(1));
    painter.setFont(fitted(shortName, 140, 32, true));
    painter.drawText(QRectF(72, 0, 142, 80), Qt::AlignVCenter | Qt::AlignLeft, shortName);
    painter.end();
    return png(image);
}

QByteArray programme(const QString &title, const QString &subtitle)
{
    QImage image(640, 1008, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(0x1f, 0x6f, 0xd8));
    sky.setColorAt(1, QColor(0x5c, 0xb8, 0xf5));
    painter.fillRect(image.rect(), sky);

    painter.setPen(Qt::white);
    painter.setFont(fitted(title, 560, 80, true));
    painter.drawText(QRectF(40, 110, 560, 120), Qt::AlignCenter, title);
    painter.setFont(fitted(subtitle, 560, 34, false));
    painter.drawText(QRectF(40, 240, 560, 60), Qt::AlignCenter, subtitle);

    // Three steps of the programme on white cards; the lowest 220 pixels stay free for the join button.
    const QStringList steps{QStringLiteral("① 申请成为经纪人"), QStringLiteral("② 邀请好友注册投资"),
                            QStringLiteral("③ 按月结算佣金")};
    for (int i = 0; i < steps.size(); ++i) {
        const QRectF card(80, 360 + i * 130, 480, 100);
        QPainterPath path;
        path.addRoundedRect(card, 20, 20);
        painter.fillPath(path, QColor(255, 255, 255, 235));
        painter.setPen(QColor(0x1f, 0x6f, 0xd8));
        painter.setFont(fitted(steps.at(i), 420, 36, true));
        painter.drawText(card, Qt::AlignCenter, steps.at(i));
    }
    painter.end();
    return png(image);
}

QByteArray banner(const QString &name)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    QImage image(640, 300, QImage::Format_RGB32);
    const QColor base{quint8(hash[0]) / 2 + 64, quint8(hash[1]) / 2 + 64, quint8(hash[2]) / 2 + 96};
    for (int y = 0; y < image.height(); ++y) {
        const QRgb row = base.lighter(100 + y * 40 / image.height()).rgb();
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line, line + image.width(), row);
    }
    return png(image);
}

} // namespace sandbox::pictures
