/*
 * Paints a frameless button in layers, back to front: the optional rounded colour fill, the
 * background pixmap stretched over the whole rect, the image fitted and centred, then the title.
 * Each setter stores its value and asks for a repaint with update(); setBackgroundColor and
 * setSelected return early when nothing changes. The selected state only swaps the image and the
 * title colour, and each falls back to its normal value when its selected one was left unset.
 */
#include "CustomButton.h"

#include <QFontMetrics>
#include <QPainter>

CustomButton::CustomButton(QWidget *parent) : QAbstractButton(parent), m_titleColor(Qt::white)
{
    // The button takes no keyboard focus, by tab or by click.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void CustomButton::setImage(const QPixmap &normal, const QPixmap &selected)
{
    m_image = normal;
    m_selectedImage = selected;
    update();
}

void CustomButton::setBackgroundImage(const QPixmap &image)
{
    m_background = image;
    update();
}

void CustomButton::setBackgroundColor(const QColor &color, qreal radius)
{
    if (m_backgroundColor == color && m_backgroundRadius == radius)
        return;
    m_backgroundColor = color;
    m_backgroundRadius = radius;
    update();
}

void CustomButton::setTitleColor(const QColor &normal, const QColor &selected)
{
    m_titleColor = normal;
    m_selectedTitleColor = selected;
    update();
}

void CustomButton::setTitleFont(const QFont &font)
{
    setFont(font);
    update();
}

void CustomButton::setTitleAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void CustomButton::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void CustomButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_backgroundColor.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_backgroundColor);
        painter.drawRoundedRect(QRectF(rect()), m_backgroundRadius, m_backgroundRadius);
    }
    if (!m_background.isNull())
        painter.drawPixmap(rect(), m_background);

    const QPixmap &image = m_selected && !m_selectedImage.isNull() ? m_selectedImage : m_image;
    if (!image.isNull()) {
        // Sizes are in device-independent pixels, so a pixmap with a device pixel ratio of 2
        // counts at half its pixel size. Scaling keeps the ratio and can enlarge: a 40×20 image in
        // a 100×30 button becomes 60×30, centred at x 20.
        const QSizeF natural = image.deviceIndependentSize();
        QSizeF fitted = natural.scaled(QSizeF(size()), Qt::KeepAspectRatio);
        QRectF target(QPointF(0, 0), fitted);
        target.moveCenter(QRectF(rect()).center());
        painter.drawPixmap(target, image, QRectF(image.rect()));
    }

    if (!text().isEmpty()) {
        const QColor color =
            m_selected && m_selectedTitleColor.isValid() ? m_selectedTitleColor : m_titleColor;
        painter.setPen(color);
        painter.setFont(font());
        Qt::Alignment alignment = m_alignment;
        // With only a horizontal alignment given, the title is centred vertically.
        if (!(alignment & Qt::AlignVertical_Mask))
            alignment |= Qt::AlignVCenter;
        // A title wider than its room takes the margins first, then a slightly smaller type, and only then
        // ends in "…": never a cut glyph.
        QRect area = contentsRect();
        QString shown = text();
        QFont type = font();
        if (!shown.contains(QLatin1Char('\n')) &&
            QFontMetrics(type).horizontalAdvance(shown) > area.width()) {
            area.setLeft(0);
            area.setRight(width() - 1);
            // A font set in points has pixelSize() -1, and the size > 0 test then skips shrinking.
            // At 20 pixels the floor is max(9, 16) = 16, so the loop tries 19, 18, 17 and 16 and
            // stops at the first that fits; what still overflows is elided at the full width.
            const int size = type.pixelSize();
            const int smallest = qMax(9, size * 4 / 5);
            for (int smaller = size - 1; size > 0 && smaller >= smallest &&
                                         QFontMetrics(type).horizontalAdvance(shown) > area.width();
                 --smaller)
                type.setPixelSize(smaller);
            shown = QFontMetrics(type).elidedText(shown, Qt::ElideRight, area.width());
            painter.setFont(type);
        }
        painter.drawText(area, int(alignment), shown);
    }
}
