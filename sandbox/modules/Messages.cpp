/*
 * Keeps a per-user list of messages in the store and answers reads, unread checks and new posts
 * against it. Each user's table is filled from the seed's "messages" the first time it is asked
 * for. Every stored copy gets its own id and an owner entry in "message_owners", so that read()
 * can find the user's table from an id alone.
 */
#include "Messages.h"

#include <algorithm>

namespace sandbox::messages {

namespace {

// A user's messages, in the order they came: "messages/<userid>". Which user a message id belongs to:
// "message_owners".
const QString kOwners = QStringLiteral("message_owners");

QString text(const QJsonValue &value)
{
    // Numbers become text, so a seed value given as 1 or as "1" compares alike.
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

QString tableName(const QString &userId)
{
    return QStringLiteral("messages/") + userId;
}

void add(Store &store, const QString &userId, QJsonObject message)
{
    // The id comes from the counter "messages", so the same seed message gets a different id for
    // each user it is copied to.
    const QString id = store.nextId(QStringLiteral("messages"));
    message.insert(QStringLiteral("news_id"), id);
    message.remove(QStringLiteral("userid"));
    // Anything but "1", including a missing field, is stored as "0".
    if (text(message.value(QStringLiteral("is_read"))) != QLatin1String("1"))
        message.insert(QStringLiteral("is_read"), QStringLiteral("0"));
    store.records(kOwners).insert(id, QJsonObject{{QStringLiteral("userid"), userId}});
    store.table(tableName(userId)).append(message);
}

// The user's table, given the seed's messages for them the first time it is asked for.
QJsonArray &table(Store &store, const QString &userId)
{
    QHash<QString, QJsonObject> &given = store.records(QStringLiteral("messages_given"));
    // Done once per user: the marker stays even when the seed has nothing for them, so the seed is
    // never copied twice.
    if (!given.contains(userId)) {
        given.insert(userId, QJsonObject());
        for (const QJsonValue &value :
             store.expand(store.seed().value(QStringLiteral("messages"))).toArray()) {
            const QJsonObject message = value.toObject();
            const QString to = text(message.value(QStringLiteral("userid")));
            if (to.isEmpty() || to == userId)
                add(store, userId, message);
        }
    }
    return store.table(tableName(userId));
}

} // namespace

QJsonArray of(Store &store, const QString &userId)
{
    QList<QJsonObject> mine;
    if (userId.isEmpty())
        return {};
    const QJsonArray &rows = table(store, userId);
    for (qsizetype i = rows.size() - 1; i >= 0; --i)
        mine << rows.at(i).toObject();
    // Gathered from the last, messages of the same second stay newest first through the stable sort.
    std::stable_sort(mine.begin(), mine.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return text(a.value(QStringLiteral("ctime"))) > text(b.value(QStringLiteral("ctime")));
    });
    QJsonArray list;
    for (const QJsonObject &message : std::as_const(mine))
        list.append(message);
    return list;
}

bool hasUnread(Store &store, const QString &userId)
{
    if (userId.isEmpty())
        return false;
    for (const QJsonValue &message : table(store, userId)) {
        if (text(message.toObject().value(QStringLiteral("is_read"))) != QLatin1String("1"))
            return true;
    }
    return false;
}

QJsonObject read(Store &store, const QString &newsId)
{
    const auto owner = store.records(kOwners).constFind(newsId);
    if (newsId.isEmpty() || owner == store.records(kOwners).constEnd())
        return {};
    QJsonArray &rows = table(store, owner->value(QStringLiteral("userid")).toString());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject message = rows.at(i).toObject();
        if (text(message.value(QStringLiteral("news_id"))) != newsId)
            continue;
        message.insert(QStringLiteral("is_read"), QStringLiteral("1"));
        // The object is a copy, so writing it back with replace is what makes the read mark stick.
        rows.replace(i, message);
        return message;
    }
    return {};
}

void post(Store &store, const QString &userId, const QString &title, const QString &html)
{
    if (userId.isEmpty())
        return;
    // Seeds the table first so the seed's copies come before the posted message and take lower
    // ids. Without this, "messages_given" would still be unset, and the seed's copies would be
    // appended after the post.
    table(store, userId);
    add(store, userId,
        QJsonObject{{QStringLiteral("news_title"), title},
                    {QStringLiteral("news_content"), html},
                    {QStringLiteral("ctime"), Store::nowText()}});
}

} // namespace sandbox::messages
