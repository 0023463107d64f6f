// Module "Cas", what the "我" tab and its pages ask for: the account's figures, the invitation to share,
// the messages (with their read marks), the help entries and the addresses of the contract and loan
// agreement pages, which this sandbox serves itself under /pages/.
//
// The messages live in the table "messages" once the first message action has run: the seed's messages,
// each with "is_read" "0" until "GetNewsContent" opens it.
#include "ActionRegistry.h"
#include "Store.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

const QString kMessages = QStringLiteral("messages");

QJsonObject account(sandbox::Store &store, const QString &userId)
{
    if (userId.isEmpty())
        return {};
    for (const QJsonValue &record : store.table(QStringLiteral("accounts"))) {
        if (record.toObject().value(QStringLiteral("userid")).toString() == userId)
            return record.toObject();
    }
    return store.user(userId);
}

QString text(const QJsonObject &object, const QString &key, const QString &fallback = QString())
{
    const QJsonValue value = object.value(key);
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', 2);
    return fallback;
}

// Orders of the user that still run (any status but ended), from the orders table, where the order actions
// keep them.
int runningOrders(sandbox::Store &store, const QString &userId)
{
    int count = 0;
    for (const QJsonValue &value : store.table(QStringLiteral("orders"))) {
        const QJsonObject order = value.toObject();
        const QString owner = text(order, QStringLiteral("userid"), text(order, QStringLiteral("user_id")));
        if (owner == userId && text(order, QStringLiteral("order_status")) != QLatin1String("3"))
            ++count;
    }
    return count;
}

// Unused vouchers of the user: those the voucher actions keep, else the seed's.
int unusedVouchers(sandbox::Store &store, const QString &userId)
{
    QJsonArray vouchers = store.table(QStringLiteral("vouchers"));
    if (vouchers.isEmpty())
        vouchers = store.seed().value(QStringLiteral("vouchers")).toArray();
    int count = 0;
    for (const QJsonValue &value : vouchers) {
        const QJsonObject voucher = value.toObject();
        const QString owner =
            text(voucher, QStringLiteral("userid"), text(voucher, QStringLiteral("user_id")));
        const QString status = text(voucher, QStringLiteral("status"), QStringLiteral("0"));
        if (owner == userId && (status == QLatin1String("0") || status == QLatin1String("1")))
            ++count;
    }
    return count;
}

QJsonArray &messages(sandbox::Store &store)
{
    QJsonArray &table = store.table(kMessages);
    if (table.isEmpty()) {
        for (const QJsonValue &value :
             store.expand(store.seed().value(QStringLiteral("messages"))).toArray()) {
            QJsonObject message = value.toObject();
            message.insert(QStringLiteral("is_read"), QStringLiteral("0"));
            table.append(message);
        }
    }
    return table;
}

QJsonObject moneyDetail(sandbox::Store &store, const QJsonObject &user)
{
    const QString userId = text(user, QStringLiteral("userid"));
    const QJsonObject income =
        store.seed().value(QStringLiteral("income")).toObject().value(userId).toObject();
    const QString balance = text(user, QStringLiteral("balance"), QStringLiteral("0.00"));
    const QString bank = text(user, QStringLiteral("bank_id"));
    return QJsonObject{
        {QStringLiteral("count_income"),
         text(income, QStringLiteral("count_income"), QStringLiteral("0.00"))},
        {QStringLiteral("last_income"), text(income, QStringLiteral("last_income"), QStringLiteral("0.00"))},
        {QStringLiteral("asset"), balance},
        {QStringLiteral("asset_sum"), balance},
        {QStringLiteral("total"), text(user, QStringLiteral("asset"), balance)},
        {QStringLiteral("goods_num"), QString::number(runningOrders(store, userId))},
        {QStringLiteral("voucher_num"), QString::number(unusedVouchers(store, userId))},
        {QStringLiteral("is_tiecard"), bank.isEmpty() || bank == QLatin1String("0") ? 0 : 1},
    };
}

} // namespace

QELUX_SANDBOX_MODULE(CasMe)
{
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetUserMoneyDetail"), [](const sandbox::Call &call) {
        const QJsonObject user = account(call.store, call.param(QStringLiteral("userid")));
        if (user.isEmpty())
            return peer::envelope(1, QStringLiteral("用户不存在"));
        return peer::envelope(0, QString(), moneyDetail(call.store, user));
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("GetShare"), [](const sandbox::Call &call) {
        const QJsonObject user = account(call.store, call.param(QStringLiteral("userid")));
        if (user.isEmpty())
            return peer::envelope(1, QStringLiteral("用户不存在"));
        QJsonObject share = call.store.expand(call.store.seed().value(QStringLiteral("share"))).toObject();
        const QString code = text(user, QStringLiteral("user_code"));
        // The invitation carries who invites: the code to type at sign-up, the id in the link.
        for (const QString &key : share.keys())
            share.insert(key, share.value(key)
                                  .toString()
                                  .replace(QStringLiteral("{user_code}"), code)
                                  .replace(QStringLiteral("{userid}"), text(user, QStringLiteral("userid"))));
        return peer::envelope(0, QString(), share);
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("GetNewsList"), [](const sandbox::Call &call) {
        if (account(call.store, call.param(QStringLiteral("userid"))).isEmpty())
            return peer::envelope(1, QStringLiteral("用户不存在"));
        return peer::envelope(0, QString(), messages(call.store));
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("GetNewsContent"), [](const sandbox::Call &call) {
        QJsonArray &table = messages(call.store);
        const QString newsId = call.param(QStringLiteral("news_id"));
        for (int i = 0; i < table.size(); ++i) {
            QJsonObject message = table.at(i).toObject();
            if (text(message, QStringLiteral("news_id")) != newsId)
                continue;
            message.insert(QStringLiteral("is_read"), QStringLiteral("1"));
            table.replace(i, message);
            return peer::envelope(0, QString(), QJsonArray{message});
        }
        return peer::envelope(1, QStringLiteral("消息不存在"));
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("GetHelpList"), [](const sandbox::Call &call) {
        return peer::envelope(0, QString(),
                              call.store.expand(call.store.seed().value(QStringLiteral("help"))));
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("ElectronicContract"), [](const sandbox::Call &call) {
        const QString orderNo = call.param(QStringLiteral("order_no"));
        if (orderNo.isEmpty())
            return peer::envelope(1, QStringLiteral("订单号不能为空"));
        QUrl url(QString(call.store.baseUrl() + QStringLiteral("/pages/contract")));
        url.setQuery(QUrlQuery{{QStringLiteral("order_no"), orderNo}});
        return peer::envelope(0, QString(), QJsonObject{{QStringLiteral("url"), url.toString()}});
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("Aggrement"), [](const sandbox::Call &call) {
        return peer::envelope(
            0, QString(),
            QJsonObject{{QStringLiteral("url"),
                         QString(call.store.baseUrl() + QStringLiteral("/pages/loan-agreement"))}});
    });
}
