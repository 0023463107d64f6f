// The demo data tells one story: each seeded user's balance has the statement that leads to it, a referrer
// is the user the account came through, and the broker's two commission lists hold different rows.
#include "support/TestMain.h"

#include "SandboxCalls.h"

#include <QJsonDocument>
#include <QSet>

class tst_SandboxDemoData : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxCalls> m_calls;

    QJsonObject cas(const QString &action, const peer::Form &form)
    {
        return m_calls->call(QStringLiteral("Cas"), action, form);
    }

    QStringList userIds()
    {
        QStringList ids;
        for (const QJsonValue &user : m_calls->store().users())
            ids << SandboxCalls::text(user.toObject(), QStringLiteral("userid"));
        return ids;
    }

private Q_SLOTS:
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
            const QString last =
                rows.isEmpty() ? QStringLiteral("0.00")
                               : SandboxCalls::text(rows.first().toObject(), QStringLiteral("flow_asset"));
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
            if (parent.isEmpty() || parent == QLatin1String("0")) {
                QVERIFY(recommender.isEmpty());
                continue;
            }
            QJsonObject referrer = m_calls->store().accountByPhone(recommender);
            if (referrer.isEmpty())
                referrer = m_calls->store().accountByUserCode(recommender);
            QCOMPARE(SandboxCalls::text(referrer, QStringLiteral("userid")), parent);
            ++referred;
        }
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
            const QJsonArray current =
                SandboxCalls::data(m_calls->call(QStringLiteral("Order"), QStringLiteral("GetOrderList"),
                                                 {{QStringLiteral("userid"), id},
                                                  {QStringLiteral("tag"), QStringLiteral("1")},
                                                  {QStringLiteral("psize"), QStringLiteral("100")}}))
                    .value(QStringLiteral("info"))
                    .toArray();
            const QJsonArray unused =
                SandboxCalls::data(cas(QStringLiteral("GetUserVoucher"),
                                       {{QStringLiteral("userid"), id},
                                        {QStringLiteral("voucher_status"), QStringLiteral("1")}}))
                    .value(QStringLiteral("voucher"))
                    .toArray();
            const QString earned = SandboxCalls::text(
                SandboxCalls::data(cas(QStringLiteral("GetEarnings"), {{QStringLiteral("userid"), id}})),
                QStringLiteral("total"));
            QCOMPARE(SandboxCalls::text(me, QStringLiteral("total")),
                     SandboxCalls::text(total, QStringLiteral("all_asset")));
            QCOMPARE(SandboxCalls::text(me, QStringLiteral("asset")),
                     SandboxCalls::text(total, QStringLiteral("asset")));
            QCOMPARE(SandboxCalls::text(me, QStringLiteral("goods_num")).toInt(), int(current.size()));
            QCOMPARE(SandboxCalls::text(me, QStringLiteral("voucher_num")).toInt(), int(unused.size()));
            QCOMPARE(SandboxCalls::text(me, QStringLiteral("count_income")), earned);
        }
    }

    void theCommissionListsHoldDifferentRows()
    {
        QSet<QByteArray> pending;
        int settled = 0;
        for (const char *status : {"1", "2"}) {
            for (int page = 1; page <= 5; ++page) {
                const QJsonArray rows =
                    cas(QStringLiteral("GetUserBrokerage"),
                        {{QStringLiteral("userid"), QStringLiteral("10002")},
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
                    const QByteArray key = QJsonDocument(told).toJson(QJsonDocument::Compact);
                    if (*status == '1') {
                        pending.insert(key);
                    } else {
                        ++settled;
                        QVERIFY2(!pending.contains(key), key.constData());
                    }
                }
                if (rows.size() < 20)
                    break;
            }
        }
        QVERIFY(!pending.isEmpty());
        QVERIFY(settled > 0);
    }
};

QELUX_TEST_MAIN(tst_SandboxDemoData)
#include "tst_SandboxDemoData.moc"
