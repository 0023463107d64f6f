// A user without a card walks through the sandbox as the client would take them: a card binding, a top-up,
// the new-user product bought twice, one voucher on two orders, another voucher, withdrawals. After each
// step every figure that two screens show must be the same on both: "我" against the total-assets screen,
// the statement, the investment list and the voucher list.
//
// And the world around a user moves with what they do: a confirmed card payment is settled on the sandbox's
// clock whether or not anyone asks, a principal is what was invested, a reservation pays nothing, the bank's
// limits hold, a product's figures and dates follow its orders and the clock, messages are the user's own,
// and 张三's purchases move his broker's trades, commissions and figures.
#include "support/Demo.h"
#include "support/TestMain.h"

#include "SandboxCalls.h"

#include "Ledger.h"
#include "SandboxServer.h"
#include "peer/HttpPeer.h"
#include "support/UiDriver.h"

#include <QTcpSocket>
#include <QTimeZone>

using namespace sandbox;

namespace {

// The user whose card binding, top-up, purchases and withdrawals
// aNewUsersFiguresAgreeAfterEveryStep walks through, and whose userid cas and allRows write into
// every form they send. The reference names demo::kNewcomer.id itself instead of a copy.
const QString &kNewcomer = demo::kNewcomer.id;
// The newcomer's pay password in plain text. SetPaypwd and WithdrawDeposit receive its md5 from
// SandboxCalls::md5, and payFromBalance receives it as it stands.
const QString kPayPassword = QStringLiteral("246810");
// 张三, whose referrer is the broker 王经纪; his card's bank allows 5万 a payment and 5万 a day.
const QString &kZhang = demo::kUser.id;
// The broker read by brokerFigures, commissionsOf and tradesOf in
// zhangsPurchaseMovesHisBrokersWorld.
const QString kBroker = demo::kBroker.id;

// Reads a money field as fen, after removing any 元 suffix, so "9900.00元" and "9900.00" read alike.
// By the tests' own figures an investment of 10000 yuan reads as 1000000.
qint64 fenOf(const QJsonObject &object, const QString &key)
{
    return ledger::fen(SandboxCalls::text(object, key).remove(QStringLiteral("元")));
}

} // namespace

// Each test slot works through m_calls, which init replaces before every test function and every
// data row. The helpers pick the user: cas, allRows, makeOrder and payFromBalance always act as
// kNewcomer, while the callAs family takes any user id.
class tst_SandboxWalk : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxCalls> m_calls;

    // Runs an action of the kCas module as the newcomer. The form is taken by value, so inserting
    // userid leaves the caller's form untouched, and any userid the caller put in is overwritten.
    QJsonObject cas(const QString &action, peer::Form form)
    {
        form.insert(QStringLiteral("userid"), kNewcomer);
        return m_calls->call(testsupport::kCas, action, form);
    }

    // Every row of a paged list, page by page.
    QJsonArray allRows(const QString &module, const QString &action, peer::Form form, const QString &key)
    {
        // Rows from every page, in the order the pages return them.
        QJsonArray rows;
        form.insert(QStringLiteral("userid"), kNewcomer);
        // The page size of 10 is what the short-page test at the end of the loop compares against.
        // Both must change together.
        form.insert(QStringLiteral("psize"), QStringLiteral("10"));
        // Stops at page 49 at the latest, so at most 490 rows are collected. A list of 23 rows
        // takes pages 1, 2 and 3 (10, 10 and 3 rows) and stops on the short third page.
        for (int page = 1; page < 50; ++page) {
            form.insert(QStringLiteral("p"), QString::number(page));
            const QJsonArray some =
                SandboxCalls::data(m_calls->call(module, action, form)).value(key).toArray();
            for (const QJsonValue &row : some)
                rows.append(row);
            // A page with fewer than 10 rows is the last one. A list whose length is an exact
            // multiple of 10 costs one more call, which returns no rows and ends the loop.
            if (some.size() < 10)
                break;
        }
        return rows;
    }

    QString makeOrder(const QString &goodsId, const QString &money, const QString &voucher = QString())
    {
        // The voucher defaults to an empty QString, which is passed to SandboxCalls::makeOrder as
        // it stands. An empty returned order number is how the callers detect a failed order.
        return m_calls->makeOrder(kNewcomer, goodsId, money, voucher);
    }

    QJsonObject payFromBalance(const QString &orderNo, const QString &money)
    {
        // Pays with the newcomer's pay password, so SetPaypwd must already have succeeded, as it
        // does before the first balance payment of the walk.
        return m_calls->payFromBalance(kNewcomer, orderNo, money, kPayPassword);
    }

    // What every screen shows of the user's money must agree, and be what the walk expects.
    void expectFigures(const char *step, qint64 balanceFen, qint64 principalFen, int investments,
                       int vouchers, bool card)
    {
        const QString where = QString::fromUtf8(step);
        // The "我" screen: asset, asset_sum, total, goods_num, voucher_num and is_tiecard.
        const QJsonObject me = SandboxCalls::data(cas(QStringLiteral("GetUserMoneyDetail"), {}));
        const QJsonObject total = SandboxCalls::data(cas(QStringLiteral("GetMytotalassets"), {}));
        // The statement rows, newest first, which the check on flow_asset below depends on.
        const QJsonArray statement =
            allRows(testsupport::kCas, QStringLiteral("GetRecordLog"), {}, QStringLiteral("content"));
        // Tag 1 selects the current investments, the list whose length goods_num must match.
        const QJsonArray current =
            allRows(testsupport::kOrder, QStringLiteral("GetOrderList"),
                    {{QStringLiteral("tag"), QStringLiteral("1")}}, QStringLiteral("info"));
        // Only vouchers with voucher_status 1 are counted, the unused ones that voucher_num must
        // match. A voucher disappears from this list once a payment uses it.
        const QJsonArray unused =
            SandboxCalls::data(cas(QStringLiteral("GetUserVoucher"),
                                   {{QStringLiteral("voucher_status"), QStringLiteral("1")}}))
                .value(QStringLiteral("voucher"))
                .toArray();
        // The card list sits directly under "data" as an array, so it is read without
        // SandboxCalls::data.
        const QJsonArray cards =
            cas(QStringLiteral("MyBankcard"), {}).value(QStringLiteral("data")).toArray();
        // Unlike fenOf, this reads the field without removing 元.
        auto fen = [](const QJsonObject &object, const char *key) {
            return ledger::fen(SandboxCalls::text(object, QString::fromLatin1(key)));
        };

        // The balance: "我", the total-assets screen, the statement's last balance and its entries' sum.
        QVERIFY2(fen(me, "asset") == balanceFen,
                 qPrintable(where + QStringLiteral(": ") + me.value("asset").toString()));
        // asset_sum on the same screen must show the same balance as asset.
        QCOMPARE(fen(me, "asset_sum"), balanceFen);
        QCOMPARE(fen(total, "asset"), balanceFen);
        // Rebuilds the balance from the statement: rows whose status is "-" subtract, all others
        // add. This equals the balance only because the newcomer starts at zero. After the binding
        // and the top-up the sum is 218 + 2000000 = 2000218.
        qint64 sum = 0;
        for (const QJsonValue &row : statement) {
            const qint64 money = fen(row.toObject(), "money");
            sum += SandboxCalls::text(row.toObject(), QStringLiteral("status")) == QLatin1String("-") ? -money
                                                                                                      : money;
        }
        QVERIFY2(sum == balanceFen, qPrintable(where));
        // The newest row's flow_asset is the balance after the latest entry. An empty statement
        // has no first row, and the sum check above already covers it.
        if (!statement.isEmpty())
            QCOMPARE(fen(statement.first().toObject(), "flow_asset"), balanceFen);

        // The total: "我" says what the total-assets screen adds up.
        QVERIFY2(fen(total, "principal_all") == principalFen, qPrintable(where));
        // The total-assets screen's all_asset must be its own three parts added up. After the
        // first voucher purchase that is 1900218 + 700000 + brokerage_one.
        QCOMPARE(fen(total, "all_asset"),
                 fen(total, "asset") + fen(total, "principal_all") + fen(total, "brokerage_one"));
        // "我" must show the same total as the total-assets screen.
        QCOMPARE(fen(me, "total"), fen(total, "all_asset"));

        // The counts: the lists the rows open.
        QVERIFY2(current.size() == investments, qPrintable(where));
        // goods_num is a text field, compared with the rows the current-investment list actually
        // returned.
        QCOMPARE(SandboxCalls::text(me, QStringLiteral("goods_num")).toInt(), int(current.size()));
        QVERIFY2(unused.size() == vouchers, qPrintable(where));
        QCOMPARE(SandboxCalls::text(me, QStringLiteral("voucher_num")).toInt(), int(unused.size()));
        // A bound card shows as is_tiecard 1 and as exactly one entry in the card list. No card
        // means 0 and an empty list.
        QCOMPARE(me.value(QStringLiteral("is_tiecard")).toInt(), card ? 1 : 0);
        QCOMPARE(cards.size(), card ? 1 : 0);
    }

    QJsonObject callAs(const QString &userId, const QString &module, const QString &action, peer::Form form)
    {
        // Overwrites any userid in the form, so the caller cannot send a different user by
        // mistake.
        form.insert(QStringLiteral("userid"), userId);
        return m_calls->call(module, action, form);
    }

    // Every row of a paged list of any user.
    QJsonArray rowsOf(const QString &userId, const QString &module, const QString &action, peer::Form form,
                      const QString &key = QStringLiteral("content"))
    {
        QJsonArray rows;
        // Pages of 20 rows, half the size allRows uses, checked below by the short-page test.
        form.insert(QStringLiteral("psize"), QStringLiteral("20"));
        for (int page = 1; page < 50; ++page) {
            form.insert(QStringLiteral("p"), QString::number(page));
            const QJsonObject data = SandboxCalls::data(callAs(userId, module, action, form));
            for (const QJsonValue &row : data.value(key).toArray())
                rows.append(row);
            // Stops when the server's totalpage says this was the last page or the page came back
            // short. If totalpage is missing, toInt gives 0 and only page 1 is read.
            if (data.value(QStringLiteral("totalpage")).toInt() <= page ||
                data.value(key).toArray().size() < 20)
                break;
        }
        return rows;
    }

    QString orderAs(const QString &userId, const QString &goodsId, const QString &money,
                    const QString &voucher = QString())
    {
        // Orders as any user. The voucher defaults to an empty QString.
        return m_calls->makeOrder(userId, goodsId, money, voucher);
    }

    QJsonObject zhangPaysFromBalance(const QString &orderNo, const QString &money)
    {
        // Pays for 张三 from his balance. No password argument is passed, so
        // SandboxCalls::payFromBalance uses whatever its own fourth parameter defaults to.
        return m_calls->payFromBalance(kZhang, orderNo, money);
    }

    QJsonArray currentInvestments(const QString &userId)
    {
        // Tag 1 is the same current-investment list that expectFigures counts, here for any user
        // and in pages of 20.
        return rowsOf(userId, testsupport::kOrder, QStringLiteral("GetOrderList"),
                      {{QStringLiteral("tag"), QStringLiteral("1")}}, QStringLiteral("info"));
    }

    static bool holdsOrder(const QJsonArray &orders, const QString &orderNo)
    {
        // Matches on the order_no text, so an order in the list is found whatever its position.
        return std::any_of(orders.begin(), orders.end(), [&](const QJsonValue &order) {
            return SandboxCalls::text(order.toObject(), QStringLiteral("order_no")) == orderNo;
        });
    }

    // The balance as "我" tells it: asking is what a person does, and it has whatever fell due happen first.
    qint64 balanceOf(const QString &userId)
    {
        // The asset field read through fenOf, so a 元 suffix is dropped before the conversion to
        // fen.
        return fenOf(
            SandboxCalls::data(callAs(userId, testsupport::kCas, QStringLiteral("GetUserMoneyDetail"), {})),
            QStringLiteral("asset"));
    }

    QJsonObject totalAssets(const QString &userId)
    {
        // The total-assets screen's data for any user. aReservationPaidNothing compares the whole
        // object before and after.
        return SandboxCalls::data(callAs(userId, testsupport::kCas, QStringLiteral("GetMytotalassets"), {}));
    }

    QJsonObject brokerFigures()
    {
        // The broker's figures screen. brokerage_two is checked against the commissions with
        // status 1 and brokerage_one against those with status 2.
        return SandboxCalls::data(callAs(kBroker, testsupport::kCas, QStringLiteral("GetAgentInfo"), {}));
    }

    QJsonArray commissionsOf(const QString &broker, const QString &status)
    {
        QJsonArray rows;
        for (int page = 1; page < 50; ++page) {
            // The result is taken from "data" directly instead of through SandboxCalls::data, and
            // the paging arguments go in the same form as the status filter.
            const QJsonObject data = callAs(broker, testsupport::kCas, QStringLiteral("GetUserBrokerage"),
                                            {{QStringLiteral("brokerage_status"), status},
                                             {QStringLiteral("p"), QString::number(page)},
                                             {QStringLiteral("psize"), QStringLiteral("20")}})
                                         .value(QStringLiteral("data"))
                                         .toObject();
            for (const QJsonValue &row : data.value(QStringLiteral("content")).toArray())
                rows.append(row);
            // Only totalpage ends the loop; there is no short-page test. A missing totalpage reads
            // as 0 and stops after the first page.
            if (data.value(QStringLiteral("totalpage")).toInt() <= page)
                break;
        }
        return rows;
    }

    QJsonArray tradesOf(const QString &broker, const QString &tag)
    {
        // Tag 1 gives the trades zhangsPurchaseMovesHisBrokersWorld counts before and after 张三's
        // purchase.
        return rowsOf(broker, testsupport::kCas, QStringLiteral("GetCustomReCord"),
                      {{QStringLiteral("tag"), tag}});
    }

    static qint64 sumOf(const QJsonArray &commissions)
    {
        qint64 sum = 0;
        // Adds up expected_money over all rows, each read through fenOf, so the total is in fen.
        for (const QJsonValue &row : commissions)
            sum += fenOf(row.toObject(), QStringLiteral("expected_money"));
        return sum;
    }

    // Moves the sandbox's clock to the next midnight of the platform's calendar.
    static void toTheNextDay()
    {
        const QDateTime now = Store::now();
        // Midnight at the start of tomorrow in the time zone of Store::now. If now is 15:30, the
        // midnight is 8 h 30 min away, 30600000 ms.
        const QDateTime midnight(now.date().addDays(1), QTime(0, 0), now.timeZone());
        // Moves the platform clock by exactly that distance, so the next payment falls on the
        // first millisecond of the new day.
        platform::Clock::instance().advance(now.msecsTo(midnight));
    }

private Q_SLOTS:
    // QtTest calls init before every test function and every data row, so none of them sees
    // another's m_calls.
    void init() { m_calls = std::make_unique<SandboxCalls>(); }

    // A payment confirmed with the code and never asked about again (the client quit after "确定") is paid
    // once the bank has processed it, on the sandbox's clock; until then its result is pending.
    void aConfirmedCardPaymentSettlesOnItsOwn_data()
    {
        // Selects which card payment is started and confirmed: an order, a top-up or a binding's
        // test debit.
        QTest::addColumn<QString>("kind");
        QTest::newRow("an order") << "order";
        QTest::newRow("a top-up") << "top-up";
        QTest::newRow("a binding's test debit") << "binding";
    }
    void aConfirmedCardPaymentSettlesOnItsOwn()
    {
        QFETCH(QString, kind);
        // The binding case uses the newcomer, who has no card yet. The two others use 张三, whose
        // card is already bound.
        const QString userId = kind == QLatin1String("binding") ? kNewcomer : kZhang;
        // Read before anything starts, so the top-up and binding checks below can measure the
        // change.
        const qint64 before = balanceOf(userId);
        QString orderNo;
        QString number;
        if (kind == QLatin1String("order")) {
            // An order of 3000 yuan on product 2, paid by card for the same amount: 300000 fen.
            orderNo = orderAs(kZhang, QStringLiteral("2"), QStringLiteral("3000"));
            number = m_calls->startAndConfirm(QStringLiteral("BindCard"),
                                              {{QStringLiteral("member_id"), kZhang},
                                               {QStringLiteral("order_no"), orderNo},
                                               {QStringLiteral("total_fee"), QStringLiteral("300000")}});
        } else if (kind == QLatin1String("top-up")) {
            // A card top-up of 300000 fen with no order attached.
            number = m_calls->startAndConfirm(QStringLiteral("BindCard2"),
                                              {{QStringLiteral("member_id"), kZhang},
                                               {QStringLiteral("total_fee"), QStringLiteral("300000")}});
        } else {
            // A binding of a new card, which moves 218 fen as its test debit.
            number = m_calls->startAndConfirm(
                QStringLiteral("Debit"), {{QStringLiteral("member_id"), kNewcomer},
                                          {QStringLiteral("card_no"), QStringLiteral("6222020200117777777")},
                                          {QStringLiteral("owner"), QStringLiteral("孙七")},
                                          {QStringLiteral("cert_no"), QStringLiteral("110101199505051234")},
                                          {QStringLiteral("phone"), QStringLiteral("13800138002")},
                                          {QStringLiteral("total_fee"), QStringLiteral("218")}});
        }
        // startAndConfirm returns the payment's number, which Search is asked about. An empty
        // number means the payment never got that far.
        QVERIFY(!number.isEmpty());
        // What the settled payment changes for each kind: the order shows among 张三's current
        // investments, the top-up raises his balance by 300000, or the newcomer's card list is no
        // longer empty.
        auto tookEffect = [&] {
            if (kind == QLatin1String("order"))
                return holdsOrder(currentInvestments(kZhang), orderNo);
            if (kind == QLatin1String("top-up"))
                return balanceOf(kZhang) == before + 300000;
            return !callAs(kNewcomer, testsupport::kCas, QStringLiteral("MyBankcard"), {})
                        .value(QStringLiteral("data"))
                        .toArray()
                        .isEmpty();
        };
        auto search = [&] {
            // Search answers status 1 while the payment is pending and 0 once it has been paid.
            return SandboxCalls::status(m_calls->call(testsupport::kPay, QStringLiteral("Search"),
                                                      {{QStringLiteral("order_no"), number}}));
        };
        // One millisecond short of the processing time, nothing has taken effect yet, even though
        // tookEffect reads "我", which has due work happen first.
        platform::Clock::instance().advance(pending::kProcessingMs - 1);
        QVERIFY(!tookEffect());
        QCOMPARE(search(), 1);
        // The last millisecond reaches the processing time, and the payment takes effect with no
        // request for it.
        platform::Clock::instance().advance(1);
        QVERIFY(tookEffect());
        QCOMPARE(search(), 0);
        // Taken effect once, however often it is asked about.
        QCOMPARE(search(), 0);
        // An order paid by card leaves the balance alone. Only the top-up (300000) and the test
        // debit (218) reach it.
        if (kind == QLatin1String("order"))
            QCOMPARE(balanceOf(kZhang), before);
        if (kind == QLatin1String("top-up"))
            QCOMPARE(balanceOf(kZhang), before + 300000);
        if (kind == QLatin1String("binding"))
            QCOMPARE(balanceOf(kNewcomer), before + 218);
    }

    // The running sandbox settles a confirmed payment at its time with no request after the code: what it
    // keeps has changed when its clock has moved on, before anyone looks through an action.
    void theRunningSandboxSettlesWithNoOneAsking()
    {
        // A store of its own, loaded from the default seed and separate from m_calls, so the
        // server below owns everything it settles.
        Store seeded;
        QVERIFY(seeded.load(Store::defaultSeedPath()));
        // The same key signs the server and the Pay request sent to it, so the signature check
        // passes.
        const QString key = SandboxServer::signingKeyFromEnvironment();
        SandboxServer server(seeded, key);
        // Port 0 lets the system pick a free port. A returned 0 fails the test.
        const quint16 port = server.listen(0);
        QVERIFY(port);
        peer::Request request;
        request.form = {{QStringLiteral("member_id"), kZhang},
                        {QStringLiteral("total_fee"), QStringLiteral("123456")}};
        // Starts a top-up of 123456 fen by calling the BindCard2 action straight through
        // ActionRegistry on the server's store, without HTTP. The result's order_no is the payment
        // number.
        const QString number = SandboxCalls::text(
            SandboxCalls::data((*ActionRegistry::instance().find(
                testsupport::kPay, QStringLiteral("BindCard2")))(Call{request, server.store()})),
            QStringLiteral("order_no"));
        QVERIFY(!number.isEmpty());

        QTcpSocket socket;
        QByteArray answer;
        // Collects every chunk the server writes, since the answer may arrive in pieces.
        QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(socket.waitForConnected(5000));
        // The Pay request with its confirmation code, signed for the kPay module and the Pay class
        // with the server's key.
        const QByteArray body =
            QStringLiteral("app=Pay&class=Pay&sign=%1&order_no=%2&member_id=%3&check_code=123456")
                .arg(peer::signature(testsupport::kPay, QStringLiteral("Pay"), key), number, kZhang)
                .toUtf8();
        // A raw HTTP POST whose Content-Length is the body's byte count, so the server reads
        // exactly the form.
        socket.write(
            "POST /api HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: " +
            QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Waits until the answer shows the confirmation was accepted, before the clock is touched.
        QVERIFY(testsupport::UiDriver::waitFor([&] { return answer.contains("\"status\":0"); }));

        // Balances are read from the ledger on the server's store rather than through an action,
        // so no request can make the settlement happen.
        const qint64 before = ledger::balance(server.store(), kZhang);
        // Moving the clock through UiDriver, 1 ms short of the processing time, leaves the balance
        // as it was.
        testsupport::UiDriver::advance(pending::kProcessingMs - 1);
        QCOMPARE(ledger::balance(server.store(), kZhang), before);
        testsupport::UiDriver::advance(1);
        // The final millisecond settles the top-up on the server's own clock, with the full 123456
        // fen.
        QCOMPARE(ledger::balance(server.store(), kZhang), before + 123456);
        // The newest ledger entry carries the clock's current time, so the payment was settled
        // when it fell due.
        QCOMPARE(ledger::entries(server.store(), kZhang).first().toObject().value("ctime").toString(),
                 Store::nowText());
    }

    // A principal is what was invested, whatever a voucher took off the payment.
    void aVoucherPurchasesPrincipalIsItsInvestment()
    {
        const QJsonObject before = totalAssets(kZhang);
        // 10000 yuan on product 2 with voucher 2. The amount paid below, 9900.00, is 100 less.
        const QString orderNo =
            orderAs(kZhang, QStringLiteral("2"), QStringLiteral("10000"), QStringLiteral("2"));
        QVERIFY(!orderNo.isEmpty());
        QCOMPARE(SandboxCalls::status(zhangPaysFromBalance(orderNo, QStringLiteral("9900.00"))), 0);
        const QJsonObject after = totalAssets(kZhang);
        // The principal grows by the full 10000 yuan, 1000000 fen, not by the 9900 paid.
        QCOMPARE(fenOf(after, QStringLiteral("principal_all")) -
                     fenOf(before, QStringLiteral("principal_all")),
                 1000000);
        // The balance falls by what was actually paid: 9900 yuan, 990000 fen.
        QCOMPARE(fenOf(after, QStringLiteral("asset")) - fenOf(before, QStringLiteral("asset")), -990000);
        // This leaves brokerage_one out, so 张三's total must be just his balance plus his
        // principal.
        QCOMPARE(fenOf(after, QStringLiteral("all_asset")),
                 fenOf(after, QStringLiteral("asset")) + fenOf(after, QStringLiteral("principal_all")));
    }

    // A reservation moves no money: its detail shows the amount it books and nothing paid.
    void aReservationPaidNothing()
    {
        const QJsonObject before = totalAssets(kZhang);
        // A MakeOrder on product 4 for 100000 yuan, with nothing paid afterwards.
        QCOMPARE(SandboxCalls::status(callAs(kZhang, testsupport::kOrder, QStringLiteral("MakeOrder"),
                                             {{QStringLiteral("goods_id"), QStringLiteral("4")},
                                              {QStringLiteral("buy_money"), QStringLiteral("100000")}})),
                 0);
        // The new reservation is expected first in the list, with order_status 1.
        const QJsonObject listed = currentInvestments(kZhang).first().toObject();
        QCOMPARE(SandboxCalls::text(listed, QStringLiteral("order_status")), QStringLiteral("1"));
        const QJsonObject detail = SandboxCalls::data(
            callAs(kZhang, testsupport::kOrder, QStringLiteral("GetOrderDetail"),
                   {{QStringLiteral("order_id"), SandboxCalls::text(listed, QStringLiteral("order_id"))}}));
        // The detail shows the booked amount in buy_money and 0.00 in real_money.
        QCOMPARE(SandboxCalls::text(detail, QStringLiteral("buy_money")), QStringLiteral("100000.00"));
        QCOMPARE(SandboxCalls::text(detail, QStringLiteral("real_money")), QStringLiteral("0.00"));
        // The whole total-assets object must be unchanged, not just one of its figures.
        QCOMPARE(totalAssets(kZhang), before);
        // Nor do the seeded ones.
        for (const QJsonValue &order : currentInvestments(kZhang)) {
            // Every other order with order_status 1 in 张三's list must also show 0.00 paid.
            if (SandboxCalls::text(order.toObject(), QStringLiteral("order_status")) == QLatin1String("1"))
                QCOMPARE(SandboxCalls::text(order.toObject(), QStringLiteral("real_money")),
                         QStringLiteral("0.00"));
        }
    }

    // The broker's figures are the sums of its lists, and 张三's purchase is one of its client trades and
    // pending commissions at once, so it moves the pending figure by its commission.
    void zhangsPurchaseMovesHisBrokersWorld()
    {
        const QJsonArray clients = rowsOf(kBroker, testsupport::kCas, QStringLiteral("GetClientList"), {});
        // 张三 must appear among the broker's clients under his id and his name.
        QVERIFY(std::any_of(clients.begin(), clients.end(), [](const QJsonValue &client) {
            return SandboxCalls::text(client.toObject(), QStringLiteral("userid")) == kZhang &&
                   SandboxCalls::text(client.toObject(), QStringLiteral("username")) ==
                       QStringLiteral("张三");
        }));
        const QJsonObject figures = brokerFigures();
        // The pending figure must equal the sum of the status-1 commissions, and brokerage_one the
        // sum of the status-2 ones.
        const qint64 pending = fenOf(figures, QStringLiteral("brokerage_two"));
        QCOMPARE(pending, sumOf(commissionsOf(kBroker, QStringLiteral("1"))));
        QCOMPARE(fenOf(figures, QStringLiteral("brokerage_one")),
                 sumOf(commissionsOf(kBroker, QStringLiteral("2"))));
        // The number of tag-1 trades before the purchase, for the check of exactly one more
        // afterwards.
        const qsizetype trades = tradesOf(kBroker, QStringLiteral("1")).size();

        // 40000 yuan on product 2 with voucher 4, paid at 39800.00, so the voucher took 200 off.
        const QString orderNo =
            orderAs(kZhang, QStringLiteral("2"), QStringLiteral("40000"), QStringLiteral("4"));
        QVERIFY(!orderNo.isEmpty());
        QCOMPARE(SandboxCalls::status(zhangPaysFromBalance(orderNo, QStringLiteral("39800.00"))), 0);
        // The new order's row, found by order number. Its times are what the trade and the
        // commission must repeat.
        QJsonObject ordered;
        for (const QJsonValue &order : currentInvestments(kZhang)) {
            if (SandboxCalls::text(order.toObject(), QStringLiteral("order_no")) == orderNo)
                ordered = order.toObject();
        }

        const QJsonArray accruing = tradesOf(kBroker, QStringLiteral("1"));
        // Exactly one trade more, and it is the first row, so the newest trade comes first.
        QCOMPARE(accruing.size(), trades + 1);
        const QJsonObject trade = accruing.first().toObject();
        QCOMPARE(SandboxCalls::text(trade, QStringLiteral("username")), QStringLiteral("张三"));
        QCOMPARE(SandboxCalls::text(trade, QStringLiteral("goods_name")), QStringLiteral("稳盈宝 90 天"));
        // The trade shows the 40000 invested, 4000000 fen, not the amount paid.
        QCOMPARE(fenOf(trade, QStringLiteral("buy_money")), 4000000);
        QCOMPARE(SandboxCalls::text(trade, QStringLiteral("ctime")),
                 SandboxCalls::text(ordered, QStringLiteral("ctime")));
        QCOMPARE(SandboxCalls::text(trade, QStringLiteral("end_time")),
                 SandboxCalls::text(ordered, QStringLiteral("end_time")));

        const QJsonArray commissions = commissionsOf(kBroker, QStringLiteral("1"));
        // The new commission is expected first among the pending ones.
        const QJsonObject commission = commissions.first().toObject();
        QCOMPARE(SandboxCalls::text(commission, QStringLiteral("username")), QStringLiteral("张三"));
        QCOMPARE(SandboxCalls::text(commission, QStringLiteral("goods_name")),
                 QStringLiteral("稳盈宝 90 天"));
        QCOMPARE(fenOf(commission, QStringLiteral("investment_amount")), 4000000);
        QCOMPARE(SandboxCalls::text(commission, QStringLiteral("order_time")),
                 SandboxCalls::text(ordered, QStringLiteral("ctime")));
        // The product's ratio, 0.5 per cent of the 40000 invested (not of the 39800 paid).
        QCOMPARE(SandboxCalls::text(commission, QStringLiteral("brokerage_ratio")), QStringLiteral("0.5"));
        // 0.5 per cent of 4000000 fen is 20000 fen. The 39800 paid would have given 19900.
        QCOMPARE(fenOf(commission, QStringLiteral("expected_money")), 20000);

        const QJsonObject moved = brokerFigures();
        // The pending figure rises by exactly this commission and still equals the sum of the
        // pending list. The status-2 figure does not move.
        QCOMPARE(fenOf(moved, QStringLiteral("brokerage_two")), pending + 20000);
        QCOMPARE(fenOf(moved, QStringLiteral("brokerage_two")), sumOf(commissions));
        QCOMPARE(fenOf(moved, QStringLiteral("brokerage_one")),
                 fenOf(figures, QStringLiteral("brokerage_one")));
    }

    // 张三's card allows 5万 a payment and 5万 a day: a payment by card or a top-up past either is refused,
    // naming the limit, when it is started and when its code is confirmed; a new day starts afresh.
    void theBanksLimitsHold_data()
    {
        // steps and refusals run in parallel: refusals holds the message expected for each step,
        // and an empty message means the step passes.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("refusals");
        // A step: "top-up" or "order" with the yuan it pays; "together" starts every payment before any is
        // confirmed; "next day" moves the clock to the next midnight.
        QTest::newRow("under the single limit") << QStringList{"top-up 49999.99"} << QStringList{""};
        // Exactly 50000 passes, so the single limit allows the limit itself.
        QTest::newRow("at the single limit") << QStringList{"top-up 50000"} << QStringList{""};
        // One fen over the single limit is refused.
        QTest::newRow("over the single limit")
            << QStringList{"top-up 50000.01"} << QStringList{"超过银行卡单笔限额5万元"};
        QTest::newRow("an order over the single limit")
            << QStringList{"order 60000"} << QStringList{"超过银行卡单笔限额5万元"};
        // Each 30000 passes the single limit, but together they make 60000, past the daily 50000.
        QTest::newRow("two under it, past the daily limit")
            << QStringList{"top-up 30000", "top-up 30000"} << QStringList{"", "超过银行卡单日限额5万元"};
        // 30000 + 20000.01 = 50000.01, one fen past the daily limit, and orders count towards it
        // along with top-ups.
        QTest::newRow("an order and a top-up past the daily limit")
            << QStringList{"order 30000", "top-up 20000.01"} << QStringList{"", "超过银行卡单日限额5万元"};
        // Both payments start before either is confirmed, and the daily limit refuses the second
        // one at its confirmation.
        QTest::newRow("two started together, past the daily limit when confirmed")
            << QStringList{"together", "top-up 30000", "top-up 30000"}
            << QStringList{"", "", "超过银行卡单日限额5万元"};
        // The clock reaches the next midnight between the two payments, so the second starts a new
        // day's limit.
        QTest::newRow("a new day") << QStringList{"top-up 30000", "next day", "top-up 30000"}
                                   << QStringList{"", "", ""};
    }
    void theBanksLimitsHold()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, refusals);
        // The starting balance, to which only accepted top-ups are added at the end.
        const qint64 before = balanceOf(kZhang);
        bool together = false;
        QStringList started;
        QStringList got;
        for (const QString &step : std::as_const(steps)) {
            // "together" and "next day" move no money and still append an empty entry to got, so
            // got stays index-aligned with refusals. Once set, together stays set for the rest of
            // the row.
            if (step == QLatin1String("together") || step == QLatin1String("next day")) {
                together = together || step == QLatin1String("together");
                if (step == QLatin1String("next day"))
                    toTheNextDay();
                got << QString();
                continue;
            }
            // The text after the first space is the amount in yuan, which ledger::fen turns into
            // total_fee.
            const QString yuan = step.section(QLatin1Char(' '), 1);
            const QString fen = QString::number(ledger::fen(yuan));
            peer::Form form{{QStringLiteral("member_id"), kZhang}, {QStringLiteral("total_fee"), fen}};
            QString action = QStringLiteral("BindCard2");
            // An order step first creates an order of the same amount on product 2 and pays it
            // with BindCard. A top-up uses BindCard2.
            if (step.startsWith(QLatin1String("order"))) {
                action = QStringLiteral("BindCard");
                form.insert(QStringLiteral("order_no"), orderAs(kZhang, QStringLiteral("2"), yuan));
            }
            const QJsonObject answer = m_calls->call(testsupport::kPay, action, form);
            // A refusal when the payment is started is recorded with its message, and nothing is
            // confirmed.
            if (SandboxCalls::status(answer) != 0) {
                got << SandboxCalls::msg(answer);
                continue;
            }
            started << SandboxCalls::text(SandboxCalls::data(answer), QStringLiteral("order_no"));
            // When started together, the confirmation waits for the loop below, and an empty
            // placeholder keeps got aligned.
            if (together) {
                got << QString();
                continue;
            }
            // Confirmed at once. A failed confirmation must carry a message, which becomes this
            // step's result.
            const QJsonObject confirmed = m_calls->confirm(started.last(), kZhang);
            QVERIFY(SandboxCalls::status(confirmed) == 0 || !SandboxCalls::msg(confirmed).isEmpty());
            got << (SandboxCalls::status(confirmed) == 0 ? QString() : SandboxCalls::msg(confirmed));
        }
        if (together) {
            // The deferred confirmations, in the order they were started. Their steps are the last
            // entries of got: in the "together" row got holds three entries and started two, so
            // the results land at indices 1 and 2.
            for (qsizetype i = 0; i < started.size(); ++i) {
                const QJsonObject confirmed = m_calls->confirm(started.at(i), kZhang);
                if (SandboxCalls::status(confirmed) != 0)
                    got[got.size() - started.size() + i] = SandboxCalls::msg(confirmed);
            }
        }
        QCOMPARE(got, refusals);
        // What passed is paid; what was refused moved nothing.
        platform::Clock::instance().advance(pending::kProcessingMs);
        qint64 toppedUp = 0;
        // Only accepted top-ups reach the balance, since an order paid by card goes into an
        // investment. In "two under it, past the daily limit" just 3000000 fen is added.
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (steps.at(i).startsWith(QLatin1String("top-up")) && refusals.at(i).isEmpty())
                toppedUp += ledger::fen(steps.at(i).section(QLatin1Char(' '), 1));
        }
        QCOMPARE(balanceOf(kZhang), before + toppedUp);
    }

    // A paid order adds a buyer, a sold share and an investment record to its product; a product on sale
    // starts earning the day after it is bought, by the sandbox's clock.
    void aProductMovesWithItsOrders()
    {
        // Product 2's detail: start and end dates, buy_num, schedule and spare_fee_view.
        auto detail = [this] {
            return SandboxCalls::data(m_calls->call(testsupport::kGoods, QStringLiteral("GetGoodsDetail"),
                                                    {{QStringLiteral("goods_id"), QStringLiteral("2")}}));
        };
        // Only the first page of up to 100 buy records is read, so the check below needs all of
        // them on that page.
        auto records = [this] {
            return SandboxCalls::data(m_calls->call(testsupport::kGoods, QStringLiteral("BuyRecordReal"),
                                                    {{QStringLiteral("goods_id"), QStringLiteral("2")},
                                                     {QStringLiteral("p"), QStringLiteral("1")},
                                                     {QStringLiteral("psize"), QStringLiteral("100")}}))
                .value(QStringLiteral("content"))
                .toArray();
        };
        const QJsonObject before = detail();
        const qsizetype recorded = records().size();
        // Dates are formatted as yyyy-MM-dd on the sandbox's clock, not the machine's.
        const QString today = Store::now().date().toString(QStringLiteral("yyyy-MM-dd"));
        const QString tomorrow = Store::now().date().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        // The product's end date lies 91 days from today: its start, tomorrow, plus 90.
        const QString term = Store::now().date().addDays(91).toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(SandboxCalls::text(before, QStringLiteral("start_time")), tomorrow);
        QCOMPARE(SandboxCalls::text(before, QStringLiteral("end_time")), term);

        const QString orderNo = orderAs(kZhang, QStringLiteral("2"), QStringLiteral("40000"));
        QCOMPARE(SandboxCalls::status(zhangPaysFromBalance(orderNo, QStringLiteral("40000.00"))), 0);
        const QJsonObject after = detail();
        // One more buyer after this single purchase.
        QCOMPARE(SandboxCalls::text(after, QStringLiteral("buy_num")).toInt(),
                 SandboxCalls::text(before, QStringLiteral("buy_num")).toInt() + 1);
        // 40000 more sold of 500万: 0.8 per cent more.
        QCOMPARE(qRound(after.value(QStringLiteral("schedule")).toDouble() * 100),
                 qRound(before.value(QStringLiteral("schedule")).toDouble() * 100) + 80);
        QCOMPARE(SandboxCalls::text(after, QStringLiteral("spare_fee_view")), QStringLiteral("316万"));
        // The newest buy record is expected first, showing this purchase with its phone and its
        // 4000000 fen.
        const QJsonArray listed = records();
        QCOMPARE(listed.size(), recorded + 1);
        QCOMPARE(SandboxCalls::text(listed.first().toObject(), QStringLiteral("phone")),
                 QStringLiteral("13800138000"));
        QCOMPARE(fenOf(listed.first().toObject(), QStringLiteral("buy_money")), 4000000);

        // The new order is first among 张三's current investments. It was created today and carries
        // the product's own start and end dates.
        const QJsonObject order = currentInvestments(kZhang).first().toObject();
        QCOMPARE(SandboxCalls::text(order, QStringLiteral("order_no")), orderNo);
        QVERIFY(SandboxCalls::text(order, QStringLiteral("ctime")).startsWith(today));
        QCOMPARE(SandboxCalls::text(order, QStringLiteral("start_time")), tomorrow);
        QCOMPARE(SandboxCalls::text(order, QStringLiteral("end_time")), term);
    }

    // A user's messages are their own, newest first: none about an investment or a voucher they never had,
    // and one when they invest; reading a message reads it for that user only.
    void messagesBelongToTheirUser()
    {
        // A user's message titles in list order. Whenever a ctime is later than the one before, an
        // "out of order" marker is inserted ahead of that title.
        auto titles = [this](const QString &userId) {
            QStringList list;
            // The starting text compares greater than any time text that begins with a four-digit
            // year, so the first message is never flagged. Comparing as text follows time only for
            // a fixed-width format.
            QString previous = QStringLiteral("9999");
            const QJsonArray messages = callAs(userId, testsupport::kCas, QStringLiteral("GetNewsList"), {})
                                            .value(QStringLiteral("data"))
                                            .toArray();
            for (const QJsonValue &message : messages) {
                const QString time = SandboxCalls::text(message.toObject(), QStringLiteral("ctime"));
                if (time > previous)
                    list << QStringLiteral("out of order");
                previous = time;
                list << SandboxCalls::text(message.toObject(), QStringLiteral("news_title"));
            }
            return list;
        };
        // The user's unread count, read as the integer under "data".
        auto unread = [this](const QString &userId) {
            return callAs(userId, testsupport::kCas, QStringLiteral("GetNewNews"), {})
                .value(QStringLiteral("data"))
                .toInt();
        };
        // A new user: registered now, nothing invested, no voucher.
        QCOMPARE(
            SandboxCalls::status(m_calls->call(testsupport::kCas, QStringLiteral("SendCode"),
                                               {{QStringLiteral("send_to"), QStringLiteral("13912340000")},
                                                {QStringLiteral("action"), QStringLiteral("1")}})),
            0);
        // Registration in three steps for a phone number not used before: SendCode, then
        // CheckCode, then Signup with the same code.
        QCOMPARE(
            SandboxCalls::status(m_calls->call(testsupport::kCas, QStringLiteral("CheckCode"),
                                               {{QStringLiteral("send_to"), QStringLiteral("13912340000")},
                                                {QStringLiteral("action"), QStringLiteral("1")},
                                                {QStringLiteral("code"), QStringLiteral("123456")}})),
            0);
        const QJsonObject signedUp =
            m_calls->call(testsupport::kCas, QStringLiteral("Signup"),
                          {{QStringLiteral("phone"), QStringLiteral("13912340000")},
                           {QStringLiteral("code"), QStringLiteral("123456")},
                           {QStringLiteral("password"), QStringLiteral("qelux123")}});
        QCOMPARE(SandboxCalls::status(signedUp), 0);
        // The new user's id is read straight from the store by phone, since the Signup answer is
        // not used for it.
        const QString newcomer =
            m_calls->store().accountByPhone(QStringLiteral("13912340000")).value("userid").toString();
        QVERIFY(!newcomer.isEmpty());
        // The new user has at least one message, none of the titles checked here, and all in
        // order.
        const QStringList fresh = titles(newcomer);
        QVERIFY(!fresh.isEmpty());
        QVERIFY2(!fresh.contains(QStringLiteral("您的投资已成功")), qPrintable(fresh.join(',')));
        QVERIFY2(!fresh.contains(QStringLiteral("代金券已到账")), qPrintable(fresh.join(',')));
        QVERIFY(!fresh.contains(QStringLiteral("收益已发放")));
        QVERIFY(!fresh.contains(QStringLiteral("out of order")));
        // The walk's newcomer has a voucher message but no investment message.
        QVERIFY(!titles(kNewcomer).contains(QStringLiteral("您的投资已成功")));
        QVERIFY(titles(kNewcomer).contains(QStringLiteral("代金券已到账")));
        const QStringList zhang = titles(kZhang);
        QVERIFY(zhang.contains(QStringLiteral("您的投资已成功")));
        QVERIFY(!zhang.contains(QStringLiteral("out of order")));

        // 张三 reads every message of his; the newcomer's stay unread.
        for (const QJsonValue &message :
             callAs(kZhang, testsupport::kCas, QStringLiteral("GetNewsList"), {}).value("data").toArray())
            QCOMPARE(SandboxCalls::status(m_calls->call(
                         testsupport::kCas, QStringLiteral("GetNewsContent"),
                         {{QStringLiteral("news_id"),
                           SandboxCalls::text(message.toObject(), QStringLiteral("news_id"))}})),
                     0);
        // After all of 张三's listed messages are opened by news_id, his unread count is expected to
        // be 2 and the new user's 1.
        QCOMPARE(unread(kZhang), 2);
        QCOMPARE(unread(newcomer), 1);

        // An investment tells its user, first.
        const QString orderNo = orderAs(kZhang, QStringLiteral("2"), QStringLiteral("1000"));
        // A purchase of 1000 yuan on product 2 from 张三's balance.
        QCOMPARE(SandboxCalls::status(zhangPaysFromBalance(orderNo, QStringLiteral("1000.00"))), 0);
        // The investment message heads his list and brings his unread count to 1. The new user's
        // list does not gain it.
        QCOMPARE(titles(kZhang).first(), QStringLiteral("您的投资已成功"));
        QCOMPARE(unread(kZhang), 1);
        QVERIFY(!titles(newcomer).contains(QStringLiteral("您的投资已成功")));
    }

    void aNewUsersFiguresAgreeAfterEveryStep()
    {
        // At the start: no money, no principal, no investments, two unused vouchers and no card.
        expectFigures("at the start", 0, 0, 0, 2, false);

        // A binding: the test debit comes in, the holder becomes the account's real name.
        QCOMPARE(
            SandboxCalls::status(m_calls->payByCard(
                QStringLiteral("Debit"), {{QStringLiteral("member_id"), kNewcomer},
                                          {QStringLiteral("card_no"), QStringLiteral("6222020200117777777")},
                                          {QStringLiteral("owner"), QStringLiteral("孙七")},
                                          {QStringLiteral("cert_no"), QStringLiteral("11010119950505123x")},
                                          {QStringLiteral("phone"), demo::kNewcomer.phone},
                                          {QStringLiteral("total_fee"), QStringLiteral("218")}})),
            0);
        // The test debit brings in 218 fen, and the card now shows.
        expectFigures("after the binding", 218, 0, 0, 2, true);
        const QJsonObject info = SandboxCalls::data(cas(QStringLiteral("GetUserInfo"), {}));
        QCOMPARE(SandboxCalls::text(info, QStringLiteral("username")), QStringLiteral("孙七"));
        // The lowercase x sent with the certificate number is stored and returned as an uppercase
        // X.
        QCOMPARE(SandboxCalls::text(info, QStringLiteral("idcard")), QStringLiteral("11010119950505123X"));

        // Both password fields carry the md5 of the same password. The balance payments and
        // withdrawals below depend on it.
        QCOMPARE(
            SandboxCalls::status(cas(QStringLiteral("SetPaypwd"),
                                     {{QStringLiteral("pay_pwd"), SandboxCalls::md5(kPayPassword)},
                                      {QStringLiteral("repeatpay_pwd"), SandboxCalls::md5(kPayPassword)}})),
            0);
        // A card top-up of 2000000 fen brings the balance to 2000218.
        QCOMPARE(
            SandboxCalls::status(m_calls->payByCard(
                QStringLiteral("BindCard2"), {{QStringLiteral("member_id"), kNewcomer},
                                              {QStringLiteral("total_fee"), QStringLiteral("2000000")}})),
            0);
        expectFigures("after the top-up", 2000218, 0, 0, 2, true);

        // The new-user product twice, both ordered before either is paid: the second payment is refused.
        const QString firstNew = makeOrder(QStringLiteral("1"), QStringLiteral("1000"));
        const QString secondNew = makeOrder(QStringLiteral("1"), QStringLiteral("500"));
        // Both orders on product 1 exist before either is paid, and unpaid orders move none of the
        // figures.
        QVERIFY(!firstNew.isEmpty() && !secondNew.isEmpty());
        expectFigures("after two unpaid orders", 2000218, 0, 0, 2, true);
        QCOMPARE(SandboxCalls::status(payFromBalance(firstNew, QStringLiteral("1000.00"))), 0);
        // The first payment takes 100000 fen from the balance (2000218 − 100000 = 1900218) and
        // adds the same amount to the principal.
        expectFigures("after the new-user product", 1900218, 100000, 1, 2, true);
        const QJsonObject again = payFromBalance(secondNew, QStringLiteral("500.00"));
        // The second payment for the new-user product is refused with status 1, and nothing moves.
        QCOMPARE(SandboxCalls::status(again), 1);
        QCOMPARE(SandboxCalls::msg(again), QStringLiteral("您已经不是新手，不能购买新手产品啦"));
        expectFigures("after the new-user product again", 1900218, 100000, 1, 2, true);

        // One voucher on two orders: its discount is given once, to the order paid first.
        const QString withVoucher =
            makeOrder(QStringLiteral("2"), QStringLiteral("6000"), QStringLiteral("14"));
        // Both orders carry voucher 14, and each is valid while neither is paid.
        const QString sameVoucher =
            makeOrder(QStringLiteral("2"), QStringLiteral("5000"), QStringLiteral("14"));
        QVERIFY(!withVoucher.isEmpty() && !sameVoucher.isEmpty());
        // The card pays 595000 fen, so the balance stays at 1900218 and the unused vouchers drop
        // from two to one.
        QCOMPARE(SandboxCalls::status(m_calls->payByCard(
                     QStringLiteral("BindCard"), {{QStringLiteral("member_id"), kNewcomer},
                                                  {QStringLiteral("order_no"), withVoucher},
                                                  {QStringLiteral("total_fee"), QStringLiteral("595000")}})),
                 0);
        // The principal is the 6000 invested; the card paid 5950.
        expectFigures("after the voucher", 1900218, 700000, 2, 1, true);
        // 4950 is the 5000 order less the same voucher's 50. It is refused because the voucher is
        // already used, and nothing moves.
        const QJsonObject twice = payFromBalance(sameVoucher, QStringLiteral("4950.00"));
        QCOMPARE(SandboxCalls::status(twice), 1);
        QCOMPARE(SandboxCalls::msg(twice), QStringLiteral("该代金券已被使用，请重新下单"));
        expectFigures("after the voucher again", 1900218, 700000, 2, 1, true);

        // The other voucher, from the balance.
        const QString other = makeOrder(QStringLiteral("2"), QStringLiteral("3000"), QStringLiteral("15"));
        // Voucher 15 takes 20 off 3000, so 2980 yuan leaves the balance: 1900218 − 298000 =
        // 1602218. The principal grows by 300000 to 1000000.
        QCOMPARE(SandboxCalls::status(payFromBalance(other, QStringLiteral("2980.00"))), 0);
        expectFigures("after the second voucher", 1602218, 1000000, 3, 0, true);

        // Three withdrawals: two free, the third with its fee.
        for (const char *money : {"100", "200.5", "300"}) {
            // 100, 200.5 and 300 yuan are 10000, 20050 and 30000 fen. Each withdrawal needs the
            // md5 of the pay password.
            QCOMPARE(
                SandboxCalls::status(cas(QStringLiteral("WithdrawDeposit"),
                                         {{QStringLiteral("withdraw_money"), QString::fromLatin1(money)},
                                          {QStringLiteral("pay_pwd"), SandboxCalls::md5(kPayPassword)}})),
                0);
        }
        // 1602218 − 60050 − 200 = 1541968, where the 200 fen is the third withdrawal's fee.
        // Principal, investments and vouchers are unchanged.
        expectFigures("after the withdrawals", 1602218 - 10000 - 20050 - 30000 - 200, 1000000, 3, 0, true);
    }
};

QELUX_TEST_MAIN(tst_SandboxWalk)
#include "tst_SandboxWalk.moc"
