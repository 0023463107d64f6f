#pragma once

#include "Store.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace voucheruse {

// A seeded voucher is used once an order that carries it has been paid while the sandbox runs: the
// voucher list and the order actions must agree on it.
inline bool isUsed(sandbox::Store &store, const QString &voucherId)
{
    if (voucherId.isEmpty())
        return false;
    for (const QJsonValue &value : store.table(QStringLiteral("orders"))) {
        const QJsonObject order = value.toObject();
        if (order.value(QStringLiteral("voucher")).toString() == voucherId &&
            order.value(QStringLiteral("pay_status")).toString() == QLatin1String("1"))
            return true;
    }
    return false;
}

} // namespace voucheruse
