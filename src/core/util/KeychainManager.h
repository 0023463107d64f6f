#pragma once

#include <QString>

// The user name and password kept in the keychain under the application's identifier.
class KeychainManager final
{
public:
    static QString bundleIdentifier();

    // Replaces the whole item with the two values.
    static void savePassword(const QString &password, const QString &userName);
    // The stored value, or a null text.
    static QString readPassword();
    static QString readUserName();
    static void deletePassword();
    static void deleteUserName();
    static void deleteData();

private:
    static QString passwordKey() { return bundleIdentifier() + QStringLiteral("Password"); }
    static QString userNameKey() { return bundleIdentifier() + QStringLiteral("UserName"); }
    static QString read(const QString &key);
    static void remove(const QString &key);
};
