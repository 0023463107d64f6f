// The demo data tells one story: each seeded user's balance has the statement that leads to it, a referrer
// is the user the account came through, the broker's two commission lists hold different rows, every
// broker's figures are the sums of its lists and every commission comes from one of its clients' trades, and
// no date runs backwards.
#include "support/Demo.h"
#include "support/TestMain.h"

#include "SandboxCalls.h"

#include "Ledger.h"
#include "Store.h"

#include <QJsonDocument>
#include <QSet>

namespace {

// Reads a money field as text, drops the 元 sign some screens append, and converts it to fen, so
// "12.34元" and "12.34" both give 1234.
qint64 fenOf(const QJsonObject &row, const QString &key)
{
    return sandbox::ledger::fen(SandboxCalls::text(row, key).remove(QStringLiteral("元")));
}

// "2015-07-20 10:00:00" or "2015-07-20" as a date; invalid when blank.
QDate dateOf(const QJsonObject &row, const QString &key)
{
    // left(10) keeps only the yyyy-MM-dd part, so the time of day is ignored; text in any other
    // shape gives an invalid QDate, which callers treat as no date.
    return QDate::fromString(SandboxCalls::text(row, key).left(10), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// Checks the demo seed through the sandbox's own calls: the helpers page through lists and take
// brokers, products and users from the store, and each slot compares the figures one screen shows
// with the lists or dates another returns.
class tst_SandboxDemoData : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxCalls> m_calls;

    // Shortcut for calls to the kCas module; it returns the whole answer, so callers still unwrap
    // data themselves.
    QJsonObject cas(const QString &action, const peer::Form &form)
    {
        return m_calls->call(testsupport::kCas, action, form);
    }

    // Every row of a paged list.
    QJsonArray rowsOf(const QString &module, const QString &action, peer::Form form,
                      const QString &key = QStringLiteral("content"))
    {
        QJsonArray rows;
        // Pages of 20 are asked for from page 1 upward, and page 99 caps the walk if no page ever
        // ends it.
        form.insert(QStringLiteral("psize"), QStringLiteral("20"));
        for (int page = 1; page < 100; ++page) {
            form.insert(QStringLiteral("p"), QString::number(page));
            const QJsonObject data =
                m_calls->call(module, action, form).value(QStringLiteral("data")).toObject();
            for (const QJsonValue &row : data.value(key).toArray())
                rows.append(row);
            // Rows are appended before this test, so the last page's rows are kept; a page that is
            // empty, or at or past totalpage, ends the walk, and a missing totalpage reads as 0,
            // which stops after page 1.
            if (data.value(QStringLiteral("totalpage")).toInt() <= page ||
                data.value(key).toArray().isEmpty())
                break;
        }
        return rows;
    }

    // Brokers come straight from the seed, not from a call: every key of broker_demo.states whose
    // is_ecoman is the text "1", in QJsonObject's sorted key order.
    QStringList brokers()
    {
        QStringList ids;
        const QJsonObject states = m_calls->store()
                                       .seed()
                                       .value(QStringLiteral("broker_demo"))
                                       .toObject()
                                       .value(QStringLiteral("states"))
                                       .toObject();
        for (auto it = states.begin(); it != states.end(); ++it) {
            if (it.value().toObject().value(QStringLiteral("is_ecoman")).toString() == QLatin1String("1"))
                ids << it.key();
        }
        return ids;
    }

    // brokerage_status picks the list: 1 is the pending list and 2 the settled one, as
    // theCommissionListsHoldDifferentRows and everyBrokersFiguresAreItsListsSums use them.
    QJsonArray commissions(const QString &broker, const QString &status)
    {
        return rowsOf(testsupport::kCas, QStringLiteral("GetUserBrokerage"),
                      {{QStringLiteral("userid"), broker}, {QStringLiteral("brokerage_status"), status}});
    }

    // tag 1 gives the broker's clients' accruing trades and tag 2 the settled ones, the same
    // numbering as the commission status they are matched with.
    QJsonArray trades(const QString &broker, const QString &tag)
    {
        return rowsOf(testsupport::kCas, QStringLiteral("GetCustomReCord"),
                      {{QStringLiteral("userid"), broker}, {QStringLiteral("tag"), tag}});
    }

    // A user's orders, current (tag 1) or past (tag 2), every page.
    QJsonArray orders(const QString &userId, const QString &tag)
    {
        // Order lists keep their rows under info rather than content.
        return rowsOf(testsupport::kOrder, QStringLiteral("GetOrderList"),
                      {{QStringLiteral("userid"), userId}, {QStringLiteral("tag"), tag}},
                      QStringLiteral("info"));
    }

    // The commission ratio of a product, by its name.
    double ratioOf(const QString &goodsName)
    {
        // The store's products are searched first and the seed catalogue's are appended after
        // them, so a name found in both takes the store's ratio; -1 means the name is in neither.
        QJsonArray products = m_calls->store().products();
        for (const QJsonValue &product : m_calls->store()
                                             .seed()
                                             .value(QStringLiteral("catalogue"))
                                             .toObject()
                                             .value(QStringLiteral("products"))
                                             .toArray())
            products.append(product);
        for (const QJsonValue &product : products) {
            if (SandboxCalls::text(product.toObject(), QStringLiteral("goods_name")) == goodsName)
                return product.toObject().value(QStringLiteral("goods_broratio")).toDouble();
        }
        return -1;
    }

    // Ids of every user the store holds, as text, in the store's order.
    QStringList userIds()
    {
        QStringList ids;
        for (const QJsonValue &user : m_calls->store().users())
            ids << SandboxCalls::text(user.toObject(), QStringLiteral("userid"));
        return ids;
    }

private Q_SLOTS:
    // init runs before each test slot, so each slot starts with a new SandboxCalls.
    void init() { m_calls = std::make_unique<SandboxCalls>(); }

    void everyBalanceHasItsStatement()
    {
        for (const QString &id : userIds()) {
            const QString balance =
                SandboxCalls::text(SandboxCalls::data(cas(QStringLiteral("GetUserMoneyDetail"),
                                                          {{QStringLiteral("userid"), id}})),
                                   QStringLiteral("asset"));
            const QJsonArray rows =
                SandboxCalls::data(cas(QStringLiteral("GetRecordLog"), {{QStringLiteral("userid"), id}}))
                    .value(QStringLiteral("content"))
                    .toArray();
            // The newest statement row comes first, so its flow_asset is the balance after the
            // latest movement; a user with no statement must show 0.00.
            const QString last =
                rows.isEmpty() ? QStringLiteral("0.00")
                               : SandboxCalls::text(rows.first().toObject(), QStringLiteral("flow_asset"));
            // The figures are compared as text, so both screens must format the amount the same
            // way, e.g. 100.10 and 100.1 would not match.
            QVERIFY2(last == balance,
                     qPrintable(id + QStringLiteral(": ") + balance + QStringLiteral(" / ") + last));
        }
    }

    void aReferrerIsTheUserTheAccountCameThrough()
    {
        int referred = 0;
        for (const QJsonValue &value : m_calls->store().users()) {
            const QJsonObject user = value.toObject();
            const QString parent = SandboxCalls::text(user, QStringLiteral("parent_id"));
            const QString recommender = SandboxCalls::text(
                SandboxCalls::data(
                    cas(QStringLiteral("GetUserInfo"),
                        {{QStringLiteral("userid"), SandboxCalls::text(user, QStringLiteral("userid"))}})),
                QStringLiteral("recommender"));
            // A user with no parent, empty or "0", must show no recommender.
            if (parent.isEmpty() || parent == QLatin1String("0")) {
                QVERIFY(recommender.isEmpty());
                continue;
            }
            // The recommender may be shown as a phone number or as a user code, so both lookups
            // are tried; the account found must be the parent.
            QJsonObject referrer = m_calls->store().accountByPhone(recommender);
            if (referrer.isEmpty())
                referrer = m_calls->store().accountByUserCode(recommender);
            QCOMPARE(SandboxCalls::text(referrer, QStringLiteral("userid")), parent);
            ++referred;
        }
        // Keeps the test from passing with nothing checked when no seeded user has a referrer.
        QVERIFY(referred > 0);
    }

    // "我" sums up, for every seeded user, what the screens its rows open show.
    void theMeFiguresMatchTheirScreens()
    {
        for (const QString &id : userIds()) {
            const QJsonObject me = SandboxCalls::data(
                cas(QStringLiteral("GetUserMoneyDetail"), {{QStringLiteral("userid"), id}}));
            const QJsonObject total =
                SandboxCalls::data(cas(QStringLiteral("GetMytotalassets"), {{QStringLiteral("userid"), id}}));
            // psize 100 asks for the current orders on one page, so the count compared with
            // goods_num relies on one page holding them all.
            const QJsonArray current =
                SandboxCalls::data(m_calls->call(testsupport::kOrder, QStringLiteral("GetOrderList"),
                                                 {{QStringLiteral("userid"), id},
                                                  {QStringLiteral("tag"), QStringLiteral("1")},
                                                  {QStringLiteral("psize"), QStringLiteral("100")}}))
                    .value(QStringLiteral("info"))
                    .toArray();
            // The voucher_status 1 list is counted against voucher_num.
            const QJsonArray unused =
                SandboxCalls::data(cas(QStringLiteral("GetUserVoucher"),
                                       {{QStringLiteral("userid"), id},
                                        {QStringLiteral("voucher_status"), QStringLiteral("1")}}))
                    .value(QStringLiteral("voucher"))
                    .toArray();
            const QString earned = SandboxCalls::text(
                SandboxCalls::data(cas(QStringLiteral("GetEarnings"), {{QStringLiteral("userid"), id}})),
                QStringLiteral("total"));
            // Every figure is compared as text, so the two screens must agree in formatting as
            // well as in value.
            QCOMPARE(SandboxCalls::text(me, QStringLiteral("total")),
                     SandboxCalls::text(total, QStringLiteral("all_asset")));
            QCOMPARE(SandboxCalls::text(me, QStringLiteral("asset")),
                     SandboxCalls::text(total, QStringLiteral("asset")));
            QCOMPARE(SandboxCalls::text(me, QStringLiteral("goods_num")).toInt(), int(current.size()));
            QCOMPARE(SandboxCalls::text(me, QStringLiteral("voucher_num")).toInt(), int(unused.size()));
            QCOMPARE(SandboxCalls::text(me, QStringLiteral("count_income")), earned);
        }
    }

    void everyBrokersFiguresAreItsListsSums()
    {
        // Fails outright if the seed names no broker, so the loop cannot pass with nothing
        // checked.
        QVERIFY(!brokers().isEmpty());
        for (const QString &broker : brokers()) {
            const QJsonObject figures =
                SandboxCalls::data(cas(QStringLiteral("GetAgentInfo"), {{QStringLiteral("userid"), broker}}));
            // brokerage_one must be the sum of the settled list (status 2) and brokerage_two the
            // sum of the pending list (status 1).
            for (const auto &[key, status] :
                 {std::pair{"brokerage_one", "2"}, std::pair{"brokerage_two", "1"}}) {
                // Sums are kept in whole fen, e.g. rows of 0.10 and 0.20 give 30, and the figure
                // is parsed the same way before the two are compared.
                qint64 sum = 0;
                const QJsonArray rows = commissions(broker, QString::fromLatin1(status));
                for (const QJsonValue &row : rows)
                    sum += fenOf(row.toObject(), QStringLiteral("expected_money"));
                // Each list must have rows, so a zero figure cannot pass by matching an empty
                // list.
                QVERIFY2(!rows.isEmpty(), qPrintable(broker));
                QVERIFY2(fenOf(figures, QString::fromLatin1(key)) == sum,
                         qPrintable(broker + QLatin1Char(' ') + QString::fromLatin1(key) + QLatin1Char(' ') +
                                    SandboxCalls::text(figures, QString::fromLatin1(key)) +
                                    QStringLiteral(" / ") + sandbox::ledger::yuan(sum)));
            }
        }
    }

    // Each commission is one of the broker's clients' trades (who, what, how much, when) at the product's
    // ratio: pending while the trade accrues, settled once it is settled; and every trade earns one.
    void everyCommissionIsAClientsTrade()
    {
        for (const QString &broker : brokers()) {
            // Clients are keyed by username, the field that trade rows carry.
            QSet<QString> clients;
            for (const QJsonValue &client : rowsOf(testsupport::kCas, QStringLiteral("GetClientList"),
                                                   {{QStringLiteral("userid"), broker}}))
                clients.insert(SandboxCalls::text(client.toObject(), QStringLiteral("username")));
            // Tag 1 pairs accruing trades with pending commissions, and tag 2 pairs settled trades
            // with settled ones.
            for (const char *tag : {"1", "2"}) {
                QStringList traded;
                for (const QJsonValue &value : trades(broker, QString::fromLatin1(tag))) {
                    const QJsonObject trade = value.toObject();
                    QVERIFY2(clients.contains(SandboxCalls::text(trade, QStringLiteral("username"))),
                             qPrintable(SandboxCalls::text(trade, QStringLiteral("username"))));
                    // Each trade is reduced to username|goods_name|amount in fen|ctime, e.g. a
                    // 1000.00 trade gives name|product|100000|ctime.
                    traded << QStringList{SandboxCalls::text(trade, QStringLiteral("username")),
                                          SandboxCalls::text(trade, QStringLiteral("goods_name")),
                                          QString::number(fenOf(trade, QStringLiteral("buy_money"))),
                                          SandboxCalls::text(trade, QStringLiteral("ctime"))}
                                  .join(QLatin1Char('|'));
                }
                QStringList earned;
                for (const QJsonValue &value : commissions(broker, QString::fromLatin1(tag))) {
                    const QJsonObject row = value.toObject();
                    const qint64 amount = fenOf(row, QStringLiteral("investment_amount"));
                    const double ratio = ratioOf(SandboxCalls::text(row, QStringLiteral("goods_name")));
                    // brokerage_ratio goes through toVariant, so it compares as a double against
                    // goods_broratio whether it is stored as a number or as text.
                    QCOMPARE(row.value(QStringLiteral("brokerage_ratio")).toVariant().toDouble(), ratio);
                    // The ratio is a percentage: 100000 fen at 1.5 must earn qRound64(100000 * 1.5
                    // / 100) = 1500 fen.
                    QCOMPARE(fenOf(row, QStringLiteral("expected_money")),
                             qRound64(double(amount) * ratio / 100));
                    // A commission's order_time takes the place of the trade's ctime, so the two
                    // keys line up field for field.
                    earned << QStringList{SandboxCalls::text(row, QStringLiteral("username")),
                                          SandboxCalls::text(row, QStringLiteral("goods_name")),
                                          QString::number(amount),
                                          SandboxCalls::text(row, QStringLiteral("order_time"))}
                                  .join(QLatin1Char('|'));
                }
                // Sorting drops any dependence on order; comparing the whole lists demands a
                // one-to-one match, so a trade without a commission, or a commission counted
                // twice, fails.
                traded.sort();
                earned.sort();
                QCOMPARE(earned, traded);
            }
        }
        // 张三 came through the broker 王经纪: he is one of its clients, and his investments its trades.
        const QJsonArray clients = rowsOf(testsupport::kCas, QStringLiteral("GetClientList"),
                                          {{QStringLiteral("userid"), demo::kBroker.id}});
        QVERIFY(std::any_of(clients.begin(), clients.end(), [](const QJsonValue &client) {
            return SandboxCalls::text(client.toObject(), QStringLiteral("phone")) ==
                   QLatin1String("13800138000");
        }));
        // And 张三 must appear among both the accruing and the settled trades.
        for (const char *tag : {"1", "2"}) {
            const QJsonArray rows = trades(demo::kBroker.id, QString::fromLatin1(tag));
            QVERIFY(std::any_of(rows.begin(), rows.end(), [](const QJsonValue &trade) {
                return SandboxCalls::text(trade.toObject(), QStringLiteral("username")) ==
                       QStringLiteral("张三");
            }));
        }
    }

    // Every demo date comes after the one it follows: a product starts earning, settles its term later, then
    // pays out, and one on sale starts after today; an order is made before it earns, settles and pays out; a
    // client trade settles after it was made, a settled one before today.
    void noDemoDateRunsBackwards()
    {
        const QDate today = sandbox::Store::now().date();
        const QJsonArray listed =
            rowsOf(testsupport::kGoods, QStringLiteral("GetGoodsList"), {}, QStringLiteral("info"));
        // More than 20 products means the list spans more than one page of rowsOf's 20, so the
        // paging is exercised too.
        QVERIFY(listed.size() > 20);
        for (const QJsonValue &value : listed) {
            // The dates checked are read from the detail answer, not from the list row.
            const QJsonObject product = SandboxCalls::data(
                m_calls->call(testsupport::kGoods, QStringLiteral("GetGoodsDetail"),
                              {{QStringLiteral("goods_id"),
                                SandboxCalls::text(value.toObject(), QStringLiteral("goods_id"))}}));
            const QString name = SandboxCalls::text(product, QStringLiteral("goods_name"));
            const QDate start = dateOf(product, QStringLiteral("start_time"));
            const QDate end = dateOf(product, QStringLiteral("end_time"));
            const QDate paid = dateOf(product, QStringLiteral("deal_date"));
            // start must come strictly before end, while payout may fall on the settle day itself.
            QVERIFY2(start.isValid() && start < end && end <= paid, qPrintable(name));
            // financial_period must equal the days from start to end, e.g. the 1st to the 31st of
            // a month is 30.
            QCOMPARE(start.daysTo(end), product.value(QStringLiteral("financial_period")).toInteger());
            // A product whose goods_status is "1" must start after today.
            if (SandboxCalls::text(product, QStringLiteral("goods_status")) == QLatin1String("1"))
                QVERIFY2(start > today, qPrintable(name));
            const double schedule = product.value(QStringLiteral("schedule")).toDouble();
            // schedule must lie between 0 and 100 inclusive.
            QVERIFY2(schedule >= 0 && schedule <= 100, qPrintable(name));
        }
        for (const QString &id : userIds()) {
            for (const char *tag : {"1", "2"}) {
                for (const QJsonValue &value : orders(id, QString::fromLatin1(tag))) {
                    const QJsonObject order = value.toObject();
                    QList<QDate> dates;
                    // Only the dates an order has are kept, in lifecycle order; std::is_sorted
                    // allows equal neighbours, so two steps on the same day pass.
                    for (const char *key : {"ctime", "start_time", "end_time", "cash_time"}) {
                        const QDate date = dateOf(order, QString::fromLatin1(key));
                        if (date.isValid())
                            dates << date;
                    }
                    QVERIFY2(std::is_sorted(dates.begin(), dates.end()),
                             qPrintable(SandboxCalls::text(order, QStringLiteral("order_no"))));
                }
            }
        }
        for (const QString &broker : brokers()) {
            for (const char *tag : {"1", "2"}) {
                for (const QJsonValue &value : trades(broker, QString::fromLatin1(tag))) {
                    const QJsonObject trade = value.toObject();
                    const QDate made = dateOf(trade, QStringLiteral("ctime"));
                    const QDate ends = dateOf(trade, QStringLiteral("end_time"));
                    // The failure message carries the trade's ctime, since trade rows are told
                    // apart here by that field.
                    QVERIFY2(made.isValid() && made < ends,
                             qPrintable(SandboxCalls::text(trade, QStringLiteral("ctime"))));
                    // A settled trade settled before today; one accruing that was made lately settles after
                    // it.
                    if (*tag == '2')
                        QVERIFY(ends < today);
                    else if (made.daysTo(today) <= 30)
                        QVERIFY(ends > today);
                }
            }
        }
    }

    // The seeded orders live on the sandbox's calendar, as its products do: a current one was made by today
    // and settles after it, a past one settled before it; the trades the brokers see of them agree.
    void seededOrdersFollowTheSandboxClock()
    {
        const QDate today = sandbox::Store::now().date();
        int current = 0;
        int past = 0;
        for (const QString &id : userIds()) {
            for (const char *tag : {"1", "2"}) {
                for (const QJsonValue &value : orders(id, QString::fromLatin1(tag))) {
                    const QJsonObject order = value.toObject();
                    const QByteArray name = SandboxCalls::text(order, QStringLiteral("order_no")).toUtf8();
                    const QDate made = dateOf(order, QStringLiteral("ctime"));
                    const QDate ends = dateOf(order, QStringLiteral("end_time"));
                    // made <= today allows an order placed today.
                    QVERIFY2(made.isValid() && made <= today, name.constData());
                    if (*tag == '1') {
                        ++current;
                        QVERIFY2(ends > today, name.constData());
                    } else {
                        ++past;
                        // A past order must have a valid end, since an invalid QDate would
                        // otherwise say nothing about settling.
                        QVERIFY2(ends.isValid() && ends < today, name.constData());
                    }
                }
            }
        }
        // Minimum counts keep the test from passing on an empty or thin seed.
        QVERIFY(current > 10 && past > 2);
        for (const QString &broker : brokers()) {
            // Only accruing trades are checked here: like current orders, they must end after
            // today.
            for (const QJsonValue &value : trades(broker, QStringLiteral("1")))
                QVERIFY2(dateOf(value.toObject(), QStringLiteral("end_time")) > today,
                         qPrintable(SandboxCalls::text(value.toObject(), QStringLiteral("ctime"))));
        }
    }

    // The seed's orders are dated once a day, not again by every call that reads them: a day's order-reading
    // calls date them no more often than calls that read no order; the next day they are dated once more,
    // a day on.
    void seededOrdersAreDatedOnceADay()
    {
        // seededOrderDatings counts how often the store has dated the seed's orders; the test
        // measures differences from a baseline, never absolute counts.
        const sandbox::Store &store = m_calls->store();
        const peer::Form user{{QStringLiteral("userid"), demo::kUser.id}};
        const peer::Form current{{QStringLiteral("userid"), demo::kUser.id}, {QStringLiteral("tag"), "1"}};
        // firstMade reads the ctime of the user's first current order; an empty list gives an
        // invalid date, which the QVERIFY below rejects.
        auto firstMade = [&] {
            const QJsonArray rows =
                m_calls->call(testsupport::kOrder, QStringLiteral("GetOrderList"), current)
                    .value(QStringLiteral("data"))
                    .toObject()
                    .value(QStringLiteral("info"))
                    .toArray();
            return rows.isEmpty() ? QDate() : dateOf(rows.first().toObject(), QStringLiteral("ctime"));
        };
        const QDate made = firstMade();
        QVERIFY(made.isValid());
        const int datings = store.seededOrderDatings();
        // Five GetVersion calls read no order; whatever datings they cause become the allowance
        // that order-reading calls must not exceed.
        for (int i = 0; i < 5; ++i)
            m_calls->call(testsupport::kTrend, QStringLiteral("GetVersion"), {});
        const int readingNothing = store.seededOrderDatings() - datings;
        // Five rounds of order-reading calls must leave the first order's date unchanged and add
        // no datings beyond that allowance.
        for (int i = 0; i < 5; ++i) {
            cas(QStringLiteral("GetUserMoneyDetail"), user);
            cas(QStringLiteral("GetMytotalassets"), user);
            QCOMPARE(firstMade(), made);
        }
        QCOMPARE(store.seededOrderDatings() - datings, readingNothing);

        // Moves the clock on by one day, given in milliseconds; the next read must date the orders
        // again, shifting ctime by exactly one day, and the GetUserMoneyDetail after it must add
        // no further dating.
        platform::Clock::instance().advance(24 * 3600 * 1000);
        QCOMPARE(firstMade(), made.addDays(1));
        cas(QStringLiteral("GetUserMoneyDetail"), user);
        QCOMPARE(store.seededOrderDatings() - datings, readingNothing + 1);
    }

    void theCommissionListsHoldDifferentRows()
    {
        // Pending rows are kept by their content without order_time, so a settled row can be
        // tested against them.
        QSet<QByteArray> pending;
        int settled = 0;
        // Status 1 is read first, so every pending row is known before any settled row is checked.
        for (const char *status : {"1", "2"}) {
            // At most 5 pages of 20 are read; a page shorter than 20 ends the list early.
            for (int page = 1; page <= 5; ++page) {
                const QJsonArray rows =
                    cas(QStringLiteral("GetUserBrokerage"),
                        {{QStringLiteral("userid"), demo::kBroker.id},
                         {QStringLiteral("brokerage_status"), QString::fromLatin1(status)},
                         {QStringLiteral("p"), QString::number(page)},
                         {QStringLiteral("psize"), QStringLiteral("20")}})
                        .value(QStringLiteral("data"))
                        .toObject()
                        .value(QStringLiteral("content"))
                        .toArray();
                for (const QJsonValue &row : rows) {
                    // A row as a person tells it from another: who, what, how much; not only when.
                    QJsonObject told = row.toObject();
                    told.remove(QStringLiteral("order_time"));
                    // A QJsonObject keeps its keys sorted, so two rows with the same fields give
                    // the same compact bytes.
                    const QByteArray key = QJsonDocument(told).toJson(QJsonDocument::Compact);
                    if (*status == '1') {
                        pending.insert(key);
                    } else {
                        ++settled;
                        // A settled row that matches a pending one in everything but its time
                        // fails.
                        QVERIFY2(!pending.contains(key), key.constData());
                    }
                }
                if (rows.size() < 20)
                    break;
            }
        }
        // Both lists must hold rows, or the check that they differ would prove nothing.
        QVERIFY(!pending.isEmpty());
        QVERIFY(settled > 0);
    }
};

QELUX_TEST_MAIN(tst_SandboxDemoData)
#include "tst_SandboxDemoData.moc"
