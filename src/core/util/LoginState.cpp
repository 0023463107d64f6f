/*
 * Reads and writes the login state in the platform's user defaults, and filters the user record
 * before it is stored. storeLoginRecord writes the user id and the filtered record in one
 * setValues call. storedLoginRecordOf keeps only kStoredKeys and passes each value through
 * storedLoginRecordValue, which applies safeLoginRecordValue and then masks the identity card.
 * clearLoginState and forgetLoginWithoutRecord always remove both keys together.
 */
#include "LoginState.h"

#include "CMManager.h"
#include "JsonReaders.h"

#include "platform/UserDefaults.h"

namespace util {

namespace {

const QString kPayPwdKey = QStringLiteral("pay_pwd");
const QString kUserIdKey = QStringLiteral("userid");
const QString kIdCardKey = QStringLiteral("idcard");

// The keys the client reads back from the stored record: the thirteen of the start-up restore, then the four
// of the contact editor.
const QStringList kStoredKeys{kUserIdKey,
                              QStringLiteral("parent_id"),
                              QStringLiteral("bank_id"),
                              QStringLiteral("username"),
                              kIdCardKey,
                              kPayPwdKey,
                              QStringLiteral("asset"),
                              QStringLiteral("phone"),
                              QStringLiteral("is_buy"),
                              QStringLiteral("ictime"),
                              QStringLiteral("user_code"),
                              QStringLiteral("is_ecoman"),
                              QStringLiteral("user_remark"),
                              QStringLiteral("contacts_person"),
                              QStringLiteral("contacts_phone"),
                              QStringLiteral("zip_code"),
                              QStringLiteral("address")};

// The first 3 and the last 4 characters, the others as "*": "110***********8888". A text of 7 characters or
// fewer is all stars.
QString maskedNumber(const QString &number)
{
    // Example: "12345678" has 8 characters, giving "123", one star, "5678", which is "123*5678".
    if (number.size() <= 7)
        return QString(number.size(), QLatin1Char('*'));
    return number.left(3) + QString(number.size() - 7, QLatin1Char('*')) + number.right(4);
}

} // namespace

bool isLoggedIn()
{
    return !CMManager::sharedCMManager().isBlankString(
        platform::UserDefaults::standard().value(kMyUserIdKey));
}

QString storedUserId()
{
    const auto &defaults = platform::UserDefaults::standard();
    // A missing key gives a null QString, which callers can tell apart from a stored empty text.
    if (!defaults.contains(kMyUserIdKey))
        return {};
    return defaults.string(kMyUserIdKey);
}

QJsonObject storedLoginRecord()
{
    return platform::UserDefaults::standard().object(kMyInfoKey);
}

void storeLoginRecord(const QJsonObject &record)
{
    const QJsonValue userId = record.value(QStringLiteral("userid"));
    // Both an undefined and a null "userid" count as no id.
    const bool hasId = !userId.isUndefined() && !userId.isNull();
    platform::UserDefaults::standard().setValues(
        {{kMyUserIdKey, hasId ? QJsonValue(json::text(userId)) : QJsonValue()},
         {kMyInfoKey, storedLoginRecordOf(record)}});
}

void clearLoginState()
{
    platform::UserDefaults::standard().setValues({{kMyUserIdKey, QJsonValue()}, {kMyInfoKey, QJsonValue()}});
}

bool forgetLoginWithoutRecord()
{
    if (!isLoggedIn())
        return false;
    // Any object, even an empty one, counts as a record; only a missing or non-object value leads
    // to clearing.
    if (platform::UserDefaults::standard().value(kMyInfoKey).isObject())
        return false;
    clearLoginState();
    return true;
}

QJsonValue safeLoginRecordValue(const QString &key, const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return value;
    if (key == kPayPwdKey)
        return value.isString() && value.toString().isEmpty() ? value : QJsonValue(QStringLiteral("1"));
    if (value.isArray() || value.isObject())
        return QJsonValue::Null;
    // This length rule comes after the pay_pwd branch, so pay_pwd is never nulled for its length;
    // "userid" is exempt.
    if (value.isString() && key != kUserIdKey && value.toString().size() > kStoredTextMaxChars)
        return QJsonValue::Null;
    return value;
}

QJsonObject safeLoginRecord(const QJsonObject &record)
{
    QJsonObject safe = record;
    // Replaces each value in place and keeps every key, including keys that storedLoginRecordOf
    // would drop.
    for (auto it = safe.begin(); it != safe.end(); ++it)
        it.value() = safeLoginRecordValue(it.key(), it.value());
    return safe;
}

} // namespace util

namespace util {

QJsonValue storedLoginRecordValue(const QString &key, const QJsonValue &value)
{
    const QJsonValue safe = safeLoginRecordValue(key, value);
    // Only a present, non-null idcard is masked; it is first read as text through json::text.
    if (key != kIdCardKey || safe.isUndefined() || safe.isNull())
        return safe;
    return maskedNumber(json::text(safe));
}

QJsonObject storedLoginRecordOf(const QJsonObject &record)
{
    QJsonObject stored;
    for (const QString &key : kStoredKeys) {
        // Keys absent from the record stay absent instead of being written as null.
        if (record.contains(key))
            stored.insert(key, storedLoginRecordValue(key, record.value(key)));
    }
    return stored;
}

} // namespace util
