// The bank's limits on what a bound card pays, in 万 yuan as the bank list gives them ("quotaone" for one
// payment, "quotaday" for a day of the platform's calendar; blank for none): an order paid by the card or a
// top-up over either is refused, naming the limit. A payment counts in the day its code is confirmed, until
// it is refused when settled; one started and never confirmed counts in none.
#pragma once

#include "Store.h"

#include <QJsonObject>
#include <QString>

namespace sandbox::cardlimits {

// "" when the account's bound card may pay `fen` more today, else why not ("超过银行卡单笔限额5万元",
// "超过银行卡单日限额5万元").
QString refusal(Store &store, const QJsonObject &account, qint64 fen);
// Counts `fen` paid by the user's card today; returns the day it counts in.
QString count(Store &store, const QString &userId, qint64 fen);
// Takes a payment counted in `day` back out: it was refused.
void uncount(Store &store, const QString &userId, const QString &day, qint64 fen);

} // namespace sandbox::cardlimits
