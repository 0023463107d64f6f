// What the money actions of modules "Pay" and "Cas" share: the account's trading password and card, the
// banks that can be bound, and the orders waiting for their payment.
#pragma once

#include "AccountRules.h"
#include "ActionRegistry.h"
#include "Ledger.h"
#include "Store.h"
#include "UnpaidOrders.h"

#include "peer/HttpPeer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>

#include <limits>

namespace sandbox::funds {

using rules::hasCard;

using sandbox::refusal;

inline QString textOf(const QJsonObject &object, const QString &key)
{
    return object.value(key).toVariant().toString();
}

// The banks a card can be bound with, the seed's "banks": {"name", "code", "quota", "quotaone", "quotaday",
// "quotamonth", "quotanum", "prefixes": card-number beginnings, "card_password": whether the bank asks for
// the card password on its own page first}.
inline QJsonArray banks(Store &store)
{
    return store.seed().value(QStringLiteral("banks")).toArray();
}

inline QJsonObject bankNamed(Store &store, const QString &name)
{
    for (const QJsonValue &bank : banks(store)) {
        if (bank.toObject().value(QStringLiteral("name")).toString() == name)
            return bank.toObject();
    }
    return {};
}

// The bank whose card numbers begin so; the longest matching beginning wins.
inline QJsonObject bankOfCard(Store &store, const QString &cardNo)
{
    QJsonObject found;
    qsizetype longest = 0;
    for (const QJsonValue &value : banks(store)) {
        const QJsonObject bank = value.toObject();
        for (const QJsonValue &prefix : bank.value(QStringLiteral("prefixes")).toArray()) {
            const QString beginning = prefix.toString();
            if (!beginning.isEmpty() && cardNo.startsWith(beginning) && beginning.size() > longest) {
                found = bank;
                longest = beginning.size();
            }
        }
    }
    return found;
}

// The orders "MakeOrder" keeps in the table "orders": {"order_no", "userid", "real_money" (yuan text),
// "pay_status" "0" until paid, "1" after}. -1 when the user has no such order.
inline int orderIndex(Store &store, const QString &userId, const QString &orderNo)
{
    orders::lapseOverdue(store);
    const int row = store.orderRow(orderNo);
    if (row < 0 ||
        textOf(store.table(QStringLiteral("orders")).at(row).toObject(), QStringLiteral("userid")) != userId)
        return -1;
    return row;
}

inline bool isPaid(const QJsonObject &order)
{
    return textOf(order, QStringLiteral("pay_status")) == QLatin1String("1");
}

inline void markPaid(Store &store, int index)
{
    orders::markPaid(store, index);
}

// Whole fen from the client's "total_fee" of a card payment: digits only; -1 for anything else. However many
// digits come, the amount stays a number, the largest one past what qint64 holds, so that a long one is
// refused as too large rather than as no amount.
inline qint64 fenText(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return -1;
    bool ok = false;
    const qint64 fen = text.toLongLong(&ok);
    return ok ? fen : std::numeric_limits<qint64>::max();
}

} // namespace sandbox::funds
