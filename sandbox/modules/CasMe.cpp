// Module "Cas", what the "我" tab and its pages ask for: the account's figures, the invitation to share,
// the messages (with their read marks), the help entries and the addresses of the contract and loan
// agreement pages, which this sandbox serves itself under /pages/.
//
// The messages are each user's own (Messages.h), each "is_read" "0" until "GetNewsContent" opens it.
#include "AccountFigures.h"
#include "AccountRules.h"
#include "ActionRegistry.h"
#include "Ledger.h"
#include "Messages.h"
#include "Store.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

QString text(const QJsonObject &object, const QString &key, const QString &fallback = QString())
{
    const QJsonValue value = object.value(key);
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', 2);
    return fallback;
}

// The figures of the "我" tab: each the same as the screen its row or label opens shows (AccountFigures.h).
QJsonObject moneyDetail(sandbox::Store &store, const QJsonObject &user)
{
    const QString userId = text(user, QStringLiteral("userid"));
    const QJsonObject income =
        store.seed().value(QStringLiteral("income")).toObject().value(userId).toObject();
    const sandbox::figures::Assets assets = sandbox::figures::assets(store, userId);
    const QString balance = sandbox::ledger::yuan(assets.balance);
    return QJsonObject{
        {QStringLiteral("count_income"), sandbox::ledger::yuan(sandbox::figures::income(store, userId))},
        {QStringLiteral("last_income"), text(income, QStringLiteral("last_income"), QStringLiteral("0.00"))},
        {QStringLiteral("asset"), balance},
        {QStringLiteral("asset_sum"), balance},
        {QStringLiteral("total"), sandbox::ledger::yuan(assets.total())},
        {QStringLiteral("goods_num"), QString::number(sandbox::figures::currentOrders(store, userId))},
        {QStringLiteral("voucher_num"), QString::number(sandbox::figures::unusedVouchers(store, userId))},
        {QStringLiteral("is_tiecard"), sandbox::rules::hasCard(user) ? 1 : 0},
    };
}

} // namespace

QELUX_SANDBOX_MODULE(CasMe)
{
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetUserMoneyDetail"), [](const sandbox::Call &call) {
        const QJsonObject user = call.account();
        if (user.isEmpty())
            return call.unknownUser();
        return peer::envelope(0, QString(), moneyDetail(call.store, user));
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("GetShare"), [](const sandbox::Call &call) {
        const QJsonObject user = call.account();
        if (user.isEmpty())
            return call.unknownUser();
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
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.account().isEmpty())
            return call.unknownUser();
        return peer::envelope(0, QString(), sandbox::messages::of(call.store, userId));
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("GetNewsContent"), [](const sandbox::Call &call) {
        const QJsonObject message =
            sandbox::messages::read(call.store, call.param(QStringLiteral("news_id")));
        if (message.isEmpty())
            return peer::envelope(1, QStringLiteral("消息不存在"));
        return peer::envelope(0, QString(), QJsonArray{message});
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
