/*
 * Checks that DataModel builds display strings from a balance row and an income row of JSON. Money
 * is accepted both as a number and as text, and keys that are absent or null come out as empty
 * strings.
 */
#include "support/TestMain.h"

#include "core/model/DataModel.h"

class tst_DataModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void balanceRow()
    {
        const DataModel row = DataModel::fromBalanceRow(QJsonObject{{"type", "充值"},
                                                                    {"ctime", "2016-05-03 23:30:00"},
                                                                    {"status", "+"},
                                                                    {"money", 100},
                                                                    {"flow_asset", "1100.00"}});
        QCOMPARE(row.nameStr(), QStringLiteral("充值"));
        QCOMPARE(row.cTimeStr(), QString("2016-05-03 23:30:00"));
        // The numeric money 100 is shown with the status sign in front of it, giving +100.
        QCOMPARE(row.moneyStr(), QString("+100"));
        QCOMPARE(row.balanceStr(), QString("1100.00"));
    }

    void incomeRowWithMissingKeys()
    {
        const DataModel row = DataModel::fromIncomeRow(
            QJsonObject{{"goods_name", "稳盈宝"}, {"money", "8.5"}, {"type", QJsonValue::Null}});
        QCOMPARE(row.nameStr(), QStringLiteral("稳盈宝"));
        // Money given as text is kept as written, with no sign added.
        QCOMPARE(row.moneyStr(), QString("8.5"));
        QCOMPARE(row.balanceStr(), QString(""));
        QCOMPARE(row.cTimeStr(), QString(""));
    }
};

QELUX_TEST_MAIN(tst_DataModel)

#include "tst_DataModel.moc"
