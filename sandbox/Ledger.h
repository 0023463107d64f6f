#pragma once

#include "Store.h"

#include <QJsonArray>
#include <QString>

namespace sandbox::ledger {

// Every user's money in one place, so that the balance, the statement, a payment and a withdrawal can
// never disagree: the balance is the account's "balance" (yuan text, two decimals), and each change of it
// is an entry of the table "ledger" ({"userid", "name", "money", "balance", "ctime"}), which starts with the
// seed's "ledger" entries. Amounts are whole fen inside, yuan texts outside.

// "123.45" -> 12345; anything that is not a plain amount -> -1.
qint64 fen(const QString &yuan);
// 12345 -> "123.45"; -5 -> "-0.05".
QString yuan(qint64 fen);

// The user's balance in fen; 0 for an unknown user.
qint64 balance(Store &store, const QString &userId);

// Changes the user's balance by `change` fen (negative takes money out) and writes the entry `name` ("充值",
// "提现", "投资", "回款", ...) with the money moved and the balance after. False, with nothing changed, for
// an unknown user or when the balance would fall below zero.
bool post(Store &store, const QString &userId, const QString &name, qint64 change);

// The user's entries, newest first.
QJsonArray entries(Store &store, const QString &userId);

} // namespace sandbox::ledger
