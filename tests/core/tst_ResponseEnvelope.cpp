/*
 * Checks the helpers that read a server answer envelope and the ones that write answers to the
 * log. status must give the integer status, or -1 for anything that is not an exact whole number
 * in range, and isSuccess holds in exactly the rows whose status is 0, optionally read under
 * another key. The log helpers mask personal values by key and phone numbers inside text, and they
 * cut long texts and the whole output to fixed bounds. describe is checked to equal the indented
 * JSON of masked's result, cut to 16000 characters with a count of the rest. Messages pass through
 * shownText with the alert bound.
 */
#include "support/TestMain.h"

#include "core/net/LogMask.h"
#include "core/net/ResponseEnvelope.h"
#include "platform/AlertView.h"
#include "platform/ShownText.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

class tst_ResponseEnvelope : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The text "0" reads as 0, and so do 0.0 and -0. Fractions such as 0.5 or 1e-300, values too
    // large such as 4294967296 or 1e300, and other JSON types all give -1.
    void status_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("success");
        QTest::newRow("success") << R"({"status":0,"msg":"","data":{}})" << 0 << true;
        QTest::newRow("refusal") << R"({"status":1,"msg":"密码错误"})" << 1 << false;
        QTest::newRow("status as text") << R"({"status":"0"})" << 0 << true;
        QTest::newRow("status missing") << R"({"msg":"ok"})" << -1 << false;
        QTest::newRow("status null") << R"({"status":null})" << -1 << false;
        QTest::newRow("status a word") << R"({"status":"ok"})" << -1 << false;
        QTest::newRow("status false") << R"({"status":false})" << -1 << false;
        QTest::newRow("status an object") << R"({"status":{"code":0}})" << -1 << false;
        QTest::newRow("status too large to be an integer") << R"({"status":1e300})" << -1 << false;
        QTest::newRow("status 4294967296") << R"({"status":4294967296})" << -1 << false;
        QTest::newRow("status 0.5") << R"({"status":0.5})" << -1 << false;
        QTest::newRow("status -0.5") << R"({"status":-0.5})" << -1 << false;
        QTest::newRow("status 1e-300") << R"({"status":1e-300})" << -1 << false;
        QTest::newRow("status 2.5") << R"({"status":2.5})" << -1 << false;
        QTest::newRow("status 0.0") << R"({"status":0.0})" << 0 << true;
        QTest::newRow("status -0") << R"({"status":-0})" << 0 << true;
        QTest::newRow("status \"0.5\"") << R"({"status":"0.5"})" << -1 << false;
    }

    void status()
    {
        QFETCH(QString, json);
        const QJsonObject answer = QJsonDocument::fromJson(json.toUtf8()).object();
        // QTEST compares the value with the row's "status" column.
        QTEST(envelope::status(answer), "status");
        QTEST(envelope::isSuccess(answer), "success");
    }

    void commissionListAnswersState()
    {
        // The second argument names the field that holds the status: "state" 0 succeeds while the
        // default "status" 3 fails.
        const QJsonObject answer{{"state", 0}, {"status", 3}};
        QVERIFY(envelope::isSuccess(answer, "state"));
        QVERIFY(!envelope::isSuccess(answer));
    }

    void messageAndData()
    {
        // A null msg gives an empty QString, and a number gives its decimal text.
        QCOMPARE(envelope::message(QJsonObject{{"msg", QJsonValue::Null}}), QString());
        QCOMPARE(envelope::message(QJsonObject{{"msg", 12}}), QString("12"));
        QCOMPARE(envelope::message(QJsonObject{{"msg", "余额不足"}}), QString("余额不足"));
        QCOMPARE(envelope::data(QJsonObject{{"data", QJsonArray{1}}}).toArray().size(), 1);
        // A missing data key gives an undefined value, not null.
        QVERIFY(envelope::data(QJsonObject{}).isUndefined());
    }

    void logMasking_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("masked");
        QTest::newRow("idcard") << "idcard" << true;
        QTest::newRow("pay_pwd") << "pay_pwd" << true;
        QTest::newRow("password") << "password" << true;
        QTest::newRow("bank_no") << "bank_no" << true;
        QTest::newRow("card_no") << "card_no" << true;
        QTest::newRow("phone") << "phone" << true;
        QTest::newRow("address") << "address" << true;
        QTest::newRow("goods_name") << "goods_name" << false;
    }

    void logMasking()
    {
        QFETCH(QString, key);
        QFETCH(bool, masked);
        // Every key gets the same long digit string inside a data row; a masked key must hide it
        // entirely, while goods_name shows it.
        const QJsonObject answer{{"data", QJsonArray{QJsonObject{{key, "6222020200112233445"}}}}};
        // Passes when "the digits are absent" matches the row's masked flag.
        QCOMPARE(!netlog::describe(answer).contains("6222020200112233445"), masked);
    }

    // Whom and where a person is stays out of the log; a phone number keeps only its first 3 and last 4
    // digits, under its own key or within a text.
    void logMasksPersonalData_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QString>("shown");
        // 13800138000 keeps its first 3 and last 4 digits: 138****8000.
        QTest::newRow("phone") << "phone" << QJsonValue("13800138000") << "13800138000"
                               << "138****8000";
        // A phone stored as a JSON number is masked like one stored as text.
        QTest::newRow("contact's phone as a number")
            << "contacts_phone" << QJsonValue(13900139000.0) << "13900139000"
            << "139****9000";
        // "010-87654321" has 12 characters; keeping 3 and 4 leaves 5 starred, the dash among them:
        // 010*****4321.
        QTest::newRow("landline") << "user_tel" << QJsonValue("010-87654321") << "87654321"
                                  << "010*****4321";
        QTest::newRow("list of phones")
            << "mobiles" << QJsonValue(QJsonArray{"13800138000", "13700137000"}) << "13700137000"
            << "137****7000";
        QTest::newRow("referrer") << "recommender" << QJsonValue("13912345678") << "13912345678"
                                  << "139****5678";
        // Names, addresses, zip codes and emails are replaced whole by six stars, whatever their
        // length.
        QTest::newRow("name") << "username" << QJsonValue("张三") << "张三"
                              << "******";
        QTest::newRow("contact person") << "contacts_person" << QJsonValue("李四") << "李四"
                                        << "******";
        QTest::newRow("address") << "address" << QJsonValue("北京市朝阳区建国路1号") << "建国路"
                                 << "******";
        QTest::newRow("zip code") << "zip_code" << QJsonValue("100020") << "100020"
                                  << "******";
        QTest::newRow("email") << "email" << QJsonValue("zhang.san@example.com") << "zhang.san"
                               << "******";
        // A phone number inside a message is masked in place, and the rest of the text is kept.
        QTest::newRow("phone in a message")
            << "msg" << QJsonValue("验证码已发送至13800138000，请查收") << "13800138000"
            << "验证码已发送至138****8000，请查收";
        // An empty "hidden" means nothing must vanish; the order number holds 13800138000 inside a
        // longer digit run and still shows whole.
        QTest::newRow("product name")
            << "goods_name" << QJsonValue("稳盈宝 1 号") << QString() << "稳盈宝 1 号";
        QTest::newRow("record kind") << "name" << QJsonValue("充值") << QString() << "充值";
        QTest::newRow("order number")
            << "order_no" << QJsonValue("201506011380013800012") << QString() << "201506011380013800012";
        QTest::newRow("title") << "hotel_title" << QJsonValue("新手标") << QString() << "新手标";
    }

    void logMasksPersonalData()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, hidden);
        QFETCH(QString, shown);
        const QJsonObject answer{{"data", QJsonArray{QJsonObject{{key, value}}}}};
        // The two labels go into the line, but only the answer's part of it is checked here.
        const QString logged = netlog::describeAnswer("Cas", "GetUserInfo", answer);
        // Rows with nothing to hide skip this check.
        if (!hidden.isEmpty())
            QVERIFY2(!logged.contains(hidden), qPrintable(logged));
        QVERIFY2(logged.contains(shown), qPrintable(logged));
        // The key stays visible even when its value is masked.
        QVERIFY(logged.contains(key));
    }

    // Under a masked key, nothing shows: a number, a list of cards, an object holding one.
    void logMaskingCoversEveryKindOfValue_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("number") << QJsonValue(6222020200112233445.0);
        QTest::newRow("list") << QJsonValue(QJsonArray{"6222020200112233445", "6222020200112233446"});
        QTest::newRow("object") << QJsonValue(QJsonObject{{"number", "6222020200112233445"}});
        QTest::newRow("list of objects")
            << QJsonValue(QJsonArray{QJsonObject{{"no", "6222020200112233445"}}});
    }

    void logMaskingCoversEveryKindOfValue()
    {
        QFETCH(QJsonValue, value);
        // Each of these keys must hide every kind of value the data rows give it.
        for (const char *key :
             {"bank_no", "idcard", "access_token", "token", "secret", "pay_pwd", "session_id"}) {
            const QString shown = netlog::describe(QJsonObject{{"data", QJsonObject{{key, value}}}});
            // Checks both the first 18 of the 19 digits as text and the leading digits of the
            // double's exponent form, so neither spelling of the number may leak.
            QVERIFY2(!shown.contains("622202020011223344") && !shown.contains("6.22202020011223"),
                     qPrintable(shown));
            QVERIFY(shown.contains(key));
        }
    }

    // A server that sends megabytes does not write megabytes to the log.
    void logKeepsABoundedPrefix()
    {
        // 4 << 20 gives 4194304 characters in one value.
        const QString huge(4 << 20, QChar('x'));
        QJsonArray rows;
        for (int i = 0; i < 20000; ++i)
            rows.append(QJsonObject{{"goods_name", QString("产品 %1").arg(i)}});
        const QString oneValue = netlog::describe(QJsonObject{{"msg", huge}});
        QVERIFY2(oneValue.size() < 1000, qPrintable(QString::number(oneValue.size())));
        const QString manyRows = netlog::describe(QJsonObject{{"data", rows}});
        QVERIFY(manyRows.startsWith("{"));
        // The 20000 rows are cut to 16000 characters plus the closing count, under 17000 in all.
        QVERIFY2(manyRows.size() < 17000, qPrintable(QString::number(manyRows.size())));
        QVERIFY(manyRows.endsWith("more characters)"));
        // The U+202E right-to-left override is removed from logged text.
        QVERIFY(
            !netlog::describe(QJsonObject{{"msg", QString::fromUtf8("a\u202eb")}}).contains(QChar(0x202e)));
    }

    // The log writes an answer as the indented JSON of its masked copy would read, cut to the same bound.
    void logReadsAsTheMaskedAnswer_data()
    {
        QTest::addColumn<QJsonValue>("answer");
        const auto parsed = [](const char *json) {
            const QJsonDocument document = QJsonDocument::fromJson(json);
            // The JSON text becomes an object value or an array value, whichever its top level is.
            return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
        };
        QTest::newRow("envelope") << parsed(
            "{\"status\":0,\"msg\":\"\",\"data\":[{\"status\":1,\"code\":\"1.2.0\","
            "\"guide_url\":\"http://127.0.0.1/guide\"}]}");
        QTest::newRow("empty object") << QJsonValue(QJsonObject{});
        QTest::newRow("empty containers")
            << parsed("{\"a\":[],\"b\":{},\"c\":[1,[],{}],\"d\":null,\"e\":true,\"f\":false}");
        // Integers beyond the exact range of a double must print the same in the log as in the
        // masked copy's JSON.
        QTest::newRow("numbers") << parsed(
            "[0, -0, 1000, -5, 0.1, 8.5, 1e2, 1e20, 1e-7, 9007199254740993, 12345678901234567890]");
        QTest::newRow("numbers made here") << QJsonValue(QJsonArray{
            1e15, 1e16, 1e17, 6222020200112233445.0, 123456789012.0, -0.0, 2.5e-7, std::nan(""), qInf()});
        QTest::newRow("escapes") << QJsonValue(QJsonObject{
            {QString::fromUtf8("键\"\\\t"), QString::fromUtf8("a\"b\\c/d\b\f\n\r\t\x01\x1f\x7f é 余额 😀")}});
        QTest::newRow("lone surrogates")
            << QJsonValue(QJsonObject{{QString(QChar(0xd800)).append(QLatin1Char('k')),
                                       QString(QChar(0xdc00)).append(QLatin1Char('v'))}});
        // Nested masked keys, a null and a numeric landline, and a message holding a phone next to
        // 3-digit and 12-digit runs that are not phones.
        QTest::newRow("masked keys") << parsed(
            "{\"data\":{\"user\":{\"pay_pwd\":\"123456\",\"phone\":\"13800138000\","
            "\"realname\":\"张三\",\"cards\":[{\"bank_no\":\"6222020200112233445\"}],\"tel\":null,\"user_"
            "tel\":861088,"
            "\"msg\":\"已发送至13800138000，119 与 138001380001 不是手机号\"}}}");
        // Masking follows each row's own keys, not the positions that other rows' keys held.
        QTest::newRow("rows with other keys in the same places")
            << parsed("[{\"a\":\"13800138000\",\"b\":1},{\"phone\":\"13800138000\",\"pay_pwd\":\"x\"},"
                      "{\"a\":\"13800138000\",\"b\":1},{\"holder\":\"张三\",\"b\":2},{\"a\":{\"b\":[]}}]");
        QTest::newRow("phones under a phone key")
            << parsed("{\"mobiles\":[[\"13800138000\",13900139000],{\"a\":\"13700137000\"},true,null]}");
        QJsonArray rows;
        for (int i = 0; i < 3000; ++i)
            rows.append(QJsonObject{{"goods_name", QString("产品 %1").arg(i)}, {"yield", 6.5 + i}});
        // 3000 rows run past the 16000-character bound.
        QTest::newRow("past the bound") << QJsonValue(QJsonObject{{"data", rows}});
        QJsonValue deep = QJsonArray{1, QJsonObject{}, QJsonArray{}};
        // Wraps the value 20 times, alternating an object at even depths and an array at odd ones.
        for (int depth = 0; depth < 20; ++depth)
            deep = depth % 2 ? QJsonValue(QJsonArray{deep, depth})
                             : QJsonValue(QJsonObject{{"k", deep}, {"n", depth}});
        QTest::newRow("deeply nested") << deep;
        QTest::newRow("long text") << QJsonValue(QJsonObject{{"msg", QString(100000, 'x')}});
        // 500 characters sit at the per-value bound and 501 are one past it, in ASCII and in CJK.
        QTest::newRow("texts at the bound of a value") << QJsonValue(QJsonObject{
            {"a", QString(500, 'x')}, {"b", QString(501, 'y')}, {"c", QString(500, QChar(0x4e2d))}});
        QTest::newRow("texts with marks") << QJsonValue(
            QJsonArray{QString::fromUtf8("余额\u202e不足"), QString::fromUtf8("a\r\nb\tc"),
                       QString::fromUtf8("全角，。！Ａ"), QString::fromUtf8("é ü \u00a0 \u200b")});
    }

    void logReadsAsTheMaskedAnswer()
    {
        QFETCH(QJsonValue, answer);
        const QJsonValue shown = netlog::masked(answer);
        QString expected = QString::fromUtf8(shown.isObject() ? QJsonDocument(shown.toObject()).toJson()
                                                              : QJsonDocument(shown.toArray()).toJson())
                               .trimmed();
        // A 20000-character expectation becomes its first 16000 characters followed by "… (4000
        // more characters)".
        if (expected.size() > 16000)
            expected = expected.left(16000) + QString("… (%1 more characters)").arg(expected.size() - 16000);
        QCOMPARE(netlog::describe(answer), expected);
        // A line that leads with its own words keeps the answer's text and bound as they are.
        QCOMPARE(netlog::describe(answer, u"返回数据:\n"), QString::fromUtf8("返回数据:\n") + expected);
    }

    // A logged answer's text that is still held stays as it was when the next answer is described.
    void describedTextsStayAsTheyWere()
    {
        // The first result is still held when the second is made, so each call must return its own
        // text.
        const QString first = netlog::describe(QJsonObject{{"a", 1}});
        const QString second = netlog::describe(QJsonObject{{"b", 2}});
        // QJsonDocument's indented form uses four spaces per level.
        QCOMPARE(first, QString("{\n    \"a\": 1\n}"));
        QCOMPARE(second, QString("{\n    \"b\": 2\n}"));
    }

    // A logged text is cleaned and cut as any shown text is, to 500 characters.
    void logTextIsCleanedAndCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QString("1.2.0 http://127.0.0.1/guide");
        QTest::newRow("ascii at the bound") << QString(500, 'x');
        QTest::newRow("ascii past the bound") << QString(501, 'y');
        QTest::newRow("chinese past the bound") << QString(501, QChar(0x4e2d));
        QTest::newRow("full-width") << QString::fromUtf8("全角，。！Ａ");
        QTest::newRow("override mark") << QString::fromUtf8("余额\u202e不足");
        QTest::newRow("controls") << QString::fromUtf8("a\r\nb\tc\u0001d\u007fe");
    }

    void logTextIsCleanedAndCut()
    {
        QFETCH(QString, text);
        // A masked text value must equal shownText with a bound of 500.
        QCOMPARE(netlog::masked(QJsonValue(text)).toString(), platform::shownText(text, 500));
    }

    void messageIsCleanedAndCut()
    {
        // The override mark is removed, and the text around it is kept.
        QCOMPARE(envelope::message(QJsonObject{{"msg", QString::fromUtf8("余额\u202e不足")}}),
                 QString("余额不足"));
        const QString cut = envelope::message(QJsonObject{{"msg", QString(100000, 'x')}});
        // A 100000-character message is cut to the alert bound, including its closing ellipsis.
        QCOMPARE(cut.size(), platform::kAlertMessageMaxChars);
        QVERIFY(cut.endsWith("…"));
        // Shown once or twice, the same text.
        QCOMPARE(platform::shownText(cut, platform::kAlertMessageMaxChars), cut);
    }
};

QELUX_TEST_MAIN(tst_ResponseEnvelope)
#include "tst_ResponseEnvelope.moc"
