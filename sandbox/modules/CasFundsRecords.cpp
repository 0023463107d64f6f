// Module "Cas", the account figures: the statement of the balance, the income records, the total assets and
// the free withdrawals left this month. Every figure of money comes from the ledger, so that the balance,
// its statement and the total agree whatever a top-up, a payment or a withdrawal did.
//
// The income records are the seed's "earnings" ({"userid", "goods_name", "money", "type", "ctime"}).
#include "AccountFigures.h"
#include "AccountRules.h"
#include "ActionRegistry.h"
#include "Ledger.h"
#include "Store.h"

#include <algorithm>

namespace {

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

} // namespace

QELUX_SANDBOX_MODULE(CasFundsRecords)
{
    // "data"."number": the withdrawals that are still free this month; 0 when the next one costs the fee.
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetWithdrawNumber"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.account().isEmpty())
            return call.unknownUser();
        const int left = std::max(0, sandbox::rules::kFreeWithdrawals -
                                         sandbox::rules::withdrawalsThisMonth(call.store, userId));
        return peer::envelope(0, QString(), QJsonObject{{QStringLiteral("number"), QString::number(left)}});
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("GetRecordLog"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.account().isEmpty())
            return call.unknownUser();
        QJsonArray rows;
        for (const QJsonValue &entry : sandbox::ledger::entries(call.store, userId))
            rows.append(statementRow(entry.toObject()));
        return peer::envelope(0, QString(), page(rows, call));
    });

    // "data"."total": the sum of all the user's income, beside the page of records.
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetEarnings"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.account().isEmpty())
            return call.unknownUser();
        const QJsonArray rows = sandbox::figures::earnings(call.store, userId);
        QJsonObject data = page(rows, call);
        data.insert(QStringLiteral("total"),
                    sandbox::ledger::yuan(sandbox::figures::income(call.store, userId)));
        return peer::envelope(0, QString(), data);
    });

    // The total is the balance, the principal still to come and the frozen funds (AccountFigures.h).
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetMytotalassets"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.account().isEmpty())
            return call.unknownUser();
        const sandbox::figures::Assets assets = sandbox::figures::assets(call.store, userId);
        return peer::envelope(
            0, QString(),
            QJsonObject{{QStringLiteral("all_asset"), sandbox::ledger::yuan(assets.total())},
                        {QStringLiteral("principal_all"), sandbox::ledger::yuan(assets.principal)},
                        {QStringLiteral("asset"), sandbox::ledger::yuan(assets.balance)},
                        {QStringLiteral("brokerage_one"), sandbox::ledger::yuan(assets.frozen)}});
    });
}
