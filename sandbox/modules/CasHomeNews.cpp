// Module "Cas", the home tab's unread mark: "data" 2 when the user has read every message of their own, 1
// otherwise (Messages.h).
#include "ActionRegistry.h"
#include "Messages.h"
#include "Store.h"

QELUX_SANDBOX_MODULE(CasHomeNews)
{
    registry.add(QStringLiteral("Cas"), QStringLiteral("GetNewNews"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.account().isEmpty())
            return call.unknownUser(QStringLiteral("userid"), 0);
        return peer::envelope(0, QString(), sandbox::messages::hasUnread(call.store, userId) ? 1 : 2);
    });
}
