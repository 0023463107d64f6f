// Module "Cas", the vouchers: the user's vouchers of one state, from the seed's "vouchers", each carrying
// the "userid" it belongs to and its "voucher_status" ("1" unused, "2" used, "3" expired). An unused one
// that a paid order carried is listed as used (AccountFigures.h).
#include "AccountFigures.h"
#include "ActionRegistry.h"
#include "Store.h"

QELUX_SANDBOX_MODULE(CasVouchers)
{
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetUserVoucher"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.account().isEmpty())
            return call.unknownUser();
        return peer::envelope(
            0, QString(),
            QJsonObject{{QStringLiteral("voucher"),
                         sandbox::figures::vouchers(call.store, userId,
                                                    call.param(QStringLiteral("voucher_status")))}});
    });
}
