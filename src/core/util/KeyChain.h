#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The keychain: named items, each holding one archived value. There is no system keychain here, so the
// items live in one file in the data folder that only the user can read ("keychain.json", mode 0600).
// Values are never logged.
class KeyChain final
{
public:
    // How an item is found: a generic password whose service and account are both the name.
    static QVariantMap getKeychainQuery(const QString &service);
    // Replaces the item with the archived value.
    static void saveKeychain(const QString &service, const QVariant &data);
    // The value, or null when there is no item or it cannot be read back.
    static QVariant loadKeychain(const QString &service);
    static void deleteKeychain(const QString &service);

    static QString filePath();
};
