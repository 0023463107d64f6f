#pragma once

#include <QJsonValue>
#include <QString>

// What the server road writes to the log: the answer as indented JSON, with the values under keys that carry
// passwords, identity-card or bank-card numbers masked.
namespace netlog {

bool isSensitiveKey(const QString &key);
QJsonValue masked(const QJsonValue &value);
QString describe(const QJsonValue &value);

} // namespace netlog
