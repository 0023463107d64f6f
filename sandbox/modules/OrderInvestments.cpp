// Module "Order", the investments side: the user's orders by current or past, page by page, and one order
// in detail. The orders are the seed's "orders" and any the sandbox's table "orders" gained while it runs,
// each carrying the "userid" it belongs to; these actions only read them, as AccountFigures.h lists them (an
// order still waiting for its payment is left out).
#include "AccountFigures.h"
#include "ActionRegistry.h"
#include "Store.h"

namespace {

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
        if (call.account().isEmpty())
            return call.unknownUser();
        const QString tag = call.param(QStringLiteral("tag"));
        if (tag != QLatin1String("1") && tag != QLatin1String("2"))
            return peer::envelope(1, QStringLiteral("参数错误"));
        const int page = positiveNumber(call.param(QStringLiteral("p")), 1);
        const int size = qMin(positiveNumber(call.param(QStringLiteral("psize")), 10), 100);

        QJsonArray matching;
        for (const QJsonValue &order : sandbox::figures::listedOrders(call.store, userId)) {
            if (sandbox::figures::isCurrent(order.toObject()) == (tag == QLatin1String("1")))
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
        for (const QJsonValue &order : sandbox::figures::listedOrders(call.store, userId)) {
            if (!orderId.isEmpty() &&
                order.toObject().value(QStringLiteral("order_id")).toVariant().toString() == orderId)
                return peer::envelope(0, QString(), shown(order.toObject()));
        }
        return peer::envelope(1, QStringLiteral("订单不存在"));
    });
}
