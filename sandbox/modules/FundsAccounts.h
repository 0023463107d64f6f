// What the money actions of modules "Pay" and "Cas" share: the account's trading password and card, the
// banks that can be bound, and the orders waiting for their payment.
#pragma once

#include "Ledger.h"
#include "Store.h"

#include "peer/HttpPeer.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>

namespace sandbox::funds {

inline QJsonObject refusal(const QString &msg, int status = 1)
{
    return peer::envelope(status, msg, QJsonArray());
}

inline QString textOf(const QJsonObject &object, const QString &key)
{
    return object.value(key).toVariant().toString();
}

// The trading password is kept as the MD5 of its text under "pay_password"; a seeded clear text is compared
// by its MD5.
inline bool payPasswordMatches(const QJsonObject &account, const QString &digest)
{
    const QString stored = account.value(QStringLiteral("pay_password")).toString();
    if (stored.isEmpty() || digest.isEmpty())
        return false;
    static const QRegularExpression isDigest(QStringLiteral("^[0-9a-f]{32}$"));
    if (isDigest.match(stored).hasMatch())
        return stored == digest;
    return QString::fromLatin1(QCryptographicHash::hash(stored.toUtf8(), QCryptographicHash::Md5).toHex()) ==
           digest;
}

inline bool hasCard(const QJsonObject &account)
{
    const QString bankId = textOf(account, QStringLiteral("bank_id"));
    return !bankId.isEmpty() && bankId != QLatin1String("0");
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
    const QJsonArray &orders = store.table(QStringLiteral("orders"));
    for (int i = 0; i < orders.size(); ++i) {
        const QJsonObject order = orders.at(i).toObject();
        if (!orderNo.isEmpty() && textOf(order, QStringLiteral("order_no")) == orderNo &&
            textOf(order, QStringLiteral("userid")) == userId)
            return i;
    }
    return -1;
}

inline bool isPaid(const QJsonObject &order)
{
    return textOf(order, QStringLiteral("pay_status")) == QLatin1String("1");
}

inline void markPaid(Store &store, int index)
{
    QJsonArray &orders = store.table(QStringLiteral("orders"));
    QJsonObject order = orders.at(index).toObject();
    order.insert(QStringLiteral("pay_status"), QStringLiteral("1"));
    orders.replace(index, order);
}

// Whole fen from the client's "total_fee" of a card payment: digits only; -1 for anything else.
inline qint64 fenText(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,12}$"));
    return digits.match(text).hasMatch() ? text.toLongLong() : -1;
}

} // namespace sandbox::funds
