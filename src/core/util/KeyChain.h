#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The keychain: named items, each holding one value - a text, or a dictionary of texts. There is no system
// keychain here, so the items live in one JSON file in the data folder that only the user can read
// ("keychain.json", mode 0600), each text base64-encoded so that no secret stands in it as typed. The file
// holds only JSON texts: whatever else is in it (another type, a malformed file) reads as no value, never
// a crash. Values are never logged.
class KeyChain final
{
public:
    // How an item is found: a generic password whose service and account are both the name.
    static QVariantMap getKeychainQuery(const QString &service);
    // Replaces the item with the value; a value that is neither a text nor a dictionary of texts is not
    // stored (and logged by its type).
    static void saveKeychain(const QString &service, const QVariant &data);
    // The value, or null when there is no item or it cannot be read back.
    static QVariant loadKeychain(const QString &service);
    static void deleteKeychain(const QString &service);

    static QString filePath();
    // Removes what writes killed before their end left beside the file; the program calls it at start.
    static void removeStaleFiles();

    // The reading of the file, on its own for tests and fuzzing: the items of a file's bytes (empty, with
    // *valid false, when they are not a JSON object) and the value of one item (null when it holds
    // anything but a text or a dictionary of texts).
    static QJsonObject itemsFromBytes(const QByteArray &bytes, bool *valid = nullptr);
    static QVariant valueOfItem(const QJsonValue &item);
};
