/*
 * Renders a figure into a label as rich text, with the part before its first dot in one size and
 * the rest in another, each piece escaped.
 */
#include "SplitFigure.h"

#include "core/util/Fonts.h"

#include <QLabel>

namespace kit {

namespace {

QString span(const QString &text, int size)
{
    return QStringLiteral("<span style=\"font-size:%1px\">%2</span>").arg(size).arg(text.toHtmlEscaped());
}

} // namespace

void showSplitFigure(QLabel *label, const QString &figure, int largeSize, int smallSize)
{
    const qsizetype dot = figure.indexOf(QLatin1Char('.'));
    const QString head = dot < 0 ? figure : figure.left(dot);
    // For example, "12.50" gives a head of "12" and a tail of ".50", while "7" gives a head of "7"
    // and an empty tail, so only one span is written.
    const QString tail = dot < 0 ? QString() : figure.mid(dot);
    QString html;
    if (!head.isEmpty())
        html += span(head, largeSize);
    if (!tail.isEmpty())
        html += span(tail, smallSize);
    label->setFont(util::systemFont(smallSize));
    label->setTextFormat(Qt::RichText);
    label->setText(html);
}

} // namespace kit
