// Module "Cas", the home tab's unread mark: "data" 2 when the user has read every message, 1 otherwise.
//
// The messages are the seed's "messages" (records with "news_id"); a message counts as read when its
// record says "is_read" 1 or when its id is in the table "read_news", which opening a message fills.
#include "ActionRegistry.h"
#include "Store.h"

#include <QSet>

QELUX_SANDBOX_MODULE(CasHomeNews)
{
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetNewNews"), [](const sandbox::Call &call) {
        if (call.param(QStringLiteral("userid")).isEmpty())
            return peer::envelope(1, QStringLiteral("请先登录"), 0);
        QSet<QString> read;
        for (const QJsonValue &value : call.store.table(QStringLiteral("read_news"))) {
            const QJsonValue id =
                value.isObject() ? value.toObject().value(QStringLiteral("news_id")) : value;
            read.insert(id.isDouble() ? QString::number(id.toDouble()) : id.toString());
        }
        const QJsonArray messages =
            call.store.expand(call.store.seed().value(QStringLiteral("messages"))).toArray();
        for (const QJsonValue &value : messages) {
            const QJsonObject message = value.toObject();
            const QJsonValue id = message.value(QStringLiteral("news_id"));
            const QString key = id.isDouble() ? QString::number(id.toDouble()) : id.toString();
            const QJsonValue isRead = message.value(QStringLiteral("is_read"));
            const bool seen =
                isRead.toString() == QLatin1String("1") || isRead.toInt() == 1 || read.contains(key);
            if (!seen)
                return peer::envelope(0, QString(), 1);
        }
        return peer::envelope(0, QString(), 2);
    });
}
