// Module "System": the server-supplied pages, chosen by "type" 1 to 9.
#include "AccountRules.h"
#include "ActionRegistry.h"
#include "Store.h"

QELUX_SANDBOX_MODULE(System)
{
    registry.add(QStringLiteral("System"), QStringLiteral("GetAgreement"), [](const sandbox::Call &call) {
        bool ok = false;
        // A missing or non-numeric "type" fails toInt, so it gets the same "参数错误" answer as a
        // number outside 1 to 9.
        const int type = call.param(QStringLiteral("type")).toInt(&ok);
        if (!ok || type < 1 || type > 9)
            return peer::envelope(1, QStringLiteral("参数错误"), QJsonArray());

        QJsonObject user;
        // Only types 5 and 8 read the caller's account, 5 for its card and 8 for its "user_code",
        // so only these need a known user.
        if (type == 5 || type == 8) {
            user = call.account();
            if (user.isEmpty())
                return call.unknownUser();
        }

        // Read for every type, although only type 1 uses its "our_vision" and "management_idea".
        const QJsonObject about =
            call.store.expand(call.store.seed().value(QStringLiteral("about"))).toObject();
        QJsonObject page;
        switch (type) {
        case 1:
            page = {{QStringLiteral("platform_introduce"), call.store.page(1)},
                    {QStringLiteral("our_vision"), about.value(QStringLiteral("our_vision"))},
                    {QStringLiteral("management_idea"), about.value(QStringLiteral("management_idea"))}};
            break;
        case 2:
            page = {{QStringLiteral("company_introduce"), call.store.page(2)}};
            break;
        case 3:
            page = {{QStringLiteral("security_assurance"), call.store.page(3)}};
            break;
        case 4:
            page = {{QStringLiteral("register_agreement"), call.store.page(4)}};
            break;
        case 5: {
            // The image link is built from the store's base URL; "is_tiecard" is 1 when a card is
            // bound, else 0.
            page = {{QStringLiteral("ecoman_image"),
                     QString(call.store.baseUrl() + QStringLiteral("/images/ecoman.png"))},
                    {QStringLiteral("is_tiecard"), sandbox::rules::hasCard(user) ? 1 : 0}};
            break;
        }
        case 6:
            page = {{QStringLiteral("ecoman_agreement"), call.store.page(6)}};
            break;
        case 7:
            page = {{QStringLiteral("generalize_rule"), call.store.page(7)}};
            break;
        case 8:
            // With no "user_code" in the account the value reads as an empty string, so the
            // placeholder is simply removed.
            page = {{QStringLiteral("note_generalize"),
                     call.store.page(8).replace(QLatin1String("{user_code}"),
                                                user.value(QStringLiteral("user_code")).toString())}};
            break;
        // The range check above leaves only type 9 here.
        default:
            page = {{QStringLiteral("contact_us"), call.store.page(9)}};
            break;
        }
        // The single page is wrapped in a one-element array as "data".
        return peer::envelope(0, QString(), QJsonArray{page});
    });
}
