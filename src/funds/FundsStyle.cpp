#include "FundsStyle.h"

#include "core/util/Fonts.h"

#include "platform/AlertView.h"

#include <QLabel>

namespace fundsstyle {

QLabel *rowLabel(QWidget *parent, const QRectF &frame, int size, const QColor &colour,
                 Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setFont(util::systemFont(size));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    platform::setFrame(label, frame);
    return label;
}

QString oneLine(const QString &text)
{
    return platform::shownText(text, 30, 1);
}

} // namespace fundsstyle
