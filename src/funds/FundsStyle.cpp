#include "FundsStyle.h"

#include "core/util/Fonts.h"
#include "ui/common/Style.h"

#include "platform/AlertView.h"
#include "platform/Screen.h"

#include <QLabel>

namespace fundsstyle {

QLabel *rowLabel(QWidget *parent, const QRectF &frame, int size, const QColor &colour,
                 Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setFont(util::systemFont(size));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    platform::setTextColor(label, colour);
    platform::setFrame(label, frame);
    return label;
}

QWidget *rowBackground(QWidget *contentView)
{
    const double w = platform::Screen::main().width();
    auto *back = new QWidget(contentView);
    platform::setBackgroundColor(back, Qt::white);
    platform::setFrame(back, QRectF(0, 0, w, 60));
    auto *rule = new QWidget(back);
    platform::setBackgroundColor(rule, style::backgroundGrey());
    platform::setFrame(rule, QRectF(0, 59, w, 1));
    return back;
}

QString oneLine(const QString &text)
{
    return platform::shownText(text, 30, 1);
}

} // namespace fundsstyle
