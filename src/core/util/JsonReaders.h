#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The server's JSON is outside input: these readers turn any value (missing, null, mistyped) into what a
// screen needs, without crashing and without ever showing "(null)".
namespace json {

// Text: a string as it is; a number in its shortest form (8.5, 100000); true/false as "1"/"0"; anything
// else (null, missing, object, array) the empty text.
QString text(const QJsonValue &value);
QString text(const QJsonObject &object, const QString &key);

// Text for a label: text() cleaned and cut as platform::shownText does. A label of server text (a name, a
// note) shows at most 200 characters in 6 lines: a third of the smallest screen (320 x 480) in 15-point text.
// Alerts cut their own messages (envelope::message, platform::AlertView).
constexpr int kLabelMaxChars = 200;
constexpr int kLabelMaxLines = 6;
QString shownText(const QJsonValue &value, int maxChars = kLabelMaxChars, int maxLines = kLabelMaxLines);
QString shownText(const QJsonObject &object, const QString &key, int maxChars = kLabelMaxChars,
                  int maxLines = kLabelMaxLines);

// Integer: a number truncated toward zero; a text's leading integer; true as 1; else 0.
qint64 integer(const QJsonValue &value);
qint64 integer(const QJsonObject &object, const QString &key);

// Float: a number; the leading number of a text ("12.5元" gives 12.5); 0 when there is none.
double number(const QJsonValue &value);
double number(const QJsonObject &object, const QString &key);

// The leading number of a text, 0 when there is none.
double leadingNumber(const QString &text);

// An array, or empty for anything else.
QJsonArray list(const QJsonValue &value);
QJsonArray list(const QJsonObject &object, const QString &key);

// An object, or empty for anything else.
QJsonObject object(const QJsonValue &value);
QJsonObject object(const QJsonObject &object, const QString &key);

// True when the value is a number, or a text that is a whole number.
bool isNumeric(const QJsonValue &value);

} // namespace json
