#pragma once

#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"

#include <QColor>
#include <QString>

class QJsonObject;
class QLabel;
class QWidget;

// What the broker screens share beyond the kit: the narrow-screen check, the amount line, their cards, and
// how a record's field reads.
namespace broker {

// The phone screens of 320 points at scale 2 (640 x 960, 640 x 1136 pixels) get the tighter layouts.
bool isNarrowRetina();

// A label's text with the value after the prefix in brand blue up to the value's own first ":" (the whole
// value when it has none); the prefix and anything after stay in the label's colour.
void setAmountLine(QLabel *label, const QString &prefix, const QString &value);

// The white card with a grey border that the commission and client-trade rows sit on, 10 points in from
// the row's edges and 140 high.
QWidget *makeCard(QWidget *row);

// A record's field as text, empty for a blank or missing one: the rows show the prefix alone then.
QString field(const QJsonObject &record, const QString &key);

} // namespace broker
