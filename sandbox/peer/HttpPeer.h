#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <optional>
#include <utility>

// The server side of the client's road, shared by the sandbox and the scripted test server: parses the
// URL-encoded and multipart forms, checks "sign" and writes answers, at once or later.
namespace peer {

using Form = QMap<QString, QString>;

struct Part
{
    QString name;
    QString fileName;
    QByteArray contentType;
    QByteArray data;
};

struct Request
{
    // "GET", "POST" or "OTHER". A HEAD request comes as the GET it asks about, with head set: its answer
    // goes without its body.
    QByteArray method;
    bool head = false;
    QString path;
    QByteArray contentType;
    QByteArray body;
    // Names in lower case, in the order they came.
    QList<QPair<QByteArray, QByteArray>> headers;
    // The text fields of the form (URL-encoded or multipart).
    Form form;
    // The file parts of a multipart form, in order.
    QList<Part> parts;

    QString app() const { return form.value(QStringLiteral("app")); }
    QString action() const { return form.value(QStringLiteral("class")); }
};

struct Response
{
    int statusCode = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // Announces a longer body than it sends, then closes the connection.
    bool truncated = false;

    static Response json(const QJsonObject &object, int statusCode = 200);
    static Response raw(const QByteArray &body, const QByteArray &contentType, int statusCode = 200);
    // The body with its validator (an "ETag" drawn from its bytes), or "304 Not Modified" without a body
    // when the request's "If-None-Match" names these bytes already.
    static Response validated(const Request &request, const QByteArray &body, const QByteArray &contentType);
};

// The envelope of the platform's answers.
QJsonObject envelope(int status, const QString &msg, const QJsonValue &data = QJsonValue());

// The lower-case hex MD5 of module + action + key.
QString signature(const QString &app, const QString &action, const QString &key);
bool isSignedWith(const Request &request, const QString &key);

// The most fields a form may have (URL-encoded pairs, or multipart parts): the client's largest form has some
// twenty, and a form is held to this bound as it is read, so that no form costs more than reading it.
constexpr int kMaxFormFields = 1000;

// Parses the body by its content type (URL-encoded form or multipart/form-data). False, with no form, when it
// has more than kMaxFormFields fields.
bool parseBody(Request &request);
// The pairs of a URL-encoded form; none when it has more than kMaxFormFields (empty pairs are no fields).
std::optional<Form> parseUrlEncoded(const QByteArray &body);

// What all the connections of a server may hold of request bodies at once. A body larger than kSmallBodyBytes
// takes its whole size from it, from the moment its size is known (announced, or as its chunks arrive) until
// the reader lets it go; small bodies take nothing, so that small requests are never kept out by large ones
// (the connections, which are bounded, bound them).
class BodyBudget final
{
public:
    static constexpr qint64 kSmallBodyBytes = 64 * 1024;

    explicit BodyBudget(qint64 limit) : m_limit(limit) {}
    void setLimit(qint64 limit) { m_limit = limit; }
    qint64 limit() const { return m_limit; }
    qint64 used() const { return m_used; }
    // False, taking nothing, when the bytes do not fit.
    bool take(qint64 bytes);
    void giveBack(qint64 bytes) { m_used -= bytes; }

private:
    qint64 m_limit;
    qint64 m_used = 0;
};

// Reads the requests of one connection from its bytes as they come, holding them to bounds: a head of at most
// Server::kMaxHeadBytes, a body of at most Server::kMaxBodyBytes (refused from its announced length, or as it
// arrives when chunked), before anything larger is kept; a form of at most kMaxFormFields fields, refused
// with 413 as the field past it arrives (URL-encoded) or once the body is whole (multipart); with a budget, a
// large body that the budget cannot take is refused with 503.
class RequestReader final
{
public:
    explicit RequestReader(BodyBudget *budget = nullptr) : m_budget(budget) {}
    ~RequestReader() { releaseBody(); }
    RequestReader(const RequestReader &) = delete;
    RequestReader &operator=(const RequestReader &) = delete;

    enum class Outcome {
        NeedMore, // everything fed so far is read; feed more
        Request,  // a whole request: takeRequest()
        Refused,  // the connection must answer refusalStatus() and close
    };

    void feed(const QByteArray &bytes) { m_buffer += bytes; }
    // Reads on from what was fed.
    Outcome next();
    // The request of the last Outcome::Request, its form parsed.
    Request takeRequest();
    // Some of a request has come, not all of it; of its head only.
    bool midRequest() const;
    bool midHead() const { return m_state == State::Head && !m_buffer.isEmpty(); }
    // The bytes of the body read so far, of the request being read (its chunks' data, not their sizes).
    qint64 bodyRead() const { return m_request.body.size(); }
    // Whether the connection stays open after the answer to the last request read.
    bool keepAlive() const { return m_keepAlive; }
    // True once for each head that asked for "100 Continue" before its body.
    bool takeContinue() { return std::exchange(m_continue, false); }
    int refusalStatus() const { return m_refusal; }
    QByteArray refusalReason() const { return m_refusalReason; }
    // Gives the last request's body back to the budget: its answer has gone out.
    void releaseBody();

private:
    enum class State { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, Done, Refused };
    bool readHead();
    bool readChunkLine();
    bool readBody(State then);
    bool refuse(int status, const QByteArray &why);
    // Counts the URL-encoded fields in the next bytes of the body; false when they are too many.
    bool countFields(QByteArrayView bytes);
    // Takes a body of `total` bytes from the budget; false, refused, when it does not fit.
    bool budgetFor(qint64 total);

    State m_state = State::Head;
    QByteArray m_buffer;
    Request m_request;
    qint64 m_remaining = 0;
    bool m_keepAlive = true;
    bool m_continue = false;
    // The fields of a URL-encoded body so far, and whether the next byte begins a pair.
    bool m_countsFields = false;
    int m_fields = 0;
    bool m_atPairStart = true;
    bool m_formParsed = false;
    int m_refusal = 0;
    QByteArray m_refusalReason;
    BodyBudget *m_budget;
    qint64 m_budgeted = 0;
};

class Connection;

// An HTTP/1.1 server on loopback. The handler gets every whole request and a reply function that it calls
// once, now or later; a reply after the client has gone is dropped. Requests on one connection are answered
// in turn. Outside input is held to bounds before it is kept: a body over kMaxBodyBytes is refused with 413
// from its announced length, or as it arrives when it has none (chunked), and a head over kMaxHeadBytes with
// 431; the connection is then closed. A connection is closed after its answer when the request says
// "Connection: close" or speaks HTTP/1.0 without asking to keep it, and when it sends nothing for
// kIdleTimeoutMs (on platform::Clock) while no answer is pending. A request's head must be whole within
// kHeadTimeoutMs of its first byte, and all of it within kRequestTimeoutMs, else it is answered 408 and the
// connection closed; after a refusal, what the client still sends is dropped for as long as
// kHeadTimeoutMs at most. Each byte restarts the idle time: a client sending one now and then would otherwise
// keep its place for as long as it liked. All connections together hold at most
// kBodyBudgetBytes of large bodies (BodyBudget): past it a new large body is refused with 503, while small
// requests go on. At most kMaxConnections are open; when one more comes, the connection that has waited
// longest without a request to answer makes room for it: an unfinished head (from its first byte) is answered
// 408 and closed, one that has sent nothing since it opened or was last answered is closed, and so is one
// whose body comes far slower than the slowest honest link would send it (each byte buying its place for
// 1 / kMinBodyBytesPerSecond s, kBodyCreditMs at most ahead: a body that trickles, stalls that long, or
// never came after its head is answered 408 and closed), and one still sending after its refusal. When
// every connection is reading a body at a pace, or waiting for its answer, the new one is answered 503 and
// closed.
class Server final : public QObject
{
    Q_OBJECT
public:
    using Reply = std::function<void(const Response &)>;
    using Handler = std::function<void(const Request &, Reply)>;

    // The largest body the client sends is the card upload, a 200 x 200 picture of some tens of kilobytes.
    static constexpr qint64 kMaxBodyBytes = 4 * 1024 * 1024;
    static constexpr qint64 kMaxHeadBytes = 64 * 1024;
    static constexpr qint64 kIdleTimeoutMs = 30000;
    static constexpr qint64 kHeadTimeoutMs = 10000;
    static constexpr qint64 kRequestTimeoutMs = 60000;
    // Sixteen bodies of the largest size at once.
    static constexpr qint64 kBodyBudgetBytes = 64 * 1024 * 1024;
    static constexpr int kMaxConnections = 256;
    // A phone on a poor link sends a 100 KB upload in some 5 s (20 KB/s); a body that brings less than this
    // for each second it holds its place is far slower than any honest link, and gives its place to a
    // newcomer. What its bytes bought ahead lasts kBodyCreditMs at most: a link may stall that long.
    static constexpr qint64 kMinBodyBytesPerSecond = 1024;
    static constexpr qint64 kBodyCreditMs = 5000;

    explicit Server(Handler handler, QObject *parent = nullptr);
    ~Server() override;

    // Listens on 127.0.0.1; port 0 picks a free one. Returns the port, 0 on failure.
    quint16 listenOnLoopback(quint16 port = 0);
    quint16 port() const { return m_port; }
    QUrl url(const QString &path) const;
    // The connections open now, and the bytes taken from them so far.
    int connectionCount() const { return m_connections; }
    qint64 bytesReceived() const { return m_bytesReceived; }
    // The bytes of large bodies held now.
    qint64 bodyBytesHeld() const { return m_budget.used(); }
    // Other bounds than the built-in ones, for tests that reach them with little traffic.
    void setBodyBudget(qint64 bytes) { m_budget.setLimit(bytes); }
    void setMaxConnections(int count) { m_maxConnections = count; }

private:
    QTcpServer m_listener;
    Handler m_handler;
    quint16 m_port = 0;
    int m_connections = 0;
    qint64 m_bytesReceived = 0;
    BodyBudget m_budget{kBodyBudgetBytes};
    int m_maxConnections = kMaxConnections;
    // Every connection not yet gone, counted or not. Only these may make room: the sockets refused with 503
    // are this object's children too.
    QList<Connection *> m_open;
    // Closed to make room, no longer counted, not yet gone.
    QSet<Connection *> m_madeRoom;

    void makeRoom();
};

} // namespace peer
