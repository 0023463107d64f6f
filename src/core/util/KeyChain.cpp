/*
 * Stores named secrets in one JSON file. Every save or delete reads the whole file, changes one
 * entry and rewrites it through QSaveFile with owner-only permissions. Each entry is the query map
 * from getKeychainQuery plus a "value" holding a base64 text or an object of base64 texts. Loading
 * reverses that encoding and yields null for any other shape. A file that was read but refused, or
 * holds no JSON object, is moved aside before being treated as empty, so the next save starts a
 * new file.
 */
#include "KeyChain.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

const QString kValueKey = QStringLiteral("value");

QJsonObject readItems()
{
    QByteArray bytes;
    QString refused;
    // Missing and unreadable files count as no items and stay where they are. A refused file, or
    // one that is not a JSON object, falls through to be moved aside.
    switch (platform::readStoredFile(KeyChain::filePath(), &bytes, &refused)) {
    case platform::StoredFile::Missing:
    case platform::StoredFile::Unreadable:
        return {};
    case platform::StoredFile::Refused:
        break;
    case platform::StoredFile::Read: {
        bool valid = false;
        const QJsonObject items = KeyChain::itemsFromBytes(bytes, &valid);
        if (valid)
            return items;
        // Supplies the reason for the log below, as readStoredFile does for a refused file.
        refused = QStringLiteral("it holds no JSON object");
        break;
    }
    }
    // Kept aside rather than overwritten, so that nothing in it is lost for good.
    QString why;
    // An empty result means the move failed, and only the reason is logged; either way the caller
    // gets no items.
    const QString aside = platform::moveAside(KeyChain::filePath(), &why);
    if (!aside.isEmpty())
        qCWarning(lcQelux).noquote() << "keychain: the stored file was unreadable and was moved to" << aside
                                     << "(" + refused + ")";
    else
        qCWarning(lcQelux).noquote() << "keychain: the stored file is unreadable and cannot be moved aside:"
                                     << why;
    return {};
}

bool writeItems(const QJsonObject &items)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the previous file as it was.
    QSaveFile file(KeyChain::filePath());
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcQelux) << "keychain: cannot write" << KeyChain::filePath() << file.errorString();
        return false;
    }
    // Restricts the file to the owner's read and write before its contents are written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(items).toJson(QJsonDocument::Compact));
    if (!file.commit()) {
        qCWarning(lcQelux) << "keychain: cannot write" << KeyChain::filePath() << file.errorString();
        return false;
    }
    return true;
}

QJsonValue encoded(const QString &text)
{
    // UTF-8 then base64; for example "ab" is stored as "YWI=".
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// The text of an encoded value; false when it is not one.
bool decoded(const QJsonValue &value, QString *text)
{
    if (!value.isString())
        return false;
    const auto result =
        QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return false;
    *text = QString::fromUtf8(*result);
    return true;
}

// The stored form of a value: a text, or an object of texts; undefined for anything else.
QJsonValue storedForm(const QVariant &data)
{
    if (data.typeId() == QMetaType::QString)
        return encoded(data.toString());
    // Any other type is refused. A map with even one non-text value is refused whole, so nothing
    // partial is stored.
    if (data.typeId() != QMetaType::QVariantMap)
        return QJsonValue::Undefined;
    QJsonObject texts;
    const QVariantMap map = data.toMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it.value().typeId() != QMetaType::QString)
            return QJsonValue::Undefined;
        texts.insert(it.key(), encoded(it.value().toString()));
    }
    return texts;
}

} // namespace

QString KeyChain::filePath()
{
    return platform::dataPath(QStringLiteral("keychain.json"));
}

void KeyChain::removeStaleFiles()
{
    platform::removeStaleTemporaries(filePath());
}

QJsonObject KeyChain::itemsFromBytes(const QByteArray &bytes, bool *valid)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // An array or scalar at the top level parses without error but still counts as invalid.
    const bool ok = error.error == QJsonParseError::NoError && document.isObject();
    if (valid)
        *valid = ok;
    return ok ? document.object() : QJsonObject();
}

QVariant KeyChain::valueOfItem(const QJsonValue &item)
{
    // A non-object item yields an empty object and an undefined value, which fails both checks
    // below and gives null.
    const QJsonValue value = item.toObject().value(kValueKey);
    QString text;
    if (decoded(value, &text))
        return text;
    if (!value.isObject())
        return {};
    QVariantMap texts;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // One undecodable entry makes the whole dictionary null instead of a partial map.
        if (!decoded(it.value(), &text))
            return {};
        texts.insert(it.key(), text);
    }
    return texts;
}

QVariantMap KeyChain::getKeychainQuery(const QString &service)
{
    // The same name serves as service and account, so one name identifies one item.
    return {{QStringLiteral("class"), QStringLiteral("genericPassword")},
            {QStringLiteral("service"), service},
            {QStringLiteral("account"), service},
            {QStringLiteral("accessible"), QStringLiteral("afterFirstUnlock")}};
}

void KeyChain::saveKeychain(const QString &service, const QVariant &data)
{
    const QJsonValue value = storedForm(data);
    if (value.isUndefined()) {
        qCWarning(lcQelux) << "keychain: not storing" << service
                           << "- it keeps texts and dictionaries of texts, not" << data.typeName();
        return;
    }
    // Read, modify, write: other items are kept, but this item is replaced whole. A dictionary
    // saved over an older one drops the keys the new one lacks.
    QJsonObject items = readItems();
    QJsonObject item = QJsonObject::fromVariantMap(getKeychainQuery(service));
    item.insert(kValueKey, value);
    items.insert(service, item);
    writeItems(items);
}

QVariant KeyChain::loadKeychain(const QString &service)
{
    const QJsonObject items = readItems();
    // A missing item gives null with no warning. Only a present but undecodable item is logged, by
    // its service name and never its value.
    if (!items.contains(service))
        return {};
    const QVariant value = valueOfItem(items.value(service));
    if (!value.isValid()) {
        qCWarning(lcQelux).noquote() << QStringLiteral("Unarchive of %1 failed: %2")
                                            .arg(service,
                                                 QStringLiteral("the stored item holds no text value"));
    }
    return value;
}

void KeyChain::deleteKeychain(const QString &service)
{
    QJsonObject items = readItems();
    // Deleting an absent item leaves the file untouched.
    if (!items.contains(service))
        return;
    items.remove(service);
    writeItems(items);
}
