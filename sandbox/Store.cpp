#include "Store.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace sandbox {

namespace {

QString textOf(const QJsonValue &field)
{
    return field.isDouble() ? QString::number(field.toDouble()) : field.toString();
}

QJsonObject findBy(const QJsonArray &records, const QString &key, const QString &value)
{
    for (const QJsonValue &record : records) {
        if (textOf(record.toObject().value(key)) == value)
            return record.toObject();
    }
    return {};
}

} // namespace

QString Store::defaultSeedPath()
{
    return QStringLiteral(QELUX_SANDBOX_SEED);
}

bool Store::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read the seed %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        if (error)
            *error =
                QStringLiteral("the seed %1 is not a JSON object: %2").arg(path, parseError.errorString());
        return false;
    }
    setSeed(document.object());
    return true;
}

QJsonValue Store::expand(const QJsonValue &value) const
{
    if (value.isString())
        return QString(value.toString()).replace(QLatin1String("{base}"), m_baseUrl);
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = expand(*it);
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = expand(it.value());
        return object;
    }
    return value;
}

QJsonArray Store::products() const
{
    return expand(m_seed.value(QStringLiteral("products"))).toArray();
}

QJsonObject Store::product(const QString &goodsId) const
{
    return findBy(products(), QStringLiteral("goods_id"), goodsId);
}

QJsonArray Store::users() const
{
    return expand(m_seed.value(QStringLiteral("users"))).toArray();
}

QJsonObject Store::user(const QString &userId) const
{
    return findBy(users(), QStringLiteral("userid"), userId);
}

QJsonObject Store::userByPhone(const QString &phone) const
{
    return findBy(users(), QStringLiteral("phone"), phone);
}

QJsonArray Store::adverts() const
{
    return expand(m_seed.value(QStringLiteral("adverts"))).toArray();
}

QString Store::page(int type) const
{
    return expand(m_seed.value(QStringLiteral("pages")).toObject().value(QString::number(type))).toString();
}

QJsonObject Store::latestVersion() const
{
    return expand(m_seed.value(QStringLiteral("version"))).toObject();
}

void Store::loadAccounts()
{
    if (m_accountsLoaded)
        return;
    m_accountsLoaded = true;
    m_accounts.clear();
    m_idByPhone.clear();
    m_idByUserCode.clear();
    for (const QJsonValue &user : users())
        putAccount(user.toObject());
}

void Store::putAccount(const QJsonObject &account)
{
    loadAccounts();
    const QString id = textOf(account.value(QStringLiteral("userid")));
    const QJsonObject previous = m_accounts.value(id);
    m_idByPhone.remove(textOf(previous.value(QStringLiteral("phone"))));
    m_idByUserCode.remove(textOf(previous.value(QStringLiteral("user_code"))));
    m_accounts.insert(id, account);
    const QString phone = textOf(account.value(QStringLiteral("phone")));
    const QString userCode = textOf(account.value(QStringLiteral("user_code")));
    if (!phone.isEmpty())
        m_idByPhone.insert(phone, id);
    if (!userCode.isEmpty())
        m_idByUserCode.insert(userCode, id);
}

QJsonObject Store::accountByIndex(const QHash<QString, QString> &index, const QString &value)
{
    loadAccounts();
    const auto it = index.constFind(value);
    return value.isEmpty() || it == index.cend() ? QJsonObject() : m_accounts.value(*it);
}

QJsonObject Store::accountByPhone(const QString &phone)
{
    return accountByIndex(m_idByPhone, phone);
}

QJsonObject Store::accountByUserCode(const QString &userCode)
{
    return accountByIndex(m_idByUserCode, userCode);
}

QJsonObject Store::accountById(const QString &userId)
{
    loadAccounts();
    return userId.isEmpty() ? QJsonObject() : m_accounts.value(userId);
}

} // namespace sandbox
