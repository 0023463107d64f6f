#pragma once

#include <QJsonValue>
#include <QString>

// What the server road writes to the log: the answer as indented JSON, with whatever is under keys that carry
// passwords, tokens, identity-card or bank-card numbers masked, each text value cleaned and cut, and the
// whole cut to a bounded prefix.
namespace netlog {

bool isSensitiveKey(const QString &key);
QJsonValue masked(const QJsonValue &value);
QString describe(const QJsonValue &value);

} // namespace netlog
