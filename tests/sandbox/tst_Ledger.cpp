/*
 * Tests the sandbox ledger's money helpers and its posting against a Store seeded with one user
 * whose balance of 100.10 matches a single ledger entry. The tests expect ledger::fen to turn a
 * yuan string into whole fen or -1, and ledger::yuan to turn fen back into text. Posting must move
 * the account balance and list the statement newest first. An overdraft or an unknown user must be
 * refused with nothing changed.
 */
#include "support/TestMain.h"

#include "Ledger.h"
#include "Store.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace sandbox;

class tst_Ledger : public QObject
{
    Q_OBJECT

    static Store store()
    {
        // Each test calls store() for a fresh copy, so posts made in one test never reach another;
        // the seeded user's balance and the one ledger row agree at 100.10, the figure every test
        // starts from.
        Store s;
        s.setSeed(QJsonObject{
            {QStringLiteral("users"),
             QJsonArray{QJsonObject{{QStringLiteral("userid"), QStringLiteral("1")},
                                    {QStringLiteral("phone"), QStringLiteral("13800000000")},
                                    {QStringLiteral("balance"), QStringLiteral("100.10")}}}},
            {QStringLiteral("ledger"),
             QJsonArray{QJsonObject{{QStringLiteral("userid"), QStringLiteral("1")},
                                    {QStringLiteral("name"), QStringLiteral("充值")},
                                    {QStringLiteral("money"), QStringLiteral("100.10")},
                                    {QStringLiteral("balance"), QStringLiteral("100.10")},
                                    {QStringLiteral("ctime"), QStringLiteral("2026-01-01 10:00:00")}}}},
        });
        return s;
    }

private Q_SLOTS:
    void amounts_data()
    {
        QTest::addColumn<QString>("yuan");
        QTest::addColumn<qint64>("fen");
        QTest::newRow("two decimals") << "123.45" << qint64(12345);
        QTest::newRow("one decimal") << "0.1" << qint64(10);
        QTest::newRow("whole") << "100" << qint64(10000);
        // An expected -1 marks a string fen must refuse: a third decimal place, a non-digit, or
        // nothing at all.
        QTest::newRow("three decimals") << "1.005" << qint64(-1);
        QTest::newRow("letters") << "10a" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }
    void amounts()
    {
        QFETCH(QString, yuan);
        QFETCH(qint64, fen);
        QCOMPARE(ledger::fen(yuan), fen);
        // Only accepted amounts are round-tripped: yuan(12345) must parse back to 12345, so
        // formatting and parsing agree; -1 has no yuan form to check.
        if (fen >= 0)
            QCOMPARE(ledger::fen(ledger::yuan(fen)), fen);
    }

    void postsMoveTheBalanceAndWriteEntriesNewestFirst()
    {
        Store s = store();
        // 100.10 yuan is 10010 fen.
        QCOMPARE(ledger::balance(s, QStringLiteral("1")), qint64(10010));
        // Posting -10000 leaves 10 fen, then +5 leaves 15 fen, which the account stores as the
        // text 0.15.
        QVERIFY(ledger::post(s, QStringLiteral("1"), QStringLiteral("投资"), -10000));
        QVERIFY(ledger::post(s, QStringLiteral("1"), QStringLiteral("充值"), 5));
        QCOMPARE(s.accountById(QStringLiteral("1")).value(QStringLiteral("balance")).toString(),
                 QStringLiteral("0.15"));
        // Three rows, newest first: index 0 is the 5-fen post, index 1 the -100.00 post with 0.10
        // left after it, and index 2 the seeded row.
        const QJsonArray rows = ledger::entries(s, QStringLiteral("1"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).toObject().value(QStringLiteral("money")).toString(), QStringLiteral("0.05"));
        QCOMPARE(rows.at(1).toObject().value(QStringLiteral("money")).toString(), QStringLiteral("-100.00"));
        QCOMPARE(rows.at(1).toObject().value(QStringLiteral("balance")).toString(), QStringLiteral("0.10"));
        QCOMPARE(rows.at(2).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("充值"));
    }

    void anOverdraftOrAnUnknownUserChangesNothing()
    {
        Store s = store();
        // -10011 is one fen more than the 10010 held, so it must fail; user 2 is not in the seed.
        QVERIFY(!ledger::post(s, QStringLiteral("1"), QStringLiteral("提现"), -10011));
        QVERIFY(!ledger::post(s, QStringLiteral("2"), QStringLiteral("充值"), 100));
        // Both refusals must leave the balance and the single seeded entry untouched.
        QCOMPARE(ledger::balance(s, QStringLiteral("1")), qint64(10010));
        QCOMPARE(ledger::entries(s, QStringLiteral("1")).size(), 1);
    }
};

QELUX_TEST_MAIN(tst_Ledger)
#include "tst_Ledger.moc"
