#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <map>
#include <optional>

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
    // While it lives, now() is this moment (milliseconds since the epoch): work that fell due while no one
    // asked is done at its own time, and what it writes carries that time.
    class ActingAt final
    {
    public:
        explicit ActingAt(qint64 msSinceEpoch);
        ~ActingAt();
        ActingAt(const ActingAt &) = delete;
        ActingAt &operator=(const ActingAt &) = delete;

    private:
        qint64 m_previous;
    };

    // Reads a seed file; false, with the reason, when it is missing or not a JSON object.
    bool load(const QString &path, QString *error = nullptr);
    void setSeed(const QJsonObject &seed)
    {
        m_seed = seed;
        m_accountsLoaded = false;
        m_seededOrdersDay = QDate();
    }
    QJsonObject seed() const { return m_seed; }

    // The seed's "orders", dated by the sandbox's clock. They tell a story of some weeks around the day after
    // the newest of them was made; that day is the sandbox's today: every date of an order moves by the same
    // number of days, so that an order earning now settles after today and one settled has settled before
    // it, whenever the sandbox runs. Every action that reads a user's orders reads these, so they are dated
    // once a day (and for each new seed), not on every call.
    QJsonArray seededOrders();
    // How many times the seed's orders were dated so far.
    int seededOrderDatings() const { return m_seededOrderDatings; }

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
    void putAccount(const QJsonObject &changed);

    // The table "orders" ({"order_no", "userid", "goods_id", "voucher", "pay_status" "1" once paid, ...}),
    // indexed as rows come, so that finding an order, a user's orders or what paid orders took is one step
    // however many orders there are. A row is changed in place through replaceOrder() only; appended ones
    // are indexed when next looked for.
    // The row of the order, -1 when there is none.
    int orderRow(const QString &orderNo);
    // The user's rows, oldest first.
    QList<int> orderRowsOf(const QString &userId);
    // The paid rows of a product, oldest first.
    QList<int> paidOrderRowsOf(const QString &goodsId);
    // A paid order carried the voucher.
    bool isVoucherTaken(const QString &voucherId);
    // The user has a paid order.
    bool hasPaidOrder(const QString &userId);
    void replaceOrder(int row, const QJsonObject &order);

    // Work that falls due on the sandbox's clock (an unpaid order lapses, a confirmed card payment is
    // settled), kept in order of its time: of two at the same time, the one scheduled first comes first.
    struct DueWork
    {
        qint64 dueMs = 0;
        QString kind;
        QString key;
    };
    void scheduleWork(qint64 dueMs, const QString &kind, const QString &key);
    // The earliest work due at or before nowMs, taken off the queue; none when nothing is due.
    std::optional<DueWork> takeDueWork(qint64 nowMs);
    // When the earliest work falls due; -1 when none waits.
    qint64 nextDueMs() const { return m_dueWork.empty() ? -1 : m_dueWork.begin()->first; }
    // Set while due work is being done, so that work which looks for due work does not start it again.
    bool doingDueWork() const { return m_doingDueWork; }
    void setDoingDueWork(bool doing) { m_doingDueWork = doing; }

private:
    void indexOrders();
    void indexPaidOrder(const QJsonObject &order, int row);
    void loadAccounts();
    void index(const QJsonObject &account, int row);
    QJsonObject accountAt(const QString &userId, const QString &key, const QString &value);
    QJsonObject accountByIndex(const QHash<QString, QString> &index, const QString &key,
                               const QString &value);

    QJsonObject m_seed;
    // The seed's orders as dated for m_seededOrdersDay; none dated while it is null.
    QJsonArray m_seededOrders;
    QDate m_seededOrdersDay;
    int m_seededOrderDatings = 0;
    QString m_baseUrl;
    QHash<QString, QJsonArray> m_tables;
    QHash<QString, QHash<QString, QJsonObject>> m_records;
    QHash<QString, qint64> m_lastIds;
    bool m_accountsLoaded = false;
    qsizetype m_indexedRows = 0;
    QHash<QString, int> m_rowById;
    QHash<QString, QString> m_idByPhone;
    QHash<QString, QString> m_idByUserCode;

    qsizetype m_ordersIndexed = 0;
    QHash<QString, int> m_orderRowByNo;
    QHash<QString, QList<int>> m_orderRowsByUser;
    QHash<QString, QList<int>> m_paidRowsByGoods;
    QSet<QString> m_takenVouchers;
    QSet<QString> m_buyers;

    std::multimap<qint64, std::pair<QString, QString>> m_dueWork;
    bool m_doingDueWork = false;
};

} // namespace sandbox
