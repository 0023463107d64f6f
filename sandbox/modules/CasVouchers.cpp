// Module "Cas", the vouchers: the user's vouchers of one state, from the seed's "vouchers", each carrying
// the "userid" it belongs to and its "voucher_status" ("1" unused, "2" used, "3" expired). An unused one
// that a paid order carried is listed as used.
#include "ActionRegistry.h"
#include "Store.h"
#include "VoucherUse.h"

QELUX_SANDBOX_MODULE(CasVouchers)
{
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetUserVoucher"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (userId.isEmpty())
            return peer::envelope(1, QStringLiteral("请先登录"));
        const QString status = call.param(QStringLiteral("voucher_status"));
        QJsonArray vouchers;
        for (const QJsonValue &value : call.store.seed().value(QStringLiteral("vouchers")).toArray()) {
            QJsonObject voucher = value.toObject();
            if (voucher.value(QStringLiteral("voucher_status")).toVariant().toString() ==
                    QLatin1String("1") &&
                voucheruse::isUsed(call.store,
                                   voucher.value(QStringLiteral("voucher_id")).toVariant().toString()))
                voucher.insert(QStringLiteral("voucher_status"), QStringLiteral("2"));
            if (voucher.value(QStringLiteral("userid")).toVariant().toString() != userId ||
                voucher.value(QStringLiteral("voucher_status")).toVariant().toString() != status)
                continue;
            voucher.remove(QStringLiteral("userid"));
            vouchers.append(voucher);
        }
        return peer::envelope(0, QString(), QJsonObject{{QStringLiteral("voucher"), vouchers}});
    });
}
