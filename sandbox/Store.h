#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace sandbox {

// All the sandbox knows: the seeded demo data (products, users, adverts, pages, the latest version) and the
// state that actions change while it runs (tables by name: orders, messages, ...). One store per server, on
// the main thread; nothing is written back to the seed file.
class Store final
{
public:
    // The seed checked in beside the sandbox's sources.
    static QString defaultSeedPath();

    // The sandbox's time: the platform clock's (virtual in tests, so that what lapses can be tried), in the
    // platform's own zone whatever the machine's, as every time the sandbox writes or compares is.
    static QDateTime now();
    // now() as the platform writes its times: "2015-10-22 10:34:00".
    static QString nowText();

    // Reads a seed file; false, with the reason, when it is missing or not a JSON object.
    bool load(const QString &path, QString *error = nullptr);
    void setSeed(const QJsonObject &seed)
    {
        m_seed = seed;
        m_accountsLoaded = false;
    }
    QJsonObject seed() const { return m_seed; }

    // "{base}" in the seed's texts stands for the server's own address (http://127.0.0.1:PORT).
    void setBaseUrl(const QString &baseUrl) { m_baseUrl = baseUrl; }
    QString baseUrl() const { return m_baseUrl; }
    QJsonValue expand(const QJsonValue &value) const;

    QJsonArray products() const;
    QJsonObject product(const QString &goodsId) const;
    QJsonArray users() const;
    QJsonObject user(const QString &userId) const;
    QJsonObject userByPhone(const QString &phone) const;
    QJsonArray adverts() const;
    // A server-supplied page by its type (1 about ... 9 contact), "" when the seed has none.
    QString page(int type) const;
    // {"code": the latest version, "guide_url": its download page}.
    QJsonObject latestVersion() const;

    // A table of records that actions add to and change; created empty on first use.
    QJsonArray &table(const QString &name) { return m_tables[name]; }
    // Records that actions find by a key of their own making (the SMS codes, by phone and purpose): found,
    // replaced and removed at once, however many there are. Created empty on first use.
    QHash<QString, QJsonObject> &records(const QString &name) { return m_records[name]; }
    // The SMS codes sent, each kept under its phone and purpose ("action") until it is used.
    QHash<QString, QJsonObject> &smsCodes() { return records(QStringLiteral("sms_codes")); }
    static QString smsCodeKey(const QString &phone, const QString &action)
    {
        return phone + QLatin1Char('\n') + action;
    }
    // The next id of a table, as text: "1", "2", ...
    QString nextId(const QString &name) { return QString::number(++m_lastIds[name]); }

    // The accounts: the seeded users, then every sign-up, found by phone, user id or user code at once.
    // An empty object when there is none.
    QJsonObject accountByPhone(const QString &phone);
    QJsonObject accountById(const QString &userId);
    QJsonObject accountByUserCode(const QString &userCode);
    // Adds an account, or replaces the one with the same "userid".
    void putAccount(const QJsonObject &account);

private:
    void loadAccounts();
    void index(const QJsonObject &account, int row);
    QJsonObject accountAt(const QString &userId, const QString &key, const QString &value);
    QJsonObject accountByIndex(const QHash<QString, QString> &index, const QString &key,
                               const QString &value);

    QJsonObject m_seed;
    QString m_baseUrl;
    QHash<QString, QJsonArray> m_tables;
    QHash<QString, QHash<QString, QJsonObject>> m_records;
    QHash<QString, qint64> m_lastIds;
    bool m_accountsLoaded = false;
    qsizetype m_indexedRows = 0;
    QHash<QString, int> m_rowById;
    QHash<QString, QString> m_idByPhone;
    QHash<QString, QString> m_idByUserCode;
};

} // namespace sandbox
