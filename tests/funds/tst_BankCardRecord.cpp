/*
 * Tests how BankCardRecord reads cards from a server answer: cardsOf takes only an array under
 * "data" and keeps its object entries, and firstOf is empty when there are none.
 */
#include "support/TestMain.h"

#include "funds/BankCardRecord.h"

#include <QJsonArray>
#include <QJsonObject>

class tst_BankCardRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardsOfAnAnswer_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("firstNo");
        const QJsonObject card{
            {"bank_name", "招商银行"}, {"bank_no", 1093}, {"phonebankcard", "13912345678"}};
        QTest::newRow("one card") << QJsonValue(QJsonArray{card}) << 1 << QStringLiteral("1093");
        QTest::newRow("two cards") << QJsonValue(QJsonArray{card, QJsonObject{{"bank_no", "2"}}}) << 2
                                   << QStringLiteral("1093");
        QTest::newRow("empty list") << QJsonValue(QJsonArray()) << 0 << QString();
        QTest::newRow("object") << QJsonValue(card) << 0 << QString();
        // Text that looks like a list is not parsed as one.
        QTest::newRow("text") << QJsonValue(QStringLiteral("[]")) << 0 << QString();
        QTest::newRow("null") << QJsonValue() << 0 << QString();
        QTest::newRow("list of texts") << QJsonValue(QJsonArray{QStringLiteral("1093")}) << 0 << QString();
        // Non-object entries are skipped, so the card after "x" becomes the first.
        QTest::newRow("text before a card")
            << QJsonValue(QJsonArray{QStringLiteral("x"), card}) << 1 << QStringLiteral("1093");
    }

    void cardsOfAnAnswer()
    {
        QFETCH(QJsonValue, data);
        QFETCH(int, count);
        QFETCH(QString, firstNo);
        const QJsonObject answer{{"status", 0}, {"msg", ""}, {"data", data}};
        QCOMPARE(BankCardRecord::cardsOf(answer).size(), count);
        const auto first = BankCardRecord::firstOf(answer);
        QCOMPARE(first.has_value(), count > 0);
        if (first)
            QCOMPARE(first->bank_no(), firstNo);
    }

    void missingFieldsAreEmpty()
    {
        // A null field reads as an empty string, and the number 5 in "quota" reads as "5".
        const BankCardRecord card = BankCardRecord::fromJson({{"bank_name", QJsonValue()}, {"quota", 5}});
        QCOMPARE(card.bank_name(), QString());
        QCOMPARE(card.phonebankcard(), QString());
        QCOMPARE(card.quota(), QStringLiteral("5"));
    }
};

QELUX_TEST_MAIN(tst_BankCardRecord)
#include "tst_BankCardRecord.moc"
