#include "AccountFigures.h"

#include "Ledger.h"
#include "VoucherUse.h"

#include <algorithm>

namespace sandbox::figures {

namespace {

const QString kOrders = QStringLiteral("orders");

QString text(const QJsonValue &value)
{
    return value.toVariant().toString();
}

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const char *const kOrderDates[] = {"ctime", "start_time", "end_time", "cash_time"};

QDate dateOf(const QJsonObject &order, const char *key)
{
    return QDate::fromString(text(order.value(QLatin1String(key))).left(10), kDateFormat);
}

// The seed's orders tell a story of some weeks around the day after the newest of them was made. That day
// is the sandbox's today: every date of an order moves by the same number of days, so that an order earning
// now settles after today and one settled has settled before it, whenever the sandbox runs.
QJsonArray seededOrders(const Store &store)
{
    const QJsonArray seeded = store.seed().value(kOrders).toArray();
    QDate newest;
    for (const QJsonValue &order : seeded) {
        const QDate made = dateOf(order.toObject(), "ctime");
        if (made.isValid() && (!newest.isValid() || made > newest))
            newest = made;
    }
    if (!newest.isValid())
        return seeded;
    const qint64 shift = newest.addDays(1).daysTo(Store::now().date());
    QJsonArray dated;
    for (const QJsonValue &value : seeded) {
        QJsonObject order = value.toObject();
        for (const char *key : kOrderDates) {
            const QDate date = dateOf(order, key);
            if (date.isValid())
                order.insert(QLatin1String(key), QString(date.addDays(shift).toString(kDateFormat) +
                                                         text(order.value(QLatin1String(key))).mid(10)));
        }
        dated.append(order);
    }
    return dated;
}

} // namespace

QJsonArray listedOrders(Store &store, const QString &userId)
{
    QJsonArray mine;
    if (userId.isEmpty())
        return mine;
    auto take = [&](const QJsonObject &order) {
        if (text(order.value(QStringLiteral("userid"))) == userId &&
            text(order.value(QStringLiteral("pay_status"))) != QLatin1String("0"))
            mine.append(order);
    };
    const QJsonArray &made = store.table(kOrders);
    const QList<int> rows = store.orderRowsOf(userId);
    for (qsizetype i = rows.size() - 1; i >= 0; --i)
        take(made.at(rows.at(i)).toObject());
    for (const QJsonValue &order : seededOrders(store))
        take(order.toObject());
    return mine;
}

bool isCurrent(const QJsonObject &order)
{
    const QString status = text(order.value(QStringLiteral("order_status")));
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
