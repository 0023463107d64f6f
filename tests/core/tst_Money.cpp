#include "support/TestMain.h"

#include "core/util/Money.h"

class tst_Money : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void yuanToFen_data()
    {
        QTest::addColumn<QString>("yuan");
        QTest::addColumn<QString>("fen");
        QTest::newRow("fraction below one") << "0.53"
                                            << "53";
        QTest::newRow("two decimals") << "1234.56"
                                      << "123456";
        QTest::newRow("one decimal") << "0.1"
                                     << "10";
        // 0.29 * 100 is 28.999... as a double: the digits must not go through one.
        QTest::newRow("no float rounding") << "0.29"
                                           << "29";
        QTest::newRow("third decimal dropped") << "150.999"
                                               << "15099";
        QTest::newRow("whole") << "100"
                               << "10000";
        QTest::newRow("trailing dot") << "100."
                                      << "10000";
        QTest::newRow("leading dot") << ".5"
                                     << "50";
        QTest::newRow("leading zeros") << "007.00"
                                       << "700";
        QTest::newRow("zero") << "0.00"
                              << "0";
        QTest::newRow("blanks around") << " 2.18 "
                                       << "218";
        QTest::newRow("large") << "12345678901234.56"
                               << "1234567890123456";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("dot only") << "."
                                  << "";
        QTest::newRow("negative") << "-1"
                                  << "";
        QTest::newRow("exponent") << "1e3"
                                  << "";
        QTest::newRow("separator") << "1,000"
                                   << "";
        QTest::newRow("two dots") << "1.2.3"
                                  << "";
        QTest::newRow("letters after") << "100abc"
                                       << "";
        QTest::newRow("fullwidth digits") << "１００"
                                          << "";
    }
    void yuanToFen()
    {
        QFETCH(QString, yuan);
        QFETCH(QString, fen);
        QCOMPARE(util::yuanToFen(yuan), fen);
    }
};

QELUX_TEST_MAIN(tst_Money)
#include "tst_Money.moc"
