/*
 * Maps each page type to the keys its server record carries, and fetches that record with
 * "System"/"GetAgreement". A type with no keys is never asked for. The broker application and
 * promotion SMS types also send the stored user id. GetAgreement calls onEnd once on every path:
 * not sent, failed or answered. onPage gets the first object of the data list, only from a
 * successful answer.
 */
#include "ServerPages.h"

#include "core/net/QVAfnNetworkAPI.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"

#include <QJsonArray>
#include <QVariantMap>

namespace serverpages {

// Any type not listed gets an empty list, which GetAgreement treats as nothing to ask.
QStringList pageKeys(int type)
{
    switch (type) {
    case AboutUs:
        return {QStringLiteral("platform_introduce"), QStringLiteral("our_vision"),
                QStringLiteral("management_idea")};
    case CompanyIntroduction:
        return {QStringLiteral("company_introduce")};
    case SecurityAssurance:
        return {QStringLiteral("security_assurance")};
    case ServiceAgreement:
        return {QStringLiteral("register_agreement")};
    case BrokerApplication:
        return {QStringLiteral("ecoman_image"), QStringLiteral("is_tiecard")};
    case BrokerAgreement:
        return {QStringLiteral("ecoman_agreement")};
    case PromotionRules:
        return {QStringLiteral("generalize_rule")};
    case PromotionSms:
        return {QStringLiteral("note_generalize")};
    case ContactUs:
        return {QStringLiteral("contact_us")};
    default:
        return {};
    }
}

bool needsUserId(int type)
{
    return type == BrokerApplication || type == PromotionSms;
}

void GetAgreement(int type, std::function<void(const QJsonObject &page)> onPage, std::function<void()> onEnd)
{
    if (pageKeys(type).isEmpty()) {
        if (onEnd)
            onEnd();
        return;
    }
    // The type is sent as its decimal text.
    QVariantMap params{{QStringLiteral("type"), QString::number(type)}};
    if (needsUserId(type))
        params.insert(QStringLiteral("userid"), util::storedUserId());
    QVAfnNetworkAPI::baseHomePageAdByAppName(
        QStringLiteral("System"), QStringLiteral("GetAgreement"), params,
        [onPage = std::move(onPage), onEnd](const QJsonObject &answer) {
            // onEnd runs before the answer is checked, so the caller's waiting state ends on a
            // refusal or an empty list as well as on success.
            if (onEnd)
                onEnd();
            if (!envelope::isSuccess(answer))
                return;
            const QJsonArray pages = json::list(envelope::data(answer));
            // Only the first entry is used, and only if it is an object. An empty list or a
            // non-object gives no onPage call.
            if (pages.isEmpty() || !pages.first().isObject())
                return;
            if (onPage)
                onPage(pages.first().toObject());
        },
        [onEnd](const QString &) {
            if (onEnd)
                onEnd();
        },
        true);
}

} // namespace serverpages
