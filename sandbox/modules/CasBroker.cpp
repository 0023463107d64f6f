// Module "Cas", the broker's side: whether a user is a broker, the commission figures, the invitation to
// share, the commission lists, the clients' trades and the client list with its invitations.
//
// The demo data comes from the seed's "broker_demo": the state of each user, the figures and the share of
// each broker, and how many clients each broker has. The clients, their trades and the commissions are
// made from it the same way on every start; invitations are kept for as long as the sandbox runs.
#include "ActionRegistry.h"
#include "BrokerState.h"
#include "Store.h"

#include <QJsonArray>

namespace {

const QString kClients = QStringLiteral("broker_clients");
const QString kStates = QStringLiteral("broker_states");

const char *const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄",
                                 "周", "吴", "徐", "孙", "胡", "朱", "高"};
const char *const kGivenNames[] = {"伟", "芳", "娜", "敏", "静", "丽", "强",
                                   "磊", "军", "洋", "勇", "艳", "杰"};
const char *const kProducts[] = {"稳盈宝1号", "鑫享月月盈", "安心理财90天", "季季红3期", "年年丰收计划"};

QJsonObject demo(const sandbox::Store &store)
{
    return store.expand(store.seed().value(QStringLiteral("broker_demo"))).toObject();
}

QJsonObject refusal(const QString &msg)
{
    return peer::envelope(1, msg, QJsonArray());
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

QJsonArray clientsOf(sandbox::Store &store, const QString &brokerId)
{
    QJsonArray mine;
    for (const QJsonValue &client : clients(store)) {
        if (client.toObject().value(QStringLiteral("parent_id")).toString() == brokerId)
            mine.append(client);
    }
    return mine;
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

// The broker's commissions: "1" pending, "2" settled. The settled ones are older trades of their own, so
// that no row of one list comes back in the other.
QJsonArray commissions(sandbox::Store &store, const QString &brokerId, const QString &status)
{
    const QJsonArray mine = clientsOf(store, brokerId);
    const bool settled = status == QLatin1String("2");
    const int count = settled ? 30 : 47;
    QJsonArray rows;
    for (int i = 0; i < count && !mine.isEmpty(); ++i) {
        // The settled rows go on where the pending ones stop.
        const int n = settled ? i + 47 : i;
        const QJsonObject client = mine.at(n % mine.size()).toObject();
        const int amount = 10000 * (n % 9 + 1);
        const double ratio = 0.5 + (n % 4) * 0.25;
        rows.append(QJsonObject{
            {QStringLiteral("goods_name"), QString::fromUtf8(kProducts[n % std::size(kProducts)])},
            {QStringLiteral("username"), client.value(QStringLiteral("username"))},
            {QStringLiteral("user_grade"), n % 3 == 0 ? QStringLiteral("二级") : QStringLiteral("一级")},
            {QStringLiteral("investment_amount"), QStringLiteral("%1元").arg(amount)},
            {QStringLiteral("order_time"), QStringLiteral("%1-%2-%3 10:%4:00")
                                               .arg(settled ? 2014 : 2015)
                                               .arg(12 - i % 12, 2, 10, QLatin1Char('0'))
                                               .arg(28 - i % 28, 2, 10, QLatin1Char('0'))
                                               .arg(n % 60, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("expected_money"), QString::number(amount * ratio / 100, 'f', 2)},
            {QStringLiteral("brokerage_ratio"), QString::number(ratio)},
        });
    }
    return rows;
}

// The clients' trades: "1" accruing, "2" settled.
QJsonArray trades(sandbox::Store &store, const QString &brokerId, const QString &tag)
{
    const QJsonArray mine = clientsOf(store, brokerId);
    const bool settled = tag == QLatin1String("2");
    const int count = settled ? 25 : 45;
    QJsonArray rows;
    for (int i = 0; i < count && !mine.isEmpty(); ++i) {
        const QJsonObject client = mine.at((i * 3) % mine.size()).toObject();
        rows.append(QJsonObject{
            {QStringLiteral("goods_name"), QString::fromUtf8(kProducts[(i + 2) % std::size(kProducts)])},
            {QStringLiteral("username"), client.value(QStringLiteral("username"))},
            {QStringLiteral("end_time"), QStringLiteral("%1-%2-%3")
                                             .arg(settled ? 2015 : 2016)
                                             .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                             .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("buy_money"), QString::number(5000 * (i % 7 + 1))},
            {QStringLiteral("ctime"), QStringLiteral("2015-%1-%2 14:%3:00")
                                          .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                          .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                                          .arg(i % 60, 2, 10, QLatin1Char('0'))},
        });
    }
    return rows;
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
        if (call.store.user(userId).isEmpty() && userId.isEmpty())
            return refusal(QStringLiteral("请先登录"));
        QJsonObject state = userState(call.store, userId);
        state.remove(QStringLiteral("userid"));
        return peer::envelope(0, QString(), state);
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("GetAgentInfo"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (!isBroker(call.store, userId))
            return refusal(QStringLiteral("您还不是经纪人"));
        const QJsonObject figures =
            demo(call.store).value(QStringLiteral("figures")).toObject().value(userId).toObject();
        return peer::envelope(
            0, QString(),
            QJsonObject{{QStringLiteral("brokerage_one"), text(figures, QStringLiteral("brokerage_one"))},
                        {QStringLiteral("brokerage_two"), text(figures, QStringLiteral("brokerage_two"))}});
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
            return refusal(QStringLiteral("您还不是经纪人"));
        const QString tag = call.param(QStringLiteral("tag"));
        if (tag != QLatin1String("1") && tag != QLatin1String("2"))
            return refusal(QStringLiteral("参数错误"));
        return peer::envelope(0, QString(), page(trades(call.store, userId, tag), call));
    });

    registry.add(QStringLiteral("Cas"), QStringLiteral("GetClientList"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        if (!isBroker(call.store, userId))
            return refusal(QStringLiteral("您还不是经纪人"));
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
            return refusal(QStringLiteral("您还不是经纪人"));
        QJsonArray &table = clients(call.store);
        for (qsizetype i = 0; i < table.size(); ++i) {
            QJsonObject client = table.at(i).toObject();
            if (client.value(QStringLiteral("userid")).toString() != call.param(QStringLiteral("to_userid")))
                continue;
            if (client.value(QStringLiteral("parent_id")).toString() != userId)
                return refusal(QStringLiteral("该用户不是您的客户"));
            if (client.value(QStringLiteral("is_tiecard")).toString() == QLatin1String("0"))
                return refusal(QStringLiteral("该用户未绑卡，无法邀请加入经纪人"));
            if (client.value(QStringLiteral("is_ecoman")).toString() != QLatin1String("0") ||
                client.value(QStringLiteral("is_invitaiton")).toString() != QLatin1String("0"))
                return refusal(QStringLiteral("该用户已邀请"));
            client.insert(QStringLiteral("is_invitaiton"), QStringLiteral("1"));
            table.replace(i, client);
            return peer::envelope(0, QStringLiteral("邀请成功"), QJsonArray());
        }
        return refusal(QStringLiteral("该用户不存在"));
    });
}
