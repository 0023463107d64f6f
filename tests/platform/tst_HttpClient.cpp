#include "support/FloodServer.h"
#include "support/ScriptedServer.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/HttpClient.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

using platform::HttpClient;
using testsupport::FloodServer;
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

// A server of the test's own on a free local port, written byte by byte: each connection it takes is handed
// to the handler given. Without one it takes none; closed, its address refuses every connection.
class LocalServer : public QObject
{
public:
    explicit LocalServer(std::function<void(QTcpSocket *)> connected = {})
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this, connected] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                if (connected)
                    connected(socket);
            }
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api").arg(m_server.serverPort())); }
    void close() { m_server.close(); }

private:
    QTcpServer m_server;
};

// A server that answers as a hostile or a stalled one would: the test gets the socket once the request's
// head has arrived and writes (or reads) what it wants.
class RawServer final : public LocalServer
{
public:
    RawServer()
        : LocalServer([this](QTcpSocket *socket) {
              connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                  if (m_socket)
                      return;
                  m_head += socket->peek(socket->bytesAvailable());
                  if (m_head.contains("\r\n\r\n"))
                      m_socket = socket;
              });
          })
    {}

    QTcpSocket *socket() const { return m_socket; }
    bool waitForRequest()
    {
        return UiDriver::waitFor([this] { return m_socket != nullptr; });
    }

private:
    QByteArray m_head;
    QPointer<QTcpSocket> m_socket;
};

// A server that keeps its connections open: it answers the first requests it reads and, from then on,
// reads each request whole and closes the connection without a word, as a server that fell over after
// acting on it. It counts every request it read.
class ClosingServer final : public LocalServer
{
public:
    explicit ClosingServer(int answered)
        : LocalServer([this](QTcpSocket *socket) {
              auto buffer = std::make_shared<QByteArray>();
              connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                  *buffer += socket->readAll();
                  while (takeRequest(*buffer)) {
                      ++m_received;
                      if (m_received <= m_answered) {
                          socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                        "Content-Length: 12\r\n\r\n{\"status\":0}");
                      } else {
                          socket->close();
                          return;
                      }
                  }
              });
          }),
          m_answered(answered)
    {}

    int received() const { return m_received; }

private:
    // Takes one whole request (head and a body of its Content-Length) off the front of the buffer.
    static bool takeRequest(QByteArray &buffer)
    {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return false;
        qsizetype length = 0;
        for (const QByteArray &line : buffer.left(headEnd).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (buffer.size() < headEnd + 4 + length)
            return false;
        buffer.remove(0, headEnd + 4 + length);
        return true;
    }

    int m_answered = 0;
    int m_received = 0;
};

// The bytes the client's transfer to the URL has moved so far, or -1 while none is under way.
HttpClient::Flight flightTo(const QUrl &url)
{
    const QList<HttpClient::Flight> flights = HttpClient::inFlight();
    for (const HttpClient::Flight &flight : flights) {
        if (flight.url == url)
            return flight;
    }
    return {QUrl(), -1, -1};
}

// Still waiting a millisecond before the clock has moved on by ms, over once it has.
bool endsAfter(const Outcome &outcome, qint64 ms)
{
    UiDriver::advance(ms - 1);
    UiDriver::processEvents();
    if (outcome.done)
        return false;
    UiDriver::advance(1);
    return UiDriver::waitFor([&] { return outcome.done; });
}

bool isUnderWay(const QUrl &url)
{
    return flightTo(url).bytesReceived >= 0;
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
        QTest::newRow("http on 127.0.0.1 in IPv6") << "http://[::ffff:127.0.0.1]/api" << true;
        QTest::newRow("http on a private address in IPv6") << "http://[::ffff:192.168.1.10]/api" << false;
        QTest::newRow("http on every address") << "http://0.0.0.0/api" << false;
        QTest::newRow("http on an IPv6 host") << "http://[2001:db8::1]/api" << false;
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

    // The reason of a refusal is shown and logged: it names the endpoint without the password written in it.
    void refusalReasonLeavesOutUserInformation_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("plain http") << "http://admin:s3cret@api.qelux.example/api";
        QTest::newRow("not absolute") << "//admin:s3cret@/api";
        QTest::newRow("ftp") << "ftp://admin:s3cret@127.0.0.1/api";
        QTest::newRow("invalid") << "http://admin:s3cret@api qelux/api";
    }

    void refusalReasonLeavesOutUserInformation()
    {
        QFETCH(QString, url);
        QString why;
        QVERIFY(!HttpClient::checkEndpoint(QUrl(url), &why));
        QVERIFY2(!why.contains("s3cret") && !why.contains("admin"), qPrintable(why));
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

    // The form as it goes on the wire, byte for byte.
    void formEncoding_data()
    {
        QTest::addColumn<QVariantMap>("form");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("empty form") << QVariantMap() << QByteArray();
        QTest::newRow("keys in sorted order")
            << QVariantMap{{"b", "2"}, {"a", "1"}, {"B", "3"}} << QByteArray("B=3&a=1&b=2");
        QTest::newRow("reserved and unreserved")
            << QVariantMap{{"k", "aZ09-._~ !\"#$%&'()*+,/:;<=>?@[\\]^`{|}"}}
            << QByteArray("k=aZ09-._~%20%21%22%23%24%25%26%27%28%29%2A%2B%2C%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%"
                          "5D%5E%60%7B%7C%7D");
        QTest::newRow("chinese") << QVariantMap{{"name", "张三"}} << QByteArray("name=%E5%BC%A0%E4%B8%89");
        QTest::newRow("text and other characters by turns")
            << QVariantMap{{QString::fromUtf8("名[a]"), QString::fromUtf8("x张-y😀 é")}}
            << QByteArray("%E5%90%8D[a]=x%E5%BC%A0-y%F0%9F%98%80%20%C3%A9");
        const QString lone =
            QString(QChar(0xd800)) + "a" + QChar(0xdc00) + QString::fromUtf8("张") + QChar(0xd83d);
        QTest::newRow("lone surrogates") << QVariantMap{{"k", lone}} << QByteArray("k=%3Fa%3F%E5%BC%A0%3F");
        QTest::newRow("long text") << QVariantMap{{"k", QString(1000, QChar(0x4e2d))},
                                                  {"l", QString(700, 'x')}}
                                   << QByteArray("k=" + QByteArray("%E4%B8%AD").repeated(1000) +
                                                 "&l=" + QByteArray(700, 'x'));
        QTest::newRow("long text by turns") << QVariantMap{{"k", QString::fromUtf8("a中 ").repeated(300)}}
                                            << QByteArray("k=" + QByteArray("a%E4%B8%AD%20").repeated(300));
        QTest::newRow("key with brackets and space")
            << QVariantMap{{"a b[c]", "x"}} << QByteArray("a%20b[c]=x");
        QTest::newRow("bool, number, empty, null")
            << QVariantMap{{"t", true}, {"f", false},      {"n", 8.5},      {"i", 42},
                           {"e", ""},   {"z", QVariant()}, {"s", QString()}}
            << QByteArray("e=&f=0&i=42&n=8.5&s=&t=1&z");
        QTest::newRow("lists and maps")
            << QVariantMap{{"b", "2"},
                           {"a", QVariantList{"x", "y"}},
                           {"m", QVariantMap{{"k", "v"}, {"l", QVariantList{1, QVariantMap{{"q", "r"}}}}}},
                           {"s", QStringList{"p", "q"}},
                           {"none", QVariantList{}}}
            << QByteArray("a[]=x&a[]=y&b=2&m[k]=v&m[l][]=1&m[l][][q]=r&s[]=p&s[]=q");
    }

    void formEncoding()
    {
        QFETCH(QVariantMap, form);
        QTEST(HttpClient::encodeForm(form), "encoded");
    }

    // Fields set over a form make the bytes of the form with the fields inserted.
    void formWithFieldsOver_data()
    {
        QTest::addColumn<QVariantMap>("form");
        QTest::newRow("empty form") << QVariantMap();
        QTest::newRow("fields among the keys") << QVariantMap{{"code", "1.0.0"}, {"status", "2"}};
        QTest::newRow("keys before, between and after")
            << QVariantMap{{"B", "1"}, {"b", "2"}, {"clasz", "3"}, {"sz", QVariantList{"x", 4}}};
        QTest::newRow("the form's own values under the fields' names") << QVariantMap{
            {"app", "mine"}, {"class", QVariantMap{{"k", "v"}}}, {"sign", QVariant()}, {"z", 1}};
        QTest::newRow("keys past ASCII") << QVariantMap{{QString::fromUtf8("名"), "v"}, {"a", "w"}};
    }

    void formWithFieldsOver()
    {
        QFETCH(QVariantMap, form);
        QVariantMap built = form;
        built.insert("app", "Trend");
        built.insert("class", QString::fromUtf8("动作"));
        built.insert("sign", "0123abc");
        QCOMPARE(HttpClient::encodeForm(
                     form, {{"app", "Trend"}, {"class", QString::fromUtf8("动作")}, {"sign", "0123abc"}}),
                 HttpClient::encodeForm(built));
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
        QVERIFY(endsAfter(*fast, 5000));
        QVERIFY(!fast->ok);
        QCOMPARE(fast->result.error, QString("time-out after 5 s without progress"));
        QVERIFY(fast->result.description().contains(server.url("/slow").toString()));
        QVERIFY(!slow->done);
        QVERIFY(endsAfter(*slow, 55000));
        QCOMPARE(slow->result.error, QString("time-out after 60 s without progress"));
    }

    // A slow server that keeps sending is waited for; one that falls silent for 60 s is not. (Without the
    // whole deadline, which the next test meets.)
    void timeOutCountsFromTheLastByteReceived()
    {
        RawServer server;
        HttpClient patient;
        patient.setDeadlineInterval(0);
        auto outcome = post(patient, server.url(), {});
        QVERIFY(server.waitForRequest());
        server.socket()->write(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 64\r\n\r\n");
        for (int i = 1; i <= 3; ++i) {
            UiDriver::advance(50000);
            server.socket()->write("    ");
            QVERIFY(UiDriver::waitFor([&] { return flightTo(server.url()).bytesReceived == 4 * i; }));
            QVERIFY(!outcome->done);
        }
        QVERIFY(endsAfter(*outcome, 60000));
        QCOMPARE(outcome->result.error, QString("time-out after 60 s without progress"));
    }

    // A server that announces a long answer and then sends a byte every 20 s holds a post no longer than its
    // whole deadline: 60 s from the start for a form, more for an upload by its size.
    void trickledAnswerEndsAtTheWholeDeadline_data()
    {
        QTest::addColumn<int>("uploadBytes");
        QTest::addColumn<qint64>("deadline");
        QTest::newRow("form") << -1 << qint64(60000);
        QTest::newRow("upload of 1 byte") << 1 << qint64(70000);
        QTest::newRow("upload of 250 KB") << 250 * 1024 << qint64(90000);
    }

    void trickledAnswerEndsAtTheWholeDeadline()
    {
        QFETCH(int, uploadBytes);
        QFETCH(qint64, deadline);
        RawServer server;
        HttpClient client;
        QCOMPARE(client.deadlineInterval(), qint64(60000));
        auto outcome = std::make_shared<Outcome>();
        if (uploadBytes < 0) {
            outcome = post(client, server.url(), {{"phone", "13800138000"}});
        } else {
            client.postMultipart(
                server.url(), {}, {{"avatar", "20150701120000", "image/png", QByteArray(uploadBytes, 'p')}},
                [outcome](const QJsonDocument &, const HttpClient::Result &) {
                    outcome->done = outcome->ok = true;
                },
                [outcome](const HttpClient::Result &result) {
                    outcome->done = true;
                    outcome->result = result;
                });
        }
        QVERIFY(server.waitForRequest());
        server.socket()->write(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n{");
        QVERIFY(UiDriver::waitFor([&] { return flightTo(server.url()).bytesReceived == 1; }));
        qint64 now = 0;
        for (int i = 2; now + 20000 < deadline; ++i) {
            UiDriver::advance(20000);
            now += 20000;
            server.socket()->write(" ");
            QVERIFY(UiDriver::waitFor([&] { return flightTo(server.url()).bytesReceived == i; }));
            QVERIFY(!outcome->done);
        }
        QVERIFY(endsAfter(*outcome, deadline - now));
        QVERIFY(!outcome->ok);
        QCOMPARE(outcome->result.error,
                 QStringLiteral("time-out: no whole answer within %1 s").arg(deadline / 1000));
        QVERIFY(!isUnderWay(server.url()));
    }

    // An upload that a slow server takes in over minutes is not cut off while its bytes keep leaving.
    void timeOutCountsFromTheLastByteSent()
    {
        RawServer server;
        auto done = std::make_shared<bool>(false);
        auto failed = std::make_shared<QString>();
        HttpClient().postMultipart(
            server.url(), {{"userid", "10001"}},
            {{"avatar", "20150701120000", "image/png", QByteArray(64 << 20, 'p')}},
            [done](const QJsonDocument &, const HttpClient::Result &) { *done = true; },
            [done, failed](const HttpClient::Result &result) {
                *done = true;
                *failed = result.error;
            });
        QVERIFY(server.waitForRequest());
        QTcpSocket *socket = server.socket();
        // The server's socket takes in no more than it is asked for, so the client's bytes wait in the
        // kernel's buffers, not in this socket's, until the server reads them.
        socket->setReadBufferSize(64 << 10);
        QVERIFY(UiDriver::waitFor([&] { return isUnderWay(server.url()); }));
        // The server reads 4 MB every 50 s: eight minutes in all, never 60 s without a byte leaving (and
        // more left than the sockets' buffers take ahead of the server).
        // Moving 4 MB through 64 KB reads takes real time on a loaded or instrumented build: the wait for it
        // is generous, while the client's deadline runs on the test clock alone.
        qint64 read = 0;
        for (int tick = 1; tick <= 10; ++tick) {
            UiDriver::advance(50000);
            const qint64 before = flightTo(server.url()).bytesSent;
            QVERIFY(UiDriver::waitFor(
                [&] {
                    if (read < qint64(tick) * (4 << 20))
                        read += socket->read(qint64(tick) * (4 << 20) - read).size();
                    return read >= qint64(tick) * (4 << 20) && flightTo(server.url()).bytesSent > before;
                },
                60000));
            QVERIFY2(!*done, qPrintable(*failed));
        }
        UiDriver::advance(60000);
        QVERIFY(UiDriver::waitFor([&] { return *done; }));
        QCOMPARE(*failed, QString("time-out after 60 s without progress"));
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

    // An answer is counted as it is read from the socket, whatever its headers say: against a server that
    // writes as fast as the socket takes it, the transfer stops at the limit, while the server would go on
    // for ever.
    void endlessAnswerIsCutAtTheLimit_data()
    {
        QTest::addColumn<QString>("transfer");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("chunked");
        const QByteArray chunked("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                 "Transfer-Encoding: chunked\r\n\r\n");
        const QByteArray atClose("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                 "Connection: close\r\n\r\n");
        for (const char *transfer : {"post", "multipart", "get"}) {
            QTest::addRow("%s, chunked", transfer) << QString(transfer) << chunked << true;
            QTest::addRow("%s, ending at close", transfer) << QString(transfer) << atClose << false;
        }
    }

    void endlessAnswerIsCutAtTheLimit()
    {
        QFETCH(QString, transfer);
        QFETCH(QByteArray, head);
        QFETCH(bool, chunked);
        FloodServer server(head, chunked);
        const qint64 limit = 1 << 20;
        HttpClient client;
        client.setMaxBodyBytes(limit);
        auto outcome = std::make_shared<Outcome>();
        auto failed = [outcome](const HttpClient::Result &result) {
            outcome->done = true;
            outcome->result = result;
        };
        auto succeeded = [outcome](const QJsonDocument &, const HttpClient::Result &) {
            outcome->done = outcome->ok = true;
        };
        if (transfer == "post") {
            client.post(server.url(), {{"phone", "13800138000"}}, succeeded, failed);
        } else if (transfer == "multipart") {
            client.postMultipart(server.url(), {{"userid", "10001"}},
                                 {{"avatar", "20150701120000", "image/png", QByteArray(4096, 'p')}},
                                 succeeded, failed);
        } else {
            HttpClient::get(server.url(), 60000, limit, [outcome](const HttpClient::Download &download) {
                outcome->done = true;
                outcome->ok = download.error.isEmpty();
                outcome->result.error = download.error;
            });
        }
        QVERIFY(UiDriver::waitFor([&] { return outcome->done; }, 20000));
        QVERIFY(!outcome->ok);
        QCOMPARE(outcome->result.error, QString("answer larger than 1048576 bytes"));
        QVERIFY(!isUnderWay(server.url()));
        // All the client can have held is what left the server: the limit, plus what the sockets' buffers
        // took on the way when the client stopped.
        QVERIFY2(server.written() < limit + (32 << 20), qPrintable(QString::number(server.written())));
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

    // A request whose connection dies after it was sent may have been acted on: it is never sent again
    // behind the caller's back, on a kept-alive connection (the usual road) or a fresh one, form or
    // multipart, and its failure tells that it may have reached the server.
    void requestIsNeverSentTwiceByTheTransport_data()
    {
        QTest::addColumn<int>("answeredBefore");
        QTest::addColumn<bool>("multipart");
        QTest::newRow("form on a kept-alive connection") << 1 << false;
        QTest::newRow("form on a fresh connection") << 0 << false;
        QTest::newRow("multipart on a kept-alive connection") << 1 << true;
    }

    void requestIsNeverSentTwiceByTheTransport()
    {
        QFETCH(int, answeredBefore);
        QFETCH(bool, multipart);
        ClosingServer server(answeredBefore);
        HttpClient client;
        for (int i = 0; i < answeredBefore; ++i) {
            auto warmUp = post(client, server.url(), {{"class", "Ping"}});
            QVERIFY(UiDriver::waitFor([&] { return warmUp->done; }));
            QVERIFY(warmUp->ok);
        }
        auto outcome = std::make_shared<Outcome>();
        auto failed = [outcome](const HttpClient::Result &result) {
            outcome->done = true;
            outcome->result = result;
        };
        auto succeeded = [outcome](const QJsonDocument &, const HttpClient::Result &) {
            outcome->done = outcome->ok = true;
        };
        if (multipart)
            client.postMultipart(server.url(), {{"userid", "10001"}},
                                 {{"avatar", "20150701120000", "image/png", QByteArray(2048, 'p')}},
                                 succeeded, failed);
        else
            client.post(server.url(), {{"class", "Withdraw"}, {"money", "100"}}, succeeded, failed);
        QVERIFY(UiDriver::waitFor([&] { return outcome->done; }));
        QVERIFY(!outcome->ok);
        QCOMPARE(server.received(), answeredBefore + 1);
        QVERIFY(outcome->result.mayHaveArrived);
    }

    // Only a request that certainly never left is a plain failure the caller may send again.
    void failureTellsWhetherTheRequestMayHaveArrived_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("mayHaveArrived");
        QTest::newRow("connection refused") << "refused" << false;
        QTest::newRow("endpoint refused by the client") << "endpoint" << false;
        QTest::newRow("HTTP 500") << "status" << true;
        QTest::newRow("answer not JSON") << "html" << true;
        QTest::newRow("time-out after sending") << "timeout" << true;
    }

    void failureTellsWhetherTheRequestMayHaveArrived()
    {
        QFETCH(QString, how);
        QFETCH(bool, mayHaveArrived);
        ScriptedServer server;
        QUrl url = server.url("/plain");
        if (how == "refused") {
            LocalServer closed;
            url = closed.url();
            closed.close();
        } else if (how == "endpoint") {
            url = QUrl("http://example.com/api");
        } else if (how == "status") {
            server.serve("/plain", ScriptedAnswer::ok().withStatusCode(500));
        } else if (how == "html") {
            server.serve("/plain", ScriptedAnswer::body("<html></html>", "text/html"));
        } else {
            server.serve("/plain", ScriptedAnswer::ok().after(120000));
        }
        HttpClient client;
        auto outcome = post(client, url, {{"class", "Withdraw"}});
        if (how == "timeout") {
            QVERIFY(UiDriver::waitFor([&] { return flightTo(url).bytesSent > 0; }));
            UiDriver::advance(61000);
        }
        QVERIFY(UiDriver::waitFor([&] { return outcome->done; }));
        QVERIFY(!outcome->ok);
        QCOMPARE(outcome->result.mayHaveArrived, mayHaveArrived);
    }
};

QELUX_TEST_MAIN(tst_HttpClient)
#include "tst_HttpClient.moc"
