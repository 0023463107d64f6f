#include "KeyChain.h"

#include "platform/Log.h"
#include "platform/Paths.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

QJsonObject readItems()
{
    QFile file(KeyChain::filePath());
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (error.error == QJsonParseError::NoError && document.isObject())
        return document.object();
    // Kept aside rather than overwritten, so that nothing in it is lost for good.
    const QString aside = KeyChain::filePath() + QStringLiteral(".corrupt-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QFile::rename(KeyChain::filePath(), aside);
    qCWarning(lcQelux) << "keychain: the stored file was unreadable and was moved to" << aside;
    return {};
}

bool writeItems(const QJsonObject &items)
{
    QSaveFile file(KeyChain::filePath());
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcQelux) << "keychain: cannot write" << KeyChain::filePath() << file.errorString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(items).toJson(QJsonDocument::Compact));
    if (!file.commit()) {
        qCWarning(lcQelux) << "keychain: cannot write" << KeyChain::filePath() << file.errorString();
        return false;
    }
    return true;
}

QByteArray archive(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_4);
    stream << value;
    return bytes;
}

} // namespace

QString KeyChain::filePath()
{
    return platform::dataPath(QStringLiteral("keychain.json"));
}

QVariantMap KeyChain::getKeychainQuery(const QString &service)
{
    return {{QStringLiteral("class"), QStringLiteral("genericPassword")},
            {QStringLiteral("service"), service},
            {QStringLiteral("account"), service},
            {QStringLiteral("accessible"), QStringLiteral("afterFirstUnlock")}};
}

void KeyChain::saveKeychain(const QString &service, const QVariant &data)
{
    QJsonObject items = readItems();
    items.remove(service);
    QJsonObject item = QJsonObject::fromVariantMap(getKeychainQuery(service));
    item.insert(QStringLiteral("data"), QString::fromLatin1(archive(data).toBase64()));
    items.insert(service, item);
    writeItems(items);
}

QVariant KeyChain::loadKeychain(const QString &service)
{
    const QJsonObject items = readItems();
    if (!items.contains(service))
        return {};
    const QJsonValue data = items.value(service).toObject().value(QStringLiteral("data"));
    const QByteArray bytes = QByteArray::fromBase64(data.toString().toLatin1());
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_6_4);
    QVariant value;
    stream >> value;
    if (!data.isString() || stream.status() != QDataStream::Ok || !value.isValid()) {
        qCWarning(lcQelux).noquote() << QStringLiteral("Unarchive of %1 failed: %2")
                                            .arg(service,
                                                 QStringLiteral("the stored data is not an archive"));
        return {};
    }
    return value;
}

void KeyChain::deleteKeychain(const QString &service)
{
    QJsonObject items = readItems();
    if (!items.contains(service))
        return;
    items.remove(service);
    writeItems(items);
}
