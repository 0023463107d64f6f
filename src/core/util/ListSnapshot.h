#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// What the newest rows of a server list (the statement, the current investments) held just before an action
// that adds a row to it, so that the list read afterwards tells which rows came since. An action whose
// answer was lost is judged by its own row: one there now that was not there before.
//
// A row is known by its key (an order's "order_no"), or, for lists whose rows carry none, by all its fields
// at once.
class ListSnapshot
{
public:
    explicit ListSnapshot(QString key = QString()) : m_key(std::move(key)) {}

    // The rows the list began with, newest first; anything but a list of rows leaves the snapshot not known.
    void take(const QJsonValue &rows);
    // Nothing is known of the list before the action.
    void forget();
    bool isKnown() const { return m_known; }

    // The rows of the list as read afterwards (newest first) that were not in it before, each row that was
    // there counted once. Empty when the snapshot is not known.
    QJsonArray added(const QJsonArray &after) const;
    // Whether the rows read afterwards reach back to what the list held before, so that a row the action
    // made would be among them: one of them was there before, or they are the whole list (fewer than a
    // page). False when the snapshot is not known.
    bool reachesBack(const QJsonArray &after, int pageSize) const;

private:
    QString identity(const QJsonObject &row) const;

    QString m_key;
    QStringList m_rows;
    bool m_known = false;
};
