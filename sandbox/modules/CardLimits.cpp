/*
 * Keeps a running total, per user and per day of the sandbox's clock, of what a bound card has
 * paid, and checks each payment against the limits of the bank named on the account. refusal()
 * checks the single-payment limit first, then today's total plus the new amount. count() adds a
 * confirmed payment and returns its day, so that uncount() takes the amount off that same day even
 * after midnight.
 */
#include "CardLimits.h"

#include "FundsAccounts.h"

namespace sandbox::cardlimits {

namespace {

// What the user's card has paid on a day: {"fen"} under "<userid>\n<yyyy-MM-dd>".
const QString kDayTotals = QStringLiteral("card_day_totals");

QString today()
{
    return Store::now().toString(QStringLiteral("yyyy-MM-dd"));
}

QString dayKey(const QString &userId, const QString &day)
{
    return userId + QLatin1Char('\n') + day;
}

// A limit in 万 yuan as fen; -1 for none.
qint64 limitFen(const QString &tenThousands)
{
    bool ok = false;
    const double value = tenThousands.trimmed().toDouble(&ok);
    // Example: "5" gives 5 × 10000 × 100 = 5000000 fen; blank, "0" or any non-number gives -1,
    // meaning no limit.
    return ok && value > 0 ? qRound64(value * 10000 * 100) : -1;
}

qint64 paidOn(Store &store, const QString &userId, const QString &day)
{
    return store.records(kDayTotals).value(dayKey(userId, day)).value(QStringLiteral("fen")).toInteger();
}

void add(Store &store, const QString &userId, const QString &day, qint64 fen)
{
    // operator[] creates the day's record on the first payment, and its "fen" starts from 0.
    QJsonObject &total = store.records(kDayTotals)[dayKey(userId, day)];
    total.insert(QStringLiteral("fen"), total.value(QStringLiteral("fen")).toInteger() + fen);
}

} // namespace

QString refusal(Store &store, const QJsonObject &account, qint64 fen)
{
    const QJsonObject bank = funds::bankNamed(store, funds::textOf(account, QStringLiteral("bank_name")));
    const QString one = funds::textOf(bank, QStringLiteral("quotaone"));
    const QString day = funds::textOf(bank, QStringLiteral("quotaday"));
    const qint64 oneFen = limitFen(one);
    if (oneFen >= 0 && fen > oneFen)
        return QStringLiteral("超过银行卡单笔限额%1万元").arg(one.trimmed());
    const qint64 dayFen = limitFen(day);
    const QString userId = funds::textOf(account, QStringLiteral("userid"));
    // Example: a 5万 limit is 5000000 fen; with 4000000 paid today, a payment of 1500000 is
    // refused.
    if (dayFen >= 0 && paidOn(store, userId, today()) + fen > dayFen)
        return QStringLiteral("超过银行卡单日限额%1万元").arg(day.trimmed());
    return QString();
}

QString count(Store &store, const QString &userId, qint64 fen)
{
    const QString day = today();
    add(store, userId, day, fen);
    return day;
}

void uncount(Store &store, const QString &userId, const QString &day, qint64 fen)
{
    // An empty day means the payment was never counted, so there is nothing to take back.
    if (!day.isEmpty())
        add(store, userId, day, -fen);
}

} // namespace sandbox::cardlimits
