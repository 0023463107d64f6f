/*
 * Defensive readers for server JSON. Each key overload looks the key up and delegates to its value
 * overload. The value overloads map any JSON type to a text, number, integer, array or object,
 * falling back to an empty or zero default. Numbers inside strings go through leadingNumber's
 * regular expression, and non-finite doubles become 0 or the empty text.
 */
#include "JsonReaders.h"

#include "platform/ShownText.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace json {

namespace {

QString shortestNumber(double value)
{
    if (!std::isfinite(value))
        return {};
    // Whole values below 1e15 in magnitude print through qint64 with no fraction or exponent. The
    // rest use up to 15 significant digits: 8.5 gives "8.5", and 0.1 + 0.2 gives "0.3".
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

} // namespace

QString text(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return shortestNumber(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return {};
    }
}

QString text(const QJsonObject &object, const QString &key)
{
    return text(object.value(key));
}

QString shownText(const QJsonValue &value, int maxChars, int maxLines)
{
    return platform::shownText(text(value), maxChars, maxLines);
}

QString shownText(const QJsonObject &object, const QString &key, int maxChars, int maxLines)
{
    return shownText(object.value(key), maxChars, maxLines);
}

double leadingNumber(const QString &text)
{
    // Optional spaces and sign, then digits with an optional point (or a point and digits), then
    // an optional exponent. For example, "  -3.5e2kg" gives -350 and "abc" gives 0.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return 0.0;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    // A matching text can still overflow, as "1e999" does, and then reads as 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

double number(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return std::isfinite(value.toDouble()) ? value.toDouble() : 0.0;
    case QJsonValue::String:
        return leadingNumber(value.toString());
    case QJsonValue::Bool:
        return value.toBool() ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

double number(const QJsonObject &object, const QString &key)
{
    return number(object.value(key));
}

qint64 integer(const QJsonValue &value)
{
    const double n = number(value);
    // Values at or beyond the qint64 limits give 0 instead of an undefined conversion. Others
    // truncate toward zero: -2.7 gives -2, and the text "12.9" gives 12.
    if (n >= double(std::numeric_limits<qint64>::max()) || n <= double(std::numeric_limits<qint64>::min()))
        return 0;
    return qint64(n);
}

qint64 integer(const QJsonObject &object, const QString &key)
{
    return integer(object.value(key));
}

QJsonArray list(const QJsonValue &value)
{
    return value.isArray() ? value.toArray() : QJsonArray();
}

QJsonArray list(const QJsonObject &object, const QString &key)
{
    return list(object.value(key));
}

QJsonObject object(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

QJsonObject object(const QJsonObject &o, const QString &key)
{
    return object(o.value(key));
}

bool isNumeric(const QJsonValue &value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble());
    if (value.isString()) {
        bool ok = false;
        // After trimming, only whole-number texts count. " 42 " is numeric; "4.2" and "12元" are
        // not, though number() reads both.
        value.toString().trimmed().toLongLong(&ok);
        return ok;
    }
    return false;
}

} // namespace json
