#pragma once

#include <QString>

namespace util {

// A yuan amount's decimal text as whole fen, the way the payment service wants "total_fee": computed on the
// digits (never through a double, which would turn 0.29 into 28), digits after the second decimal dropped,
// no sign, separators or leading zeros ("0.53" gives "53", "150.999" gives "15099"). Surrounding blanks are
// ignored. An empty text for anything that is not a plain non-negative decimal ("", "1e3", "-1", "1,000").
QString yuanToFen(const QString &yuan);

} // namespace util
