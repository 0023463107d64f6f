/*
 * Checks Money, an amount held as whole fen or as no value, and TypedMoney, which reads what a
 * person types. Rows cover server figures sent as numbers or texts, typed texts, the strict text
 * reader and the shown forms. They also cover comparisons against server bounds at sizes where a
 * float or double would lose cents, and arithmetic. Every expected amount is an exact qint64 fen
 * count, and -1 in a fen column marks a reading that must give no value. No value has its own
 * rules: it equals nothing, not even nought, orders against nothing, and shows as nought.
 */
#include "support/TestMain.h"

#include "core/util/Money.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// A reading: a figure of the server, or what a person typed.
enum class From { Server, Typed };

} // namespace

// Registers From with the meta-type system so it can be a QTest column and fetched with QFETCH.
Q_DECLARE_METATYPE(From)

class tst_Money : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What each reader makes of a figure: an amount in whole fen, or none. "fen" -1 means not a value.
    void readings_data()
    {
        QTest::addColumn<From>("from");
        QTest::addColumn<QJsonValue>("figure");
        QTest::addColumn<qint64>("fen");
        // The amount as the typed reader reads it; empty for a figure of the server.
        QTest::addColumn<QString>("text");
        // Whether digits past the fen were dropped from the typed text. It is false in every
        // server row.
        QTest::addColumn<bool>("moreThanFen");

        // Server rows leave text empty and moreThanFen false, since only typed readings check
        // those two columns.
        auto server = [](const char *name, const QJsonValue &figure, qint64 fen) {
            QTest::newRow(name) << From::Server << figure << fen << QString() << false;
        };
        server("text with two decimals", QStringLiteral("1234.56"), 123456);
        server("text, whole", QStringLiteral("100"), 10000);
        server("text, one decimal", QStringLiteral("0.1"), 10);
        // 0.29 * 100 is 28.999... as a double: the digits must not go through one.
        server("text, no float rounding", QStringLiteral("0.29"), 29);
        // Digits past the second decimal are dropped, not rounded: 150.999 gives 15099 fen, not
        // 15100.
        server("text, third decimal dropped", QStringLiteral("150.999"), 15099);
        server("text, trailing point", QStringLiteral("100."), 10000);
        server("text, leading point", QStringLiteral(".5"), 50);
        server("text, leading noughts", QStringLiteral("007.00"), 700);
        server("text, nought", QStringLiteral("0.00"), 0);
        server("text, blanks around", QStringLiteral(" 2.18 "), 218);
        server("text, negative", QStringLiteral("-0.05"), -5);
        server("text, a cent over half a million", QStringLiteral("500000.01"), 50000001);
        // Fifteen whole digits and two decimals make 17 digits of fen, which qint64 holds exactly.
        // Sixteen whole digits are refused below.
        server("text, fifteen whole digits", QStringLiteral("999999999999999.99"), 99999999999999999);
        server("number, whole", 100000, 10000000);
        server("number, with fen", 99.99, 9999);
        server("number, a cent over half a million", 500000.01, 50000001);
        // 1000000000.01 is not exact as a double, yet the reading must give exactly 100000000001
        // fen.
        server("number, a cent over a billion", 1000000000.01, 100000000001);
        server("number, 0.29", 0.29, 29);
        // The double nearest 1.005 lies just under it, and a third decimal is dropped anyway, so
        // the result is 100 fen.
        server("number, third decimal dropped", 1.005, 100);
        server("number, negative", -12.5, -1250);
        // 1e15 has sixteen whole digits, one more than allowed, so it is not a value.
        server("number, too large", 1e15, -1);
        server("blank text", QStringLiteral(""), -1);
        server("blanks only", QStringLiteral("   "), -1);
        server("a lone point", QStringLiteral("."), -1);
        server("a lone sign", QStringLiteral("-"), -1);
        server("separator", QStringLiteral("1,000.00"), -1);
        // A unit may follow the digits, after a blank too, as in "-5 元". The rows below show it
        // does not rescue a separator, an exponent, or too many digits.
        server("unit after", QStringLiteral("12元"), 1200);
        server("unit after fen", QStringLiteral("1000.00元"), 100000);
        server("unit after, third decimal dropped", QStringLiteral("0.299元"), 29);
        server("blank then unit", QStringLiteral("-5 元"), -500);
        server("unit before", QStringLiteral("元12"), -1);
        server("separator, unit after", QStringLiteral("1,000.00元"), -1);
        server("exponent, unit after", QStringLiteral("1E-2元"), -1);
        server("sixteen whole digits, unit after", QStringLiteral("1000000000000000元"), -1);
        server("exponent", QStringLiteral("1e3"), -1);
        server("plus sign", QStringLiteral("+5"), -1);
        server("two points", QStringLiteral("1.2.3"), -1);
        // Only ASCII digits count. Fullwidth digits, a plus sign, an exponent or a separator make
        // the text not a value.
        server("fullwidth digits", QStringLiteral("１００"), -1);
        server("sixteen whole digits", QStringLiteral("1000000000000000"), -1);
        server("null", QJsonValue(), -1);
        server("missing", QJsonValue(QJsonValue::Undefined), -1);
        server("true", true, -1);
        server("object", QJsonObject{{QStringLiteral("a"), 1}}, -1);
        server("list", QJsonArray{1}, -1);

        // Typed rows also give the text the reader keeps, which is trimmed and without leading
        // noughts, and whether digits past the fen were dropped.
        auto typed = [](const char *name, const char *text, qint64 fen, const char *read, bool more) {
            QTest::newRow(name) << From::Typed << QJsonValue(QString::fromUtf8(text)) << fen
                                << QString::fromUtf8(read) << more;
        };
        typed("typed, whole", "100", 10000, "100", false);
        typed("typed, two decimals kept", "100.50", 10050, "100.50", false);
        typed("typed, one decimal", "2500.5", 250050, "2500.5", false);
        typed("typed, third decimal dropped", "150.999", 15099, "150.99", true);
        typed("typed, third decimal nought", "150.990", 15099, "150.99", false);
        // "500000.001" keeps 500000.00 yuan, and the dropped 1 sets hasMoreThanFen. The nought
        // dropped from "150.990" does not set it.
        typed("typed, a tenth of a fen", "500000.001", 50000000, "500000.00", true);
        // The typed reader takes leading digits after a blank and ignores the letters that follow.
        // The server reader refuses such text.
        typed("typed, letters after", " 100abc", 10000, "100", false);
        typed("typed, leading noughts", "0100", 10000, "100", false);
        typed("typed, leading point", ".5", 50, "0.5", false);
        typed("typed, trailing point", "5.", 500, "5", false);
        // A text that starts with no number holds no amount.
        typed("typed, letters", "abc", -1, "0", false);
        typed("typed, a lone point", ".", -1, "0", false);
        typed("typed, blank", "", -1, "0", false);
        // A typed amount takes no sign, so "-5" is not a value, while the server reader accepts
        // negatives.
        typed("typed, no sign", "-5", -1, "0", false);
        typed("typed, fifteen whole digits", "999999999999999.99", 99999999999999999, "999999999999999.99",
              false);
        // Above every figure of the server, and said so.
        typed("typed, twenty digits", "99999999999999999999", 100000000000000000, "99999999999999999999",
              true);
    }

    void readings()
    {
        QFETCH(From, from);
        QFETCH(QJsonValue, figure);
        QFETCH(qint64, fen);
        QFETCH(QString, text);
        QFETCH(bool, moreThanFen);
        if (from == From::Server) {
            // Server rows check the fen when there is a value, and otherwise how no value behaves.
            const Money money = Money::fromServer(figure);
            QCOMPARE(money.isValue(), fen != -1);
            if (money.isValue())
                QCOMPARE(money.fen(), fen);
            // Not a value is no amount: it is neither nought nor equal to itself.
            if (!money.isValue()) {
                QVERIFY(!(money == Money::fromFen(0)));
                QVERIFY(!(money < Money::fromFen(1)) && !(money > Money::fromFen(-1)));
                // orZero gives a valid nought, so code that needs an amount still gets one.
                QCOMPARE(money.orZero().fen(), 0);
                QVERIFY(money.orZero().isValue());
            }
            return;
        }
        // The typed text is the row's JSON text.
        const TypedMoney typed(figure.toString());
        // One meaning of no amount: a text that starts with no number is not a value, never nought.
        QCOMPARE(typed.isValue(), fen != -1);
        QCOMPARE(typed.money().isValue(), fen != -1);
        if (fen != -1)
            QCOMPARE(typed.money().fen(), fen);
        QCOMPARE(typed.text(), text);
        QCOMPARE(typed.hasMoreThanFen(), moreThanFen);
    }

    // A text read strictly (an amount the client shows or keeps) and as a figure of the server. "fen" -1
    // means not a value.
    void textReaders_data()
    {
        // fromText is strict: a unit after the amount is refused, though fromServer accepts it.
        // Blanks around the amount pass in both.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("strictFen");
        QTest::addColumn<qint64>("serverFen");
        QTest::newRow("amount") << QStringLiteral("1234.56") << qint64(123456) << qint64(123456);
        QTest::newRow("blanks around") << QStringLiteral(" 100 ") << qint64(10000) << qint64(10000);
        QTest::newRow("unit after") << QStringLiteral("1000.00元") << qint64(-1) << qint64(100000);
        QTest::newRow("unit before") << QStringLiteral("元12") << qint64(-1) << qint64(-1);
        QTest::newRow("separator") << QStringLiteral("1,000.00") << qint64(-1) << qint64(-1);
        QTest::newRow("blank") << QString() << qint64(-1) << qint64(-1);
    }

    void textReaders()
    {
        QFETCH(QString, text);
        QFETCH(qint64, strictFen);
        QFETCH(qint64, serverFen);
        const Money strict = Money::fromText(text);
        QCOMPARE(strict.isValue(), strictFen != -1);
        if (strict.isValue())
            QCOMPARE(strict.fen(), strictFen);
        // fromServer is tried with the QString and with the JSON text, and both must agree.
        for (const Money &server : {Money::fromServer(text), Money::fromServer(QJsonValue(text))}) {
            QCOMPARE(server.isValue(), serverFen != -1);
            if (server.isValue())
                QCOMPARE(server.fen(), serverFen);
        }
    }

    // How an amount is shown.
    void texts_data()
    {
        // text always shows two decimals. shortText drops ".00" from a whole amount but otherwise
        // keeps both decimals, and fenText is the plain fen count.
        QTest::addColumn<QJsonValue>("figure");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortText");
        QTest::addColumn<QString>("fenText");
        QTest::newRow("whole") << QJsonValue(1000) << "1000.00"
                               << "1000"
                               << "100000";
        QTest::newRow("with fen") << QJsonValue(QStringLiteral("1000.5")) << "1000.50"
                                  << "1000.50"
                                  << "100050";
        QTest::newRow("a million and a cent") << QJsonValue(QStringLiteral("1000000.01")) << "1000000.01"
                                              << "1000000.01"
                                              << "100000001";
        QTest::newRow("under a yuan") << QJsonValue(0.53) << "0.53"
                                      << "0.53"
                                      << "53";
        QTest::newRow("negative") << QJsonValue(QStringLiteral("-0.05")) << "-0.05"
                                  << "-0.05"
                                  << "-5";
        QTest::newRow("nought") << QJsonValue(0) << "0.00"
                                << "0"
                                << "0";
        // No value shows as nought in every form.
        QTest::newRow("not a value") << QJsonValue() << "0.00"
                                     << "0"
                                     << "0";
    }

    void texts()
    {
        QFETCH(QJsonValue, figure);
        QFETCH(QString, text);
        QFETCH(QString, shortText);
        QFETCH(QString, fenText);
        const Money money = Money::fromServer(figure);
        QCOMPARE(money.toText(), text);
        QCOMPARE(money.toShortText(), shortText);
        QCOMPARE(money.toFenText(), fenText);
    }

    // A typed amount against a bound of the server, at the bound and a cent either side, from a yuan to a
    // billion; the bound sent as a number and as a text. Above 262,144 yuan a single-precision float holds
    // no cents and above 2^53 fen a double holds none: these rows are where they would err.
    void bounds_data()
    {
        QTest::addColumn<QJsonValue>("bound");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("order");
        const QList<qint64> yuans{1,       2,        100,      262144,    500000,    1000000,
                                  8388608, 10000000, 16777217, 100000000, 999999999, 1000000000};
        for (const qint64 yuan : yuans) {
            const QString at = QString::number(yuan);
            // For Y yuan the texts are of Y × 100 − 1 and Y × 100 + 1 fen. For Y = 100 they are
            // "99.99" and "100.01".
            const QString under = Money::fromFen(yuan * 100 - 1).toText();
            const QString over = Money::fromFen(yuan * 100 + 1).toText();
            const QByteArray name = at.toLatin1();
            // Each bound is sent as a double and as a text with ".00". Five rows place the typed
            // amount a cent under, at the bound bare, at it with ".00", a cent over, and a tenth
            // of a fen over, expecting −1, 0, 0, 1 and 1.
            for (const QJsonValue &bound :
                 {QJsonValue(double(yuan)), QJsonValue(at + QStringLiteral(".00"))}) {
                const QByteArray kind = bound.isDouble() ? " (number)" : " (text)";
                QTest::newRow(QByteArray(name + ": a cent under" + kind).constData()) << bound << under << -1;
                QTest::newRow(QByteArray(name + ": at" + kind).constData()) << bound << at << 0;
                QTest::newRow(QByteArray(name + ": at, with fen" + kind).constData())
                    << bound << QString(at + QStringLiteral(".00")) << 0;
                QTest::newRow(QByteArray(name + ": a cent over" + kind).constData()) << bound << over << 1;
                // The fen count of Y.001 equals the bound, yet it must be above it, because the
                // dropped digits count in isAbove.
                QTest::newRow(QByteArray(name + ": a tenth of a fen over" + kind).constData())
                    << bound << QString(at + QStringLiteral(".001")) << 1;
            }
            // A bound with fen of its own.
            const QJsonValue withFen(QString(at + QStringLiteral(".01")));
            // With a bound of Y.01, the text a cent over Y is exactly at the bound, and Y itself
            // is a cent under.
            QTest::newRow(QByteArray(name + ".01: at").constData()) << withFen << over << 0;
            QTest::newRow(QByteArray(name + ".01: a cent under").constData()) << withFen << at << -1;
        }
    }

    void bounds()
    {
        QFETCH(QJsonValue, bound);
        QFETCH(QString, typed);
        QFETCH(int, order);
        const Money most = Money::fromServer(bound);
        QVERIFY(most.isValue());
        const TypedMoney money(typed);
        // order is −1, 0 or 1, and the two checks together pin each row to one place.
        QCOMPARE(money.isBelow(most), order < 0);
        QCOMPARE(money.isAbove(most), order > 0);
        // Read from the server as a text, the typed amount compares the same (without a fraction of a fen).
        if (!money.hasMoreThanFen()) {
            const Money read = Money::fromServer(typed);
            QCOMPARE(read < most, order < 0);
            QCOMPARE(read == most, order == 0);
            QCOMPARE(read > most, order > 0);
        }
    }

    void arithmetic()
    {
        // 1000000.01 is past where a float keeps cents, so each result must be exact in fen:
        // 100000001 − 1 fen shows as 1000000.00, and adding 200 fen gives 1000002.01.
        const Money balance = Money::fromText(QStringLiteral("1000000.01"));
        QCOMPARE((balance - Money::fromFen(1)).toText(), QStringLiteral("1000000.00"));
        QCOMPARE((balance + Money::fromYuan(2)).toText(), QStringLiteral("1000002.01"));
        // An operand with no value makes the result no value, in either order; it is not taken as
        // nought.
        QVERIFY(!(balance - Money()).isValue());
        QVERIFY(!(Money() + balance).isValue());
    }
};

QELUX_TEST_MAIN(tst_Money)
#include "tst_Money.moc"
