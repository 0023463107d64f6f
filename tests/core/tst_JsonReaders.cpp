/*
 * Checks the readers in json, which take one key of a server object and give a text, an integer or
 * a number, an empty container, a label text, or a numeric test. Anything a reader cannot use
 * falls back to an empty text or nought rather than failing. Each data-driven slot has a matching
 * _data slot that adds rows of named columns. QTest then runs the slot once per row and fetches
 * those columns by name.
 */
#include "support/TestMain.h"

#include "core/util/JsonReaders.h"

#include <QJsonDocument>

class tst_JsonReaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row is a one-key object as JSON text with what text, integer and number should give for
    // key "v". Null, missing, object and array rows all expect the same empty text and nought.
    void readers_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<double>("number");
        QTest::newRow("text") << R"({"v":"招商银行"})"
                              << "招商银行" << qint64(0) << 0.0;
        QTest::newRow("whole number") << R"({"v":100000})"
                                      << "100000" << qint64(100000) << 100000.0;
        // The integer reader cuts a fraction toward nought. 8.5 gives 8, and "-3.5" below gives
        // -3, not -4.
        QTest::newRow("fraction") << R"({"v":8.5})"
                                  << "8.5" << qint64(8) << 8.5;
        QTest::newRow("numeric text") << R"({"v":"12.50"})"
                                      << "12.50" << qint64(12) << 12.5;
        // A text is read as a number by its leading digits, so "1000元" gives 1000. The "no leading
        // number" row starts with a non-digit and gives 0.
        QTest::newRow("amount with unit") << R"({"v":"1000元"})"
                                          << "1000元" << qint64(1000) << 1000.0;
        QTest::newRow("null") << R"({"v":null})"
                              << "" << qint64(0) << 0.0;
        QTest::newRow("missing") << R"({})"
                                 << "" << qint64(0) << 0.0;
        QTest::newRow("object") << R"({"v":{"a":1}})"
                                << "" << qint64(0) << 0.0;
        QTest::newRow("array") << R"({"v":[1]})"
                               << "" << qint64(0) << 0.0;
        // true reads as 1 in all three readers, the text reader included.
        QTest::newRow("true") << R"({"v":true})"
                              << "1" << qint64(1) << 1.0;
        QTest::newRow("negative text") << R"({"v":"-3.5"})"
                                       << "-3.5" << qint64(-3) << -3.5;
        QTest::newRow("no leading number") << R"({"v":"约5"})"
                                           << "约5" << qint64(0) << 0.0;
        // 1e300 does not fit qint64, so the integer reader gives 0. The number reader keeps the
        // double, and the text reader writes it in exponent form.
        QTest::newRow("huge") << R"({"v":1e300})"
                              << "1e+300" << qint64(0) << 1e300;
    }

    void readers()
    {
        QFETCH(QString, json);
        const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
        // QTEST compares each result with the column of that name, so every row checks all three
        // readers.
        QTEST(json::text(object, "v"), "text");
        QTEST(json::integer(object, "v"), "integer");
        QTEST(json::number(object, "v"), "number");
    }

    // list and object must give an empty container for a missing key, for null and for a value of
    // another type. Here "info" is a text, "list" is null and "nothing" is absent.
    void listsAndObjectsNeverFail()
    {
        const QJsonObject answer =
            QJsonDocument::fromJson(R"({"data":{"content":[{"a":1}],"info":"x"},"list":null})").object();
        QCOMPARE(json::list(json::object(answer, "data"), "content").size(), 1);
        QVERIFY(json::list(json::object(answer, "data"), "info").isEmpty());
        QVERIFY(json::list(answer, "list").isEmpty());
        QVERIFY(json::object(answer, "nothing").isEmpty());
        QVERIFY(json::object(answer, "list").isEmpty());
    }

    // Server text for a label: the number's shortest form, cleaned, and cut to what a label shows.
    void shownTextForLabels()
    {
        // The name is wrapped in U+202E and U+202C direction-formatting characters, which
        // shownText must strip. The note is one character repeated 1000 times, far past a label's
        // limit.
        const QJsonObject row{{"goods_name", QString::fromUtf8("\u202e稳盈\u202c 90 天")},
                              {"rate", 8.5},
                              {"note", QString(1000, QChar(0x6587))}};
        QCOMPARE(json::shownText(row, "goods_name"), QString("稳盈 90 天"));
        QCOMPARE(json::shownText(row, "rate"), QString("8.5"));
        QCOMPARE(json::shownText(row, "missing"), QString());
        const QString note = json::shownText(row, "note");
        // The cut text is exactly kLabelMaxChars long, ellipsis included.
        QCOMPARE(note.size(), json::kLabelMaxChars);
        QVERIFY(note.endsWith("…"));
        // With a limit of 10 the text keeps 9 characters and spends the tenth on the ellipsis.
        QCOMPARE(json::shownText(row, "note", 10), QString(9, QChar(0x6587)) + "…");
    }

    void numericStatus_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("numeric");
        // A JSON number and a text of digits count as numeric. A word, an absent key, null and a
        // bool do not.
        QTest::newRow("number") << R"({"status":0})" << true;
        QTest::newRow("digit text") << R"({"status":"0"})" << true;
        QTest::newRow("word") << R"({"status":"ok"})" << false;
        QTest::newRow("missing") << R"({})" << false;
        QTest::newRow("null") << R"({"status":null})" << false;
        QTest::newRow("bool") << R"({"status":false})" << false;
    }

    void numericStatus()
    {
        QFETCH(QString, json);
        // A missing key gives an undefined value, which isNumeric must reject like null.
        QTEST(json::isNumeric(QJsonDocument::fromJson(json.toUtf8()).object().value("status")), "numeric");
    }
};

QELUX_TEST_MAIN(tst_JsonReaders)
#include "tst_JsonReaders.moc"
