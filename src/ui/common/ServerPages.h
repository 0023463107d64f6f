#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The platform's informational pages, supplied by the server as HTML through "System"/"GetAgreement" and
// chosen by a page type. Each answer's "data"[0] holds the page under the keys of its type. Screens ask for
// them through ServerPage.
namespace serverpages {

enum PageType {
    AboutUs = 1,             // "platform_introduce", "our_vision", "management_idea"
    CompanyIntroduction = 2, // "company_introduce"
    SecurityAssurance = 3,   // "security_assurance"
    ServiceAgreement = 4,    // "register_agreement"
    BrokerApplication = 5,   // "ecoman_image" (a picture's URL), "is_tiecard" (0 when no card is bound)
    BrokerAgreement = 6,     // "ecoman_agreement"
    PromotionRules = 7,      // "generalize_rule"
    PromotionSms = 8,        // "note_generalize"
    ContactUs = 9,           // "contact_us"
};

// The keys of data[0] for a type; empty for a type outside 1 to 9.
QStringList pageKeys(int type);
// Whether the request carries the stored user id as well.
bool needsUserId(int type);

// The form of "System"/"GetAgreement" for a type (with "userid" where the type needs it).
QVariantMap params(int type);
// data[0] of a successful answer; nothing when the answer holds no page.
std::optional<QJsonObject> pageOf(const QJsonObject &answer);

} // namespace serverpages
