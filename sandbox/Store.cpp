/*
 * Keeps the sandbox's data: it reads the seed JSON, hands out its sections with "{base}" filled
 * in, and holds the tables that actions change while the server runs. Time comes from now(), which
 * ActingAt can pin to an earlier moment on the current thread, so work done late writes the moment
 * it fell due. Accounts and orders live in plain JSON arrays. The lookup methods build hash
 * indexes over them lazily, and putAccount() and replaceOrder() keep those indexes in step, so
 * changes should go through those two methods. Due work sits in a multimap ordered by time, and
 * takeDueWork() hands it out one item at a time.
 */
#include "Store.h"

#include "platform/Clock.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTimeZone>

namespace sandbox {

namespace {
// These names are shared by the account and order lookups below, so both must name the same arrays
// that actions change through table().
const QString kAccountsTable = QStringLiteral("accounts");
const QString kOrdersTable = QStringLiteral("orders");

// The moment ActingAt holds now() at; -1 while none does.
thread_local qint64 actingMs = -1;
} // namespace

namespace {

// Reads a field as text whether the seed wrote it as a number or a string, so an id of 7 and one
// of "7" compare equal; any other kind of value gives an empty string.
QString textOf(const QJsonValue &field)
{
    return field.isDouble() ? QString::number(field.toDouble()) : field.toString();
}

// Returns the first record whose field reads as the value, or an empty object when none does; it
// scans the whole list, so it suits the seed's short lists.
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

QDateTime Store::now()
{
    static const QTimeZone platformZone(QByteArrayLiteral("Asia/Shanghai"));
    // Without the zone data, China's fixed offset (it keeps no summer time) is the same clock.
    static const QTimeZone zone = platformZone.isValid() ? platformZone : QTimeZone(8 * 3600);
    // Inside an ActingAt scope the pinned moment wins over the clock; it is given in the same
    // zone, so times written by late work read like any other.
    if (actingMs >= 0)
        return QDateTime::fromMSecsSinceEpoch(actingMs, zone);
    return platform::Clock::instance().currentDateTime().toTimeZone(zone);
}

// Saves the moment already pinned (or -1) so that nested scopes unwind: each destructor restores
// what its constructor found, which holds only when scopes end in reverse order of their making,
// as stack objects do.
Store::ActingAt::ActingAt(qint64 msSinceEpoch) : m_previous(actingMs)
{
    actingMs = msSinceEpoch;
}

Store::ActingAt::~ActingAt()
{
    actingMs = m_previous;
}

QString Store::nowText()
{
    // Whole seconds only; milliseconds are dropped.
    return now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool Store::load(const QString &path, QString *error)
{
    QFile file(path);
    // Both an unreadable file and a file that is not one JSON object leave the current seed as it
    // was and return false; error may be null.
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
    // setSeed also clears the account flag and the dated orders' day, so both are rebuilt from the
    // new seed on next use.
    setSeed(document.object());
    return true;
}

QJsonArray Store::seededOrders()
{
    // Cached for the calendar day in the sandbox's zone: a second call on the same day returns the
    // same array without dating it again.
    const QDate today = now().date();
    if (m_seededOrdersDay.isValid() && m_seededOrdersDay == today)
        return m_seededOrders;
    static const QString format = QStringLiteral("yyyy-MM-dd");
    static const char *const dateKeys[] = {"ctime", "start_time", "end_time", "cash_time"};
    auto dateOf = [](const QJsonObject &order, const char *key) {
        return QDate::fromString(textOf(order.value(QLatin1String(key))).left(10), format);
    };
    ++m_seededOrderDatings;
    m_seededOrdersDay = today;
    m_seededOrders = m_seed.value(QStringLiteral("orders")).toArray();
    // The newest valid "ctime" is the anchor; an order whose "ctime" cannot be read still has its
    // other dates moved.
    QDate newest;
    for (const QJsonValue &order : std::as_const(m_seededOrders)) {
        const QDate made = dateOf(order.toObject(), "ctime");
        if (made.isValid() && (!newest.isValid() || made > newest))
            newest = made;
    }
    // With no readable "ctime" the orders are returned as seeded, yet still cached for today, and
    // m_seededOrderDatings has already counted this pass.
    if (!newest.isValid())
        return m_seededOrders;
    // The shift lands the newest order on yesterday: if it was made on day D and today is D+30,
    // shift is 30 - 1 = 29, and D+29 is yesterday. Every date moves by the same step, so the gaps
    // between orders keep their length.
    const qint64 shift = newest.addDays(1).daysTo(today);
    QJsonArray dated;
    for (const QJsonValue &value : std::as_const(m_seededOrders)) {
        QJsonObject order = value.toObject();
        // Only the first ten characters are read as a date; the rest, such as the time of day, is
        // put back unchanged after the moved date, and a field that does not start with a
        // yyyy-MM-dd date is left as it was.
        for (const char *key : dateKeys) {
            const QDate date = dateOf(order, key);
            if (date.isValid())
                order.insert(QLatin1String(key), QString(date.addDays(shift).toString(format) +
                                                         textOf(order.value(QLatin1String(key))).mid(10)));
        }
        dated.append(order);
    }
    m_seededOrders = dated;
    return m_seededOrders;
}

// Walks arrays and objects to any depth and replaces "{base}" in every string value; keys, numbers
// and booleans are untouched. The seed itself stays as it is and each call builds a new value, so
// every accessor below expands again on each call.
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
    // Pages are keyed by the type's decimal text, so type 3 reads pages["3"]; a missing key or a
    // value that is not a string gives an empty string.
    return expand(m_seed.value(QStringLiteral("pages")).toObject().value(QString::number(type))).toString();
}

QJsonObject Store::latestVersion() const
{
    return expand(m_seed.value(QStringLiteral("version"))).toObject();
}

// The accounts live in the table "accounts", which the actions of every area read and change in place; the
// store keeps hash indexes over it (by id, phone and user code) and rebuilds them when a row they point at no
// longer carries the key, so a lookup stays one step however many accounts there are.
void Store::loadAccounts()
{
    QJsonArray &rows = table(kAccountsTable);
    // The first call fills an empty accounts table with the expanded seeded users, so sign-ups
    // appended later sit after them.
    if (rows.isEmpty())
        rows = users();
    // The indexes are rebuilt only when the flag was cleared (a new seed, or accountAt found a
    // stale row) or the row count no longer matches.
    if (m_accountsLoaded && m_indexedRows == rows.size())
        return;
    m_accountsLoaded = true;
    m_indexedRows = rows.size();
    m_rowById.clear();
    m_idByPhone.clear();
    m_idByUserCode.clear();
    for (int row = 0; row < rows.size(); ++row)
        index(rows.at(row).toObject(), row);
}

void Store::index(const QJsonObject &account, int row)
{
    // Every row gets an id entry, even an empty id, and with duplicate keys the later row wins;
    // empty phones and user codes are left out so that an empty key has no entry.
    const QString id = textOf(account.value(QStringLiteral("userid")));
    m_rowById.insert(id, row);
    const QString phone = textOf(account.value(QStringLiteral("phone")));
    const QString userCode = textOf(account.value(QStringLiteral("user_code")));
    if (!phone.isEmpty())
        m_idByPhone.insert(phone, id);
    if (!userCode.isEmpty())
        m_idByUserCode.insert(userCode, id);
}

// A copy of the object that holds only what it says: Qt keeps each text an object ever held in the object's
// own storage while the object is changed and put back into an array, so an account whose balance changes
// with every payment would grow, and take longer to copy, with every payment.
static QJsonObject compacted(const QJsonObject &object)
{
    QJsonObject fresh;
    for (auto it = object.begin(); it != object.end(); ++it)
        fresh.insert(it.key(), it.value());
    return fresh;
}

void Store::putAccount(const QJsonObject &changed)
{
    const QJsonObject account = compacted(changed);
    // loadAccounts runs before the id lookup so that the indexes exist and cover the current rows.
    loadAccounts();
    QJsonArray &rows = table(kAccountsTable);
    const QString id = textOf(account.value(QStringLiteral("userid")));
    const auto found = m_rowById.constFind(id);
    if (found != m_rowById.cend() && *found < rows.size()) {
        const QJsonObject previous = rows.at(*found).toObject();
        // The old phone and user code are dropped before reindexing, so after a phone change the
        // old phone no longer finds this account.
        m_idByPhone.remove(textOf(previous.value(QStringLiteral("phone"))));
        m_idByUserCode.remove(textOf(previous.value(QStringLiteral("user_code"))));
        rows.replace(*found, account);
        index(account, *found);
        return;
    }
    rows.append(account);
    // Raising m_indexedRows to the new count keeps the next loadAccounts from rebuilding every
    // index for this one appended row.
    m_indexedRows = rows.size();
    index(account, int(rows.size()) - 1);
}

QJsonObject Store::accountAt(const QString &userId, const QString &key, const QString &value)
{
    // An empty id never matches, even if some row has no userid.
    if (userId.isEmpty())
        return {};
    const QJsonArray &rows = table(kAccountsTable);
    const auto found = m_rowById.constFind(userId);
    if (found != m_rowById.cend() && *found < rows.size()) {
        const QJsonObject account = rows.at(*found).toObject();
        // The row is returned only when it still carries the looked-up value, which catches an
        // index entry pointing at a row that was changed in place.
        if (textOf(account.value(key)) == value)
            return account;
    }
    // A row changed its key in place: index again and look once more.
    m_accountsLoaded = false;
    loadAccounts();
    // After the rebuild the search scans every row, and the first row carrying the value wins.
    for (const QJsonValue &row : rows) {
        if (textOf(row.toObject().value(key)) == value)
            return row.toObject();
    }
    return {};
}

QJsonObject Store::accountByIndex(const QHash<QString, QString> &index, const QString &key,
                                  const QString &value)
{
    // loadAccounts must run before the index is read, because the index passed in is one of the
    // members it fills.
    loadAccounts();
    if (value.isEmpty())
        return {};
    const auto it = index.constFind(value);
    if (it == index.cend())
        return {};
    return accountAt(*it, key, value);
}

QJsonObject Store::accountByPhone(const QString &phone)
{
    return accountByIndex(m_idByPhone, QStringLiteral("phone"), phone);
}

QJsonObject Store::accountByUserCode(const QString &userCode)
{
    return accountByIndex(m_idByUserCode, QStringLiteral("user_code"), userCode);
}

QJsonObject Store::accountById(const QString &userId)
{
    loadAccounts();
    return accountAt(userId, QStringLiteral("userid"), userId);
}

void Store::indexOrders()
{
    const QJsonArray &rows = table(kOrdersTable);
    // A table shorter than the count already indexed means rows were removed or the table was
    // replaced, so every order index is cleared and the whole table is indexed again from row 0.
    if (rows.size() < m_ordersIndexed) {
        m_ordersIndexed = 0;
        m_orderRowByNo.clear();
        m_orderRowsByUser.clear();
        m_paidRowsByGoods.clear();
        m_takenVouchers.clear();
        m_buyers.clear();
    }
    // Otherwise only rows appended since the last call are indexed. A repeated order_no maps to
    // its later row, and each user's rows are appended in row order, so they stay oldest first.
    for (; m_ordersIndexed < rows.size(); ++m_ordersIndexed) {
        const int row = int(m_ordersIndexed);
        const QJsonObject order = rows.at(row).toObject();
        m_orderRowByNo.insert(textOf(order.value(QStringLiteral("order_no"))), row);
        m_orderRowsByUser[textOf(order.value(QStringLiteral("userid")))].append(row);
        indexPaidOrder(order, row);
    }
}

void Store::indexPaidOrder(const QJsonObject &order, int row)
{
    // Only rows with pay_status "1" enter the paid indexes: the vouchers taken, the set of buyers
    // and the paid rows of each product.
    if (textOf(order.value(QStringLiteral("pay_status"))) != QLatin1String("1"))
        return;
    const QString voucher = textOf(order.value(QStringLiteral("voucher")));
    if (!voucher.isEmpty())
        m_takenVouchers.insert(voucher);
    m_buyers.insert(textOf(order.value(QStringLiteral("userid"))));
    m_paidRowsByGoods[textOf(order.value(QStringLiteral("goods_id")))].append(row);
}

int Store::orderRow(const QString &orderNo)
{
    indexOrders();
    // An empty order number gives -1 without a lookup.
    return orderNo.isEmpty() ? -1 : m_orderRowByNo.value(orderNo, -1);
}

QList<int> Store::orderRowsOf(const QString &userId)
{
    indexOrders();
    return m_orderRowsByUser.value(userId);
}

QList<int> Store::paidOrderRowsOf(const QString &goodsId)
{
    indexOrders();
    return m_paidRowsByGoods.value(goodsId);
}

bool Store::isVoucherTaken(const QString &voucherId)
{
    indexOrders();
    return !voucherId.isEmpty() && m_takenVouchers.contains(voucherId);
}

bool Store::hasPaidOrder(const QString &userId)
{
    indexOrders();
    return m_buyers.contains(userId);
}

void Store::replaceOrder(int row, const QJsonObject &order)
{
    indexOrders();
    QJsonArray &rows = table(kOrdersTable);
    // A row outside the table is ignored.
    if (row < 0 || row >= rows.size())
        return;
    // This reads the row before it is replaced: a row that was already paid is in the paid
    // indexes, and indexing it again would list it twice under its product.
    const bool wasPaid =
        textOf(rows.at(row).toObject().value(QStringLiteral("pay_status"))) == QLatin1String("1");
    rows.replace(row, order);
    if (!wasPaid)
        indexPaidOrder(order, row);
}

void Store::scheduleWork(qint64 dueMs, const QString &kind, const QString &key)
{
    // std::multimap places a new key after any equal keys already present, which gives the
    // first-scheduled-first order for equal times.
    m_dueWork.emplace(dueMs, std::make_pair(kind, key));
}

std::optional<Store::DueWork> Store::takeDueWork(qint64 nowMs)
{
    // Work due exactly at nowMs counts as due. Each call takes one item, so callers loop until
    // none is left.
    if (m_dueWork.empty() || m_dueWork.begin()->first > nowMs)
        return std::nullopt;
    const auto first = m_dueWork.begin();
    DueWork work{first->first, first->second.first, first->second.second};
    m_dueWork.erase(first);
    return work;
}

} // namespace sandbox
