/*
 * Keeps the password and user name as one map in a single keychain item named by
 * bundleIdentifier(), each value under a key built from that identifier. Reads load the whole map
 * and pick one key. A single removal loads the map, drops the key and saves the rest, while
 * deleteData removes the whole item.
 */
#include "KeychainManager.h"

#include "KeyChain.h"

#include <QVariantMap>

QString KeychainManager::bundleIdentifier()
{
    return QStringLiteral("com.qelux.client");
}

void KeychainManager::savePassword(const QString &password, const QString &userName)
{
    const QVariantMap values{{passwordKey(), password}, {userNameKey(), userName}};
    KeyChain::saveKeychain(bundleIdentifier(), values);
}

QString KeychainManager::read(const QString &key)
{
    const QVariantMap values = KeyChain::loadKeychain(bundleIdentifier()).toMap();
    return values.contains(key) ? values.value(key).toString() : QString();
}

void KeychainManager::remove(const QString &key)
{
    QVariantMap values = KeyChain::loadKeychain(bundleIdentifier()).toMap();
    // The whole item is rewritten with the remaining entries; removing a key that is absent saves
    // the map unchanged.
    values.remove(key);
    KeyChain::saveKeychain(bundleIdentifier(), values);
}

QString KeychainManager::readPassword()
{
    return read(passwordKey());
}

QString KeychainManager::readUserName()
{
    return read(userNameKey());
}

void KeychainManager::deletePassword()
{
    remove(passwordKey());
}

void KeychainManager::deleteUserName()
{
    remove(userNameKey());
}

void KeychainManager::deleteData()
{
    KeyChain::deleteKeychain(bundleIdentifier());
}
