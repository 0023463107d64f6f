// A user without a card walks through the sandbox as the client would take them: a card binding, a top-up,
// the new-user product bought twice, one voucher on two orders, another voucher, withdrawals. After each
// step every figure that two screens show must be the same on both: "我" against the total-assets screen,
// the statement, the investment list and the voucher list.
#include "support/TestMain.h"

#include "SandboxCalls.h"

#include "Ledger.h"

using namespace sandbox;

namespace {

const QString kUser = QStringLiteral("10004");
const QString kPayPassword = QStringLiteral("246810");

} // namespace

class tst_SandboxWalk : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxCalls> m_calls;

    QJsonObject cas(const QString &action, peer::Form form)
    {
        form.insert(QStringLiteral("userid"), kUser);
        return m_calls->call(QStringLiteral("Cas"), action, form);
    }

    // Every row of a paged list, page by page.
    QJsonArray allRows(const QString &module, const QString &action, peer::Form form, const QString &key)
    {
        QJsonArray rows;
        form.insert(QStringLiteral("userid"), kUser);
        form.insert(QStringLiteral("psize"), QStringLiteral("10"));
        for (int page = 1; page < 50; ++page) {
            form.insert(QStringLiteral("p"), QString::number(page));
            const QJsonArray some =
                SandboxCalls::data(m_calls->call(module, action, form)).value(key).toArray();
            for (const QJsonValue &row : some)
                rows.append(row);
            if (some.size() < 10)
                break;
        }
        return rows;
    }

    QString makeOrder(const QString &goodsId, const QString &money, const QString &voucher = QString())
    {
        peer::Form form{{QStringLiteral("userid"), kUser},
                        {QStringLiteral("goods_id"), goodsId},
                        {QStringLiteral("buy_money"), money}};
        if (!voucher.isEmpty())
            form.insert(QStringLiteral("voucher"), voucher);
        const QJsonObject answer = m_calls->call(QStringLiteral("Order"), QStringLiteral("MakeOrder"), form);
        if (SandboxCalls::status(answer) != 0)
            qWarning() << "MakeOrder refused:" << SandboxCalls::msg(answer);
        return SandboxCalls::text(SandboxCalls::data(answer), QStringLiteral("order_no"));
    }

    QJsonObject payFromBalance(const QString &orderNo, const QString &money)
    {
        return m_calls->call(QStringLiteral("Pay"), QStringLiteral("BalancePaid"),
                             {{QStringLiteral("member_id"), kUser},
                              {QStringLiteral("order_no"), orderNo},
                              {QStringLiteral("total_fee"), money},
                              {QStringLiteral("pay_pwd"), SandboxCalls::md5(kPayPassword)}});
    }

    // What every screen shows of the user's money must agree, and be what the walk expects.
    void expectFigures(const char *step, qint64 balanceFen, qint64 principalFen, int investments,
                       int vouchers, bool card)
    {
        const QString where = QString::fromUtf8(step);
        const QJsonObject me = SandboxCalls::data(cas(QStringLiteral("GetUserMoneyDetail"), {}));
        const QJsonObject total = SandboxCalls::data(cas(QStringLiteral("GetMytotalassets"), {}));
        const QJsonArray statement =
            allRows(QStringLiteral("Cas"), QStringLiteral("GetRecordLog"), {}, QStringLiteral("content"));
        const QJsonArray current =
            allRows(QStringLiteral("Order"), QStringLiteral("GetOrderList"),
                    {{QStringLiteral("tag"), QStringLiteral("1")}}, QStringLiteral("info"));
        const QJsonArray unused =
            SandboxCalls::data(cas(QStringLiteral("GetUserVoucher"),
                                   {{QStringLiteral("voucher_status"), QStringLiteral("1")}}))
                .value(QStringLiteral("voucher"))
                .toArray();
        const QJsonArray cards =
            cas(QStringLiteral("MyBankcard"), {}).value(QStringLiteral("data")).toArray();
        auto fen = [](const QJsonObject &object, const char *key) {
            return ledger::fen(SandboxCalls::text(object, QString::fromLatin1(key)));
        };

        // The balance: "我", the total-assets screen, the statement's last balance and its entries' sum.
        QVERIFY2(fen(me, "asset") == balanceFen,
                 qPrintable(where + QStringLiteral(": ") + me.value("asset").toString()));
        QCOMPARE(fen(me, "asset_sum"), balanceFen);
        QCOMPARE(fen(total, "asset"), balanceFen);
        qint64 sum = 0;
        for (const QJsonValue &row : statement) {
            const qint64 money = fen(row.toObject(), "money");
            sum += SandboxCalls::text(row.toObject(), QStringLiteral("status")) == QLatin1String("-") ? -money
                                                                                                      : money;
        }
        QVERIFY2(sum == balanceFen, qPrintable(where));
        if (!statement.isEmpty())
            QCOMPARE(fen(statement.first().toObject(), "flow_asset"), balanceFen);

        // The total: "我" says what the total-assets screen adds up.
        QVERIFY2(fen(total, "principal_all") == principalFen, qPrintable(where));
        QCOMPARE(fen(total, "all_asset"),
                 fen(total, "asset") + fen(total, "principal_all") + fen(total, "brokerage_one"));
        QCOMPARE(fen(me, "total"), fen(total, "all_asset"));

        // The counts: the lists the rows open.
        QVERIFY2(current.size() == investments, qPrintable(where));
        QCOMPARE(SandboxCalls::text(me, QStringLiteral("goods_num")).toInt(), int(current.size()));
        QVERIFY2(unused.size() == vouchers, qPrintable(where));
        QCOMPARE(SandboxCalls::text(me, QStringLiteral("voucher_num")).toInt(), int(unused.size()));
        QCOMPARE(me.value(QStringLiteral("is_tiecard")).toInt(), card ? 1 : 0);
        QCOMPARE(cards.size(), card ? 1 : 0);
    }

private Q_SLOTS:
    void init() { m_calls = std::make_unique<SandboxCalls>(); }

    void aNewUsersFiguresAgreeAfterEveryStep()
    {
        expectFigures("at the start", 0, 0, 0, 2, false);

        // A binding: the test debit comes in, the holder becomes the account's real name.
        QCOMPARE(
            SandboxCalls::status(m_calls->payByCard(
                QStringLiteral("Debit"), {{QStringLiteral("member_id"), kUser},
                                          {QStringLiteral("card_no"), QStringLiteral("6222020200117777777")},
                                          {QStringLiteral("owner"), QStringLiteral("孙七")},
                                          {QStringLiteral("cert_no"), QStringLiteral("11010119950505123x")},
                                          {QStringLiteral("phone"), QStringLiteral("13800138002")},
                                          {QStringLiteral("total_fee"), QStringLiteral("218")}})),
            0);
        expectFigures("after the binding", 218, 0, 0, 2, true);
        const QJsonObject info = SandboxCalls::data(cas(QStringLiteral("GetUserInfo"), {}));
        QCOMPARE(SandboxCalls::text(info, QStringLiteral("username")), QStringLiteral("孙七"));
        QCOMPARE(SandboxCalls::text(info, QStringLiteral("idcard")), QStringLiteral("11010119950505123X"));

        QCOMPARE(
            SandboxCalls::status(cas(QStringLiteral("SetPaypwd"),
                                     {{QStringLiteral("pay_pwd"), SandboxCalls::md5(kPayPassword)},
                                      {QStringLiteral("repeatpay_pwd"), SandboxCalls::md5(kPayPassword)}})),
            0);
        QCOMPARE(
            SandboxCalls::status(m_calls->payByCard(
                QStringLiteral("BindCard2"), {{QStringLiteral("member_id"), kUser},
                                              {QStringLiteral("total_fee"), QStringLiteral("2000000")}})),
            0);
        expectFigures("after the top-up", 2000218, 0, 0, 2, true);

        // The new-user product twice, both ordered before either is paid: the second payment is refused.
        const QString firstNew = makeOrder(QStringLiteral("1"), QStringLiteral("1000"));
        const QString secondNew = makeOrder(QStringLiteral("1"), QStringLiteral("500"));
        QVERIFY(!firstNew.isEmpty() && !secondNew.isEmpty());
        expectFigures("after two unpaid orders", 2000218, 0, 0, 2, true);
        QCOMPARE(SandboxCalls::status(payFromBalance(firstNew, QStringLiteral("1000.00"))), 0);
        expectFigures("after the new-user product", 1900218, 100000, 1, 2, true);
        const QJsonObject again = payFromBalance(secondNew, QStringLiteral("500.00"));
        QCOMPARE(SandboxCalls::status(again), 1);
        QCOMPARE(SandboxCalls::msg(again), QStringLiteral("您已经不是新手，不能购买新手产品啦"));
        expectFigures("after the new-user product again", 1900218, 100000, 1, 2, true);

        // One voucher on two orders: its discount is given once, to the order paid first.
        const QString withVoucher =
            makeOrder(QStringLiteral("2"), QStringLiteral("6000"), QStringLiteral("14"));
        const QString sameVoucher =
            makeOrder(QStringLiteral("2"), QStringLiteral("5000"), QStringLiteral("14"));
        QVERIFY(!withVoucher.isEmpty() && !sameVoucher.isEmpty());
        QCOMPARE(SandboxCalls::status(m_calls->payByCard(
                     QStringLiteral("BindCard"), {{QStringLiteral("member_id"), kUser},
                                                  {QStringLiteral("order_no"), withVoucher},
                                                  {QStringLiteral("total_fee"), QStringLiteral("595000")}})),
                 0);
        expectFigures("after the voucher", 1900218, 695000, 2, 1, true);
        const QJsonObject twice = payFromBalance(sameVoucher, QStringLiteral("4950.00"));
        QCOMPARE(SandboxCalls::status(twice), 1);
        QCOMPARE(SandboxCalls::msg(twice), QStringLiteral("该代金券已被使用，请重新下单"));
        expectFigures("after the voucher again", 1900218, 695000, 2, 1, true);

        // The other voucher, from the balance.
        const QString other = makeOrder(QStringLiteral("2"), QStringLiteral("3000"), QStringLiteral("15"));
        QCOMPARE(SandboxCalls::status(payFromBalance(other, QStringLiteral("2980.00"))), 0);
        expectFigures("after the second voucher", 1602218, 993000, 3, 0, true);

        // Three withdrawals: two free, the third with its fee.
        for (const char *money : {"100", "200.5", "300"}) {
            QCOMPARE(
                SandboxCalls::status(cas(QStringLiteral("WithdrawDeposit"),
                                         {{QStringLiteral("withdraw_money"), QString::fromLatin1(money)},
                                          {QStringLiteral("pay_pwd"), SandboxCalls::md5(kPayPassword)}})),
                0);
        }
        expectFigures("after the withdrawals", 1602218 - 10000 - 20050 - 30000 - 200, 993000, 3, 0, true);
    }
};

QELUX_TEST_MAIN(tst_SandboxWalk)
#include "tst_SandboxWalk.moc"
