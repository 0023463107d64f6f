#pragma once

#include "core/util/Money.h"

#include <QJsonObject>
#include <QString>

class QLineEdit;

// The amount checks that the reservation and the order confirmation share.
namespace product {

// The whole text is a plain amount of that form: digits, and unless the form takes whole yuan only one
// point among them, with a digit before or after it. No blanks, signs, exponents or trailing letters
// ("1000abc" is not 1000).
bool isPlainAmount(const QString &text, AmountForm form);

// Checks the field's text against the product in this order: blank, not a plain amount of the form (the
// form's messages), below "low_pay", above "high_pay", above "spare_fee". The first
// failure is shown as the tip "温馨提示" and, for a bound, the field is set to that bound as an amount of
// the form, which then passes. An amount equal to a bound passes; a cent over it does not. True when all
// pass.
bool amountPasses(QLineEdit *field, const QJsonObject &record, AmountForm form);

} // namespace product
