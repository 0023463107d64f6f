#include "LoginState.h"

#include "CMManager.h"
#include "JsonReaders.h"

#include "platform/UserDefaults.h"

namespace util {

namespace {
const QString kPayPwdKey = QStringLiteral("pay_pwd");
} // namespace

bool isLoggedIn()
{
    return !CMManager::sharedCMManager().isBlankString(
        platform::UserDefaults::standard().value(kMyUserIdKey));
}

QString storedUserId()
{
    const auto &defaults = platform::UserDefaults::standard();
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
    auto &defaults = platform::UserDefaults::standard();
    const QJsonValue userId = record.value(QStringLiteral("userid"));
    if (userId.isUndefined() || userId.isNull())
        defaults.remove(kMyUserIdKey);
    else
        defaults.setString(kMyUserIdKey, json::text(userId));
    defaults.synchronize();
    defaults.setValue(kMyInfoKey, safeLoginRecord(record));
    defaults.synchronize();
}

void clearLoginState()
{
    auto &defaults = platform::UserDefaults::standard();
    defaults.remove(kMyUserIdKey);
    defaults.synchronize();
    defaults.remove(kMyInfoKey);
    defaults.synchronize();
}

QJsonValue safeLoginRecordValue(const QString &key, const QJsonValue &value)
{
    if (key != kPayPwdKey || value.isUndefined() || value.isNull())
        return value;
    if (value.isString() && value.toString().isEmpty())
        return value;
    return QStringLiteral("1");
}

QJsonObject safeLoginRecord(const QJsonObject &record)
{
    QJsonObject safe = record;
    if (safe.contains(kPayPwdKey))
        safe.insert(kPayPwdKey, safeLoginRecordValue(kPayPwdKey, safe.value(kPayPwdKey)));
    return safe;
}

} // namespace util
