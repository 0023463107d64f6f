#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "ActionRegistry.h"
#include "SandboxServer.h"
#include "Store.h"
#include "peer/HttpPeer.h"
#include "platform/Settings.h"

#include <QImage>
#include <QTcpSocket>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

using testsupport::UiDriver;

namespace {

// A client that writes what it is told, byte for byte, and keeps what comes back.
class RawClient final
{
public:
    explicit RawClient(quint16 port)
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { m_received += m_socket.readAll(); });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.waitForConnected(5000);
    }

    void send(const QByteArray &bytes) { m_socket.write(bytes); }
    QByteArray received() const { return m_received; }
    bool isOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    qint64 waitingToLeave() const { return m_socket.bytesToWrite(); }
    bool waitForAnswers(int count)
    {
        return UiDriver::waitFor([this, count] {
            return int(m_received.count("HTTP/1.1 ") - m_received.count("HTTP/1.1 100")) >= count;
        });
    }
    bool waitForClose()
    {
        return UiDriver::waitFor([this] { return !isOpen(); });
    }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
};

QByteArray post(const QByteArray &body, const QByteArray &extraHeaders = {},
                const QByteArray &version = "HTTP/1.1")
{
    return "POST /api " + version +
           "\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" + extraHeaders +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A form of `fields` fields "f0=0&f1=1...", each `between` apart.
QByteArray urlEncodedFields(int fields, const QByteArray &between = "&")
{
    QByteArray body;
    for (int i = 0; i < fields; ++i)
        body += (i ? between : QByteArray()) + 'f' + QByteArray::number(i) + '=' + QByteArray::number(i);
    return body;
}

QByteArray multipartFields(int fields)
{
    QByteArray body;
    for (int i = 0; i < fields; ++i)
        body += "--b\r\nContent-Disposition: form-data; name=\"f" + QByteArray::number(i) + "\"\r\n\r\n" +
                QByteArray::number(i) + "\r\n";
    return body + "--b--\r\n";
}

// A client on a plain socket: unlike QTcpSocket it goes on sending after the server has closed its side.
class HalfClosedClient final
{
public:
    explicit HalfClosedClient(quint16 port) : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    }
    ~HalfClosedClient() { ::close(m_fd); }
    HalfClosedClient(const HalfClosedClient &) = delete;
    HalfClosedClient &operator=(const HalfClosedClient &) = delete;

    bool isConnected() const { return m_connected; }
    bool send(const QByteArray &bytes)
    {
        return ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    QByteArray received()
    {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
            m_received.append(buffer, got);
        return m_received;
    }

private:
    int m_fd;
    bool m_connected = false;
    QByteArray m_received;
};

} // namespace

class tst_SandboxServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<peer::Server> m_server;
    QList<peer::Request> m_handled;
    // Answers wait here instead of going out at once while holdAnswers is set.
    bool m_holdAnswers = false;
    QList<peer::Server::Reply> m_held;

private Q_SLOTS:
    void init()
    {
        m_handled.clear();
        m_held.clear();
        m_holdAnswers = false;
        m_server = std::make_unique<peer::Server>(
            [this](const peer::Request &request, const peer::Server::Reply &reply) {
                m_handled << request;
                if (m_holdAnswers)
                    m_held << reply;
                else
                    reply(peer::Response::json(peer::envelope(0, request.form.value("n"))));
            });
        QVERIFY(m_server->listenOnLoopback(0));
    }

    // A body over the limit is refused before it is kept: from its announced length at once, or as it arrives
    // when it announces none. The handler never sees it.
    void bodyOverTheLimitIsRefusedBeforeItIsKept_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("chunked");
        QTest::newRow("form, announced") << QByteArray("application/x-www-form-urlencoded") << false;
        QTest::newRow("form, chunked") << QByteArray("application/x-www-form-urlencoded") << true;
        QTest::newRow("upload, announced") << QByteArray("multipart/form-data; boundary=b") << false;
        QTest::newRow("upload, chunked") << QByteArray("multipart/form-data; boundary=b") << true;
    }

    void bodyOverTheLimitIsRefusedBeforeItIsKept()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(bool, chunked);
        RawClient client(m_server->port());
        client.send("POST /api HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType + "\r\n" +
                    (chunked ? QByteArray("Transfer-Encoding: chunked\r\n\r\n")
                             : "Content-Length: " + QByteArray::number(qint64(1) << 30) + "\r\n\r\n"));
        // An announced gigabyte is refused from the head alone; a chunked one as it comes, 64 KB at a time
        // for as long as the server lets it.
        const QByteArray piece(64 * 1024, 'a');
        qint64 sent = 0;
        QVERIFY(UiDriver::waitFor(
            [&] {
                if (chunked && client.waitingToLeave() < 4 * piece.size() && client.isOpen() &&
                    client.received().isEmpty()) {
                    client.send("10000\r\n" + piece + "\r\n");
                    sent += piece.size();
                }
                return client.received().startsWith("HTTP/1.1 413");
            },
            20000));
        QVERIFY(client.received().contains("Connection: close"));
        QVERIFY2(sent < peer::Server::kMaxBodyBytes + (2 << 20), qPrintable(QString::number(sent)));
        QVERIFY(m_handled.isEmpty());
    }

    void bodyAtTheLimitIsTaken_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("announced") << false;
        QTest::newRow("chunked") << true;
    }

    void bodyAtTheLimitIsTaken()
    {
        QFETCH(bool, chunked);
        const QByteArray body = "n=1&pad=" + QByteArray(peer::Server::kMaxBodyBytes - 8, 'x');
        RawClient client(m_server->port());
        if (chunked) {
            client.send("POST /api HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                        "Transfer-Encoding: chunked\r\n\r\n");
            for (qsizetype at = 0; at < body.size(); at += 100000) {
                const QByteArray chunk = body.mid(at, 100000);
                client.send(QByteArray::number(chunk.size(), 16) + ";ext=1\r\n" + chunk + "\r\n");
            }
            client.send("0\r\nX-Trailer: 1\r\n\r\n");
        } else {
            client.send(post(body));
        }
        QVERIFY(client.waitForAnswers(1));
        QCOMPARE(m_handled.size(), 1);
        QCOMPARE(m_handled.first().body.size(), body.size());
        QCOMPARE(m_handled.first().form.value("n"), QString("1"));
    }

    void connectionIsClosedWhenTheRequestSaysSo_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QByteArray>("connection");
        QTest::addColumn<bool>("kept");
        QTest::newRow("HTTP/1.1") << QByteArray("HTTP/1.1") << QByteArray() << true;
        QTest::newRow("HTTP/1.1, close")
            << QByteArray("HTTP/1.1") << QByteArray("Connection: close\r\n") << false;
        QTest::newRow("HTTP/1.1, Close among others")
            << QByteArray("HTTP/1.1") << QByteArray("Connection: TE, Close\r\n") << false;
        QTest::newRow("HTTP/1.0") << QByteArray("HTTP/1.0") << QByteArray() << false;
        QTest::newRow("HTTP/1.0, keep-alive")
            << QByteArray("HTTP/1.0") << QByteArray("Connection: keep-alive\r\n") << true;
    }

    void connectionIsClosedWhenTheRequestSaysSo()
    {
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, connection);
        QFETCH(bool, kept);
        RawClient client(m_server->port());
        client.send(post("n=1", connection, version));
        QVERIFY(client.waitForAnswers(1));
        QVERIFY(client.received().contains(kept ? "Connection: keep-alive" : "Connection: close"));
        if (!kept) {
            QVERIFY(client.waitForClose());
            return;
        }
        client.send(post("n=2", connection, version));
        QVERIFY(client.waitForAnswers(2));
        QVERIFY(client.isOpen());
    }

    // A connection that sends nothing for 30 s is closed, between requests or inside one; one waiting for its
    // answer is not.
    void idleConnectionsTimeOut_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("nothing sent") << QByteArray();
        QTest::newRow("after an answer") << post("n=1");
        QTest::newRow("half a body") << post("n=1&pad=xxxxxxxx").chopped(4);
    }

    void idleConnectionsTimeOut()
    {
        QFETCH(QByteArray, sent);
        RawClient client(m_server->port());
        QVERIFY(UiDriver::waitFor([&] { return m_server->connectionCount() == 1; }));
        client.send(sent);
        QVERIFY(UiDriver::waitFor([&] { return m_server->bytesReceived() == sent.size(); }));
        UiDriver::advance(peer::Server::kIdleTimeoutMs - 1);
        QVERIFY(client.isOpen());
        UiDriver::advance(1);
        QVERIFY(client.waitForClose());
        QCOMPARE(m_server->connectionCount(), 0);
    }

    void pendingAnswerKeepsTheConnection()
    {
        m_holdAnswers = true;
        RawClient client(m_server->port());
        client.send(post("n=7"));
        QVERIFY(UiDriver::waitFor([&] { return m_held.size() == 1; }));
        UiDriver::advance(5 * peer::Server::kIdleTimeoutMs);
        QVERIFY(client.isOpen());
        m_held.first()(peer::Response::json(peer::envelope(0, "late")));
        QVERIFY(client.waitForAnswers(1));
        QVERIFY(client.received().contains("late"));
    }

    // A request's head must be whole within 10 s of its first byte, all of it within 60 s, however often its
    // bytes come (each restarts the idle time): past that it is answered 408 and closed, and a new client
    // takes its place. The only place here is held by the slow request until then.
    void aSlowRequestIsClosedAtItsDeadline_data()
    {
        // What is sent a little short of the deadline before the slow request's time begins; what is sent
        // when it begins; then one byte more each `every` ms.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("opening");
        QTest::addColumn<qint64>("every");
        QTest::addColumn<qint64>("deadline");
        const QByteArray head = "POST /api HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n";
        const qint64 forHead = peer::Server::kHeadTimeoutMs;
        const qint64 forAll = peer::Server::kRequestTimeoutMs;
        QTest::newRow("half a head, then quiet")
            << QByteArray() << head + "Content-Le" << qint64(0) << forHead;
        QTest::newRow("head, a byte every 3 s") << QByteArray() << QByteArray("P") << qint64(3000) << forHead;
        QTest::newRow("head, a byte every 9 s") << QByteArray() << QByteArray("P") << qint64(9000) << forHead;
        // The first request's head came 9 s before its body: the second's time is its own.
        QTest::newRow("second request's head, a byte every 3 s")
            << post("n=1").chopped(3) << QByteArray("n=1P") << qint64(3000) << forHead;
        QTest::newRow("body, a byte every 20 s")
            << QByteArray() << head + "Content-Length: 1000\r\n\r\nn=1&pad=" << qint64(20000) << forAll;
        QTest::newRow("chunked body, a byte every 20 s")
            << QByteArray() << head + "Transfer-Encoding: chunked\r\n\r\n400\r\nn=1&pad=" << qint64(20000)
            << forAll;
    }
    void aSlowRequestIsClosedAtItsDeadline()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, opening);
        QFETCH(qint64, every);
        QFETCH(qint64, deadline);
        m_server->setMaxConnections(1);
        RawClient slow(m_server->port());
        QVERIFY(UiDriver::waitFor([&] { return m_server->connectionCount() == 1; }));
        qint64 received = 0;
        auto deliver = [&](const QByteArray &bytes) {
            slow.send(bytes);
            received += bytes.size();
            return UiDriver::waitFor([&] { return m_server->bytesReceived() == received; });
        };
        if (!before.isEmpty()) {
            QVERIFY(deliver(before));
            UiDriver::advance(deadline - 1000);
        }
        const qsizetype answered = before.isEmpty() ? 0 : 1;
        QVERIFY(deliver(opening));
        QVERIFY(slow.waitForAnswers(int(answered)));
        qint64 elapsed = 0;
        while (every > 0 && elapsed + every < deadline) {
            UiDriver::advance(every);
            elapsed += every;
            QVERIFY(deliver("a"));
        }
        UiDriver::advance(deadline - 1 - elapsed);
        UiDriver::processEvents();
        QCOMPARE(m_server->connectionCount(), 1);
        QVERIFY(slow.isOpen());
        QCOMPARE(slow.received().count("HTTP/1.1 "), answered);

        UiDriver::advance(1);
        QVERIFY(slow.waitForClose());
        QCOMPARE(slow.received().count("HTTP/1.1 "), answered + 1);
        QVERIFY(slow.received().contains("HTTP/1.1 408"));
        QVERIFY(UiDriver::waitFor([&] { return m_server->connectionCount() == 0; }));
        RawClient served(m_server->port());
        served.send(post("n=served"));
        QVERIFY(served.waitForAnswers(1));
        QVERIFY(served.received().contains("served"));
        QCOMPARE(m_handled.size(), answered + 1);
    }

    // After a refusal the server drops what the client still sends, for 10 s at most, however often it comes.
    void aRefusedClientIsDroppedAtItsDeadline()
    {
        m_server->setMaxConnections(1);
        HalfClosedClient client(m_server->port());
        QVERIFY(client.isConnected());
        QVERIFY(client.send("GET /\r\n\r\n"));
        QVERIFY(UiDriver::waitFor([&] { return client.received().startsWith("HTTP/1.1 400"); }));
        qint64 received = m_server->bytesReceived();
        for (qint64 elapsed = 0; elapsed + 3000 < peer::Server::kHeadTimeoutMs; elapsed += 3000) {
            UiDriver::advance(3000);
            QVERIFY(client.send("x"));
            ++received;
            QVERIFY(UiDriver::waitFor([&] { return m_server->bytesReceived() == received; }));
        }
        UiDriver::advance(peer::Server::kHeadTimeoutMs - 1 - 9000);
        UiDriver::processEvents();
        QCOMPARE(m_server->connectionCount(), 1);
        UiDriver::advance(1);
        QVERIFY(UiDriver::waitFor([&] { return m_server->connectionCount() == 0; }));
        RawClient served(m_server->port());
        served.send(post("n=served"));
        QVERIFY(served.waitForAnswers(1));
        QVERIFY(served.received().contains("served"));
    }

    // A client whose request came with its connection is not taken for a silent one before its bytes are
    // read: when another comes right after it, the other is told 503, and the first is answered, never
    // closed without a word.
    void aRequestNotYetReadKeepsItsPlace()
    {
        m_server->setMaxConnections(1);
        HalfClosedClient first(m_server->port());
        HalfClosedClient second(m_server->port());
        QVERIFY(first.isConnected() && second.isConnected());
        QVERIFY(first.send(post("n=first")));
        QVERIFY(second.send(post("n=second")));
        QVERIFY(UiDriver::waitFor([&] { return first.received().contains("first"); }));
        QVERIFY(second.received().startsWith("HTTP/1.1 503"));
    }

    // A client refused and still sending holds no place against a newcomer: it was told already.
    void aRefusedClientGivesItsPlace()
    {
        m_server->setMaxConnections(1);
        HalfClosedClient refused(m_server->port());
        QVERIFY(refused.isConnected());
        QVERIFY(refused.send("GET /\r\n\r\n"));
        QVERIFY(UiDriver::waitFor([&] { return refused.received().startsWith("HTTP/1.1 400"); }));
        QVERIFY(refused.send("more"));
        QVERIFY(UiDriver::waitFor([&] { return m_server->bytesReceived() == 13; }));
        RawClient served(m_server->port());
        served.send(post("n=served"));
        QVERIFY(served.waitForAnswers(1));
        QVERIFY(served.received().contains("served"));
        QVERIFY(UiDriver::waitFor([&] { return m_server->connectionCount() == 1; }));
    }

    // Requests sent together are answered in turn, each after the one before it.
    void pipelinedRequestsAreAnsweredInOrder()
    {
        m_holdAnswers = true;
        RawClient client(m_server->port());
        client.send(post("n=first") + post("n=second") + post("n=third"));
        QVERIFY(UiDriver::waitFor([&] { return m_held.size() == 1; }));
        UiDriver::processEvents();
        QCOMPARE(m_handled.size(), 1);
        m_holdAnswers = false;
        m_held.first()(peer::Response::json(peer::envelope(0, "first")));
        QVERIFY(client.waitForAnswers(3));
        const QByteArray all = client.received();
        QVERIFY(all.indexOf("first") < all.indexOf("second") && all.indexOf("second") < all.indexOf("third"));
    }

    void expectContinueIsAnswered()
    {
        RawClient client(m_server->port());
        client.send("POST /api HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\nExpect: "
                    "100-continue\r\n"
                    "Content-Length: 3\r\n\r\n");
        QVERIFY(
            UiDriver::waitFor([&] { return client.received().startsWith("HTTP/1.1 100 Continue\r\n\r\n"); }));
        client.send("n=5");
        QVERIFY(client.waitForAnswers(1));
        QCOMPARE(m_handled.last().form.value("n"), QString("5"));
    }

    void badHeadsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("head too large")
            << "GET / HTTP/1.1\r\nX: " + QByteArray(peer::Server::kMaxHeadBytes, 'x') << QByteArray("431");
        QTest::newRow("no version") << QByteArray("GET /\r\n\r\n") << QByteArray("400");
        QTest::newRow("HTTP/2.0") << QByteArray("GET / HTTP/2.0\r\n\r\n") << QByteArray("505");
        QTest::newRow("length in words")
            << QByteArray("POST /api HTTP/1.1\r\nContent-Length: ten\r\n\r\n") << QByteArray("400");
        QTest::newRow("negative length")
            << QByteArray("POST /api HTTP/1.1\r\nContent-Length: -1\r\n\r\n") << QByteArray("400");
        QTest::newRow("two lengths")
            << QByteArray("POST /api HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n")
            << QByteArray("400");
        QTest::newRow("length and chunks")
            << QByteArray("POST /api HTTP/1.1\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n")
            << QByteArray("400");
        QTest::newRow("gzip encoding")
            << QByteArray("POST /api HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n") << QByteArray("501");
        QTest::newRow("bad chunk size")
            << QByteArray("POST /api HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n")
            << QByteArray("400");
        QTest::newRow("blank before a colon")
            << QByteArray("POST /api HTTP/1.1\r\nTransfer-Encoding : chunked\r\n\r\n0\r\n\r\n")
            << QByteArray("400");
        QTest::newRow("tab before a colon")
            << QByteArray("POST /api HTTP/1.1\r\nContent-Length\t: 3\r\n\r\nn=1") << QByteArray("400");
        QTest::newRow("huge chunk size")
            << QByteArray("POST /api HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nfffffffffffffff\r\n")
            << QByteArray("413");
    }

    void badHeadsAreRefused()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, status);
        RawClient client(m_server->port());
        client.send(head);
        QVERIFY(client.waitForAnswers(1));
        QVERIFY2(client.received().startsWith(QByteArray(QByteArray("HTTP/1.1 ") + status)),
                 client.received().left(60).constData());
        QVERIFY(client.waitForClose());
        QVERIFY(m_handled.isEmpty());
    }

    void formsAreDecoded_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QByteArray("a=1&b=2") << "b"
                               << "2";
        QTest::newRow("plus as space") << QByteArray("a=x+y") << "a"
                                       << "x y";
        QTest::newRow("percent") << QByteArray("a=%E5%BC%A0%2B") << "a"
                                 << "张+";
        QTest::newRow("encoded key") << QByteArray("my%20key=v") << "my key"
                                     << "v";
        QTest::newRow("no value") << QByteArray("a&b=") << "a"
                                  << "";
        QTest::newRow("empty pairs") << QByteArray("&&a=1&&") << "a"
                                     << "1";
        QTest::newRow("equals in value") << QByteArray("a=1=2") << "a"
                                         << "1=2";
        QTest::newRow("raw UTF-8") << QByteArray("a=张三") << "a"
                                   << "张三";
    }
    void formsAreDecoded()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const std::optional<peer::Form> parsed = peer::parseUrlEncoded(body);
        QVERIFY(parsed);
        const peer::Form &form = *parsed;
        QVERIFY(form.contains(key));
        QCOMPARE(form.value(key), value);
        QVERIFY(!form.contains(QString()));
    }

    // A form has at most 1,000 fields: one more is refused with 413 as it is read (a URL-encoded form before
    // the rest of its body comes) and the handler never sees it; empty pairs are no fields.
    void formsHoldAThousandFields_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<QByteArray>("body");
        // How much more the body announces than is sent: the refusal must come without it.
        QTest::addColumn<qint64>("unsent");
        QTest::addColumn<int>("fields");
        const QByteArray urlEncoded = "application/x-www-form-urlencoded";
        const QByteArray multipart = "multipart/form-data; boundary=b";
        // The 1,001st field's first byte, and then nothing.
        const QByteArray oneMore = urlEncodedFields(1000) + "&f";
        QTest::newRow("URL-encoded, 1,000")
            << urlEncoded << false << urlEncodedFields(1000) << qint64(0) << 1000;
        QTest::newRow("URL-encoded, 1,000 among empty pairs")
            << urlEncoded << false << "&&" + urlEncodedFields(1000, "&&&") + "&" << qint64(0) << 1000;
        QTest::newRow("URL-encoded, 1,001st begun")
            << urlEncoded << false << oneMore << qint64(1 << 20) << -1;
        QTest::newRow("URL-encoded, chunked, 1,000")
            << urlEncoded << true << urlEncodedFields(1000) << qint64(0) << 1000;
        QTest::newRow("URL-encoded, chunked, 1,001st begun")
            << urlEncoded << true << oneMore << qint64(1) << -1;
        QTest::newRow("multipart, 1,000") << multipart << false << multipartFields(1000) << qint64(0) << 1000;
        QTest::newRow("multipart, 1,001") << multipart << false << multipartFields(1001) << qint64(0) << -1;
    }
    void formsHoldAThousandFields()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(bool, chunked);
        QFETCH(QByteArray, body);
        QFETCH(qint64, unsent);
        QFETCH(int, fields);
        RawClient client(m_server->port());
        const QByteArray head = "POST /api HTTP/1.1\r\nContent-Type: " + contentType + "\r\n";
        if (chunked) {
            // In pieces of 1,000 bytes; a body left open has no last chunk.
            QByteArray chunks;
            for (qsizetype at = 0; at < body.size(); at += 1000)
                chunks += QByteArray::number(qMin<qsizetype>(1000, body.size() - at), 16) + "\r\n" +
                          body.mid(at, 1000) + "\r\n";
            client.send(head + "Transfer-Encoding: chunked\r\n\r\n" + chunks + (unsent ? "" : "0\r\n\r\n"));
        } else {
            client.send(head + "Content-Length: " + QByteArray::number(body.size() + unsent) + "\r\n\r\n" +
                        body);
        }
        QVERIFY(client.waitForAnswers(1));
        if (fields < 0) {
            QVERIFY2(client.received().startsWith("HTTP/1.1 413"), client.received().left(60).constData());
            QVERIFY(client.waitForClose());
            QVERIFY(m_handled.isEmpty());
            return;
        }
        QVERIFY2(client.received().startsWith("HTTP/1.1 200"), client.received().left(60).constData());
        QCOMPARE(m_handled.size(), 1);
        QCOMPARE(m_handled.first().form.size(), fields);
        QCOMPARE(m_handled.first().form.value("f999"), QString("999"));
    }

    // The form readers themselves hold to the bound, whoever calls them.
    void formReadersHoldAThousandFields()
    {
        QCOMPARE(peer::parseUrlEncoded(urlEncodedFields(1000) + "&&").value_or(peer::Form()).size(), 1000);
        QVERIFY(!peer::parseUrlEncoded(urlEncodedFields(1001)));
        for (const int fields : {1000, 1001}) {
            peer::Request request;
            request.contentType = "multipart/form-data; boundary=b";
            request.body = multipartFields(fields);
            QCOMPARE(peer::parseBody(request), fields == 1000);
            QCOMPARE(request.form.size(), fields == 1000 ? 1000 : 0);
        }
    }

    // An unsigned request does no work beyond reading its form, however large: its action is not called.
    void anUnsignedRequestCallsNoAction_data()
    {
        QTest::addColumn<bool>("isSigned");
        QTest::newRow("unsigned") << false;
        QTest::newRow("signed") << true;
    }
    void anUnsignedRequestCallsNoAction()
    {
        QFETCH(bool, isSigned);
        static int called = 0;
        called = 0;
        sandbox::ActionRegistry::instance().add("Test", "Touch", [](const sandbox::Call &) {
            ++called;
            return peer::envelope(0, "touched");
        });
        sandbox::Store store;
        QVERIFY(store.load(sandbox::Store::defaultSeedPath()));
        const QString key = platform::Settings::defaultSigningKey();
        sandbox::SandboxServer server(store, key);
        QVERIFY(server.listen(0));
        const QString sign =
            isSigned ? peer::signature("Test", "Touch", key) : peer::signature("Test", "Touch", "x");
        // Close to 4 MB in 1,000 fields.
        QByteArray body = "app=Test&class=Touch&sign=" + sign.toLatin1();
        const QByteArray value(4000, 'v');
        for (int i = 0; i < 997; ++i)
            body += "&f" + QByteArray::number(i) + '=' + value;
        RawClient client(server.endpoint().port());
        client.send(post(body));
        QVERIFY(client.waitForAnswers(1));
        QVERIFY(UiDriver::waitFor([&] { return client.received().endsWith("}"); }));
        const QByteArray answer = client.received();
        QCOMPARE(called, isSigned ? 1 : 0);
        QVERIFY2(answer.contains(isSigned ? "touched" : "签名错误"), answer.constData());
    }

    // Large bodies in flight share one budget: past it a new one is refused with 503 from its head (or its
    // first chunk), while a small request is answered; an answered body gives its share back.
    void largeBodiesShareOneBudget_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("announced") << false;
        QTest::newRow("chunked") << true;
    }
    void largeBodiesShareOneBudget()
    {
        QFETCH(bool, chunked);
        m_holdAnswers = true;
        const qint64 large = 3 * peer::BodyBudget::kSmallBodyBytes;
        m_server->setBodyBudget(2 * large);
        const QByteArray body = "n=1&pad=" + QByteArray(large - 8, 'x');
        auto send = [&](RawClient &client) {
            if (!chunked)
                return client.send(post(body));
            client.send("POST /api HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                        "Transfer-Encoding: chunked\r\n\r\n" +
                        QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n0\r\n\r\n");
        };
        RawClient first(m_server->port());
        RawClient second(m_server->port());
        // One after the other, so that the first request held is the first client's.
        send(first);
        QVERIFY(UiDriver::waitFor([&] { return m_held.size() == 1; }));
        send(second);
        QVERIFY(UiDriver::waitFor([&] { return m_held.size() == 2; }));
        QCOMPARE(m_server->bodyBytesHeld(), 2 * large);

        RawClient third(m_server->port());
        send(third);
        QVERIFY(third.waitForAnswers(1));
        QVERIFY(third.received().startsWith("HTTP/1.1 503"));
        QVERIFY(third.waitForClose());

        m_holdAnswers = false;
        RawClient small(m_server->port());
        small.send(post("n=small"));
        QVERIFY(small.waitForAnswers(1));
        QVERIFY(small.received().contains("small"));

        m_held.first()(peer::Response::json(peer::envelope(0, "done")));
        QVERIFY(first.waitForAnswers(1));
        QCOMPARE(m_server->bodyBytesHeld(), large);
        RawClient fourth(m_server->port());
        send(fourth);
        QVERIFY(fourth.waitForAnswers(1));
        QVERIFY(fourth.received().startsWith("HTTP/1.1 200"));
        QCOMPARE(m_handled.size(), 4);
    }

    // A body given up half way gives its share back.
    void aDroppedConnectionGivesItsBodyBack()
    {
        {
            RawClient client(m_server->port());
            client.send("POST /api HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                        "Content-Length: 1000000\r\n\r\nn=1");
            QVERIFY(UiDriver::waitFor([&] { return m_server->bodyBytesHeld() == 1000000; }));
        }
        QVERIFY(UiDriver::waitFor([&] { return m_server->bodyBytesHeld() == 0; }));
    }

    // Past the bound on connections, a new one is told so and closed when none of the open ones may make
    // room (their bodies are being read); the open ones go on.
    void connectionsAreBounded()
    {
        m_server->setMaxConnections(2);
        RawClient first(m_server->port());
        RawClient second(m_server->port());
        const QByteArray firstRequest = post("n=still");
        const QByteArray secondRequest = post("n=also");
        first.send(firstRequest.chopped(2));
        second.send(secondRequest.chopped(2));
        QVERIFY(UiDriver::waitFor(
            [&] { return m_server->bytesReceived() == firstRequest.size() + secondRequest.size() - 4; }));
        QCOMPARE(m_server->connectionCount(), 2);
        RawClient third(m_server->port());
        QVERIFY(third.waitForAnswers(1));
        QVERIFY(third.received().startsWith("HTTP/1.1 503"));
        QVERIFY(third.waitForClose());
        first.send(firstRequest.right(2));
        QVERIFY(first.waitForAnswers(1));
        QVERIFY(first.received().contains("still"));
    }

    // A table full of heads that never finish keeps no complete request out: the head that began longest
    // ago gives its place (answered 408) to the new client; the others go on.
    void aFullTableOfSlowHeadsMakesRoom()
    {
        const int most = 4;
        m_server->setMaxConnections(most);
        std::vector<std::unique_ptr<RawClient>> heads;
        qint64 received = 0;
        for (int i = 0; i < most; ++i) {
            heads.push_back(std::make_unique<RawClient>(m_server->port()));
            const QByteArray part = "POST /api HTTP/1.1\r\nHo";
            heads.back()->send(part);
            received += part.size();
            QVERIFY(UiDriver::waitFor([&] { return m_server->bytesReceived() == received; }));
            UiDriver::advance(1000);
        }
        QCOMPARE(m_server->connectionCount(), most);
        for (int round = 0; round < 2; ++round) {
            RawClient served(m_server->port());
            const QByteArray name = "served" + QByteArray::number(round);
            served.send(post("n=" + name));
            QVERIFY(served.waitForAnswers(1));
            QVERIFY(served.received().startsWith("HTTP/1.1 200"));
            QVERIFY(served.received().contains(name));
            QVERIFY(heads[size_t(round)]->waitForClose());
            QVERIFY(heads[size_t(round)]->received().startsWith("HTTP/1.1 408"));
        }
        for (int i = 2; i < most; ++i) {
            QVERIFY(heads[size_t(i)]->isOpen());
            QCOMPARE(heads[size_t(i)]->received(), QByteArray());
        }
        QCOMPARE(m_handled.size(), 2);
    }

    // Nor does a table full of connections that say nothing, or ask once and then nothing, or finish no
    // head: the one that has waited longest without a request to answer (since it opened, was last
    // answered, or began its head) gives its place to the new client, a head answered 408, the others
    // closed without a word; the others and the clients served go on.
    void aFullTableOfQuietConnectionsMakesRoom_data()
    {
        QTest::addColumn<QByteArrayList>("openings");
        const QByteArray head = "POST /api HTTP/1.1\r\nHo";
        QTest::newRow("silent") << QByteArrayList{{}, {}, {}, {}};
        QTest::newRow("answered once, then quiet")
            << QByteArrayList{post("n=h0"), post("n=h1"), post("n=h2"), post("n=h3")};
        QTest::newRow("silent and unfinished heads") << QByteArrayList{{}, head, {}, head};
        QTest::newRow("unfinished heads and answered ones")
            << QByteArrayList{head, post("n=h1"), head, post("n=h3")};
    }
    void aFullTableOfQuietConnectionsMakesRoom()
    {
        QFETCH(QByteArrayList, openings);
        const int most = int(openings.size());
        m_server->setMaxConnections(most);
        std::vector<std::unique_ptr<RawClient>> quiet;
        qint64 received = 0;
        for (const QByteArray &opening : std::as_const(openings)) {
            quiet.push_back(std::make_unique<RawClient>(m_server->port()));
            QVERIFY(UiDriver::waitFor([&] { return m_server->connectionCount() == int(quiet.size()); }));
            quiet.back()->send(opening);
            received += opening.size();
            QVERIFY(UiDriver::waitFor([&] { return m_server->bytesReceived() == received; }));
            if (opening.contains("\r\n\r\n"))
                QVERIFY(quiet.back()->waitForAnswers(1));
            UiDriver::advance(1000);
        }
        const int handledBefore = int(m_handled.size());
        // The clients served stay, so that the table stays full and each new one takes a quiet one's place.
        std::vector<std::unique_ptr<RawClient>> served;
        for (int round = 0; round < 2; ++round) {
            served.push_back(std::make_unique<RawClient>(m_server->port()));
            const QByteArray name = "served" + QByteArray::number(round);
            served.back()->send(post("n=" + name));
            QVERIFY(served.back()->waitForAnswers(1));
            QVERIFY(served.back()->received().startsWith("HTTP/1.1 200"));
            QVERIFY(served.back()->received().contains(name));
            RawClient &gone = *quiet[size_t(round)];
            QVERIFY(gone.waitForClose());
            const QByteArray &opening = openings.at(round);
            const bool askedOnce = opening.contains("\r\n\r\n");
            const bool unfinished = !opening.isEmpty() && !askedOnce;
            QCOMPARE(gone.received().count("HTTP/1.1 "), qsizetype(askedOnce || unfinished ? 1 : 0));
            QCOMPARE(gone.received().startsWith("HTTP/1.1 408"), unfinished);
            UiDriver::advance(1000);
        }
        for (int i = 2; i < most; ++i)
            QVERIFY(quiet[size_t(i)]->isOpen());
        QCOMPARE(m_handled.size(), handledBefore + 2);
        // A client served earlier asks again on its connection.
        served.front()->send(post("n=again"));
        QVERIFY(served.front()->waitForAnswers(2));
        QVERIFY(served.front()->received().contains("again"));
    }

    // A full table and newcomers arriving together, again and again: while every connection waits for its
    // answer each newcomer is told 503 and closed; once they are answered and each has sent the head of its
    // next request and no body, each newcomer takes the place of one of those (answered 408). The server
    // stays up throughout, and the bodies that kept their places are answered once they come.
    void aFullTableTakesNewcomersArrivingTogether()
    {
        const int most = peer::Server::kMaxConnections;
        const int together = 40;
        m_holdAnswers = true;
        std::vector<std::unique_ptr<RawClient>> table;
        for (int i = 0; i < most; ++i) {
            table.push_back(std::make_unique<RawClient>(m_server->port()));
            table.back()->send(post("n=held" + QByteArray::number(i)));
            QVERIFY(UiDriver::waitFor([&] { return m_held.size() == i + 1; }));
        }
        // Connected before the server takes any of them, so that it takes them in one go.
        auto arriveTogether = [&] {
            std::vector<std::unique_ptr<RawClient>> newcomers;
            for (int i = 0; i < together; ++i)
                newcomers.push_back(std::make_unique<RawClient>(m_server->port()));
            return newcomers;
        };
        for (int round = 0; round < 3; ++round) {
            const auto newcomers = arriveTogether();
            for (const auto &newcomer : newcomers) {
                QVERIFY(newcomer->waitForAnswers(1));
                QVERIFY(newcomer->received().startsWith("HTTP/1.1 503"));
            }
            QCOMPARE(m_server->connectionCount(), most);
        }

        m_holdAnswers = false;
        for (const peer::Server::Reply &reply : std::as_const(m_held))
            reply(peer::Response::json(peer::envelope(0, "first")));
        const QByteArray head = "POST /api HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                "Content-Length: 10\r\n\r\n";
        qint64 received = m_server->bytesReceived();
        for (const auto &client : table) {
            QVERIFY(client->waitForAnswers(1));
            client->send(head);
            received += head.size();
        }
        QVERIFY(UiDriver::waitFor([&] { return m_server->bytesReceived() == received; }));
        const auto newcomers = arriveTogether();
        for (int i = 0; i < together; ++i) {
            const QByteArray name = "new" + QByteArray::number(i);
            newcomers[size_t(i)]->send(post("n=" + name));
            QVERIFY(newcomers[size_t(i)]->waitForAnswers(1));
            QVERIFY(newcomers[size_t(i)]->received().contains(name));
        }
        for (int i = 0; i < together; ++i) {
            QVERIFY(table[size_t(i)]->waitForClose());
            QVERIFY(table[size_t(i)]->received().contains("HTTP/1.1 408"));
        }
        QCOMPARE(m_server->connectionCount(), most);
        for (int i = together; i < most; ++i) {
            const QByteArray name = "late" + QByteArray::number(i);
            table[size_t(i)]->send("n=" + name.leftJustified(8, 'x'));
            QVERIFY(table[size_t(i)]->waitForAnswers(2));
            QVERIFY(table[size_t(i)]->received().contains(name));
        }
    }

    // Two bodies hold the only places, each sent at its pace, a step a second; a newcomer comes 7 s in. A
    // body far behind an honest slow link (a trickle, a head with nothing after it, a burst and then a stall)
    // gives its place to the newcomer, answered 408; a body at an honest pace keeps it, and is answered
    // once whole, the newcomer then told 503.
    void aBodyFarBehindAnHonestPaceGivesItsPlace_data()
    {
        // What each of the two sends each second (an empty step sends nothing), chunked or not; which one
        // gives its place (-1: none).
        QTest::addColumn<QByteArrayList>("first");
        QTest::addColumn<QByteArrayList>("second");
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<int>("gives");
        const QByteArray slice(10 * 1024, 'x');
        const QByteArrayList honest(10, slice);
        const QByteArrayList trickle(10, "x");
        QByteArrayList burst(10);
        burst[0] = QByteArray(60 * 1024, 'x');
        QTest::newRow("two honest uploads of 100 KB over 10 s") << honest << honest << false << -1;
        QTest::newRow("a trickle beside an honest upload") << trickle << honest << false << 0;
        QTest::newRow("an honest upload beside a trickle") << honest << trickle << false << 1;
        QTest::newRow("a head with nothing after it") << QByteArrayList(10) << honest << false << 0;
        QTest::newRow("a burst, then a stall") << burst << honest << false << 0;
        QTest::newRow("chunked: a trickle beside an honest upload") << trickle << honest << true << 0;
        QTest::newRow("chunked: two honest uploads") << honest << honest << true << -1;
        QTest::newRow("two trickles: the first gives") << trickle << trickle << false << 0;
    }
    void aBodyFarBehindAnHonestPaceGivesItsPlace()
    {
        QFETCH(QByteArrayList, first);
        QFETCH(QByteArrayList, second);
        QFETCH(bool, chunked);
        QFETCH(int, gives);
        m_server->setMaxConnections(2);
        const QList<QByteArrayList> paces{first, second};
        std::vector<std::unique_ptr<RawClient>> bodies;
        qint64 received = 0;
        auto deliver = [&](RawClient &client, const QByteArray &bytes) {
            client.send(bytes);
            received += bytes.size();
            return UiDriver::waitFor([&] { return m_server->bytesReceived() == received; });
        };
        auto wire = [chunked](const QByteArray &bytes) {
            return !chunked || bytes.isEmpty()
                       ? bytes
                       : QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n";
        };
        const QByteArray tail = "&end=1";
        for (int i = 0; i < 2; ++i) {
            const QByteArray opening = "n=b" + QByteArray::number(i) + "&";
            const qint64 length = opening.size() + paces[i].join().size() + tail.size();
            bodies.push_back(std::make_unique<RawClient>(m_server->port()));
            const QByteArray framing = chunked ? QByteArray("Transfer-Encoding: chunked\r\n")
                                               : "Content-Length: " + QByteArray::number(length) + "\r\n";
            QVERIFY(deliver(*bodies.back(),
                            "POST /api HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
                                framing + "\r\n" + wire(opening)));
        }
        auto step = [&](int at) {
            for (int i = 0; i < 2; ++i) {
                const QByteArray bytes = wire(paces[i].value(at));
                if (i != gives || bodies[size_t(i)]->isOpen()) {
                    if (!bytes.isEmpty() && !deliver(*bodies[size_t(i)], bytes))
                        return false;
                }
            }
            return true;
        };
        for (int at = 0; at < 7; ++at) {
            UiDriver::advance(1000);
            QVERIFY(step(at));
        }
        RawClient newcomer(m_server->port());
        newcomer.send(post("n=newcomer"));
        QVERIFY(newcomer.waitForAnswers(1));
        if (gives >= 0) {
            received += post("n=newcomer").size();
            QVERIFY(newcomer.received().startsWith("HTTP/1.1 200"));
            QVERIFY(newcomer.received().contains("newcomer"));
            QVERIFY(bodies[size_t(gives)]->waitForClose());
            QVERIFY(bodies[size_t(gives)]->received().startsWith("HTTP/1.1 408"));
        } else {
            QVERIFY(newcomer.received().startsWith("HTTP/1.1 503"));
        }
        // The rest of each body at its pace, then its end: the bodies that kept their places are answered.
        for (int at = 7; at < 10; ++at) {
            UiDriver::advance(1000);
            QVERIFY(step(at));
        }
        for (int i = 0; i < 2; ++i) {
            if (i == gives)
                continue;
            RawClient &body = *bodies[size_t(i)];
            QVERIFY(body.isOpen());
            QCOMPARE(body.received(), QByteArray());
            body.send(wire(tail) + (chunked ? "0\r\n\r\n" : ""));
            QVERIFY(body.waitForAnswers(1));
            QVERIFY(body.received().startsWith("HTTP/1.1 200"));
            QVERIFY(body.received().contains(QByteArray("b" + QByteArray::number(i))));
        }
    }

    // Connections whose requests are being answered keep their places: past the bound a new one is refused.
    void answersPendingKeepTheirPlaces()
    {
        m_server->setMaxConnections(2);
        m_holdAnswers = true;
        RawClient first(m_server->port());
        RawClient second(m_server->port());
        first.send(post("n=1"));
        second.send(post("n=2"));
        QVERIFY(UiDriver::waitFor([&] { return m_held.size() == 2; }));
        RawClient third(m_server->port());
        QVERIFY(third.waitForAnswers(1));
        QVERIFY(third.received().startsWith("HTTP/1.1 503"));
        for (const peer::Server::Reply &reply : std::as_const(m_held))
            reply(peer::Response::json(peer::envelope(0, "late")));
        QVERIFY(first.waitForAnswers(1));
        QVERIFY(second.waitForAnswers(1));
    }

    // HEAD of a picture is answered as its GET is, without the body: the same status, type, length and
    // validator, and the connection goes on to the next request.
    void aPictureAnswersHeadAsItsGetDoes()
    {
        sandbox::Store store;
        QVERIFY(store.load(sandbox::Store::defaultSeedPath()));
        sandbox::SandboxServer server(store, "key");
        QVERIFY(server.listen(0));
        RawClient client(server.endpoint().port());
        const QByteArray path = "/images/bank-icbc.png";
        client.send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QVERIFY(UiDriver::waitFor([&] { return client.received().contains("IEND"); }));
        const QByteArray got = client.received();
        const QByteArray getHead = got.left(got.indexOf("\r\n\r\n") + 4);
        QVERIFY(getHead.startsWith("HTTP/1.1 200"));

        RawClient asking(server.endpoint().port());
        asking.send("HEAD " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QVERIFY(asking.waitForAnswers(1));
        asking.send("GET /nosuch HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QVERIFY(asking.waitForAnswers(2));
        const QByteArray answers = asking.received();
        QCOMPARE(answers.left(getHead.size()), getHead);
        // Nothing between the head and the next answer.
        QVERIFY(answers.mid(getHead.size()).startsWith("HTTP/1.1 404"));
    }

    // A bank's logo shows its short name in white on the bank's colour; the broker programme's picture is
    // more than a plain gradient: its rows through the title hold the title's white.
    void bankLogosAndTheProgrammeAreDrawn()
    {
        sandbox::Store store;
        QVERIFY(store.load(sandbox::Store::defaultSeedPath()));
        sandbox::SandboxServer server(store, "key");
        QVERIFY(server.listen(0));
        auto fetch = [&](const QByteArray &path) {
            RawClient client(server.endpoint().port());
            client.send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            UiDriver::waitFor([&] { return client.received().contains("IEND"); });
            const QByteArray answer = client.received();
            return QImage::fromData(answer.mid(answer.indexOf("\r\n\r\n") + 4), "PNG");
        };
        auto whiteIn = [](const QImage &image, const QRect &area) {
            int white = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    white += qGray(image.pixel(x, y)) > 240 && qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
            }
            return white;
        };

        const QImage icbc = fetch("/images/bank-icbc.png");
        const QImage abc = fetch("/images/bank-abc.png");
        QCOMPARE(icbc.size(), QSize(220, 80));
        QCOMPARE(QColor(icbc.pixel(110, 6)), QColor(QStringLiteral("#c7000b")));
        QCOMPARE(QColor(abc.pixel(110, 6)), QColor(QStringLiteral("#008a6a")));
        // The name: white across the text's half of the logo.
        QVERIFY(whiteIn(icbc, QRect(72, 20, 140, 40)) > 200);
        QVERIFY(icbc != abc);

        const QImage programme = fetch("/images/ecoman.png");
        QCOMPARE(programme.size(), QSize(640, 1008));
        QVERIFY(whiteIn(programme, QRect(40, 110, 560, 120)) > 2000);
    }

    void picturesAreDrawnOnce()
    {
        sandbox::Store store;
        QVERIFY(store.load(sandbox::Store::defaultSeedPath()));
        sandbox::SandboxServer server(store, "key");
        QVERIFY(server.listen(0));
        QList<QByteArray> answers;
        for (const char *path : {"/images/banner1.png", "/images/banner1.png", "/images/logo.png"}) {
            RawClient client(server.endpoint().port());
            client.send(QByteArray("GET ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            QVERIFY(client.waitForAnswers(1));
            QVERIFY(UiDriver::waitFor([&] { return client.received().contains("IEND"); }));
            answers << client.received();
        }
        QCOMPARE(answers[0], answers[1]);
        QVERIFY(answers[0] != answers[2]);
        QCOMPARE(server.picturesDrawn(), 2);
    }
};

QELUX_TEST_MAIN(tst_SandboxServer)
#include "tst_SandboxServer.moc"
