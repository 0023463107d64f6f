// Module "Goods", the products: the list by category, sort and page, the featured product, one product's
// whole record, its buyers, and the buying gate's flags for an account.
//
// The catalogue is the seed's "products" followed by "catalogue"."products"; a product without its own
// "cat" takes it from "catalogue"."categories" (goods id -> category 1 to 5). What the seed says of a product
// is how it stood before the sandbox ran; what its users do moves it: a product's "spare_fee" is lowered by
// the quota that orders took (GoodsCatalogue.h), its sold share "schedule" follows (what is no longer spare
// of "all_fee_view"), and each order paid adds a buyer to "buy_num" and a row, first, to its investment
// records. The records before those are made up from the product id, so every run shows the same ones:
// "catalogue"."buyers" gives a product's count, else its "buy_num" up to 12.
//
// Its dates follow the sandbox's clock: a product on sale starts earning ("start_time") the day after it is
// bought, today's buyers tomorrow; one sold out started a week ago; one withdrawn has run its term. It
// settles ("end_time") its term ("financial_period", days) after it starts and pays out ("deal_date") two
// days after that.
#include "GoodsCatalogue.h"

#include "ActionRegistry.h"
#include "Store.h"
#include "UnpaidOrders.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace {

QJsonObject catalogueSeed(sandbox::Store &store)
{
    return store.expand(store.seed().value(QStringLiteral("catalogue"))).toObject();
}

QString text(const QJsonObject &record, const QString &key)
{
    const QJsonValue value = record.value(key);
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

const QString kQuotaTaken = QStringLiteral("goods_quota_taken");

// An amount in 万 yuan as the product record shows it ("500万") in fen; -1 when it is none.
qint64 tenThousandsFen(const QString &text)
{
    if (!text.endsWith(QStringLiteral("万")))
        return -1;
    bool ok = false;
    const double value = text.chopped(1).toDouble(&ok);
    return ok && value > 0 ? qRound64(value * 1000000) : -1;
}

void setDates(QJsonObject &product, const QDate &today)
{
    const qint64 term =
        qMax<qint64>(1, qRound64(product.value(QStringLiteral("financial_period")).toVariant().toDouble()));
    const QString status = text(product, QStringLiteral("goods_status"));
    const QDate start = status == QLatin1String("1")   ? today.addDays(1)
                        : status == QLatin1String("2") ? today.addDays(-7)
                                                       : today.addDays(-term - 30);
    const QDate end = start.addDays(term);
    const QString format = QStringLiteral("yyyy-MM-dd");
    product.insert(QStringLiteral("start_time"), start.toString(format));
    product.insert(QStringLiteral("end_time"), end.toString(format));
    product.insert(QStringLiteral("deal_date"), end.addDays(2).toString(format));
}

// The remaining quota as the product record shows it: in 万 yuan, at most two decimals ("79.5万").
QString tenThousands(qint64 fen)
{
    QString text = QString::number(double(fen) / 1000000.0, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text + QStringLiteral("万");
}

} // namespace

namespace sandbox::goods {

QJsonArray seeded(const Store &store)
{
    QJsonArray products = store.seed().value(QStringLiteral("products")).toArray();
    for (const QJsonValue &product : store.seed()
                                         .value(QStringLiteral("catalogue"))
                                         .toObject()
                                         .value(QStringLiteral("products"))
                                         .toArray())
        products.append(product);
    return products;
}

} // namespace sandbox::goods

namespace {

// A seeded product as it stands now: its category, what orders took of its quota, its sold share, its
// buyers and its dates.
QJsonObject productNow(sandbox::Store &store, const QJsonValue &seeded, const QDate &today)
{
    QJsonObject product = store.expand(seeded).toObject();
    const QString id = text(product, QStringLiteral("goods_id"));
    if (!product.contains(QStringLiteral("cat")))
        product.insert(QStringLiteral("cat"), store.seed()
                                                  .value(QStringLiteral("catalogue"))
                                                  .toObject()
                                                  .value(QStringLiteral("categories"))
                                                  .toObject()
                                                  .value(id)
                                                  .toString(QStringLiteral("1")));
    qint64 spare = qRound64(product.value(QStringLiteral("spare_fee")).toVariant().toDouble() * 100);
    const QHash<QString, QJsonObject> &taken = store.records(kQuotaTaken);
    const auto took = taken.constFind(id);
    if (took != taken.cend()) {
        spare = std::max<qint64>(0, spare - took->value(QStringLiteral("fen")).toInteger());
        product.insert(QStringLiteral("spare_fee"), double(spare) / 100);
        product.insert(QStringLiteral("spare_fee_view"), tenThousands(spare));
    }
    // The sold share in per cent, to the hundredth, so that one more order moves it.
    const qint64 whole = tenThousandsFen(text(product, QStringLiteral("all_fee_view")));
    if (whole > 0)
        product.insert(QStringLiteral("schedule"),
                       double(qRound64(double(std::clamp<qint64>(whole - spare, 0, whole)) * 10000 / whole)) /
                           100);
    const qsizetype paid = store.paidOrderRowsOf(id).size();
    if (paid > 0)
        product.insert(QStringLiteral("buy_num"),
                       product.value(QStringLiteral("buy_num")).toVariant().toLongLong() + paid);
    setDates(product, today);
    return product;
}

QJsonArray catalogue(sandbox::Store &store)
{
    // An unpaid order that lapsed gives its quota back before any remaining quota is read.
    sandbox::orders::lapseOverdue(store);
    const QDate today = sandbox::Store::now().date();
    QJsonArray all;
    for (const QJsonValue &seeded : sandbox::goods::seeded(store))
        all.append(productNow(store, seeded, today));
    return all;
}

QJsonObject productById(sandbox::Store &store, const QString &goodsId)
{
    sandbox::orders::lapseOverdue(store);
    for (const QJsonValue &seeded : sandbox::goods::seeded(store)) {
        if (text(seeded.toObject(), QStringLiteral("goods_id")) == goodsId)
            return productNow(store, seeded, sandbox::Store::now().date());
    }
    return {};
}

// What a list row carries: the keys the card and the detail's opener read.
QJsonObject listRow(const QJsonObject &product)
{
    QJsonObject row;
    for (const char *key : {"goods_id", "goods_name", "goods_status", "goods_pattern", "yield",
                            "financial_period", "low_pay", "increasing_pay", "comment", "schedule"})
        row.insert(QString::fromLatin1(key), product.value(QString::fromLatin1(key)));
    return row;
}

QJsonObject account(sandbox::Store &store, const QString &userId)
{
    return store.accountById(userId);
}

bool isSet(const QString &flag)
{
    return !flag.isEmpty() && flag != QLatin1String("0");
}

// The buyers made up before the sandbox ran.
int buyerCount(sandbox::Store &store, const QJsonObject &product)
{
    const QString id = text(product, QStringLiteral("goods_id"));
    const QJsonValue count = catalogueSeed(store).value(QStringLiteral("buyers")).toObject().value(id);
    if (count.isDouble())
        return count.toInt();
    const qsizetype paid = store.paidOrderRowsOf(id).size();
    return std::min(12, text(product, QStringLiteral("buy_num")).toInt() - int(paid));
}

// The n-th buyer of a product, the same on every run.
QJsonObject buyer(const QString &goodsId, int n)
{
    const quint32 seed = quint32(goodsId.toInt() * 7919 + n * 104729);
    const QString phone =
        QStringLiteral("13%1%2").arg(seed % 10).arg(seed % 100000000, 8, 10, QLatin1Char('0'));
    const int amount = 1000 * int(1 + seed % 50);
    const QDateTime time = QDateTime(QDate(2015, 9, 30), QTime(20, 0), QTimeZone(8 * 3600))
                               .addSecs(-qint64(n) * 37 * 3600 - seed % 3600);
    return {{QStringLiteral("phone"), phone},
            {QStringLiteral("buy_money"), QStringLiteral("%1.00").arg(amount)},
            {QStringLiteral("ctime"), time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
}

int positive(const QString &value, int fallback)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok && number > 0 ? number : fallback;
}

} // namespace

namespace sandbox::goods {

QJsonObject product(Store &store, const QString &goodsId)
{
    QJsonObject found = productById(store, goodsId);
    found.remove(QStringLiteral("cat"));
    return found;
}

void takeQuota(Store &store, const QString &goodsId, qint64 fen)
{
    QJsonObject &taken = store.records(kQuotaTaken)[goodsId];
    taken.insert(QStringLiteral("fen"), taken.value(QStringLiteral("fen")).toInteger() + fen);
}

bool hasBought(Store &store, const QString &userId)
{
    return isSet(account(store, userId).value(QStringLiteral("is_buy")).toString()) ||
           store.hasPaidOrder(userId);
}

} // namespace sandbox::goods

QELUX_SANDBOX_MODULE(GoodsProducts)
{
    registry.add(QStringLiteral("Goods"), QStringLiteral("GetGoodsList"), [](const sandbox::Call &call) {
        const QString cat = call.param(QStringLiteral("cat"));
        const QString order = call.param(QStringLiteral("order"));
        const int page = positive(call.param(QStringLiteral("p")), 1);
        const int size = std::min(positive(call.param(QStringLiteral("psize")), 10), 100);

        QList<QJsonObject> products;
        for (const QJsonValue &value : catalogue(call.store)) {
            const QJsonObject product = value.toObject();
            if (cat.isEmpty() || cat == QLatin1String("0") || text(product, QStringLiteral("cat")) == cat)
                products.append(product);
        }
        // 1: the best yield first; 2: the shortest term first; anything else the catalogue's order.
        auto number = [](const QJsonObject &product, const char *key) {
            return text(product, QString::fromLatin1(key)).toDouble();
        };
        if (order == QLatin1String("1"))
            std::stable_sort(products.begin(), products.end(),
                             [&](const QJsonObject &a, const QJsonObject &b) {
                                 return number(a, "yield") > number(b, "yield");
                             });
        else if (order == QLatin1String("2"))
            std::stable_sort(products.begin(), products.end(),
                             [&](const QJsonObject &a, const QJsonObject &b) {
                                 return number(a, "financial_period") < number(b, "financial_period");
                             });

        QJsonArray info;
        for (qsizetype i = qsizetype(page - 1) * size; i < products.size() && info.size() < size; ++i)
            info.append(listRow(products.at(i)));
        const int pages = int((products.size() + size - 1) / size);
        return peer::envelope(0, QString(),
                              QJsonObject{{QStringLiteral("info"), info},
                                          {QStringLiteral("currentpage"), page},
                                          {QStringLiteral("totalpage"), pages}});
    });

    registry.add(QStringLiteral("Goods"), QStringLiteral("GetHotGoods"), [](const sandbox::Call &call) {
        const QString id = text(catalogueSeed(call.store), QStringLiteral("hot_goods_id"));
        QJsonObject product = productById(call.store, id);
        if (product.isEmpty()) {
            for (const QJsonValue &value : catalogue(call.store)) {
                if (text(value.toObject(), QStringLiteral("goods_status")) == QLatin1String("1")) {
                    product = value.toObject();
                    break;
                }
            }
        }
        if (product.isEmpty())
            return peer::envelope(1, QStringLiteral("暂无推荐产品"), QJsonArray());
        return peer::envelope(0, QString(), product);
    });

    registry.add(QStringLiteral("Goods"), QStringLiteral("GetGoodsDetail"), [](const sandbox::Call &call) {
        const QJsonObject product = productById(call.store, call.param(QStringLiteral("goods_id")));
        if (product.isEmpty())
            return peer::envelope(1, QStringLiteral("产品不存在"), QJsonArray());
        QJsonObject detail = product;
        detail.remove(QStringLiteral("cat"));
        return peer::envelope(0, QString(), detail);
    });

    registry.add(QStringLiteral("Goods"), QStringLiteral("BuyRecordReal"), [](const sandbox::Call &call) {
        const QString id = call.param(QStringLiteral("goods_id"));
        const QJsonObject product = productById(call.store, id);
        if (product.isEmpty())
            return peer::envelope(1, QStringLiteral("产品不存在"), QJsonArray());
        const int page = positive(call.param(QStringLiteral("p")), 1);
        const int size = std::min(positive(call.param(QStringLiteral("psize")), 20), 100);
        // The orders paid while the sandbox runs, newest first, then the buyers before them.
        const QList<int> paid = call.store.paidOrderRowsOf(id);
        const QJsonArray &orders = call.store.table(QStringLiteral("orders"));
        const int count = buyerCount(call.store, product) + int(paid.size());
        QJsonArray content;
        for (int n = (page - 1) * size; n < count && content.size() < size; ++n) {
            if (n >= paid.size()) {
                content.append(buyer(id, n - int(paid.size())));
                continue;
            }
            const QJsonObject order = orders.at(paid.at(paid.size() - 1 - n)).toObject();
            content.append(QJsonObject{
                {QStringLiteral("phone"), call.store.accountById(text(order, QStringLiteral("userid")))
                                              .value(QStringLiteral("phone"))},
                {QStringLiteral("buy_money"), order.value(QStringLiteral("buy_money"))},
                {QStringLiteral("ctime"), order.value(QStringLiteral("ctime"))}});
        }
        return peer::envelope(
            0, QString(),
            QJsonObject{{QStringLiteral("content"), content},
                        {QStringLiteral("currentpage"), page},
                        {QStringLiteral("totalpage"), std::max(1, (count + size - 1) / size)}});
    });

    registry.add(QStringLiteral("Goods"), QStringLiteral("ConfirmInvestment"), [](const sandbox::Call &call) {
        const QJsonObject user = call.account();
        if (user.isEmpty())
            return call.unknownUser();
        const QString parentId = user.value(QStringLiteral("parent_id")).toString();
        const QJsonObject parent = account(call.store, isSet(parentId) ? parentId : QString());
        const bool hasParent = !parent.isEmpty();
        auto flag = [](const QJsonObject &record, const char *key) {
            return isSet(record.value(QString::fromLatin1(key)).toString()) ? 1 : 0;
        };
        return peer::envelope(
            0, QString(),
            QJsonObject{
                {QStringLiteral("is_tiecard"), flag(user, "bank_id")},
                {QStringLiteral("is_pay_pwd"), flag(user, "pay_pwd")},
                {QStringLiteral("is_ecoman"), flag(user, "is_ecoman")},
                {QStringLiteral("parent"), hasParent ? 1 : 0},
                {QStringLiteral("parentis_ecoman"), hasParent ? flag(parent, "is_ecoman") : 0},
                {QStringLiteral("is_buy"),
                 sandbox::goods::hasBought(call.store, user.value(QStringLiteral("userid")).toString())
                     ? 1
                     : 0}});
    });
}
