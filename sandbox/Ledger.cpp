/*
 * Keeps each balance as yuan text in the account and each change as a table entry, doing all
 * arithmetic in whole fen. post checks the new balance before writing the account and then the
 * entry; the table is copied from the seed the first time it is read empty.
 */
#include "Ledger.h"

#include <QJsonObject>

#include <algorithm>

namespace sandbox::ledger {

namespace {

const QString kLedger = QStringLiteral("ledger");

QJsonArray &table(Store &store)
{
    QJsonArray &rows = store.table(kLedger);
    // The "seeded" record makes the copy happen once, so a table emptied later stays empty.
    if (rows.isEmpty() && !store.records(kLedger).contains(QStringLiteral("seeded"))) {
        store.records(kLedger).insert(QStringLiteral("seeded"), QJsonObject());
        rows = store.seed().value(kLedger).toArray();
    }
    return rows;
}

} // namespace

qint64 fen(const QString &yuanText)
{
    const QString text = yuanText.trimmed();
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? text : text.left(dot);
    const QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    // "." and "1.234" give -1, as does a sign; at most fifteen digits of yuan keep the fen value
    // inside qint64.
    if ((whole.isEmpty() && fraction.isEmpty()) || fraction.size() > 2 || whole.size() > 15)
        return -1;
    for (const QChar c : QString(whole + fraction)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    }
    // The fraction is padded to two digits: "12.5" gives 1200 + 50 = 1250, and ".5" gives 0 + 50.
    return whole.toLongLong() * 100 + QString(fraction + QStringLiteral("00")).left(2).toLongLong();
}

QString yuan(qint64 fen)
{
    const qint64 magnitude = fen < 0 ? -fen : fen;
    return QStringLiteral("%1%2.%3")
        .arg(fen < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

qint64 balance(Store &store, const QString &userId)
{
    const QJsonObject account = store.accountById(userId);
    // Unreadable balance text gives -1 from fen, clamped here to 0.
    return std::max<qint64>(0, fen(account.value(QStringLiteral("balance")).toString()));
}

bool post(Store &store, const QString &userId, const QString &name, qint64 change)
{
    QJsonObject account = store.accountById(userId);
    if (account.isEmpty())
        return false;
    const qint64 after = balance(store, userId) + change;
    // Refused before anything is written, so a failed post leaves account and table untouched.
    if (after < 0)
        return false;
    account.insert(QStringLiteral("balance"), yuan(after));
    store.putAccount(account);
    table(store).append(QJsonObject{
        {QStringLiteral("userid"), userId},
        {QStringLiteral("name"), name},
        {QStringLiteral("money"), yuan(change)},
        {QStringLiteral("balance"), yuan(after)},
        {QStringLiteral("ctime"), Store::nowText()},
    });
    return true;
}

QJsonArray entries(Store &store, const QString &userId)
{
    QList<QJsonObject> mine;
    const QJsonArray &rows = table(store);
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        const QJsonObject entry = rows.at(i).toObject();
        if (entry.value(QStringLiteral("userid")).toString() == userId)
            mine << entry;
    }
    // Seeded entries carry their own times; gathered from the last, entries of the same second stay newest
    // first through the stable sort.
    std::stable_sort(mine.begin(), mine.end(), [](const QJsonObject &a, const QJsonObject &b) {
        // Ctimes are compared as text, the greatest first.
        return a.value(QStringLiteral("ctime")).toString() > b.value(QStringLiteral("ctime")).toString();
    });
    QJsonArray result;
    for (const QJsonObject &entry : mine)
        result.append(entry);
    return result;
}

} // namespace sandbox::ledger
