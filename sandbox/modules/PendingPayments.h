// The card payments that have been started and wait for their SMS code: an order paid by card ("BindCard"),
// a top-up ("BindCard2") and the test debit of a card binding ("Debit"). Each has a payment number, which
// the client confirms with the code ("Pay"/"Pay") and then asks about ("Pay"/"Search"). A confirmed payment
// is settled on the sandbox's clock kProcessingMs after its code, whether or not anyone asks: its effect is
// applied once then, and "Search" answers pending until then and the result after.
#pragma once

#include "Ledger.h"
#include "Store.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace sandbox::pending {

// How long the bank takes over a confirmed payment: a few seconds, well within the minute for which the
// payment panel asks for the result.
constexpr qint64 kProcessingMs = 3000;

// What a payment does once paid.
inline const QString kOrder = QStringLiteral("order"); // pays the order "order_no" of the user
inline const QString kTopUp = QStringLiteral("topup"); // adds the amount to the user's balance
inline const QString kBind = QStringLiteral("bind");   // binds the card "card" to the user's account

struct Payment
{
    QString number;
    QString kind;
    QString userId;
    qint64 fen = 0;
    // The order a "order" payment pays.
    QString orderNo;
    // What a "bind" payment writes into the account: the card ("bank_no", "bank_name", "phonebankcard",
    // "subbank_name") and its holder ("username", "idcard").
    QJsonObject card;
    // A card whose bank asks for its card password first: the code is refused until the bank's page has
    // been passed.
    bool needsCardPassword = false;
    bool cardPasswordPassed = false;
    // The code was accepted; the payment is settled kProcessingMs later.
    bool confirmed = false;
    // Settled: paid ("applied") or refused with `failure`.
    bool settled = false;
    bool applied = false;
    QString failure;
    // The day of the card's limits that the payment counts in, "" when it counts in none (CardLimits.h).
    QString limitDay;
};

inline QHash<QString, QJsonObject> &payments(Store &store)
{
    return store.records(QStringLiteral("pending_payments"));
}

inline QJsonObject toJson(const Payment &payment)
{
    return {{"number", payment.number},
            {"kind", payment.kind},
            {"userid", payment.userId},
            {"fen", QString::number(payment.fen)},
            {"order_no", payment.orderNo},
            {"card", payment.card},
            {"needs_card_password", payment.needsCardPassword},
            {"card_password_passed", payment.cardPasswordPassed},
            {"confirmed", payment.confirmed},
            {"settled", payment.settled},
            {"applied", payment.applied},
            {"failure", payment.failure},
            {"limit_day", payment.limitDay}};
}

inline Payment fromJson(const QJsonObject &json)
{
    Payment payment;
    payment.number = json.value(QStringLiteral("number")).toString();
    payment.kind = json.value(QStringLiteral("kind")).toString();
    payment.userId = json.value(QStringLiteral("userid")).toString();
    payment.fen = json.value(QStringLiteral("fen")).toString().toLongLong();
    payment.orderNo = json.value(QStringLiteral("order_no")).toString();
    payment.card = json.value(QStringLiteral("card")).toObject();
    payment.needsCardPassword = json.value(QStringLiteral("needs_card_password")).toBool();
    payment.cardPasswordPassed = json.value(QStringLiteral("card_password_passed")).toBool();
    payment.confirmed = json.value(QStringLiteral("confirmed")).toBool();
    payment.settled = json.value(QStringLiteral("settled")).toBool();
    payment.applied = json.value(QStringLiteral("applied")).toBool();
    payment.failure = json.value(QStringLiteral("failure")).toString();
    payment.limitDay = json.value(QStringLiteral("limit_day")).toString();
    return payment;
}

// Keeps a new payment under a new number and returns the number (what the starting action answers as
// "data"."order_no").
inline QString start(Store &store, Payment payment)
{
    payment.number =
        QStringLiteral("P%1").arg(store.nextId(QStringLiteral("pending_payments")).rightJustified(8, '0'));
    payments(store).insert(payment.number, toJson(payment));
    return payment.number;
}

inline std::optional<Payment> find(Store &store, const QString &number)
{
    const auto found = payments(store).constFind(number);
    if (found == payments(store).constEnd())
        return std::nullopt;
    return fromJson(*found);
}

inline void save(Store &store, const Payment &payment)
{
    payments(store).insert(payment.number, toJson(payment));
}

} // namespace sandbox::pending
