#pragma once

#include <QJsonValue>
#include <QString>

class QLabel;
class QWidget;

// What the money screens share: the figure header over the image "hudBack" and the way a large figure is
// shown.
namespace funds {

// The header of the balance, the income and the total assets: the image across the top (W x 184), the
// figure label in it at (0, 94, W, 40), white, centred, in the small size, and the caption under it.
struct MoneyHeader
{
    QWidget *view = nullptr;
    QLabel *moneyLb = nullptr;
    QLabel *caption = nullptr;
};
MoneyHeader addMoneyHeader(QWidget *parent, const QString &caption, int smallSize, const QString &initial);

// A figure with the part before its first "." in the large size and the rest in the small one; a figure
// without "." wholly large. A text or a number is shown; anything else (missing, null, an object) leaves the
// label as it was. False when the label was left alone.
bool showFigure(QLabel *label, const QJsonValue &figure, int largeSize, int smallSize);

} // namespace funds
