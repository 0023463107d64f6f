// Module "Cas", the broker's side: whether a user is a broker, the commission figures, the invitation to
// share, the commission lists, the clients' trades and the client list with its invitations.
//
// A broker's world is made of one thing, its clients' trades, so that its figures, lists and clients always
// agree and move with what the clients do:
// - its clients are the accounts that came through it (their "parent_id", as the sign-up or the referrer
//   editor set it), after the clients the seed's "broker_demo"."clients" makes up for the demo;
// - its client trades are the paid orders of its account clients (seeded, and paid while the sandbox runs),
//   and the trades "broker_demo"."trades" makes up for the made-up clients, dated by the sandbox's clock when
//   first asked for: those accruing ("计息中", an order earning interest) were made in the last weeks and
//   settle after today, those settled ("已结息") have settled before today;
// - each trade earns the broker its product's commission ("goods_broratio", per cent of the amount
//   invested): pending while the trade accrues, settled once it is settled. The commission lists are the
//   trades at their ratios, and "brokerage_one" (settled) and "brokerage_two" (pending) are the sums of the
//   lists.
// The made-up clients and trades are the same on every start, but for their dates; invitations are kept for
// as long as the sandbox runs.
#include "AccountFigures.h"
#include "AccountRules.h"
#include "ActionRegistry.h"
#include "BrokerState.h"
#include "GoodsCatalogue.h"
#include "Ledger.h"
#include "Store.h"

#include <QJsonArray>

#include <algorithm>

namespace {

const QString kClients = QStringLiteral("broker_clients");
const QString kAccounts = QStringLiteral("accounts");
const QString kStates = QStringLiteral("broker_states");

const char *const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄",
                                 "周", "吴", "徐", "孙", "胡", "朱", "高"};
const char *const kGivenNames[] = {"伟", "芳", "娜", "敏", "静", "丽", "强",
                                   "磊", "军", "洋", "勇", "艳", "杰"};
const QString kTrades = QStringLiteral("broker_trades");

QJsonObject demo(const sandbox::Store &store)
{
    return store.expand(store.seed().value(QStringLiteral("broker_demo"))).toObject();
}

QString text(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

// Every client's broker state cycles through the button states; one client with no card.
QJsonObject makeClient(const QString &brokerId, int index)
{
    struct State
    {
        const char *ecoman;
        const char *invitation;
    };
    static const State states[] = {{"0", "0"}, {"1", "0"}, {"0", "1"}, {"0", "2"},
                                   {"0", "3"}, {"0", "4"}, {"0", "0"}};
    const State state = states[index % std::size(states)];
    const int number = brokerId.toInt() * 100 + index + 1;
    const QString name = QString::fromUtf8(kSurnames[index % std::size(kSurnames)]) +
                         QString::fromUtf8(kGivenNames[(index * 7) % std::size(kGivenNames)]);
    return {
        {QStringLiteral("userid"), QString::number(number)},
        {QStringLiteral("parent_id"), brokerId},
        {QStringLiteral("username"), name},
        {QStringLiteral("phone"), QStringLiteral("139%1").arg(number % 100000000, 8, 10, QLatin1Char('0'))},
        {QStringLiteral("ctime"), QStringLiteral("2015-%1-%2")
                                      .arg(index % 12 + 1, 2, 10, QLatin1Char('0'))
                                      .arg(index % 28 + 1, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("is_ecoman"), QString::fromLatin1(state.ecoman)},
        {QStringLiteral("is_invitaiton"), QString::fromLatin1(state.invitation)},
        // The first client who could be invited has no card.
        {QStringLiteral("is_tiecard"), index == 0 ? QStringLiteral("0") : QStringLiteral("1")},
    };
}

QJsonArray &clients(sandbox::Store &store)
{
    QJsonArray &table = store.table(kClients);
    if (table.isEmpty()) {
        const QJsonObject counts = demo(store).value(QStringLiteral("clients")).toObject();
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            for (int i = 0; i < it.value().toInt(); ++i)
                table.append(makeClient(it.key(), i));
        }
    }
    return table;
}

QJsonObject userState(sandbox::Store &store, const QString &userId)
{
    QJsonArray &states = store.table(kStates);
    for (const QJsonValue &state : states) {
        if (state.toObject().value(QStringLiteral("userid")).toString() == userId)
            return state.toObject();
    }
    QJsonObject seeded = demo(store).value(QStringLiteral("states")).toObject().value(userId).toObject();
    // The applicants of the application's demo: in review, refused.
    if (seeded.isEmpty())
        seeded =
            store.seed().value(QStringLiteral("broker_applications")).toObject().value(userId).toObject();
    QJsonObject state{
        {QStringLiteral("userid"), userId},
        {QStringLiteral("is_ecoman"),
         seeded.value(QStringLiteral("is_ecoman")).toString(QStringLiteral("0"))},
        {QStringLiteral("is_invitaiton"),
         seeded.value(QStringLiteral("is_invitaiton")).toString(QStringLiteral("1"))},
    };
    states.append(state);
    return state;
}

bool isBroker(sandbox::Store &store, const QString &userId)
{
    return !userId.isEmpty() &&
           userState(store, userId).value(QStringLiteral("is_ecoman")).toString() == QLatin1String("1");
}

// One page of rows as the paged lists answer it.
QJsonObject page(const QJsonArray &rows, const sandbox::Call &call)
{
    const int size = qBound(1, call.param(QStringLiteral("psize")).toInt(), 100);
    const int total = qMax(1, int((rows.size() + size - 1) / size));
    const int current = qBound(1, call.param(QStringLiteral("p")).toInt(), total);
    QJsonArray content;
    for (int i = (current - 1) * size; i < qMin(int(rows.size()), current * size); ++i)
        content.append(rows.at(i));
    return {{QStringLiteral("currentpage"), current},
            {QStringLiteral("totalpage"), total},
            {QStringLiteral("content"), content}};
}

// The accounts that came through the broker, in the order they joined.
QList<QJsonObject> accountClients(sandbox::Store &store, const QString &brokerId)
{
    QList<QJsonObject> mine;
    if (brokerId.isEmpty() || store.accountById(brokerId).isEmpty())
        return mine;
    for (const QJsonValue &value : store.table(kAccounts)) {
        const QJsonObject account = value.toObject();
        if (text(account, QStringLiteral("parent_id")) == brokerId)
            mine << account;
    }
    return mine;
}

QJsonArray madeUpClientsOf(sandbox::Store &store, const QString &brokerId)
{
    QJsonArray mine;
    for (const QJsonValue &client : clients(store)) {
        if (client.toObject().value(QStringLiteral("parent_id")).toString() == brokerId)
            mine.append(client);
    }
    return mine;
}

// The broker's clients as its client list shows them: the made-up ones, then its accounts.
QJsonArray clientsOf(sandbox::Store &store, const QString &brokerId)
{
    QJsonArray mine = madeUpClientsOf(store, brokerId);
    for (const QJsonObject &account : accountClients(store, brokerId)) {
        const QString userId = text(account, QStringLiteral("userid"));
        const QJsonObject state = userState(store, userId);
        const QString name = text(account, QStringLiteral("username"));
        mine.append(QJsonObject{
            {QStringLiteral("userid"), userId},
            {QStringLiteral("parent_id"), brokerId},
            {QStringLiteral("username"), name.isEmpty() ? text(account, QStringLiteral("phone")) : name},
            {QStringLiteral("phone"), text(account, QStringLiteral("phone"))},
            {QStringLiteral("ctime"), text(account, QStringLiteral("ictime"))},
            {QStringLiteral("is_ecoman"), state.value(QStringLiteral("is_ecoman"))},
            {QStringLiteral("is_invitaiton"), state.value(QStringLiteral("is_invitaiton"))},
            {QStringLiteral("is_tiecard"),
             sandbox::rules::hasCard(account) ? QStringLiteral("1") : QStringLiteral("0")},
        });
    }
    return mine;
}

// A client trade: {"userid", "username", "goods_id", "goods_name", "fen", "ctime", "end_time", "settled"}.
struct Trade
{
    QString username;
    QString goodsId;
    QString goodsName;
    qint64 fen = 0;
    QString ctime;
    QString endTime;
    bool settled = false;
};

Trade tradeOf(const QJsonObject &row)
{
    Trade trade;
    trade.username = text(row, QStringLiteral("username"));
    trade.goodsId = text(row, QStringLiteral("goods_id"));
    trade.goodsName = text(row, QStringLiteral("goods_name"));
    trade.fen = sandbox::ledger::fen(text(row, QStringLiteral("buy_money")));
    trade.ctime = text(row, QStringLiteral("ctime"));
    trade.endTime = text(row, QStringLiteral("end_time"));
    trade.settled = text(row, QStringLiteral("settled")) == QLatin1String("1");
    return trade;
}

// The trades of the made-up clients, made the first time they are asked for, dated from that day: the
// accruing ones made in the last 25 days, each settling its term after the day after it was made; the
// settled ones settled in the days before today. Amounts are whole multiples of the product's least amount
// for the accruing trades and half-way between two for the settled ones, so that no two rows of the two
// lists are alike.
QJsonArray &madeUpTrades(sandbox::Store &store)
{
    QJsonArray &table = store.table(kTrades);
    if (!table.isEmpty() || store.records(kTrades).contains(QStringLiteral("made")))
        return table;
    store.records(kTrades).insert(QStringLiteral("made"), QJsonObject());
    QList<QJsonObject> products;
    for (const QJsonValue &value : sandbox::goods::seeded(store)) {
        const QJsonObject product = value.toObject();
        // A reservation is no trade.
        if (text(product, QStringLiteral("goods_pattern")) != QLatin1String("3"))
            products << product;
    }
    const QDate today = sandbox::Store::now().date();
    const QJsonObject counts = demo(store).value(QStringLiteral("trades")).toObject();
    const QString dateFormat = QStringLiteral("yyyy-MM-dd");
    for (auto it = counts.begin(); it != counts.end() && !products.isEmpty(); ++it) {
        const QJsonArray mine = madeUpClientsOf(store, it.key());
        const int madeUp = int(mine.size());
        if (madeUp == 0)
            continue;
        for (const bool settled : {false, true}) {
            const int count = it.value()
                                  .toObject()
                                  .value(settled ? QStringLiteral("settled") : QStringLiteral("accruing"))
                                  .toInt();
            for (int i = 0; i < count; ++i) {
                const QJsonObject client = mine.at((i * 3 + (settled ? 1 : 0)) % madeUp).toObject();
                const QJsonObject product = products.at((i * 5 + (settled ? 2 : 0)) % products.size());
                const qint64 least = std::max<qint64>(
                    100, qRound64(product.value(QStringLiteral("low_pay")).toVariant().toDouble() * 100));
                const qint64 fen = least * (1 + (i * 7) % 9) + (settled ? least / 2 : 0);
                const int term = std::max(1, product.value(QStringLiteral("financial_period")).toInt());
                const QDate made =
                    settled ? today.addDays(-(1 + i) - term - 1) : today.addDays(-(1 + i % 25));
                const QDate ends = made.addDays(1 + term);
                table.append(QJsonObject{
                    {QStringLiteral("broker"), it.key()},
                    {QStringLiteral("username"), client.value(QStringLiteral("username"))},
                    {QStringLiteral("goods_id"), text(product, QStringLiteral("goods_id"))},
                    {QStringLiteral("goods_name"), text(product, QStringLiteral("goods_name"))},
                    {QStringLiteral("buy_money"), sandbox::ledger::yuan(fen)},
                    {QStringLiteral("ctime"),
                     QString(made.toString(dateFormat) + QStringLiteral(" %1:%2:00")
                                                             .arg(9 + i % 9, 2, 10, QLatin1Char('0'))
                                                             .arg((i * 7) % 60, 2, 10, QLatin1Char('0')))},
                    {QStringLiteral("end_time"), ends.toString(dateFormat)},
                    {QStringLiteral("settled"), settled ? QStringLiteral("1") : QStringLiteral("0")},
                });
            }
        }
    }
    return table;
}

// The broker's client trades, newest first: its account clients' paid orders and the made-up trades.
QList<Trade> tradesOf(sandbox::Store &store, const QString &brokerId)
{
    QList<Trade> trades;
    for (const QJsonValue &row : madeUpTrades(store)) {
        if (text(row.toObject(), QStringLiteral("broker")) == brokerId)
            trades << tradeOf(row.toObject());
    }
    for (const QJsonObject &account : accountClients(store, brokerId)) {
        const QString name = text(account, QStringLiteral("username"));
        for (const QJsonValue &value :
             sandbox::figures::listedOrders(store, text(account, QStringLiteral("userid")))) {
            const QJsonObject order = value.toObject();
            const QString status = text(order, QStringLiteral("order_status"));
            // A reservation moved no money: it is no trade until it is invested.
            if (status != QLatin1String("2") && status != QLatin1String("3") && status != QLatin1String("4"))
                continue;
            Trade trade = tradeOf(order);
            trade.username = name.isEmpty() ? text(account, QStringLiteral("phone")) : name;
            trade.settled = status != QLatin1String("2");
            trades << trade;
        }
    }
    std::stable_sort(trades.begin(), trades.end(),
                     [](const Trade &a, const Trade &b) { return a.ctime > b.ctime; });
    return trades;
}

// The commission ratio of each product, in per cent.
QHash<QString, double> ratios(const sandbox::Store &store)
{
    QHash<QString, double> ratio;
    for (const QJsonValue &value : sandbox::goods::seeded(store)) {
        const QJsonObject product = value.toObject();
        ratio.insert(text(product, QStringLiteral("goods_id")),
                     product.value(QStringLiteral("goods_broratio")).toVariant().toDouble());
    }
    return ratio;
}

qint64 commissionFen(const Trade &trade, double ratio)
{
    return qRound64(double(trade.fen) * ratio / 100);
}

// The clients' trades: "1" accruing, "2" settled.
QJsonArray trades(sandbox::Store &store, const QString &brokerId, const QString &tag)
{
    const bool settled = tag == QLatin1String("2");
    QJsonArray rows;
    for (const Trade &trade : tradesOf(store, brokerId)) {
        if (trade.settled != settled)
            continue;
        rows.append(QJsonObject{
            {QStringLiteral("goods_name"), trade.goodsName},
            {QStringLiteral("username"), trade.username},
            {QStringLiteral("end_time"), trade.endTime},
            {QStringLiteral("buy_money"), sandbox::ledger::yuan(trade.fen)},
            {QStringLiteral("ctime"), trade.ctime},
        });
    }
    return rows;
}

// The broker's commissions: "1" pending (on the accruing trades), "2" settled (on the settled ones).
QJsonArray commissions(sandbox::Store &store, const QString &brokerId, const QString &status,
                       qint64 *sumFen = nullptr)
{
    const bool settled = status == QLatin1String("2");
    const QHash<QString, double> ratio = ratios(store);
    QJsonArray rows;
    qint64 sum = 0;
    for (const Trade &trade : tradesOf(store, brokerId)) {
        if (trade.settled != settled)
            continue;
        const double percent = ratio.value(trade.goodsId);
        const qint64 earned = commissionFen(trade, percent);
        sum += earned;
        rows.append(QJsonObject{
            {QStringLiteral("goods_name"), trade.goodsName},
            {QStringLiteral("username"), trade.username},
            {QStringLiteral("user_grade"), QStringLiteral("一级")},
            {QStringLiteral("investment_amount"),
             QString(sandbox::ledger::yuan(trade.fen) + QStringLiteral("元"))},
            {QStringLiteral("order_time"), trade.ctime},
            {QStringLiteral("expected_money"), sandbox::ledger::yuan(earned)},
            {QStringLiteral("brokerage_ratio"), QString::number(percent)},
        });
    }
    if (sumFen)
        *sumFen = sum;
    return rows;
}

// Why a client cannot be invited, "" when they can.
QString invitationRefusal(const QJsonObject &client)
{
    if (client.value(QStringLiteral("is_tiecard")).toString() == QLatin1String("0"))
        return QStringLiteral("该用户未绑卡，无法邀请加入经纪人");
    if (client.value(QStringLiteral("is_ecoman")).toString() != QLatin1String("0") ||
        client.value(QStringLiteral("is_invitaiton")).toString() != QLatin1String("0"))
        return QStringLiteral("该用户已邀请");
    return QString();
}

} // namespace

namespace sandbox::brokerstate {

QString reviewState(Store &store, const QString &userId)
{
    return userState(store, userId).value(QStringLiteral("is_invitaiton")).toString();
}

void setReviewState(Store &store, const QString &userId, const QString &state)
{
    userState(store, userId);
    for (QJsonValueRef entry : store.table(kStates)) {
        QJsonObject record = entry.toObject();
        if (record.value(QStringLiteral("userid")).toString() == userId) {
            record.insert(QStringLiteral("is_invitaiton"), state);
            entry = record;
            return;
        }
    }
}

} // namespace sandbox::brokerstate

QELUX_SANDBOX_MODULE(CasBroker)
{
    registry.add(QStringLiteral("Cas"), QStringLiteral("ConfirmEcoman"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (call.account().isEmpty())
            return call.unknownUser();
        QJsonObject state = userState(call.store, userId);
        state.remove(QStringLiteral("userid"));
        return peer::envelope(0, QString(), state);
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("GetAgentInfo"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (!isBroker(call.store, userId))
            return sandbox::refusal(QStringLiteral("您还不是经纪人"));
        qint64 settled = 0;
        qint64 pending = 0;
        commissions(call.store, userId, QStringLiteral("2"), &settled);
        commissions(call.store, userId, QStringLiteral("1"), &pending);
        return peer::envelope(0, QString(),
                              QJsonObject{{QStringLiteral("brokerage_one"), sandbox::ledger::yuan(settled)},
                                          {QStringLiteral("brokerage_two"), sandbox::ledger::yuan(pending)}});
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("GetUserBrokerage"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        // This list answers its code under "state".
        if (!isBroker(call.store, userId))
            return QJsonObject{{QStringLiteral("state"), 1},
                               {QStringLiteral("msg"), QStringLiteral("您还不是经纪人")}};
        const QString status = call.param(QStringLiteral("brokerage_status"));
        if (status != QLatin1String("1") && status != QLatin1String("2"))
            return QJsonObject{{QStringLiteral("state"), 1},
                               {QStringLiteral("msg"), QStringLiteral("参数错误")}};
        return QJsonObject{{QStringLiteral("state"), 0},
                           {QStringLiteral("msg"), QString()},
                           {QStringLiteral("data"), page(commissions(call.store, userId, status), call)}};
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("GetCustomReCord"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (!isBroker(call.store, userId))
            return sandbox::refusal(QStringLiteral("您还不是经纪人"));
        const QString tag = call.param(QStringLiteral("tag"));
        if (tag != QLatin1String("1") && tag != QLatin1String("2"))
            return sandbox::refusal(QStringLiteral("参数错误"));
        return peer::envelope(0, QString(), page(trades(call.store, userId, tag), call));
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("GetClientList"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (!isBroker(call.store, userId))
            return sandbox::refusal(QStringLiteral("您还不是经纪人"));
        QJsonArray rows;
        for (const QJsonValue &client : clientsOf(call.store, userId)) {
            QJsonObject row = client.toObject();
            row.remove(QStringLiteral("parent_id"));
            rows.append(row);
        }
        return peer::envelope(0, QString(), page(rows, call));
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("Invitation"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (!isBroker(call.store, userId))
            return sandbox::refusal(QStringLiteral("您还不是经纪人"));
        const QString to = call.param(QStringLiteral("to_userid"));
        QJsonArray &table = clients(call.store);
        for (qsizetype i = 0; i < table.size(); ++i) {
            QJsonObject client = table.at(i).toObject();
            if (client.value(QStringLiteral("userid")).toString() != to)
                continue;
            if (client.value(QStringLiteral("parent_id")).toString() != userId)
                return sandbox::refusal(QStringLiteral("该用户不是您的客户"));
            if (const QString refused = invitationRefusal(client); !refused.isEmpty())
                return sandbox::refusal(refused);
            client.insert(QStringLiteral("is_invitaiton"), QStringLiteral("1"));
            table.replace(i, client);
            return peer::envelope(0, QStringLiteral("邀请成功"), QJsonArray());
        }
        // A client with an account: the invitation is the account's broker state.
        const QJsonObject account = call.store.accountById(to);
        if (!account.isEmpty()) {
            if (text(account, QStringLiteral("parent_id")) != userId)
                return sandbox::refusal(QStringLiteral("该用户不是您的客户"));
            for (const QJsonValue &client : clientsOf(call.store, userId)) {
                if (text(client.toObject(), QStringLiteral("userid")) != to)
                    continue;
                if (const QString refused = invitationRefusal(client.toObject()); !refused.isEmpty())
                    return sandbox::refusal(refused);
                sandbox::brokerstate::setReviewState(call.store, to, QStringLiteral("1"));
                return peer::envelope(0, QStringLiteral("邀请成功"), QJsonArray());
            }
        }
        return sandbox::refusal(QStringLiteral("该用户不存在"));
    });
}
