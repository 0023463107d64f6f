/*
 * Carries out the waiting that UnpaidOrders.h describes. awaitPayment queues the due work kLapse
 * for the order number, kUnpaidLifetimeMs ahead, and the file-local Kind pairs that name with
 * lapse. When due::run reaches the entry, lapse marks a still-unpaid order "lapsed" and calls
 * takeQuota with its buy money negated, which hands the amount back to the product. paymentRefusal
 * runs the due work first, and markPaid sets "pay_status" to "1" and posts the user a message.
 */
#include "UnpaidOrders.h"

#include "DueWork.h"
#include "GoodsCatalogue.h"
#include "Ledger.h"
#include "Messages.h"

#include <QJsonArray>

namespace sandbox::orders {

namespace {

const QString kOrders = QStringLiteral("orders");
const QString kLapse = QStringLiteral("order_lapse");

QString text(const QJsonObject &object, const QString &key)
{
    // Going through QVariant makes a field stored as the number 0 and one stored as the text "0"
    // both read as "0".
    return object.value(key).toVariant().toString();
}

void lapse(Store &store, const QString &orderNo)
{
    const int row = store.orderRow(orderNo);
    // The order may no longer be in the table, and then there is nothing to lapse.
    if (row < 0)
        return;
    QJsonObject order = store.table(kOrders).at(row).toObject();
    // A paid order keeps its quota, and an order that already lapsed has given its quota back
    // once, so neither is touched again.
    if (text(order, QStringLiteral("pay_status")) != QLatin1String("0") ||
        text(order, QStringLiteral("lapsed")) == QLatin1String("1"))
        return;
    order.insert(QStringLiteral("lapsed"), QStringLiteral("1"));
    store.replaceOrder(row, order);
    goods::takeQuota(store, text(order, QStringLiteral("goods_id")),
                     -ledger::fen(text(order, QStringLiteral("buy_money"))));
}

const due::Kind lapses(kLapse, &lapse);

} // namespace

void awaitPayment(Store &store, const QString &orderNo)
{
    due::schedule(store, kUnpaidLifetimeMs, kLapse, orderNo);
}

void lapseOverdue(Store &store)
{
    due::run(store);
}

QString paymentRefusal(Store &store, int row)
{
    // Runs first so that an order whose time ran out a moment ago is refused as lapsed rather than
    // paid.
    lapseOverdue(store);
    const QJsonObject order = store.table(kOrders).at(row).toObject();
    if (text(order, QStringLiteral("lapsed")) == QLatin1String("1"))
        return QStringLiteral("订单已超时关闭，请重新下单");
    if (store.isVoucherTaken(text(order, QStringLiteral("voucher"))))
        return QStringLiteral("该代金券已被使用，请重新下单");
    if (text(order, QStringLiteral("goods_pattern")) == QLatin1String("1") &&
        goods::hasBought(store, text(order, QStringLiteral("userid"))))
        return QStringLiteral("您已经不是新手，不能购买新手产品啦");
    return QString();
}

void markPaid(Store &store, int row)
{
    QJsonObject order = store.table(kOrders).at(row).toObject();
    order.insert(QStringLiteral("pay_status"), QStringLiteral("1"));
    store.replaceOrder(row, order);
    // Only the goods name is HTML-escaped before it goes into the markup; the amount, date and
    // yield are inserted as stored.
    messages::post(store, text(order, QStringLiteral("userid")), QStringLiteral("您的投资已成功"),
                   QStringLiteral("<p>您投资的 <b>%1</b> %2 元已支付成功，起息日 %3，预期年化收益 %4%。</p>")
                       .arg(text(order, QStringLiteral("goods_name")).toHtmlEscaped(),
                            text(order, QStringLiteral("buy_money")),
                            text(order, QStringLiteral("start_time")), text(order, QStringLiteral("yield"))));
}

} // namespace sandbox::orders
