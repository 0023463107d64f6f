#include "support/TestMain.h"

#include "core/net/LogMask.h"
#include "core/net/ResponseEnvelope.h"

#include <QJsonArray>
#include <QJsonDocument>

class tst_ResponseEnvelope : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
    }

    void status()
    {
        QFETCH(QString, json);
        const QJsonObject answer = QJsonDocument::fromJson(json.toUtf8()).object();
        QTEST(envelope::status(answer), "status");
        QTEST(envelope::isSuccess(answer), "success");
    }

    void commissionListAnswersState()
    {
        const QJsonObject answer{{"state", 0}, {"status", 3}};
        QVERIFY(envelope::isSuccess(answer, "state"));
        QVERIFY(!envelope::isSuccess(answer));
    }

    void messageAndData()
    {
        QCOMPARE(envelope::message(QJsonObject{{"msg", QJsonValue::Null}}), QString());
        QCOMPARE(envelope::message(QJsonObject{{"msg", 12}}), QString("12"));
        QCOMPARE(envelope::message(QJsonObject{{"msg", "余额不足"}}), QString("余额不足"));
        QCOMPARE(envelope::data(QJsonObject{{"data", QJsonArray{1}}}).toArray().size(), 1);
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
        QTest::newRow("phone") << "phone" << false;
        QTest::newRow("goods_name") << "goods_name" << false;
    }

    void logMasking()
    {
        QFETCH(QString, key);
        QFETCH(bool, masked);
        const QJsonObject answer{{"data", QJsonArray{QJsonObject{{key, "6222020200112233445"}}}}};
        QCOMPARE(!netlog::describe(answer).contains("6222020200112233445"), masked);
    }
};

QELUX_TEST_MAIN(tst_ResponseEnvelope)
#include "tst_ResponseEnvelope.moc"
