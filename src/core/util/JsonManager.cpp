/*
 * Converts between JSON and QVariant trees through QJsonDocument. Parsing yields maps and lists,
 * and only maps, hashes, lists and string lists are serialised. Every failure returns a
 * default-constructed value, and all but JSONValue also log a warning. The dict and json helpers
 * add a type check in front of objectWithData and dataWithObject.
 */
#include "JsonManager.h"

#include "platform/Log.h"

#include <QJsonDocument>
#include <QJsonParseError>

bool JsonManager::isContainer(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return true;
    default:
        return false;
    }
}

QVariant JsonManager::JSONValue(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // A parse error gives a null document, returned as an invalid QVariant without logging, unlike
    // objectWithData.
    return document.isNull() ? QVariant() : document.toVariant();
}

QVariant JsonManager::objectWithData(const QByteArray &data)
{
    // Only a null array is refused here. An empty but non-null array goes on to the parser and is
    // handled there.
    if (data.isNull()) {
        qCWarning(lcQelux) << "JsonManager objectWithData data is nil";
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(lcQelux).noquote() << "JsonManager objectWithData error:" << error.errorString();
        return {};
    }
    return document.toVariant();
}

QByteArray JsonManager::dataWithObject(const QVariant &object)
{
    if (!isContainer(object)) {
        qCWarning(lcQelux) << "dataFromDict dict error";
        return {};
    }
    // A null document here means the variant could not be turned into a JSON document; only its
    // type name is logged.
    const QJsonDocument document = QJsonDocument::fromVariant(object);
    if (document.isNull()) {
        qCWarning(lcQelux).noquote() << "jsonManager data error->" << object.typeName();
        return {};
    }
    // Indented output, so the texts from jsonWithDict span several lines.
    return document.toJson(QJsonDocument::Indented);
}

QVariant JsonManager::dictWithJson(const QVariant &json)
{
    if (json.typeId() != QMetaType::QString) {
        qCWarning(lcQelux) << "dictFromJson json error";
        return {};
    }
    // The text is re-encoded as UTF-8 so both entry points share one parser and its logging.
    return objectWithData(json.toString().toUtf8());
}

QString JsonManager::jsonWithDict(const QVariant &dict)
{
    if (!isContainer(dict)) {
        qCWarning(lcQelux) << "jsonFromDict dict error";
        return {};
    }
    return QString::fromUtf8(dataWithObject(dict));
}
