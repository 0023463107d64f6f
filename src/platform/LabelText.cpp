#include "LabelText.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace platform {

namespace {

constexpr QChar kEllipsis(0x2026);

// Labels the rule draws: labels as they come (a subclass draws its own way), with plain text on one line.
bool drawsOneLine(const QLabel *label)
{
    if (typeid(*label) != typeid(QLabel) || label->wordWrap() || label->hasScaledContents())
        return false;
    if (!label->pixmap().isNull() || label->movie() || !label->picture().isNull())
        return false;
    // Links matter to markup only, which is left to Qt anyway.
    if (label->textInteractionFlags() &
        (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
        return false;
    const Qt::TextFormat format = label->textFormat();
    return format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

// Where the label lays out its text: its contents less the margin and the indent on the aligned side.
QRect textRoom(const QLabel *label)
{
    QRect room = label->contentsRect();
    const int margin = label->margin();
    room.adjust(margin, margin, -margin, -margin);
    const Qt::Alignment alignment = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth())
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0) {
        if (alignment & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (alignment & Qt::AlignRight)
            room.setRight(room.right() - indent);
        if (alignment & Qt::AlignTop)
            room.setTop(room.top() + indent);
        if (alignment & Qt::AlignBottom)
            room.setBottom(room.bottom() - indent);
    }
    return room;
}

qsizetype lineBreakIn(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(QChar::LineSeparator) ||
            c == QChar(QChar::ParagraphSeparator))
            return i;
    }
    return -1;
}

// The one line of a plain label: its first line, ended with "…" where more follows or it does not fit.
QString oneLine(const QLabel *label, int width)
{
    const QString text = label->text();
    const qsizetype lineBreak = lineBreakIn(text);
    const QFontMetrics metrics = label->fontMetrics();
    if (lineBreak < 0)
        return metrics.horizontalAdvance(text) <= width ? text
                                                        : metrics.elidedText(text, Qt::ElideRight, width);
    // What follows the break is left out: the "…" says so, and gives way to the text only for itself.
    QString line = text.left(lineBreak);
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return metrics.elidedText(line + kEllipsis, Qt::ElideRight, width);
}

class LabelRule final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *label = qobject_cast<QLabel *>(watched);
        if (!label || !drawsOneLine(label))
            return false;
        const QString shown = labelShownText(label);
        if (shown == label->text())
            return false; // drawn by the label itself, as it fits
        paint(label, shown);
        return true;
    }

private:
    // What QLabel draws for plain text, with the line in place of the text.
    static void paint(QLabel *label, const QString &line)
    {
        QPainter painter(label);
        QStyle *style = label->style();
        QStyleOptionFrame frame;
        frame.initFrom(label);
        frame.rect = label->frameRect();
        frame.frameShape = label->frameShape();
        frame.lineWidth = label->lineWidth();
        frame.midLineWidth = label->midLineWidth();
        if (label->frameShadow() == QFrame::Sunken)
            frame.state |= QStyle::State_Sunken;
        else if (label->frameShadow() == QFrame::Raised)
            frame.state |= QStyle::State_Raised;
        style->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, label);

        QStyleOption option;
        option.initFrom(label);
        int flags = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()));
        if (!style->styleHint(QStyle::SH_UnderlineShortcut, &option, label))
            flags |= Qt::TextHideMnemonic;
        style->drawItemText(&painter, textRoom(label), flags, option.palette, label->isEnabled(), line,
                            label->foregroundRole());
    }
};

} // namespace

QString labelShownText(const QLabel *label)
{
    if (!label || !drawsOneLine(label) || label->text().isEmpty())
        return label ? label->text() : QString();
    return oneLine(label, textRoom(label).width());
}

void fitFontToWidth(QLabel *label, int pixelSize, qreal width, qreal minimumScale)
{
    if (!label)
        return;
    QFont font = label->font();
    const int smallest = qMax(1, qCeil(pixelSize * minimumScale));
    int size = pixelSize;
    for (; size > smallest; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(label->text()) <= width)
            break;
    }
    font.setPixelSize(size);
    label->setFont(font);
}

void installLabelRule()
{
    if (!qApp)
        return;
    static LabelRule *rule = new LabelRule(qApp);
    qApp->removeEventFilter(rule);
    qApp->installEventFilter(rule);
}

} // namespace platform
