#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// JSON text to and from dictionaries (QVariantMap) and arrays (QVariantList). Failures give an empty
// result (a null QVariant, QByteArray or QString) and a line in the log.
class JsonManager final
{
public:
    // The dictionary or array the text holds; null when it does not parse.
    static QVariant JSONValue(const QString &text);
    static QVariant objectWithData(const QByteArray &data);
    // Indented JSON of a dictionary or an array; null for anything else.
    static QByteArray dataWithObject(const QVariant &object);
    // objectWithData() of a text; null when the argument is not a text.
    static QVariant dictWithJson(const QVariant &json);
    static QString jsonWithDict(const QVariant &dict);

private:
    static bool isContainer(const QVariant &value);
};
