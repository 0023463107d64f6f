#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The stored login state in user defaults: "MYUSERID" (the user id) and "MYINFO" (the user record of the
// login answer). A user is logged in exactly when "MYUSERID" is not blank.
namespace util {

inline const QString kMyUserIdKey = QStringLiteral("MYUSERID");
inline const QString kMyInfoKey = QStringLiteral("MYINFO");

// The blank test (CMManager::isBlankString) on "MYUSERID".
bool isLoggedIn();
// "MYUSERID" as text; a null QString when it is absent.
QString storedUserId();
// "MYINFO", or an empty object when it is absent.
QJsonObject storedLoginRecord();

// What a successful login stores: "MYUSERID" := the record's "userid" as text (removed when the record has
// none), synchronised; then "MYINFO" := the record in its safe form, synchronised.
void storeLoginRecord(const QJsonObject &record);
// What logout and a login-password change do: remove "MYUSERID", synchronise, remove "MYINFO", synchronise.
void clearLoginState();

// The device never keeps the trading-password digest the server may send as "pay_pwd": only whether one
// is set matters (empty against anything else), so a non-empty value is kept as "1". Every other key, and
// an empty, null or absent "pay_pwd", is kept as it is.
QJsonValue safeLoginRecordValue(const QString &key, const QJsonValue &value);
QJsonObject safeLoginRecord(const QJsonObject &record);

} // namespace util
