// Module "Cas", the account figures: the statement of the balance, the income records, the total assets and
// the free withdrawals left this month. Every figure of money comes from the ledger, so that the balance,
// its statement and the total agree whatever a top-up, a payment or a withdrawal did.
//
// The income records are the seed's "earnings" ({"userid", "goods_name", "money", "type", "ctime"}).
#include "ActionRegistry.h"
#include "Ledger.h"
#include "Store.h"

#include <QDate>

#include <algorithm>

namespace {

// Withdrawals of a month that cost nothing; each one after them costs the fee.
constexpr int kFreeWithdrawals = 2;
const QString kWithdrawal = QStringLiteral("提现");

QString text(const QJsonValue &value)
{
    return value.toVariant().toString();
}

int positive(const QString &value, int fallback)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok && number > 0 ? number : fallback;
}

// One page of rows, newest first as given, in the paged lists' shape.
QJsonObject page(const QJsonArray &rows, const sandbox::Call &call)
{
    const int p = positive(call.param(QStringLiteral("p")), 1);
    const int size = std::min(positive(call.param(QStringLiteral("psize")), 20), 100);
    const int count = int(rows.size());
    QJsonArray content;
    for (qsizetype n = qsizetype(p - 1) * size; n < count && content.size() < size; ++n)
        content.append(rows.at(n));
    return QJsonObject{{QStringLiteral("content"), content},
                       {QStringLiteral("currentpage"), p},
                       {QStringLiteral("totalpage"), std::max(1, (count + size - 1) / size)}};
}

// A statement row: the entry's name as its kind, the sign apart from the amount, the balance after it.
QJsonObject statementRow(const QJsonObject &entry)
{
    const qint64 money =
        sandbox::ledger::fen(text(entry.value(QStringLiteral("money"))).remove(QLatin1Char('-')));
    const bool out = text(entry.value(QStringLiteral("money"))).startsWith(QLatin1Char('-'));
    return QJsonObject{{QStringLiteral("type"), entry.value(QStringLiteral("name"))},
                       {QStringLiteral("ctime"), entry.value(QStringLiteral("ctime"))},
                       {QStringLiteral("status"), out ? QStringLiteral("-") : QStringLiteral("+")},
                       {QStringLiteral("money"), sandbox::ledger::yuan(std::max<qint64>(0, money))},
                       {QStringLiteral("flow_asset"), entry.value(QStringLiteral("balance"))}};
}

QJsonArray earningsOf(sandbox::Store &store, const QString &userId)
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

// The principal of the orders still running (reserved or earning): the seed's and those made since.
qint64 principalToReceive(sandbox::Store &store, const QString &userId)
{
    QJsonArray all = store.seed().value(QStringLiteral("orders")).toArray();
    for (const QJsonValue &order : store.table(QStringLiteral("orders")))
        all.append(order);
    qint64 sum = 0;
    for (const QJsonValue &value : all) {
        const QJsonObject order = value.toObject();
        const QString status = text(order.value(QStringLiteral("order_status")));
        if (text(order.value(QStringLiteral("userid"))) != userId ||
            (status != QLatin1String("1") && status != QLatin1String("2")))
            continue;
        sum += std::max<qint64>(0, sandbox::ledger::fen(text(order.value(QStringLiteral("real_money")))));
    }
    return sum;
}

int withdrawalsThisMonth(sandbox::Store &store, const QString &userId)
{
    const QString month = QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
    int count = 0;
    for (const QJsonValue &value : sandbox::ledger::entries(store, userId)) {
        const QJsonObject entry = value.toObject();
        if (text(entry.value(QStringLiteral("name"))) == kWithdrawal &&
            text(entry.value(QStringLiteral("ctime"))).startsWith(month))
            ++count;
    }
    return count;
}

QJsonObject unknownUser()
{
    return peer::envelope(1, QStringLiteral("用户不存在"));
}

} // namespace

QELUX_SANDBOX_MODULE(CasFundsRecords)
{
    // "data"."number": the withdrawals that are still free this month; 0 when the next one costs the fee.
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetWithdrawNumber"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.store.accountById(userId).isEmpty())
            return unknownUser();
        const int left = std::max(0, kFreeWithdrawals - withdrawalsThisMonth(call.store, userId));
        return peer::envelope(0, QString(), QJsonObject{{QStringLiteral("number"), QString::number(left)}});
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("GetRecordLog"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.store.accountById(userId).isEmpty())
            return unknownUser();
        QJsonArray rows;
        for (const QJsonValue &entry : sandbox::ledger::entries(call.store, userId))
            rows.append(statementRow(entry.toObject()));
        return peer::envelope(0, QString(), page(rows, call));
    });

    // "data"."total": the sum of all the user's income, beside the page of records.
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetEarnings"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.store.accountById(userId).isEmpty())
            return unknownUser();
        const QJsonArray rows = earningsOf(call.store, userId);
        qint64 total = 0;
        for (const QJsonValue &row : rows)
            total += std::max<qint64>(
                0, sandbox::ledger::fen(text(row.toObject().value(QStringLiteral("money")))));
        QJsonObject data = page(rows, call);
        data.insert(QStringLiteral("total"), sandbox::ledger::yuan(total));
        return peer::envelope(0, QString(), data);
    });

    // The total is the balance, the principal still to come and the frozen funds (none: a withdrawal leaves
    // the balance at once).
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetMytotalassets"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.store.accountById(userId).isEmpty())
            return unknownUser();
        const qint64 balance = sandbox::ledger::balance(call.store, userId);
        const qint64 principal = principalToReceive(call.store, userId);
        const qint64 frozen = 0;
        return peer::envelope(
            0, QString(),
            QJsonObject{{QStringLiteral("all_asset"), sandbox::ledger::yuan(balance + principal + frozen)},
                        {QStringLiteral("principal_all"), sandbox::ledger::yuan(principal)},
                        {QStringLiteral("asset"), sandbox::ledger::yuan(balance)},
                        {QStringLiteral("brokerage_one"), sandbox::ledger::yuan(frozen)}});
    });
}
