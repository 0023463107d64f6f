/*
 * Checks that CompactRows, filled by append, gives back through at() each JSON value it was given,
 * equal in value and in the kind of number. It also checks that it holds up under thousands of
 * rows, one very large row, and clear followed by reuse. Out-of-range indexes read back as
 * undefined rather than failing.
 */
#include "support/TestMain.h"

#include "ui/common/CompactRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

class tst_CompactRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Whatever a row held, it reads back the same: the same keys, values and kinds of value.
    void rowsReadBackAsTheyCame_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("product") << QByteArray(
            "[{\"goods_id\":\"12\",\"goods_name\":\"稳健理财 12 号\",\"yield\":6.5,\"financial_period\":30,"
            "\"low_pay\":1000,\"comment\":\"期限清晰，收益稳健\",\"schedule\":\"45\",\"goods_status\":1}]");
        QTest::newRow("numbers of every kind") << QByteArray(
            "[{\"a\":0,\"b\":-1,\"c\":8.5,\"d\":0.1,\"e\":1e20,\"f\":9007199254740993,\"g\":-2.5e-7,"
            "\"h\":65504,\"i\":3.4028234663852886e38,\"j\":1e-300}]");
        QTest::newRow("nested") << QByteArray(
            "[{\"data\":{\"list\":[1,\"2\",[],{},null,true,false],\"empty\":\"\"},\"n\":null}]");
        // Rows need not be objects: numbers, texts, null, booleans and nested arrays are kept too.
        QTest::newRow("rows that are not objects") << QByteArray("[1,\"text\",null,true,[1,[2]]]");
        // Each row must keep only its own keys, even when other rows share them or lack them.
        QTest::newRow("keys that only some rows have")
            << QByteArray("[{\"a\":1},{\"b\":2,\"a\":3},{\"c\":{\"a\":{\"b\":4}}},{}]");
        QTest::newRow("texts") << QByteArray("[{\"t\":\"a\\\"b\\\\c\\n\\u0001 😀 \\ud800\",\"长键\":\"值\"}]");
    }

    void rowsReadBackAsTheyCame()
    {
        QFETCH(QByteArray, json);
        const QJsonArray rows = QJsonDocument::fromJson(json).array();
        // An empty array would leave the loops below with nothing to check, so each row's JSON
        // must parse to at least one row.
        QVERIFY(!rows.isEmpty());
        CompactRows kept;
        for (const QJsonValue &row : rows)
            kept.append(row);
        // Each append keeps exactly one row, whatever kind of value it is.
        QCOMPARE(kept.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(kept.at(i), rows.at(i));
            // The same kinds too: an integer stays an integer, a fraction a fraction.
            QCOMPARE(QJsonDocument(QJsonArray{kept.at(i)}).toJson(),
                     QJsonDocument(QJsonArray{rows.at(i)}).toJson());
        }
        // Indexes below zero or at size() read as undefined.
        QVERIFY(kept.at(-1).isUndefined());
        QVERIFY(kept.at(rows.size()).isUndefined());
    }

    // Rows of a list that grows past one block, and one row larger than a block, all read back.
    void manyAndLargeRows()
    {
        CompactRows kept;
        const QString large(100000, QChar(0x7a3f));
        for (int i = 0; i < 5000; ++i) {
            kept.append(
                QJsonObject{{"goods_id", QString::number(i)}, {"goods_name", QString("产品 %1").arg(i)}});
            // The large row is appended right after i = 2500, so it lands at index 2501 and every
            // later row moves up one. i = 2501 sits at 2502 and i = 4999 at 5000, for 5001 rows in
            // all.
            if (i == 2500)
                kept.append(QJsonObject{{"comment", large}});
        }
        QCOMPARE(kept.size(), 5001);
        QCOMPARE(kept.at(0).toObject().value("goods_name").toString(), QString("产品 0"));
        QCOMPARE(kept.at(2501).toObject().value("comment").toString(), large);
        QCOMPARE(kept.at(2502).toObject().value("goods_id").toString(), QString("2501"));
        QCOMPARE(kept.at(5000).toObject().value("goods_name").toString(), QString("产品 4999"));
        // After clear the store is empty and can be filled again from index 0.
        kept.clear();
        QVERIFY(kept.isEmpty());
        kept.append(QJsonObject{{"x", 1}});
        QCOMPARE(kept.at(0), QJsonValue(QJsonObject{{"x", 1}}));
    }
};

QELUX_TEST_MAIN(tst_CompactRows)
#include "tst_CompactRows.moc"
