// What the sandbox holds against a hostile or a heavy client, run against the qelux-sandbox program itself:
//
// - slow bodies: 200 connections each sending a 4 MB body slowly, again as soon as one is answered, while a
//   signed login is asked every 250 ms: the slowest login answer (goal: within a second) and the sandbox's
//   largest resident memory meanwhile against its baseline (goal: within 128 MB of it);
// - memory: its peak resident memory after one unsigned 1 GB post, announced and then chunked, against its
//   peak after ordinary requests (the baseline of the same run);
// - SendCode: answers a second for the last 5,000 of 20,000 new phones against the first 5,000;
// - slow heads: 300 connections each sending a request head a byte every 2 s, never finishing it, each
//   opened again as soon as it is answered or closed, while a new client asks a signed login every 250 ms:
//   how soon after the heads began the first new client is served (goal: within 3 s) and that every one
//   after it is (goal: none answered 503);
// - silent connections: the same with 300 connections that send nothing at all (goals as for slow heads);
// - half-open requests: the same with 300 connections that send a whole head announcing a body of 1,000
//   bytes and then nothing; slow bodies: 300 that send such a head and then its body a byte every 2 s; a
//   mixed crowd of 300, a quarter of each kind above: the same goals as for slow heads, and that the sandbox
//   is still running after each crowd;
// - honest slow uploads: 300 connections each sending a signed 100 KB form over 5 s (20 KB/s, a slow phone
//   link), again as soon as it is answered, while a new client asks a signed login every 250 ms: how many
//   uploads are answered, how many told 503 (every place taken by an upload at its pace), and that none is
//   answered 408 or closed without an answer (goal: an upload at an honest pace never gives its place);
// - order reads: what one call of "GetUserMoneyDetail", "GetMytotalassets" and "GetOrderList" costs
//   against one of "GetVersion", which reads no order, called in this process on the seed (goals:
//   kReadGoals);
// - orders: what one "MakeOrder" and one "BalancePaid" cost as the orders kept grow from 100 to 100,000 (half
//   of them paid, half waiting for their payment), the actions called in this process on a store of their
//   own, so that what is measured is the actions (goal: within 2x of their cost at 100 orders).
//
//     build/bench/sandbox_limits [--sandbox PATH] [--phones N] [--slow-connections N] [--slow-seconds S]
//                                [--slow-heads N] [--silent N] [--crowd N] [--uploads N] [--orders N]
//                                [--reads N] [--skip-slow] [--skip-heads] [--skip-silent] [--skip-bodies]
//                                [--skip-uploads] [--skip-memory] [--skip-sendcode] [--skip-orders]
//                                [--skip-reads]
#include "ActionRegistry.h"
#include "Store.h"
#include "peer/HttpPeer.h"
#include "platform/Settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

QTextStream out(stdout);

// What a call of "GetUserMoneyDetail", "GetMytotalassets" and "GetOrderList" may cost against one of
// "GetVersion": what they cost when the seed's orders were read as they stand (some 15x, 4x and 3x), with
// room for a busy machine; dating the seed's orders on every call made them some 50x, 24x and 23x.
constexpr double kReadGoals[] = {20, 6, 5};

// The sandbox's peak and current resident memory, in MB.
QPair<double, double> memoryOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    QPair<double, double> mb{0, 0};
    if (!status.open(QIODevice::ReadOnly))
        return mb;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && fields[0] == "VmHWM:")
            mb.first = fields[1].toDouble() / 1024;
        else if (fields.size() >= 2 && fields[0] == "VmRSS:")
            mb.second = fields[1].toDouble() / 1024;
    }
    return mb;
}

// One keep-alive connection that sends a request and waits for its whole answer.
class Client
{
public:
    explicit Client(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.waitForConnected(5000);
    }

    // The whole answer, or what came of it before the connection ended.
    QByteArray exchange(const QByteArray &request)
    {
        m_socket.write(request);
        QByteArray answer;
        while (true) {
            const qsizetype headEnd = answer.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                static const QRegularExpression length(QStringLiteral("Content-Length: (\\d+)"),
                                                       QRegularExpression::CaseInsensitiveOption);
                const auto match = length.match(QString::fromLatin1(answer.left(headEnd)));
                if (answer.size() >= headEnd + 4 + match.captured(1).toLongLong())
                    return answer;
            }
            if (!m_socket.waitForReadyRead(10000))
                return answer;
            answer += m_socket.readAll();
        }
    }

private:
    QTcpSocket m_socket;
};

QByteArray signedForm(const QString &app, const QString &action, const QString &params, const QString &key)
{
    const QByteArray body = QStringLiteral("app=%1&class=%2&sign=%3&%4")
                                .arg(app, action, peer::signature(app, action, key), params)
                                .toUtf8();
    return "POST /api HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Streams a 1 GB unsigned post, as fast as the sandbox takes it, until it answers or closes; returns what
// it answered and how much of the body it took.
QPair<QByteArray, qint64> gigabytePost(quint16 port, bool chunked)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.waitForConnected(5000);
    const qint64 total = qint64(1) << 30;
    socket.write(
        "POST /api HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
        (chunked ? QByteArray("Transfer-Encoding: chunked\r\n\r\n")
                 : "Content-Length: " + QByteArray::number(total) + "\r\n\r\n"));
    const QByteArray piece = "app=Cas&class=Login&pad=" + QByteArray(256 * 1024 - 24, 'x');
    const QByteArray chunk = QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    qint64 sent = 0;
    QByteArray answer;
    while (sent < total && socket.state() == QAbstractSocket::ConnectedState && answer.isEmpty()) {
        if (socket.bytesToWrite() < 4 * piece.size()) {
            socket.write(chunked ? chunk : piece);
            sent += piece.size();
        }
        socket.waitForBytesWritten(100);
        if (socket.bytesAvailable() || socket.waitForReadyRead(0))
            answer += socket.readAll();
    }
    while (answer.indexOf("\r\n") < 0 && socket.waitForReadyRead(2000))
        answer += socket.readAll();
    return {answer.left(answer.indexOf("\r\n")), sent};
}

// One connection that sends a 4 MB form a piece at a time; each time it is answered (or dropped) it starts
// again on a new connection, a second later when it was told the sandbox is busy.
class SlowSender
{
public:
    static constexpr qint64 kBodyBytes = 4 * 1024 * 1024;
    static constexpr qint64 kPieceBytes = 32 * 1024;

    explicit SlowSender(quint16 port) : m_port(port) { start(); }

    // Sends the next piece, unless the socket still holds one or an answer came.
    void tick()
    {
        if (m_pause.isValid()) {
            if (m_pause.elapsed() < 1000)
                return;
            m_pause.invalidate();
            start();
            return;
        }
        if (m_socket->bytesAvailable() > 0 || m_socket->state() == QAbstractSocket::UnconnectedState) {
            const bool busy = m_socket->readAll().startsWith("HTTP/1.1 503");
            m_socket->abort();
            ++m_rounds;
            if (busy) {
                ++m_busy;
                m_pause.start();
                return;
            }
            start();
            return;
        }
        if (m_socket->state() != QAbstractSocket::ConnectedState || m_sent >= kBodyBytes ||
            m_socket->bytesToWrite() > kPieceBytes)
            return;
        m_socket->write(QByteArray(kPieceBytes, 'x'));
        m_sent += kPieceBytes;
    }
    int rounds() const { return m_rounds; }
    int busy() const { return m_busy; }

private:
    void start()
    {
        m_socket = std::make_unique<QTcpSocket>();
        m_socket->connectToHost(QHostAddress::LocalHost, m_port);
        m_socket->write("POST /api HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                        QByteArray::number(kBodyBytes) + "\r\n\r\npad=");
        m_sent = 4;
    }

    quint16 m_port;
    std::unique_ptr<QTcpSocket> m_socket;
    qint64 m_sent = 0;
    int m_rounds = 0;
    int m_busy = 0;
    QElapsedTimer m_pause;
};

struct SlowResult
{
    qint64 slowestLoginMs = 0;
    int logins = 0;
    int loginsRefused = 0;
    double largestRssMb = 0;
    int rounds = 0;
    int busy = 0;
};

SlowResult slowBodies(quint16 port, qint64 pid, const QString &key, int connections, int seconds)
{
    std::vector<std::unique_ptr<SlowSender>> senders;
    for (int i = 0; i < connections; ++i)
        senders.push_back(std::make_unique<SlowSender>(port));
    SlowResult result;
    // The logins are asked from a thread of their own, so that the senders' work here never delays their
    // answers: what is measured is the sandbox.
    std::atomic<bool> done = false;
    std::thread prober([&] {
        Client probe(port);
        while (!done) {
            QElapsedTimer asked;
            asked.start();
            const QByteArray answer =
                probe.exchange(signedForm("Cas", "Login", "phone=13800138000&password=qelux123", key));
            const qint64 took = asked.elapsed();
            if (done && answer.isEmpty())
                break;
            ++result.logins;
            result.loginsRefused += answer.contains("\"status\":0") ? 0 : 1;
            result.slowestLoginMs = std::max(result.slowestLoginMs, took);
            QThread::msleep(250);
        }
    });
    QTimer sending;
    QObject::connect(&sending, &QTimer::timeout, [&] {
        for (auto &sender : senders)
            sender->tick();
        result.largestRssMb = std::max(result.largestRssMb, memoryOf(pid).second);
    });
    sending.start(20);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    done = true;
    prober.join();
    for (const auto &sender : senders) {
        result.rounds += sender->rounds();
        result.busy += sender->busy();
    }
    return result;
}

struct SlowHeadsResult
{
    qint64 firstServedMs = -1;
    int asked = 0;
    int busyBefore = 0;
    int busyAfter = 0;
    int otherAfter = 0;
    int served = 0;
    int headsClosed = 0;
    int headsTimedOut = 0;
};

// What each connection of a crowd sends: the first byte of a head, then a byte every 2 s; nothing at all; a
// whole head announcing a body, then nothing; such a head and the body's first bytes, then a byte every 2 s.
// A mixed crowd has a quarter of each.
enum class Crowd { SlowHeads, Silent, HalfOpen, SlowBodies, Mixed };

QString crowdName(Crowd crowd)
{
    switch (crowd) {
    case Crowd::SlowHeads:
        return QStringLiteral("trickling their heads a byte every 2 s");
    case Crowd::Silent:
        return QStringLiteral("sending nothing");
    case Crowd::HalfOpen:
        return QStringLiteral("sending a whole head and then no body");
    case Crowd::SlowBodies:
        return QStringLiteral("trickling their bodies a byte every 2 s");
    case Crowd::Mixed:
        return QStringLiteral(
            "of the four kinds, a quarter each (slow heads, silent, half-open, slow bodies)");
    }
    return {};
}

SlowHeadsResult slowHeads(quint16 port, const QString &key, int connections, int seconds, Crowd crowd)
{
    std::vector<std::unique_ptr<QTcpSocket>> heads;
    std::vector<Crowd> kinds;
    for (int i = 0; i < connections; ++i)
        kinds.push_back(crowd == Crowd::Mixed ? Crowd(i % 4) : crowd);
    auto open = [port](Crowd kind) {
        auto head = std::make_unique<QTcpSocket>();
        head->connectToHost(QHostAddress::LocalHost, port);
        head->waitForConnected(5000);
        const QByteArray bodyHead = "POST /api HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                                    "application/x-www-form-urlencoded\r\nContent-Length: 1000\r\n\r\n";
        if (kind != Crowd::Silent) {
            head->write(kind == Crowd::SlowHeads  ? QByteArray("P")
                        : kind == Crowd::HalfOpen ? bodyHead
                                                  : bodyHead + "app=Cas&class=Login&pad=");
            head->waitForBytesWritten(1000);
        }
        return head;
    };
    // One after the other, so that none waits in the listener's backlog and comes in late.
    for (int i = 0; i < connections; ++i)
        heads.push_back(open(kinds[size_t(i)]));
    QElapsedTimer began;
    began.start();
    SlowHeadsResult result;
    // The new clients ask from a thread of their own, each on a new connection.
    std::atomic<bool> done = false;
    std::thread prober([&] {
        while (!done) {
            QElapsedTimer asked;
            asked.start();
            Client fresh(port);
            const QByteArray answer =
                fresh.exchange(signedForm("Cas", "Login", "phone=13800138000&password=qelux123", key));
            const bool served = answer.contains("\"status\":0");
            ++result.asked;
            result.served += served ? 1 : 0;
            if (served && result.firstServedMs < 0)
                result.firstServedMs = began.elapsed();
            else if (answer.startsWith("HTTP/1.1 503"))
                ++(result.firstServedMs < 0 ? result.busyBefore : result.busyAfter);
            else if (!served && result.firstServedMs >= 0)
                ++result.otherAfter;
            QThread::msleep(quint64(qMax<qint64>(0, 250 - asked.elapsed())));
        }
    });
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] {
        for (size_t i = 0; i < heads.size(); ++i) {
            const bool trickles = kinds[i] == Crowd::SlowHeads || kinds[i] == Crowd::SlowBodies;
            if (trickles && heads[i]->state() == QAbstractSocket::ConnectedState)
                heads[i]->write("a");
        }
    });
    trickle.start(2000);
    // A head answered (408 or 503) or closed comes back at once on a new connection.
    QTimer reading;
    QObject::connect(&reading, &QTimer::timeout, [&] {
        for (size_t i = 0; i < heads.size(); ++i) {
            auto &head = heads[i];
            const QByteArray answer = head->readAll();
            if (answer.isEmpty() && head->state() == QAbstractSocket::ConnectedState)
                continue;
            ++result.headsClosed;
            result.headsTimedOut += answer.startsWith("HTTP/1.1 408") ? 1 : 0;
            head->abort();
            head = open(kinds[i]);
        }
    });
    reading.start(50);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    done = true;
    prober.join();
    return result;
}

// One connection that sends a signed 100 KB form over 5 s, 10 KB every 500 ms, as a phone on a slow link
// would (the first piece right after the head), waits for its answer and begins again on a new connection
// (a second later when it was refused).
class HonestUploader
{
public:
    static constexpr qint64 kBodyBytes = 100 * 1024;
    static constexpr qint64 kPieceBytes = 10 * 1024;

    HonestUploader(quint16 port, const QString &key) : m_port(port)
    {
        const QByteArray form =
            "app=Cas&class=GetVersion&sign=" +
            peer::signature(QStringLiteral("Cas"), QStringLiteral("GetVersion"), key).toLatin1() + "&pad=";
        m_body = form + QByteArray(kBodyBytes - form.size(), 'x');
        start();
    }

    // Every 500 ms: the next piece, or what came back.
    void tick()
    {
        if (m_pause.isValid()) {
            if (m_pause.elapsed() < 1000)
                return;
            m_pause.invalidate();
            start();
            return;
        }
        if (m_answer.indexOf("\r\n") >= 0 || m_socket->state() == QAbstractSocket::UnconnectedState) {
            const QByteArray status = m_answer.mid(9, 3);
            (status == "200" ? m_served : status == "503" ? m_busy : status == "408" ? m_evicted : m_other)++;
            m_socket->abort();
            if (status == "503") {
                m_pause.start();
                return;
            }
            start();
            return;
        }
        if (m_sent < m_body.size()) {
            m_socket->write(m_body.mid(m_sent, kPieceBytes));
            m_sent += kPieceBytes;
        }
    }
    int served() const { return m_served; }
    int busy() const { return m_busy; }
    int evicted() const { return m_evicted; }
    int other() const { return m_other; }

private:
    void start()
    {
        m_answer.clear();
        m_socket = std::make_unique<QTcpSocket>();
        // Read as it comes: a refusal is followed at once by the close.
        QObject::connect(m_socket.get(), &QTcpSocket::readyRead, [this] { m_answer += m_socket->readAll(); });
        m_socket->connectToHost(QHostAddress::LocalHost, m_port);
        m_socket->write("POST /api HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                        QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body.left(kPieceBytes));
        // On its way before the next one connects, as a phone's would be: a connection that has sent nothing
        // is the first to make room.
        m_socket->waitForBytesWritten(1000);
        m_sent = kPieceBytes;
    }

    quint16 m_port;
    QByteArray m_body;
    std::unique_ptr<QTcpSocket> m_socket;
    qint64 m_sent = 0;
    QByteArray m_answer;
    int m_served = 0;
    int m_busy = 0;
    int m_evicted = 0;
    int m_other = 0;
    QElapsedTimer m_pause;
};

struct UploadsResult
{
    int served = 0;
    int busy = 0;
    int evicted = 0;
    int other = 0;
    int logins = 0;
    int loginsServed = 0;
    int loginsBusy = 0;
};

UploadsResult honestUploads(quint16 port, const QString &key, int connections, int seconds)
{
    std::vector<std::unique_ptr<HonestUploader>> uploaders;
    for (int i = 0; i < connections; ++i)
        uploaders.push_back(std::make_unique<HonestUploader>(port, key));
    UploadsResult result;
    std::atomic<bool> done = false;
    std::thread prober([&] {
        while (!done) {
            QElapsedTimer asked;
            asked.start();
            Client fresh(port);
            const QByteArray answer =
                fresh.exchange(signedForm("Cas", "Login", "phone=13800138000&password=qelux123", key));
            ++result.logins;
            result.loginsServed += answer.contains("\"status\":0") ? 1 : 0;
            result.loginsBusy += answer.startsWith("HTTP/1.1 503") ? 1 : 0;
            QThread::msleep(quint64(qMax<qint64>(0, 250 - asked.elapsed())));
        }
    });
    QTimer pace;
    QObject::connect(&pace, &QTimer::timeout, [&] {
        for (auto &uploader : uploaders)
            uploader->tick();
    });
    pace.start(500);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    done = true;
    prober.join();
    for (const auto &uploader : uploaders) {
        result.served += uploader->served();
        result.busy += uploader->busy();
        result.evicted += uploader->evicted();
        result.other += uploader->other();
    }
    return result;
}

// The orders' actions called as the server calls them, on a store of the checked-in seed whose product "2"
// has room for every order and whose demo user the money for all of them.
class OrderBench
{
public:
    OrderBench()
    {
        m_store.load(sandbox::Store::defaultSeedPath());
        QJsonObject seed = m_store.seed();
        QJsonArray products = seed.value(QStringLiteral("products")).toArray();
        for (qsizetype i = 0; i < products.size(); ++i) {
            QJsonObject product = products.at(i).toObject();
            if (product.value(QStringLiteral("goods_id")).toString() == QLatin1String("2")) {
                product.insert(QStringLiteral("spare_fee"), 1e12);
                products.replace(i, product);
            }
        }
        seed.insert(QStringLiteral("products"), products);
        QJsonArray users = seed.value(QStringLiteral("users")).toArray();
        QJsonObject user = users.at(0).toObject();
        user.insert(QStringLiteral("balance"), QStringLiteral("1000000000000.00"));
        users.replace(0, user);
        seed.insert(QStringLiteral("users"), users);
        m_store.setSeed(seed);
        m_userId = user.value(QStringLiteral("userid")).toString();
    }

    qsizetype orders() { return m_store.table(QStringLiteral("orders")).size(); }
    QString userId() const { return m_userId; }

    QString makeOrder()
    {
        return call(QStringLiteral("Order"), QStringLiteral("MakeOrder"),
                    {{QStringLiteral("userid"), m_userId},
                     {QStringLiteral("goods_id"), QStringLiteral("2")},
                     {QStringLiteral("buy_money"), QStringLiteral("1000")}})
            .value(QStringLiteral("data"))
            .toObject()
            .value(QStringLiteral("order_no"))
            .toString();
    }

    bool pay(const QString &orderNo)
    {
        static const QString digest = QString::fromLatin1(
            QCryptographicHash::hash(QByteArrayLiteral("123456"), QCryptographicHash::Md5).toHex());
        return call(QStringLiteral("Pay"), QStringLiteral("BalancePaid"),
                    {{QStringLiteral("member_id"), m_userId},
                     {QStringLiteral("order_no"), orderNo},
                     {QStringLiteral("total_fee"), QStringLiteral("1000.00")},
                     {QStringLiteral("pay_pwd"), digest}})
                   .value(QStringLiteral("status"))
                   .toInt(-1) == 0;
    }

    QJsonObject call(const QString &module, const QString &action, const peer::Form &form)
    {
        const sandbox::ActionRegistry::Handler *handler =
            sandbox::ActionRegistry::instance().find(module, action);
        peer::Request request;
        request.form = form;
        return handler ? (*handler)(sandbox::Call{request, m_store}) : QJsonObject();
    }

private:
    sandbox::Store m_store;
    QString m_userId;
};

// The median of what one "MakeOrder" and one "BalancePaid" took, in microseconds, over `rounds` orders made
// and paid.
QPair<double, double> orderCosts(OrderBench &bench, int rounds, int *failures)
{
    QList<double> making;
    QList<double> paying;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        const QString orderNo = bench.makeOrder();
        making << timer.nsecsElapsed() / 1000.0;
        timer.start();
        const bool paid = bench.pay(orderNo);
        paying << timer.nsecsElapsed() / 1000.0;
        *failures += orderNo.isEmpty() || !paid ? 1 : 0;
    }
    auto median = [](QList<double> values) {
        std::sort(values.begin(), values.end());
        return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
    };
    return {median(making), median(paying)};
}

void measureOrders(int most)
{
    OrderBench bench;
    const int rounds = 300;
    int failures = 0;
    QList<QPair<qsizetype, QPair<double, double>>> costs;
    for (qsizetype size = 100; size <= most; size *= 10) {
        // Up to the size: every other order paid, the others left waiting for their payment.
        for (bool paid = false; bench.orders() < size; paid = !paid) {
            const QString orderNo = bench.makeOrder();
            if (orderNo.isEmpty() || (paid && !bench.pay(orderNo))) {
                out << "orders: an order was refused while filling the store" << Qt::endl;
                return;
            }
        }
        costs << qMakePair(size, orderCosts(bench, rounds, &failures));
        out << QStringLiteral("orders kept: %1: MakeOrder %2 us, BalancePaid %3 us (medians of %4)")
                   .arg(size)
                   .arg(costs.last().second.first, 0, 'f', 1)
                   .arg(costs.last().second.second, 0, 'f', 1)
                   .arg(rounds)
            << Qt::endl;
    }
    if (costs.size() < 2)
        return;
    const double making = costs.last().second.first / costs.first().second.first;
    const double paying = costs.last().second.second / costs.first().second.second;
    out << QStringLiteral("goal: MakeOrder and BalancePaid at %1 orders within 2x of their cost at %2: "
                          "MakeOrder %3x: %4; BalancePaid %5x: %6; %7 not answered with status 0")
               .arg(costs.last().first)
               .arg(costs.first().first)
               .arg(making, 0, 'f', 2)
               .arg(making <= 2 ? QStringLiteral("met") : QStringLiteral("not met"))
               .arg(paying, 0, 'f', 2)
               .arg(paying <= 2 ? QStringLiteral("met") : QStringLiteral("not met"))
               .arg(failures)
        << Qt::endl;
}

// What one call of each action that reads the demo user's orders costs against one of "GetVersion", which
// reads none, on the seed alone: medians of `rounds` calls, taken in turns so that the machine's moods fall
// on all of them alike.
void measureReads(int rounds)
{
    OrderBench bench;
    const peer::Form user{{QStringLiteral("userid"), bench.userId()}};
    struct Read
    {
        QString module;
        QString action;
        peer::Form form;
        // Its cost against GetVersion's at most.
        double goal;
        QList<double> took = {};
    };
    QList<Read> reads{
        {QStringLiteral("Trend"), QStringLiteral("GetVersion"), {}, 1},
        {QStringLiteral("Cas"), QStringLiteral("GetUserMoneyDetail"), user, kReadGoals[0]},
        {QStringLiteral("Cas"), QStringLiteral("GetMytotalassets"), user, kReadGoals[1]},
        {QStringLiteral("Order"), QStringLiteral("GetOrderList"),
         peer::Form{{QStringLiteral("userid"), bench.userId()}, {QStringLiteral("tag"), QStringLiteral("1")}},
         kReadGoals[2]},
    };
    int failures = 0;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        for (Read &read : reads) {
            timer.start();
            const QJsonObject answer = bench.call(read.module, read.action, read.form);
            read.took << timer.nsecsElapsed() / 1000.0;
            failures += answer.value(QStringLiteral("status")).toInt(-1) == 0 ? 0 : 1;
        }
    }
    auto median = [](QList<double> values) {
        std::sort(values.begin(), values.end());
        return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
    };
    const double nothing = std::max(0.001, median(reads.first().took));
    out << QStringLiteral("order reads: GetVersion %1 us a call (medians of %2)")
               .arg(nothing, 0, 'f', 1)
               .arg(rounds)
        << Qt::endl;
    QStringList goals;
    for (qsizetype i = 1; i < reads.size(); ++i) {
        const double cost = median(reads.at(i).took);
        const double ratio = cost / nothing;
        out << QStringLiteral("order reads: %1 %2 us a call, %3x GetVersion")
                   .arg(reads.at(i).action)
                   .arg(cost, 0, 'f', 1)
                   .arg(ratio, 0, 'f', 1)
            << Qt::endl;
        goals << QStringLiteral("%1 within %2x: %3")
                     .arg(reads.at(i).action)
                     .arg(reads.at(i).goal, 0, 'f', 0)
                     .arg(ratio <= reads.at(i).goal ? QStringLiteral("met") : QStringLiteral("not met"));
    }
    out << QStringLiteral("goal: an order-reading call costs what it did against GetVersion: %1; %2 not "
                          "answered with status 0")
               .arg(goals.join(QStringLiteral("; ")))
               .arg(failures)
        << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption sandboxOption(QStringLiteral("sandbox"), QStringLiteral("The sandbox program."),
                                     QStringLiteral("PATH"), QStringLiteral(QELUX_SANDBOX_PROGRAM));
    QCommandLineOption phonesOption(QStringLiteral("phones"), QStringLiteral("New phones asked a code for."),
                                    QStringLiteral("N"), QStringLiteral("20000"));
    QCommandLineOption slowOption(QStringLiteral("slow-connections"),
                                  QStringLiteral("Connections sending slow 4 MB bodies."),
                                  QStringLiteral("N"), QStringLiteral("200"));
    QCommandLineOption slowSecondsOption(QStringLiteral("slow-seconds"),
                                         QStringLiteral("How long the slow bodies come."),
                                         QStringLiteral("S"), QStringLiteral("20"));
    QCommandLineOption headsOption(QStringLiteral("slow-heads"),
                                   QStringLiteral("Connections trickling their heads a byte every 2 s."),
                                   QStringLiteral("N"), QStringLiteral("300"));
    QCommandLineOption skipSlow(QStringLiteral("skip-slow"), QStringLiteral("No slow bodies."));
    QCommandLineOption skipHeads(QStringLiteral("skip-heads"), QStringLiteral("No slow heads."));
    QCommandLineOption silentOption(
        QStringLiteral("silent"),
        QStringLiteral("Connections that send nothing, opened again as they close."), QStringLiteral("N"),
        QStringLiteral("300"));
    QCommandLineOption skipSilent(QStringLiteral("skip-silent"), QStringLiteral("No silent connections."));
    QCommandLineOption crowdOption(
        QStringLiteral("crowd"), QStringLiteral("Connections of the half-open, slow-body and mixed crowds."),
        QStringLiteral("N"), QStringLiteral("300"));
    QCommandLineOption skipBodies(QStringLiteral("skip-bodies"),
                                  QStringLiteral("No half-open, slow-body or mixed crowds."));
    QCommandLineOption uploadsOption(QStringLiteral("uploads"),
                                     QStringLiteral("Connections sending 100 KB over 5 s, again and again."),
                                     QStringLiteral("N"), QStringLiteral("300"));
    QCommandLineOption skipUploads(QStringLiteral("skip-uploads"), QStringLiteral("No honest slow uploads."));
    QCommandLineOption skipMemory(QStringLiteral("skip-memory"), QStringLiteral("No 1 GB posts."));
    QCommandLineOption skipSendCode(QStringLiteral("skip-sendcode"), QStringLiteral("No SendCode run."));
    QCommandLineOption ordersOption(
        QStringLiteral("orders"), QStringLiteral("The most orders kept when the orders' actions are timed."),
        QStringLiteral("N"), QStringLiteral("100000"));
    QCommandLineOption skipOrders(QStringLiteral("skip-orders"), QStringLiteral("No orders run."));
    QCommandLineOption readsOption(QStringLiteral("reads"),
                                   QStringLiteral("Calls of each order-reading action timed."),
                                   QStringLiteral("N"), QStringLiteral("2000"));
    QCommandLineOption skipReads(QStringLiteral("skip-reads"), QStringLiteral("No order reads timed."));
    parser.addOptions({sandboxOption, phonesOption, slowOption, slowSecondsOption, headsOption, skipSlow,
                       skipHeads, skipMemory, skipSendCode, ordersOption, skipOrders, readsOption, skipReads,
                       silentOption, skipSilent, crowdOption, skipBodies, uploadsOption, skipUploads});
    parser.process(app);

    if (!parser.isSet(skipReads))
        measureReads(std::max(1, parser.value(readsOption).toInt()));
    if (!parser.isSet(skipOrders))
        measureOrders(std::max(100, parser.value(ordersOption).toInt()));

    QProcess sandbox;
    sandbox.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sandbox.start(parser.value(sandboxOption), {QStringLiteral("--port"), QStringLiteral("0")});
    if (!sandbox.waitForStarted() || !sandbox.waitForReadyRead(10000)) {
        out << "sandbox_limits: cannot start " << parser.value(sandboxOption) << Qt::endl;
        return 1;
    }
    const QRegularExpression portPattern(QStringLiteral("127\\.0\\.0\\.1:(\\d+)"));
    const quint16 port =
        quint16(portPattern.match(QString::fromUtf8(sandbox.readAll())).captured(1).toUInt());
    const qint64 pid = sandbox.processId();
    const QString key = platform::Settings::defaultSigningKey();
    out << "sandbox_limits: " << parser.value(sandboxOption) << " on port " << port << Qt::endl;

    Client client(port);
    for (int i = 0; i < 50; ++i)
        client.exchange(signedForm("Cas", "Login", "phone=13800138000&password=qelux123", key));
    const auto baseline = memoryOf(pid);
    out << QStringLiteral("baseline after 50 logins: peak %1 MB").arg(baseline.first, 0, 'f', 1) << Qt::endl;

    if (!parser.isSet(skipSlow)) {
        const int connections = parser.value(slowOption).toInt();
        const SlowResult slow =
            slowBodies(port, pid, key, connections, qMax(1, parser.value(slowSecondsOption).toInt()));
        const bool fast = slow.logins > 0 && slow.slowestLoginMs <= 1000 && slow.loginsRefused == 0;
        const bool small = slow.largestRssMb <= baseline.second + 128;
        out << QStringLiteral("%1 connections sending slow 4 MB bodies (%2 bodies begun, %8 refused as "
                              "busy): %3 signed logins, the "
                              "slowest answered in %4 ms, %5 not answered with status 0; the sandbox's "
                              "largest resident memory %6 MB (baseline %7 MB)")
                   .arg(connections)
                   .arg(slow.rounds + connections)
                   .arg(slow.logins)
                   .arg(slow.slowestLoginMs)
                   .arg(slow.loginsRefused)
                   .arg(slow.largestRssMb, 0, 'f', 1)
                   .arg(baseline.second, 0, 'f', 1)
                   .arg(slow.busy)
            << Qt::endl;
        out << QStringLiteral("goal: every signed login answered within 1000 ms: %1; resident memory within "
                              "128 MB of the baseline: %2")
                   .arg(fast ? QStringLiteral("met") : QStringLiteral("not met"),
                        small ? QStringLiteral("met") : QStringLiteral("not met"))
            << Qt::endl;
    }

    if (!parser.isSet(skipMemory)) {
        for (const bool chunked : {false, true}) {
            QElapsedTimer timer;
            timer.start();
            const auto [answer, sent] = gigabytePost(port, chunked);
            const auto memory = memoryOf(pid);
            out << QStringLiteral("1 GB unsigned post, %1: answered \"%2\" after %3 MB sent in %4 ms; "
                                  "sandbox peak %5 MB (%6x the baseline), now %7 MB")
                       .arg(chunked ? QStringLiteral("chunked") : QStringLiteral("length announced"),
                            QString::fromLatin1(answer))
                       .arg(sent / 1048576.0, 0, 'f', 1)
                       .arg(timer.elapsed())
                       .arg(memory.first, 0, 'f', 1)
                       .arg(memory.first / baseline.first, 0, 'f', 2)
                       .arg(memory.second, 0, 'f', 1)
                << Qt::endl;
        }
        const QByteArray after =
            client.exchange(signedForm("Cas", "Login", "phone=13800138000&password=qelux123", key));
        out << "a login after the posts: " << after.left(after.indexOf("\r\n")) << Qt::endl;
    }

    if (!parser.isSet(skipSendCode)) {
        // Four blocks of new phones, one after the other: the last block's pace against the first's.
        const int phones = parser.value(phonesOption).toInt();
        const int block = qMax(1, phones / 4);
        QList<double> rates;
        int refused = 0;
        QElapsedTimer all;
        all.start();
        for (int first = 0; first + block <= phones; first += block) {
            QElapsedTimer timer;
            timer.start();
            for (int i = first; i < first + block; ++i) {
                const QString phone = QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0'));
                const QByteArray answer = client.exchange(
                    signedForm("Cas", "SendCode", QStringLiteral("send_to=%1&action=1").arg(phone), key));
                refused += answer.contains("\"status\":0") ? 0 : 1;
            }
            rates << block * 1000.0 / qMax<qint64>(1, timer.elapsed());
        }
        QStringList shown;
        for (const double rate : std::as_const(rates))
            shown << QString::number(rate, 'f', 0);
        out << QStringLiteral("SendCode for %1 new phones in %2 ms: answers/s by blocks of %3: %4; the last "
                              "block at %5x the pace of the first; %6 not answered with status 0")
                   .arg(phones)
                   .arg(all.elapsed())
                   .arg(block)
                   .arg(shown.join(QStringLiteral(", ")))
                   .arg(rates.last() / rates.first(), 0, 'f', 2)
                   .arg(refused)
            << Qt::endl;
        out << QStringLiteral("sandbox peak after SendCode: %1 MB").arg(memoryOf(pid).first, 0, 'f', 1)
            << Qt::endl;
    }

    // Heads trickled a byte every 2 s, connections that say nothing, heads without their bodies, bodies
    // trickled, and all of them together: each crowd in its turn.
    for (const Crowd crowd :
         {Crowd::SlowHeads, Crowd::Silent, Crowd::HalfOpen, Crowd::SlowBodies, Crowd::Mixed}) {
        if (parser.isSet(crowd == Crowd::SlowHeads ? skipHeads
                         : crowd == Crowd::Silent  ? skipSilent
                                                   : skipBodies))
            continue;
        const int connections = parser
                                    .value(crowd == Crowd::SlowHeads ? headsOption
                                           : crowd == Crowd::Silent  ? silentOption
                                                                     : crowdOption)
                                    .toInt();
        const SlowHeadsResult heads = slowHeads(port, key, connections, 16, crowd);
        const bool soon = heads.firstServedMs >= 0 && heads.firstServedMs <= 3000;
        const bool all = heads.firstServedMs >= 0 && heads.busyAfter == 0 && heads.otherAfter == 0;
        const QString first =
            heads.firstServedMs < 0
                ? QStringLiteral("none was served")
                : QStringLiteral("the first was served %1 ms after they began").arg(heads.firstServedMs);
        out << QStringLiteral(
                   "%1 connections %10, each back as soon as it is closed: %2 new clients asked "
                   "logins, %9 served; %3 answered 503 before %4; %5 answered 503 and %6 otherwise "
                   "refused after it; %7 connections closed and opened again, %8 of them answered "
                   "408")
                   .arg(connections)
                   .arg(heads.asked)
                   .arg(heads.busyBefore)
                   .arg(first)
                   .arg(heads.busyAfter)
                   .arg(heads.otherAfter)
                   .arg(heads.headsClosed)
                   .arg(heads.headsTimedOut)
                   .arg(heads.served)
                   .arg(crowdName(crowd))
            << Qt::endl;
        const bool up = sandbox.state() == QProcess::Running;
        out << QStringLiteral("goal: a new client served within 3000 ms of their start: %1; every new client "
                              "after it served: %2; the sandbox still running: %3")
                   .arg(soon ? QStringLiteral("met") : QStringLiteral("not met"),
                        all ? QStringLiteral("met") : QStringLiteral("not met"),
                        up ? QStringLiteral("met") : QStringLiteral("not met"))
            << Qt::endl;
        if (!up)
            return 1;
    }

    if (!parser.isSet(skipUploads)) {
        const int connections = parser.value(uploadsOption).toInt();
        const UploadsResult uploads = honestUploads(port, key, connections, 16);
        const bool up = sandbox.state() == QProcess::Running;
        out << QStringLiteral(
                   "%1 connections each sending a signed 100 KB form over 5 s, again as soon as it "
                   "is answered: %2 uploads answered 200, %3 told 503 (every place taken), %4 "
                   "answered 408, %5 closed without an answer; new clients asked %6 logins, %7 "
                   "served, %8 told 503")
                   .arg(connections)
                   .arg(uploads.served)
                   .arg(uploads.busy)
                   .arg(uploads.evicted)
                   .arg(uploads.other)
                   .arg(uploads.logins)
                   .arg(uploads.loginsServed)
                   .arg(uploads.loginsBusy)
            << Qt::endl;
        out << QStringLiteral(
                   "goal: no upload at an honest pace answered 408 or closed without an answer: %1; "
                   "the sandbox still running: %2")
                   .arg(uploads.evicted + uploads.other == 0 ? QStringLiteral("met")
                                                             : QStringLiteral("not met"),
                        up ? QStringLiteral("met") : QStringLiteral("not met"))
            << Qt::endl;
    }

    sandbox.terminate();
    sandbox.waitForFinished(5000);
    return 0;
}
