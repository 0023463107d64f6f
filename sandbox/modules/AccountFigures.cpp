/*
 * Works out a user's figures from the store: the orders listed to them, how many are current,
 * their assets, their vouchers by status, their earnings and their income. Most figures read
 * listedOrders(), which merges the orders made in this run, newest first, with the seed's dated
 * orders. Amounts go through ledger::fen and are summed as whole integers, with anything below
 * zero counted as 0. Whether a voucher was used comes from voucheruse::isUsed, and earnings come
 * straight from the seed.
 */
#include "AccountFigures.h"

#include "Ledger.h"
#include "VoucherUse.h"

#include <algorithm>

namespace sandbox::figures {

namespace {

const QString kOrders = QStringLiteral("orders");

QString text(const QJsonValue &value)
{
    // Reads any JSON value as text through QVariant, so 1 and "1" compare equal.
    return value.toVariant().toString();
}

} // namespace

QJsonArray listedOrders(Store &store, const QString &userId)
{
    QJsonArray mine;
    if (userId.isEmpty())
        return mine;
    auto take = [&](const QJsonObject &order) {
        // Orders with pay_status "0" are left out; a missing pay_status reads as empty and the
        // order is kept.
        if (text(order.value(QStringLiteral("userid"))) == userId &&
            text(order.value(QStringLiteral("pay_status"))) != QLatin1String("0"))
            mine.append(order);
    };
    const QJsonArray &made = store.table(kOrders);
    const QList<int> rows = store.orderRowsOf(userId);
    // orderRowsOf gives rows oldest first, so walking it backwards lists the newest order made in
    // this run first; seeded orders follow in seed order.
    for (qsizetype i = rows.size() - 1; i >= 0; --i)
        take(made.at(rows.at(i)).toObject());
    for (const QJsonValue &order : store.seededOrders())
        take(order.toObject());
    return mine;
}

bool isCurrent(const QJsonObject &order)
{
    const QString status = text(order.value(QStringLiteral("order_status")));
    // Order statuses "1" and "2" count as current, and only "2" adds to the principal in assets().
    return status == QLatin1String("1") || status == QLatin1String("2");
}

int currentOrders(Store &store, const QString &userId)
{
    const QJsonArray orders = listedOrders(store, userId);
    return int(std::count_if(orders.begin(), orders.end(),
                             [](const QJsonValue &order) { return isCurrent(order.toObject()); }));
}

Assets assets(Store &store, const QString &userId)
{
    Assets figures;
    figures.balance = ledger::balance(store, userId);
    for (const QJsonValue &value : listedOrders(store, userId)) {
        const QJsonObject order = value.toObject();
        // What was invested, voucher or not: the card, the detail and the payout all count it so.
        if (text(order.value(QStringLiteral("order_status"))) == QLatin1String("2"))
            figures.principal +=
                std::max<qint64>(0, ledger::fen(text(order.value(QStringLiteral("buy_money")))));
    }
    return figures;
}

QJsonArray vouchers(Store &store, const QString &userId, const QString &status)
{
    QJsonArray listed;
    if (userId.isEmpty())
        return listed;
    for (const QJsonValue &value : store.seed().value(QStringLiteral("vouchers")).toArray()) {
        QJsonObject voucher = value.toObject();
        if (text(voucher.value(QStringLiteral("userid"))) != userId)
            continue;
        // A voucher still marked unused ("1") is shown as used ("2") once voucheruse::isUsed says
        // so, which moves it from the "1" list to the "2" list; only the copy is changed, and the
        // seed keeps its value.
        if (text(voucher.value(QStringLiteral("voucher_status"))) == QLatin1String("1") &&
            voucheruse::isUsed(store, text(voucher.value(QStringLiteral("voucher_id")))))
            voucher.insert(QStringLiteral("voucher_status"), QStringLiteral("2"));
        if (text(voucher.value(QStringLiteral("voucher_status"))) != status)
            continue;
        voucher.remove(QStringLiteral("userid"));
        listed.append(voucher);
    }
    return listed;
}

int unusedVouchers(Store &store, const QString &userId)
{
    return int(vouchers(store, userId, QStringLiteral("1")).size());
}

QJsonArray earnings(Store &store, const QString &userId)
{
    QList<QJsonObject> mine;
    for (const QJsonValue &value : store.seed().value(QStringLiteral("earnings")).toArray()) {
        const QJsonObject row = value.toObject();
        if (text(row.value(QStringLiteral("userid"))) == userId)
            mine << row;
    }
    // The "ctime" texts are compared as strings, which puts them newest first when they share one
    // fixed-width format; stable_sort keeps seed order for equal times.
    std::stable_sort(mine.begin(), mine.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return text(a.value(QStringLiteral("ctime"))) > text(b.value(QStringLiteral("ctime")));
    });
    QJsonArray rows;
    for (QJsonObject row : mine) {
        row.remove(QStringLiteral("userid"));
        row.insert(QStringLiteral("status"), QStringLiteral("+"));
        rows.append(row);
    }
    return rows;
}

qint64 income(Store &store, const QString &userId)
{
    qint64 total = 0;
    for (const QJsonValue &row : earnings(store, userId))
        total += std::max<qint64>(0, ledger::fen(text(row.toObject().value(QStringLiteral("money")))));
    return total;
}

} // namespace sandbox::figures
