#pragma once

#include "Store.h"

#include <QString>

namespace voucheruse {

// A seeded voucher is used once an order that carries it has been paid while the sandbox runs: the
// voucher list and the order actions must agree on it.
inline bool isUsed(sandbox::Store &store, const QString &voucherId)
{
    return store.isVoucherTaken(voucherId);
}

} // namespace voucheruse
