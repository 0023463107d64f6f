/*
 * Builds the shared parts of a money list row: a white, full-width, 60-point background whose last
 * point is a grey rule, and the clipping of a server text to one short line.
 */
#include "FundsStyle.h"

#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/ShownText.h"

namespace funds {

QWidget *rowBackground(QWidget *contentView)
{
    const double w = platform::Screen::main().width();
    auto *back = new QWidget(contentView);
    platform::setBackgroundColor(back, Qt::white);
    platform::setFrame(back, QRectF(0, 0, w, 60));
    auto *rule = new QWidget(back);
    platform::setBackgroundColor(rule, style::backgroundGrey());
    // The rule fills the row's bottom point, from y 59 to 60.
    platform::setFrame(rule, QRectF(0, 59, w, 1));
    return back;
}

QString oneLine(const QString &text)
{
    return platform::shownText(text, 30, 1);
}

} // namespace funds
