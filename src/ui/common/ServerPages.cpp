/*
 * Maps each page type to the keys its page record holds, builds the request form for a type, and
 * pulls the page record out of an answer. A type with no keys is treated by ServerPage::load as
 * outside the table.
 */
#include "ServerPages.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"

#include <QJsonArray>
#include <QVariantMap>

namespace serverpages {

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
        // Any type outside 1 to 9 lands here; ServerPage::load reads the empty list as an unknown
        // type and sends nothing.
        return {};
    }
}

bool needsUserId(int type)
{
    return type == BrokerApplication || type == PromotionSms;
}

QVariantMap params(int type)
{
    // The type is sent as a decimal string; PromotionSms gives {"type": "8", "userid": <stored
    // id>}.
    QVariantMap form{{QStringLiteral("type"), QString::number(type)}};
    if (needsUserId(type))
        form.insert(QStringLiteral("userid"), util::storedUserId());
    return form;
}

std::optional<QJsonObject> pageOf(const QJsonObject &answer)
{
    if (!envelope::isSuccess(answer))
        return std::nullopt;
    const QJsonArray pages = json::list(envelope::data(answer));
    // An empty list, or a first element that is not an object, yields no page, and ServerPage then
    // runs its not-loaded handler.
    if (pages.isEmpty() || !pages.first().isObject())
        return std::nullopt;
    return pages.first().toObject();
}

} // namespace serverpages
