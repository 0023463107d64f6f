#include "support/ScriptedServer.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/HttpClient.h"

#include <QJsonArray>

using platform::HttpClient;
using testsupport::ScriptedAnswer;
using testsupport::ScriptedServer;
using testsupport::UiDriver;

namespace {

struct Outcome
{
    bool done = false;
    bool ok = false;
    QJsonDocument json;
    HttpClient::Result result;
};

std::shared_ptr<Outcome> post(const HttpClient &client, const QUrl &url, const QVariantMap &form)
{
    auto outcome = std::make_shared<Outcome>();
    client.post(
        url, form,
        [outcome](const QJsonDocument &json, const HttpClient::Result &result) {
            outcome->done = outcome->ok = true;
            outcome->json = json;
            outcome->result = result;
        },
        [outcome](const HttpClient::Result &result) {
            outcome->done = true;
            outcome->result = result;
        });
    return outcome;
}

} // namespace

class tst_HttpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endpointMustBeHttpsUnlessLoopback_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://api.qelux.example/api" << true;
        QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:8640/api" << true;
        QTest::newRow("http on 127.1.2.3") << "http://127.1.2.3/api" << true;
        QTest::newRow("http on localhost") << "http://localhost:8640/api" << true;
        QTest::newRow("http on ::1") << "http://[::1]:8640/api" << true;
        QTest::newRow("plain http elsewhere") << "http://api.qelux.example/api" << false;
        QTest::newRow("http on a private network") << "http://192.168.1.10/api" << false;
        QTest::newRow("loopback-looking host name") << "http://127.0.0.1.evil.example/api" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/api" << false;
        QTest::newRow("relative") << "/api" << false;
        QTest::newRow("empty") << "" << false;
    }

    void endpointMustBeHttpsUnlessLoopback()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QString why;
        QCOMPARE(HttpClient::checkEndpoint(QUrl(url), &why), allowed);
        QCOMPARE(why.isEmpty(), allowed);
    }

    void refusedEndpointIsNeverContacted()
    {
        auto outcome = post(HttpClient(), QUrl("http://api.qelux.example/api"), {{"password", "x"}});
        QVERIFY(!outcome->done);
        QVERIFY(UiDriver::waitFor([&] { return outcome->done; }));
        QVERIFY(!outcome->ok);
        QVERIFY(outcome->result.error.startsWith("refused: "));
        QVERIFY(outcome->result.error.contains("https"));
    }

    void redirectsOnlyToAddressesTheClientWouldPostTo()
    {
        ScriptedServer server;
        server.serve("/moved", ScriptedAnswer::body("", "text/plain", 307)
                                   .withHeader("Location", server.url("/here").toString().toUtf8()));
        server.serve("/here", ScriptedAnswer::ok());
        server.serve(
            "/away",
            ScriptedAnswer::body("", "text/plain", 307).withHeader("Location", "http://203.0.113.9/api"));

        auto followed = post(HttpClient(), server.url("/moved"), {{"phone", "13800138000"}});
        QVERIFY(UiDriver::waitFor([&] { return followed->done; }));
        QVERIFY(followed->ok);
        QCOMPARE(server.requestsTo("/here").last().form.value("phone"), QString("13800138000"));

        auto refused = post(HttpClient(), server.url("/away"), {{"password", "qelux123"}});
        QVERIFY(UiDriver::waitFor([&] { return refused->done; }));
        QVERIFY(!refused->ok);
        QVERIFY2(refused->result.error.startsWith("redirect refused: "), qPrintable(refused->result.error));
    }

    void formTravelsAsUtf8UrlEncoding()
    {
        ScriptedServer server;
        server.serve("/echo", ScriptedAnswer::ok());
        const QVariantMap form{{"name", "张三 & 李四"}, {"plus", "1+1=2"}, {"percent", "100%"},
                               {"flag", true},          {"number", 8.5},   {"empty", ""}};
        auto outcome = post(HttpClient(), server.url("/echo"), form);
        QVERIFY(UiDriver::waitFor([&] { return outcome->done; }));
        QVERIFY(outcome->ok);
        const auto request = server.requestsTo("/echo").last();
        QCOMPARE(request.contentType, QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
        QCOMPARE(request.form.value("name"), QString("张三 & 李四"));
        QCOMPARE(request.form.value("plus"), QString("1+1=2"));
        QCOMPARE(request.form.value("percent"), QString("100%"));
        QCOMPARE(request.form.value("flag"), QString("1"));
        QCOMPARE(request.form.value("number"), QString("8.5"));
        QVERIFY(request.form.contains("empty"));
        QCOMPARE(HttpClient::encodeForm(
                     {{"b", "2"}, {"a", QVariantList{"x", "y"}}, {"m", QVariantMap{{"k", "v"}}}}),
                 QByteArray("a[]=x&a[]=y&b=2&m[k]=v"));
    }

    void acceptedContentTypes_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("accepted");
        for (const char *type : {"application/json", "text/html", "text/json", "text/plain",
                                 "text/javascript", "text/xml", "image/png"})
            QTest::newRow(type) << QByteArray(type) << true;
        QTest::newRow("with charset") << QByteArray("application/json; charset=utf-8") << true;
        QTest::newRow("upper case") << QByteArray("Application/JSON") << true;
        QTest::newRow("octet stream") << QByteArray("application/octet-stream") << false;
        QTest::newRow("problem json") << QByteArray("application/problem+json") << false;
        QTest::newRow("none") << QByteArray() << false;
    }

    void acceptedContentTypes()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(bool, accepted);
        ScriptedServer server;
        server.serve("/typed", ScriptedAnswer::body(R"({"status":0})", contentType));
        auto outcome = post(HttpClient(), server.url("/typed"), {});
        QVERIFY(UiDriver::waitFor([&] { return outcome->done; }));
        QCOMPARE(outcome->ok, accepted);
        if (accepted)
            QCOMPARE(outcome->json.object().value("status").toInt(), 0);
        else
            QVERIFY(outcome->result.error.contains("content type"));
    }

    void timeOutsRunOnThePlatformClock()
    {
        ScriptedServer server;
        server.serve("/slow", ScriptedAnswer::ok().after(100000));
        HttpClient patient;
        QCOMPARE(patient.timeoutInterval(), qint64(60000));
        HttpClient hasty;
        hasty.setTimeoutInterval(5000);
        // The later deadline is set first: the earlier one must still fire on time.
        auto slow = post(patient, server.url("/slow"), {});
        auto fast = post(hasty, server.url("/slow"), {});
        QVERIFY(UiDriver::waitFor([&] { return server.requestsTo("/slow").size() == 2; }));
        UiDriver::advance(4999);
        UiDriver::processEvents();
        QVERIFY(!fast->done);
        UiDriver::advance(1);
        QVERIFY(UiDriver::waitFor([&] { return fast->done; }));
        QVERIFY(!fast->ok);
        QCOMPARE(fast->result.error, QString("time-out after 5 s"));
        QVERIFY(fast->result.description().contains(server.url("/slow").toString()));
        QVERIFY(!slow->done);
        UiDriver::advance(54999);
        UiDriver::processEvents();
        QVERIFY(!slow->done);
        UiDriver::advance(1);
        QVERIFY(UiDriver::waitFor([&] { return slow->done; }));
        QCOMPARE(slow->result.error, QString("time-out after 60 s"));
    }

    void oversizedAnswerIsRefused()
    {
        ScriptedServer server;
        server.serve("/big", ScriptedAnswer::ok(QString(4096, 'x')));
        HttpClient client;
        client.setMaxBodyBytes(1024);
        auto outcome = post(client, server.url("/big"), {});
        QVERIFY(UiDriver::waitFor([&] { return outcome->done; }));
        QVERIFY(!outcome->ok);
        QVERIFY(outcome->result.error.contains("larger than 1024 bytes"));
    }

    void multipartCarriesFieldsThenFiles()
    {
        ScriptedServer server;
        server.serve("/upload", ScriptedAnswer::ok());
        auto done = std::make_shared<bool>(false);
        HttpClient().postMultipart(
            server.url("/upload"), {{"userid", "10001"}, {"note", "名片"}},
            {{"card", "20150701120000", "image/png", QByteArray("\x89PNG\r\n\x1a\n--boundary-like\r\n", 24)},
             {"back", "quote\"d", "image/png", QByteArray("two")}},
            [done](const QJsonDocument &, const HttpClient::Result &) { *done = true; }, {});
        QVERIFY(UiDriver::waitFor([&] { return *done; }));
        const auto request = server.requestsTo("/upload").last();
        QCOMPARE(request.form.value("note"), QString("名片"));
        QCOMPARE(request.parts.size(), 2);
        QCOMPARE(request.parts[0].name, QString("card"));
        QCOMPARE(request.parts[0].fileName, QString("20150701120000"));
        QCOMPARE(request.parts[0].data, QByteArray("\x89PNG\r\n\x1a\n--boundary-like\r\n", 24));
        QCOMPARE(request.parts[1].fileName, QString("quote%22d"));
    }
};

QELUX_TEST_MAIN(tst_HttpClient)
#include "tst_HttpClient.moc"
