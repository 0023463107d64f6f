#pragma once

#include "platform/InputRules.h"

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

// What a successful login stores, in one write of the defaults: "MYUSERID" := the record's "userid" as
// text (removed when the record has none) and "MYINFO" := storedLoginRecordOf(record).
void storeLoginRecord(const QJsonObject &record);
// What logout and a login-password change do: remove "MYUSERID" and "MYINFO", in one write.
void clearLoginState();
// At start: a stored user id without its record was left by a run that ended halfway through a login (or
// by an older client that wrote them one at a time); the screens that read the record would do nothing, so
// it counts as logged out and is removed. True when it was.
bool forgetLoginWithoutRecord();

// The device never keeps the trading-password digest the server may send as "pay_pwd": only whether one
// is set matters (empty against anything else), so a non-empty value is kept as "1". The record must also
// fit the defaults file, which the next start reads only up to its bound; a text that is stored comes back
// whole, since the screens show it and send it again (the contact editor): a text longer than
// kStoredTextMaxChars, more than any field holds, is not kept at all (null), never cut, and a list or an
// object (which no field reads) is kept as null. The user id is kept whatever its length: it names the
// user. Every other value, and an empty, null or absent "pay_pwd", is kept as it is.
inline constexpr qsizetype kStoredTextMaxChars = platform::kFieldMaxLength;
QJsonValue safeLoginRecordValue(const QString &key, const QJsonValue &value);
QJsonObject safeLoginRecord(const QJsonObject &record);

// What the device keeps of a login record: only the keys the client reads back from it (the thirteen of the
// start-up restore and the four of the contact editor), so no password, token or other key the server adds
// is ever stored; "pay_pwd" in its safe form; the identity-card number masked as "110***********8888",
// since nothing reads the full number back from the stored record (the in-memory UserModel keeps what the
// login answered).
QJsonObject storedLoginRecordOf(const QJsonObject &record);
QJsonValue storedLoginRecordValue(const QString &key, const QJsonValue &value);

} // namespace util
