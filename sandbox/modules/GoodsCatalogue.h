#pragma once

#include "Store.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// What the order actions need of the products module: a product as the client sees it, its quota, and
// whether a user has bought before.
namespace sandbox::goods {

// The products as the seed has them, before anything the sandbox's users did: the seed's "products", then
// "catalogue"."products".
QJsonArray seeded(const Store &store);
// The product with this id, its "spare_fee" lowered by what orders and reservations took; empty when there
// is none.
QJsonObject product(Store &store, const QString &goodsId);
// An order or a reservation takes this many fen of the product's remaining quota.
void takeQuota(Store &store, const QString &goodsId, qint64 fen);
// The account's "is_buy" flag, or an order of the user's that was paid while the sandbox runs.
bool hasBought(Store &store, const QString &userId);

} // namespace sandbox::goods
