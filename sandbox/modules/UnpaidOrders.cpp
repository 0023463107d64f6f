#include "UnpaidOrders.h"

#include "GoodsCatalogue.h"
#include "Ledger.h"
#include "VoucherUse.h"

#include <QJsonArray>

namespace sandbox::orders {

namespace {

const QString kOrders = QStringLiteral("orders");
const QString kWaiting = QStringLiteral("unpaid_orders");

QString text(const QJsonObject &object, const QString &key)
{
    return object.value(key).toVariant().toString();
}

qint64 nowMs()
{
    return Store::now().toMSecsSinceEpoch();
}

} // namespace

void awaitPayment(Store &store, const QString &orderNo, int row)
{
    store.records(kWaiting).insert(
        orderNo,
        QJsonObject{{QStringLiteral("row"), row}, {QStringLiteral("due"), nowMs() + kUnpaidLifetimeMs}});
}

void lapseOverdue(Store &store)
{
    QHash<QString, QJsonObject> &waiting = store.records(kWaiting);
    if (waiting.isEmpty())
        return;
    const qint64 now = nowMs();
    QJsonArray &table = store.table(kOrders);
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (it->value(QStringLiteral("due")).toInteger() > now) {
            ++it;
            continue;
        }
        const int row = it->value(QStringLiteral("row")).toInt();
        QJsonObject order = row >= 0 && row < table.size() ? table.at(row).toObject() : QJsonObject();
        if (text(order, QStringLiteral("order_no")) == it.key() &&
            text(order, QStringLiteral("pay_status")) == QLatin1String("0")) {
            order.insert(QStringLiteral("lapsed"), QStringLiteral("1"));
            table.replace(row, order);
            goods::takeQuota(store, text(order, QStringLiteral("goods_id")),
                             -ledger::fen(text(order, QStringLiteral("buy_money"))));
        }
        it = waiting.erase(it);
    }
}

void settle(Store &store, const QString &orderNo)
{
    store.records(kWaiting).remove(orderNo);
}

QString paymentRefusal(Store &store, int row)
{
    lapseOverdue(store);
    const QJsonObject order = store.table(kOrders).at(row).toObject();
    if (text(order, QStringLiteral("lapsed")) == QLatin1String("1"))
        return QStringLiteral("订单已超时关闭，请重新下单");
    if (voucheruse::isUsed(store, text(order, QStringLiteral("voucher"))))
        return QStringLiteral("该代金券已被使用，请重新下单");
    if (text(order, QStringLiteral("goods_pattern")) == QLatin1String("1") &&
        goods::hasBought(store, text(order, QStringLiteral("userid"))))
        return QStringLiteral("您已经不是新手，不能购买新手产品啦");
    return QString();
}

} // namespace sandbox::orders
