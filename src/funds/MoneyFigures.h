#pragma once

#include <QJsonValue>
#include <QString>

class QLabel;
class QWidget;

// What the money screens share: the figure header over the image "hudBack", the way a large figure is
// shown, and the reading of a typed amount.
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

// An amount as the user typed it, read as the decimal number at its start after any leading blanks ("100abc"
// reads 100, "abc" and "." read 0), cut after the second decimal: what is shown, checked and charged.
struct TypedAmount
{
    // The amount as read, in yuan: "150.999" gives "150.99", "100.50" stays "100.50", "100abc" gives "100";
    // "0" when the text starts with no number.
    QString yuan;
    // The same in fen; -1 for an amount too large to count (more than 13 digits before the point).
    qint64 fen = 0;
    bool isTooLarge() const { return fen < 0; }
};
TypedAmount readTypedAmount(const QString &text);

// A figure of the server ("asset_sum"), a text or a number, in fen, read as a typed amount is; -1 when it
// holds no amount.
qint64 figureInFen(const QJsonValue &figure);

} // namespace funds
