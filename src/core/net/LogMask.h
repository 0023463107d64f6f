#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// What the server road writes to the log: the answer as indented JSON, with whatever is under keys that carry
// passwords, tokens, identity-card or bank-card numbers, names, addresses or contact details masked, phone
// numbers shown only by their first 3 and last 4 digits (under their keys and within any text), each text
// value cleaned and cut, and the whole cut to a bounded prefix.
namespace netlog {

bool isSensitiveKey(const QString &key);
QJsonValue masked(const QJsonValue &value);
// The text starts with lead, which the bound leaves whole.
QString describe(const QJsonValue &value, QStringView lead = {});
// An action's answer as the log shows it: describe(), but for the answers whose "data" is a page that takes
// the user's secrets (the bank's card-password page of a card binding), which never reach the log.
QString describeAnswer(const QString &app, const QString &action, const QJsonObject &answer,
                       QStringView lead = {});

} // namespace netlog
