// Module "Order", the investments side: the user's orders by current or past, page by page, and one order
// in detail. The orders are the seed's "orders" and any the sandbox's table "orders" gained while it runs,
// each carrying the "userid" it belongs to; these actions only read them. An order still waiting for its
// payment ("pay_status" "0", OrderBuy.cpp) is left out.
#include "ActionRegistry.h"
#include "Store.h"

namespace {

const QString kOrders = QStringLiteral("orders");

QJsonArray ordersOf(sandbox::Store &store, const QString &userId)
{
    QJsonArray mine;
    if (userId.isEmpty())
        return mine;
    // Newest first: the orders made while the sandbox runs, latest first, before the seed's.
    QJsonArray all;
    const QJsonArray &made = store.table(kOrders);
    for (qsizetype i = made.size() - 1; i >= 0; --i)
        all.append(made.at(i));
    for (const QJsonValue &order : store.seed().value(kOrders).toArray())
        all.append(order);
    for (const QJsonValue &order : all) {
        // An order waiting for its payment is not an investment yet.
        if (order.toObject().value(QStringLiteral("pay_status")).toString() == QLatin1String("0"))
            continue;
        if (order.toObject().value(QStringLiteral("userid")).toVariant().toString() == userId)
            mine.append(order);
    }
    return mine;
}

// Reserved and earning orders are current; settled and paid-out ones are past.
bool isCurrent(const QJsonObject &order)
{
    const QString status = order.value(QStringLiteral("order_status")).toVariant().toString();
    return status == QLatin1String("1") || status == QLatin1String("2");
}

// What the client reads of an order, without the owner's id.
QJsonObject shown(QJsonObject order)
{
    order.remove(QStringLiteral("userid"));
    return order;
}

int positiveNumber(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

QELUX_SANDBOX_MODULE(OrderInvestments)
{
    // "tag" "1" current, "2" past; "p" from 1, "psize" rows a page; "data"."info" the page's orders, newest
    // first as the seed lists them.
    registry.add(QStringLiteral("Order"), QStringLiteral("GetOrderList"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (userId.isEmpty())
            return peer::envelope(1, QStringLiteral("请先登录"));
        const QString tag = call.param(QStringLiteral("tag"));
        if (tag != QLatin1String("1") && tag != QLatin1String("2"))
            return peer::envelope(1, QStringLiteral("参数错误"));
        const int page = positiveNumber(call.param(QStringLiteral("p")), 1);
        const int size = qMin(positiveNumber(call.param(QStringLiteral("psize")), 10), 100);

        QJsonArray matching;
        for (const QJsonValue &order : ordersOf(call.store, userId)) {
            if (isCurrent(order.toObject()) == (tag == QLatin1String("1")))
                matching.append(shown(order.toObject()));
        }
        QJsonArray info;
        const qint64 first = qint64(page - 1) * size;
        for (qint64 i = first; i < matching.size() && i < first + size; ++i)
            info.append(matching.at(i));
        return peer::envelope(0, QString(), QJsonObject{{QStringLiteral("info"), info}});
    });

    // One order, and only to the user it belongs to.
    registry.add(QStringLiteral("Order"), QStringLiteral("GetOrderDetail"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        const QString orderId = call.param(QStringLiteral("order_id"));
        for (const QJsonValue &order : ordersOf(call.store, userId)) {
            if (!orderId.isEmpty() &&
                order.toObject().value(QStringLiteral("order_id")).toVariant().toString() == orderId)
                return peer::envelope(0, QString(), shown(order.toObject()));
        }
        return peer::envelope(1, QStringLiteral("订单不存在"));
    });
}
