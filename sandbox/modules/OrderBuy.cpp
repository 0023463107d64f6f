// Module "Order", the buying side: "MakeOrder" books an investment order or a reservation; module "Cas",
// "GetJudgeVoucher" offers the vouchers an order may use.
//
// How an order is kept, for the actions that pay it:
// - "MakeOrder" appends the order to the table "orders" (the table the investment lists read). An
//   investment order is NOT paid yet: it carries "order_no" (unique), "userid", "real_money" (yuan text with
//   two decimals, the amount to pay after the voucher), "buy_money", "voucher" (the voucher's id, or "") and
//   "pay_status" "0". The lists leave it out until it is paid.
// - A payment action finds the order by "order_no" (and its "userid"), takes "real_money" through
//   sandbox/Ledger.h (`ledger::post(store, userid, "投资", -fen)`), and sets "pay_status" "1". From then on
//   the order is listed, its voucher is used (no longer offered), and the user counts as having bought.
// - An unpaid order waits 15 minutes of the sandbox's clock for its payment, then lapses and gives its quota
//   back (UnpaidOrders.h). Its payment is refused when its voucher was taken by an order paid first, or when
//   it is of the new-user product and the user has bought since.
// - A reservation (a product of kind "3") is stored with "order_status" "1" (预约中), no "pay_status" and
//   "real_money" "0.00" beside the amount it books ("buy_money"); nothing is paid for it.
// - Both lower the product's remaining quota "spare_fee" at once (sandbox::goods::takeQuota).
#include "GoodsCatalogue.h"

#include "ActionRegistry.h"
#include "Ledger.h"
#include "Store.h"
#include "UnpaidOrders.h"
#include "VoucherUse.h"

namespace {

const QString kOrders = QStringLiteral("orders");

QString textOf(const QJsonValue &value)
{
    return value.isDouble() ? QString::number(value.toDouble(), 'f', -1) : value.toString();
}

// An amount of the product record in fen (the records carry yuan as numbers or texts).
qint64 fenOf(const QJsonObject &record, const QString &key)
{
    return qRound64(record.value(key).toVariant().toDouble() * 100);
}

QJsonArray vouchersOf(sandbox::Store &store, const QString &userId)
{
    QJsonArray vouchers;
    for (const QJsonValue &value : store.seed().value(QStringLiteral("vouchers")).toArray()) {
        const QJsonObject voucher = value.toObject();
        if (textOf(voucher.value(QStringLiteral("userid"))) == userId)
            vouchers.append(voucher);
    }
    return vouchers;
}

// The user's vouchers an order may use: unused ones, as the seed lists them.
QJsonArray usableVouchers(sandbox::Store &store, const QString &userId)
{
    QJsonArray usable;
    for (const QJsonValue &value : vouchersOf(store, userId)) {
        QJsonObject voucher = value.toObject();
        const QString id = textOf(voucher.value(QStringLiteral("voucher_id")));
        if (textOf(voucher.value(QStringLiteral("voucher_status"))) != QLatin1String("1") ||
            voucheruse::isUsed(store, id))
            continue;
        voucher.remove(QStringLiteral("userid"));
        usable.append(voucher);
    }
    return usable;
}

QString nextOrderId(sandbox::Store &store)
{
    // After the seed's orders, so that an order is found by its id alone.
    qint64 highest = 0;
    for (const QJsonValue &order : store.seed().value(kOrders).toArray())
        highest = std::max(highest, textOf(order.toObject().value(QStringLiteral("order_id"))).toLongLong());
    return QString::number(highest + store.nextId(kOrders).toLongLong());
}

} // namespace

QELUX_SANDBOX_MODULE(OrderBuy)
{
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetJudgeVoucher"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.account().isEmpty())
            return call.unknownUser();
        return peer::envelope(0, QString(), usableVouchers(call.store, userId));
    });

    registry.add(QStringLiteral("Order"), QStringLiteral("MakeOrder"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.account().isEmpty())
            return call.unknownUser();
        const QString goodsId = call.param(QStringLiteral("goods_id"));
        const QJsonObject product = sandbox::goods::product(call.store, goodsId);
        if (product.isEmpty())
            return peer::envelope(1, QStringLiteral("产品不存在"));
        if (textOf(product.value(QStringLiteral("goods_status"))) != QLatin1String("1"))
            return peer::envelope(1, QStringLiteral("该产品已停止销售"));
        const QString pattern = textOf(product.value(QStringLiteral("goods_pattern")));
        const bool reservation = pattern == QLatin1String("3");

        const qint64 buy = sandbox::ledger::fen(call.param(QStringLiteral("buy_money")));
        if (buy <= 0)
            return peer::envelope(1, QStringLiteral("请填写投资金额"));
        if (buy < fenOf(product, QStringLiteral("low_pay")))
            return peer::envelope(1, QStringLiteral("投资金额低于最低投资额"));
        if (buy > fenOf(product, QStringLiteral("high_pay")))
            return peer::envelope(1, QStringLiteral("投资金额高于最高投资额"));
        if (buy > fenOf(product, QStringLiteral("spare_fee")))
            return peer::envelope(1, QStringLiteral("产品剩余额度不足"));
        if (pattern == QLatin1String("1") && sandbox::goods::hasBought(call.store, userId))
            return peer::envelope(1, QStringLiteral("您已经不是新手，不能购买新手产品啦"));

        qint64 pay = buy;
        const QString voucherId = reservation ? QString() : call.param(QStringLiteral("voucher"));
        if (!voucherId.isEmpty()) {
            QJsonObject voucher;
            for (const QJsonValue &value : usableVouchers(call.store, userId)) {
                if (textOf(value.toObject().value(QStringLiteral("voucher_id"))) == voucherId)
                    voucher = value.toObject();
            }
            if (voucher.isEmpty() || pattern == QLatin1String("1"))
                return peer::envelope(1, QStringLiteral("代金券不可用"));
            if (buy < fenOf(voucher, QStringLiteral("use_money")) ||
                buy < fenOf(voucher, QStringLiteral("voucher_money")))
                return peer::envelope(1, QStringLiteral("投资金额未达到代金券的使用条件"));
            pay = buy - fenOf(voucher, QStringLiteral("voucher_money"));
        }

        const QString orderId = nextOrderId(call.store);
        const QString orderNo =
            QStringLiteral("QX%1").arg(orderId.toLongLong() + 2015000000, 10, 10, QLatin1Char('0'));
        const double period = product.value(QStringLiteral("financial_period")).toVariant().toDouble();
        const double yield = product.value(QStringLiteral("yield")).toVariant().toDouble();
        const qint64 earnings = qRound64(double(buy) * yield / 100 * period / 365);
        QJsonObject order{
            {QStringLiteral("order_id"), orderId},
            {QStringLiteral("order_no"), orderNo},
            {QStringLiteral("userid"), userId},
            {QStringLiteral("goods_id"), goodsId},
            {QStringLiteral("goods_name"), product.value(QStringLiteral("goods_name"))},
            {QStringLiteral("goods_pattern"), pattern},
            {QStringLiteral("goods_status"), QStringLiteral("1")},
            {QStringLiteral("buy_money"), sandbox::ledger::yuan(buy)},
            // A reservation pays nothing: it books the amount, no money moves.
            {QStringLiteral("real_money"), sandbox::ledger::yuan(reservation ? 0 : pay)},
            {QStringLiteral("bts_yield"), sandbox::ledger::yuan(earnings)},
            {QStringLiteral("yield"), product.value(QStringLiteral("yield"))},
            {QStringLiteral("order_status"), reservation ? QStringLiteral("1") : QStringLiteral("2")},
            {QStringLiteral("ctime"), sandbox::Store::nowText()},
            {QStringLiteral("start_time"), product.value(QStringLiteral("start_time"))},
            {QStringLiteral("end_time"), product.value(QStringLiteral("end_time"))},
            {QStringLiteral("cash_time"), product.value(QStringLiteral("deal_date"))},
        };
        if (!reservation) {
            order.insert(QStringLiteral("voucher"), voucherId);
            order.insert(QStringLiteral("pay_status"), QStringLiteral("0"));
        }
        call.store.table(kOrders).append(order);
        sandbox::goods::takeQuota(call.store, goodsId, buy);
        if (!reservation)
            sandbox::orders::awaitPayment(call.store, orderNo);

        if (reservation)
            return peer::envelope(0, QStringLiteral("预约成功"), QJsonArray());
        return peer::envelope(
            0, QString(),
            QJsonObject{{QStringLiteral("order_no"), orderNo},
                        {QStringLiteral("order_id"), orderId},
                        {QStringLiteral("goods_name"), product.value(QStringLiteral("goods_name"))},
                        {QStringLiteral("buy_money"), sandbox::ledger::yuan(buy)},
                        {QStringLiteral("real_money"), sandbox::ledger::yuan(pay)}});
    });
}
