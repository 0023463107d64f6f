#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Every answer of the server: {"status": 0 for success, "msg": text for the user, "data": object or list}.
// An answer without a numeric "status" is a refusal, never a success.
namespace envelope {

// The status, or -1 when "status" is missing or not a whole number. key is "state" for the commission list.
int status(const QJsonObject &answer, const QString &key = QStringLiteral("status"));
// Whether "status" is there as a whole number at all: an answer without one is a refusal the server did
// not word.
bool hasStatus(const QJsonObject &answer, const QString &key = QStringLiteral("status"));
bool isSuccess(const QJsonObject &answer, const QString &key = QStringLiteral("status"));
// "msg" as an alert shows it (platform::shownText: cleaned, cut to kAlertMessageMaxChars); never "(null)".
QString message(const QJsonObject &answer);
QJsonValue data(const QJsonObject &answer);

} // namespace envelope
