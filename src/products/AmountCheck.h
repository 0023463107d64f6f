#pragma once

#include <QJsonObject>
#include <QString>

class QLineEdit;

// The amount checks that the reservation and the order confirmation share.
namespace product {

enum class AmountForm {
    // Whole yuan only (the reservation's field).
    WholeYuan,
    // Yuan with or without decimals, as the decimal pad types them (the order confirmation's field): the
    // amount goes to the server as typed, which judges the decimals.
    Yuan,
};

// The whole text is a plain amount of that form: digits, and for Yuan one point among them, with a digit
// before or after it. No blanks, signs, exponents or trailing letters ("1000abc" is not 1000).
bool isPlainAmount(const QString &text, AmountForm form);

// Checks the field's text against the product in this order: blank (blankMessage), not a plain amount of
// the form (a message that says which), below "low_pay", above "high_pay", above "spare_fee". The first
// failure is shown as the tip "温馨提示" and, for a bound, the field is set to that bound as an amount of
// the form, which then passes. An amount equal to a bound passes; a cent over it does not. True when all
// pass.
bool amountPasses(QLineEdit *field, const QJsonObject &record, const QString &blankMessage, AmountForm form);

} // namespace product
