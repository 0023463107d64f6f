/*
 * Records the identity of each row of a list before an action, then compares a later read of that
 * list against those identities. An identity is the row's key field, or, when the key is missing
 * or empty, the row's compact JSON. added consumes one matching identity per row from a copy, so
 * duplicate rows are counted. reachesBack tells whether the later read overlaps the snapshot or is
 * shorter than a page.
 */
#include "ListSnapshot.h"

#include "JsonReaders.h"

#include <QJsonDocument>

void ListSnapshot::take(const QJsonValue &rows)
{
    // A value that is not an array leaves the snapshot unknown rather than empty, so added then
    // returns no rows.
    if (!rows.isArray()) {
        forget();
        return;
    }
    m_rows.clear();
    for (const QJsonValue &row : rows.toArray())
        m_rows << identity(json::object(row));
    m_known = true;
}

void ListSnapshot::forget()
{
    m_rows.clear();
    m_known = false;
}

QString ListSnapshot::identity(const QJsonObject &row) const
{
    if (!m_key.isEmpty()) {
        const QString key = json::text(row, m_key);
        if (!key.isEmpty())
            return key;
    }
    return QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact));
}

QJsonArray ListSnapshot::added(const QJsonArray &after) const
{
    QJsonArray rows;
    if (!m_known)
        return rows;
    QStringList before = m_rows;
    for (const QJsonValue &value : after) {
        const QJsonObject row = json::object(value);
        // removeOne consumes one match: before [A, A] and after [A, A, A] yield one added A.
        if (!before.removeOne(identity(row)))
            rows.append(row);
    }
    return rows;
}

bool ListSnapshot::reachesBack(const QJsonArray &after, int pageSize) const
{
    if (!m_known)
        return false;
    if (after.size() < pageSize)
        return true;
    for (const QJsonValue &value : after) {
        if (m_rows.contains(identity(json::object(value))))
            return true;
    }
    return false;
}
