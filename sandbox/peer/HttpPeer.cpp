#include "HttpPeer.h"

#include "platform/Clock.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>

#include <sys/ioctl.h>
#include <sys/socket.h>

namespace peer {

namespace {

// What a refused request may still send before the connection is closed on it: enough for a client that
// reads the refusal while it sends to stop of its own accord.
constexpr qint64 kMaxDiscardBytes = 16 * 1024 * 1024;
// And for how long.
constexpr qint64 kMaxDiscardMs = Server::kHeadTimeoutMs;
// What the socket holds for a connection that is not being read (an answer is pending).
constexpr qint64 kSocketBufferBytes = 256 * 1024;
constexpr qint64 kMaxChunkLineBytes = 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Status";
    }
}

// The answer to a HEAD request is the head of the GET's, its length announced and its body left out.
QByteArray serialized(const Response &response, bool keepAlive, bool headOnly = false)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.statusCode) + ' ' +
                     reasonPhrase(response.statusCode) + "\r\n";
    if (!response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    for (const auto &[name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    const qsizetype announced = response.truncated ? response.body.size() * 2 + 16 : response.body.size();
    out += "Content-Length: " + QByteArray::number(announced) + "\r\n";
    out += keepAlive && !response.truncated ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (!headOnly)
        out += response.body;
    return out;
}

QByteArray headerParameter(const QByteArray &header, const QByteArray &name)
{
    for (QByteArray piece : header.split(';')) {
        piece = piece.trimmed();
        if (piece.toLower().startsWith(QByteArray(name + '='))) {
            QByteArray value = piece.mid(name.size() + 1).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// False, the form cleared, when it has more than kMaxFormFields parts.
bool parseMultipart(Request &request)
{
    const QByteArray boundary = headerParameter(request.contentType, "boundary");
    if (boundary.isEmpty())
        return true;
    const QByteArray delimiter = "--" + boundary;
    const QByteArray &body = request.body;
    qsizetype at = body.indexOf(delimiter);
    int fields = 0;
    while (at >= 0) {
        at += delimiter.size();
        if (body.mid(at, 2) == "--")
            break;
        if (body.mid(at, 2) == "\r\n")
            at += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", at);
        if (headerEnd < 0)
            break;
        const qsizetype next = body.indexOf(QByteArray("\r\n" + delimiter), headerEnd + 4);
        if (next < 0)
            break;
        if (++fields > kMaxFormFields) {
            request.form.clear();
            request.parts.clear();
            return false;
        }
        Part part;
        for (const QByteArray &line : body.mid(at, headerEnd - at).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            const qsizetype colon = trimmed.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = trimmed.left(colon).trimmed().toLower();
            const QByteArray value = trimmed.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = QString::fromUtf8(headerParameter(value, "name"));
                part.fileName = QString::fromUtf8(headerParameter(value, "filename"));
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        part.data = body.mid(headerEnd + 4, next - headerEnd - 4);
        if (part.fileName.isEmpty() && part.contentType.isEmpty())
            request.form.insert(part.name, QString::fromUtf8(part.data));
        else
            request.parts.append(part);
        at = next + 2;
    }
    return true;
}

} // namespace

// One client's connection: reads requests one at a time, hands each whole to the handler and writes its
// answer before it reads the next.
class Connection final : public QObject
{
public:
    Connection(QTcpSocket *socket, const Server::Handler &handler, qint64 *received, BodyBudget *budget,
               QObject *parent)
        : QObject(parent), m_socket(socket), m_handler(handler), m_received(received), m_reader(budget)
    {
        socket->setParent(this);
        socket->setReadBufferSize(kSocketBufferBytes);
        connect(socket, &QTcpSocket::readyRead, this, [this] { process(); });
        connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { onWritten(); });
        touch();
    }

    // Since when the connection has held its place without a request that could be answered: the time its
    // unfinished head began; the time its body fell behind the slowest honest pace; the time it was refused,
    // what it still sends being dropped; or, while nothing of a request has come, the last time it sent or
    // was answered (for one that never sent a byte, when it opened). Such a connection may be closed to make
    // room for a new one; one whose body comes at a pace or whose answer is pending may not.
    std::optional<qint64> waitingSince() const
    {
        if (m_state == State::Discarding)
            return m_requestBegan;
        if (m_state != State::Reading)
            return std::nullopt;
        if (m_reader.midHead())
            return m_requestTime.isActive() ? std::optional<qint64>(m_requestBegan) : std::nullopt;
        if (m_reader.midRequest()) {
            if (!m_bodyWatched || m_bodyPaidUntil > platform::Clock::instance().now())
                return std::nullopt;
            return m_bodyPaidUntil;
        }
        // Bytes not yet read are a request that came while the last was answered, or that came with the
        // connection and waits for the event loop (the kernel holds them still): closed unread, it would be
        // lost without a word.
        int unread = 0;
        if (m_socket->bytesAvailable() > 0 ||
            (::ioctl(int(m_socket->socketDescriptor()), FIONREAD, &unread) == 0 && unread > 0))
            return std::nullopt;
        return m_lastActivity;
    }

    // Gives the connection's place to another: an unfinished request is answered 408 as at its deadline; one
    // that asked nothing is closed as at its idle time, with no answer, as a client between requests expects;
    // one refused already is closed.
    void makeRoom()
    {
        if (m_state == State::Discarding) {
            m_requestTime.stop();
            m_state = State::Closing;
            m_socket->abort();
            return;
        }
        if (m_reader.midRequest()) {
            timeOut();
            return;
        }
        m_requestTime.stop();
        m_state = State::Closing;
        m_socket->disconnectFromHost();
    }

private:
    enum class State { Reading, Handling, Discarding, Closing };

    void touch()
    {
        m_lastActivity = platform::Clock::instance().now();
        if (!m_idle.isActive())
            m_idle.start(
                Server::kIdleTimeoutMs, false, [this] { checkIdle(); }, this);
    }

    // Closes a connection that has sent nothing for the idle time, unless an answer is pending.
    void checkIdle()
    {
        const qint64 quiet = platform::Clock::instance().now() - m_lastActivity;
        if (m_state == State::Handling || quiet < Server::kIdleTimeoutMs) {
            m_idle.start(
                m_state == State::Handling ? Server::kIdleTimeoutMs : Server::kIdleTimeoutMs - quiet, false,
                [this] { checkIdle(); }, this);
            return;
        }
        m_socket->abort();
    }

    void process()
    {
        if (m_state == State::Handling || m_state == State::Closing)
            return; // read later: the socket's own buffer is bounded
        if (m_socket->bytesAvailable() > 0)
            touch();
        if (m_state == State::Discarding) {
            const qint64 skipped = m_socket->skip(m_socket->bytesAvailable());
            m_discarded += skipped;
            *m_received += skipped;
            if (m_discarded > kMaxDiscardBytes)
                m_socket->abort();
            return;
        }
        if (m_processing)
            return;
        m_processing = true;
        const QByteArray bytes = m_socket->readAll();
        *m_received += bytes.size();
        m_reader.feed(bytes);
        while (m_state == State::Reading) {
            const RequestReader::Outcome outcome = m_reader.next();
            if (m_reader.takeContinue())
                m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            if (outcome == RequestReader::Outcome::NeedMore)
                break;
            if (outcome == RequestReader::Outcome::Refused)
                refuse(m_reader.refusalStatus(), m_reader.refusalReason());
            else
                dispatch(m_reader.takeRequest());
        }
        m_processing = false;
        watchRequest();
        watchBody();
    }

    // Each byte of a body buys its place for 1 / kMinBodyBytesPerSecond s from when the body began, and no
    // more than kBodyCreditMs ahead: a body that comes at an honest pace always has its place; one that
    // trickles, stalls longer than that, or never came after its head, holds it against no newcomer, as an
    // unfinished head does not. Bought from the start, not given: a crowd that comes back as soon as it is
    // closed would otherwise keep every place in its free time.
    void watchBody()
    {
        if (m_state != State::Reading || !m_reader.midRequest() || m_reader.midHead()) {
            m_bodyWatched = false;
            return;
        }
        const qint64 now = platform::Clock::instance().now();
        const qint64 read = m_reader.bodyRead();
        if (!m_bodyWatched) {
            m_bodyWatched = true;
            m_bodyPaidUntil = now;
            m_bodyCounted = 0;
        }
        const qint64 bought = (read - m_bodyCounted) * 1000 / Server::kMinBodyBytesPerSecond;
        m_bodyCounted = read;
        m_bodyPaidUntil = qMin(m_bodyPaidUntil + bought, now + Server::kBodyCreditMs);
    }

    // A request's time runs from its first byte read: its head has kHeadTimeoutMs, all of it
    // kRequestTimeoutMs. Each request has its own; a whole one stops it.
    void watchRequest()
    {
        if (m_state == State::Discarding)
            return; // the refusal's own time runs
        if (m_state != State::Reading || !m_reader.midRequest()) {
            m_requestTime.stop();
            return;
        }
        if (m_requestTime.isActive())
            return;
        m_requestBegan = platform::Clock::instance().now();
        m_requestTime.start(
            Server::kHeadTimeoutMs, false, [this] { checkRequestTime(); }, this);
    }

    void checkRequestTime()
    {
        if (m_state != State::Reading || !m_reader.midRequest())
            return;
        const qint64 taken = platform::Clock::instance().now() - m_requestBegan;
        if (!m_reader.midHead() && taken < Server::kRequestTimeoutMs) {
            m_requestTime.start(
                Server::kRequestTimeoutMs - taken, false, [this] { checkRequestTime(); }, this);
            return;
        }
        timeOut();
    }

    void timeOut()
    {
        m_requestTime.stop();
        m_socket->write(
            serialized(Response::raw("request not received in time\n", "text/plain", 408), false));
        m_state = State::Closing;
        m_socket->disconnectFromHost();
    }

    void dispatch(const Request &request)
    {
        m_state = State::Handling;
        m_answerHeadOnly = request.head;
        m_requestTime.stop();
        const QPointer<Connection> self(this);
        const quint64 serial = ++m_serial;
        m_handler(request, [self, serial](const Response &response) {
            if (self && self->m_state == State::Handling && self->m_serial == serial)
                self->answer(response);
        });
    }

    void answer(const Response &response)
    {
        const bool keepAlive = m_reader.keepAlive() && !response.truncated;
        m_socket->write(serialized(response, keepAlive, m_answerHeadOnly));
        m_reader.releaseBody();
        touch();
        if (!keepAlive) {
            m_state = State::Closing;
            m_socket->disconnectFromHost();
            return;
        }
        m_state = State::Reading;
        // The next request may already be waiting, whole or in part; when the handler answered at once, the
        // loop that called it goes on by itself.
        if (!m_processing)
            QMetaObject::invokeMethod(
                this, [this] { process(); }, Qt::QueuedConnection);
    }

    // Answers the refusal, then takes in and drops what the client still sends, its writing side closed,
    // until it stops, goes quiet or has sent too much.
    void refuse(int status, const QByteArray &why)
    {
        m_socket->write(serialized(Response::raw(why + '\n', "text/plain", status), false));
        m_state = State::Discarding;
        m_requestBegan = platform::Clock::instance().now();
        m_closeWhenWritten = true;
        onWritten();
        // Each byte dropped restarts the idle time too.
        m_requestTime.start(
            kMaxDiscardMs, false, [this] { m_socket->abort(); }, this);
    }

    void onWritten()
    {
        if (!m_closeWhenWritten || m_socket->bytesToWrite() > 0)
            return;
        m_closeWhenWritten = false;
        ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
    }

    QTcpSocket *m_socket;
    const Server::Handler &m_handler;
    qint64 *m_received;
    RequestReader m_reader;
    State m_state = State::Reading;
    bool m_processing = false;
    bool m_closeWhenWritten = false;
    bool m_answerHeadOnly = false;
    qint64 m_discarded = 0;
    quint64 m_serial = 0;
    qint64 m_lastActivity = 0;
    platform::Timer m_idle;
    // The time of the request being read, or of the dropping after a refusal.
    qint64 m_requestBegan = 0;
    platform::Timer m_requestTime;
    // The body being read: until when its bytes have bought its place, and how many were counted.
    bool m_bodyWatched = false;
    qint64 m_bodyPaidUntil = 0;
    qint64 m_bodyCounted = 0;
};

Response Response::json(const QJsonObject &object, int statusCode)
{
    Response response;
    response.statusCode = statusCode;
    response.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return response;
}

Response Response::raw(const QByteArray &body, const QByteArray &contentType, int statusCode)
{
    Response response;
    response.statusCode = statusCode;
    response.contentType = contentType;
    response.body = body;
    return response;
}

Response Response::validated(const Request &request, const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray etag =
        '"' + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex().left(32) + '"';
    for (const auto &[name, value] : request.headers) {
        if (name != "if-none-match")
            continue;
        for (QByteArray tag : value.split(',')) {
            tag = tag.trimmed();
            if (tag.startsWith("W/"))
                tag = tag.mid(2);
            if (tag == etag || tag == "*") {
                Response unchanged = raw({}, {}, 304);
                unchanged.headers.append({"ETag", etag});
                return unchanged;
            }
        }
    }
    Response response = raw(body, contentType);
    response.headers.append({"ETag", etag});
    return response;
}

QJsonObject envelope(int status, const QString &msg, const QJsonValue &data)
{
    return {{QStringLiteral("status"), status},
            {QStringLiteral("msg"), msg},
            {QStringLiteral("data"), data.isUndefined() || data.isNull() ? QJsonValue(QJsonArray()) : data}};
}

QString signature(const QString &app, const QString &action, const QString &key)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((app + action + key).toUtf8(), QCryptographicHash::Md5).toHex());
}

bool isSignedWith(const Request &request, const QString &key)
{
    return request.form.value(QStringLiteral("sign")) == signature(request.app(), request.action(), key);
}

// Large forms come too, so each byte is looked at as few times as may be: no copy of the body in pieces, and
// a value is decoded only where it holds something to decode, and no more fields than a form may have.
std::optional<Form> parseUrlEncoded(const QByteArray &body)
{
    auto decoded = [](QByteArrayView raw) {
        if (!raw.contains('+') && !raw.contains('%'))
            return QString::fromUtf8(raw);
        QByteArray text = raw.toByteArray();
        text.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
    };
    Form form;
    const QByteArrayView all(body);
    qsizetype from = 0;
    int fields = 0;
    while (from < all.size()) {
        qsizetype end = body.indexOf('&', from);
        if (end < 0)
            end = all.size();
        const QByteArrayView pair = all.sliced(from, end - from);
        from = end + 1;
        if (pair.isEmpty())
            continue;
        if (++fields > kMaxFormFields)
            return std::nullopt;
        const qsizetype eq = pair.indexOf('=');
        form.insert(decoded(eq < 0 ? pair : pair.first(eq)),
                    eq < 0 ? QString() : decoded(pair.sliced(eq + 1)));
    }
    return form;
}

bool parseBody(Request &request)
{
    const QByteArray type = request.contentType.toLower();
    if (type.startsWith("application/x-www-form-urlencoded")) {
        std::optional<Form> form = parseUrlEncoded(request.body);
        if (!form)
            return false;
        request.form = std::move(*form);
    } else if (type.startsWith("multipart/form-data")) {
        return parseMultipart(request);
    }
    return true;
}

RequestReader::Outcome RequestReader::next()
{
    while (true) {
        bool progressed = false;
        switch (m_state) {
        case State::Head:
            progressed = readHead();
            break;
        case State::Body:
            progressed = readBody(State::Done);
            break;
        case State::ChunkData:
            progressed = readBody(State::ChunkEnd);
            break;
        case State::ChunkSize:
        case State::ChunkEnd:
        case State::Trailer:
            progressed = readChunkLine();
            break;
        case State::Done:
            // Parsed here, so that a form found too large is refused rather than handed on.
            if (!m_formParsed && !parseBody(m_request)) {
                refuse(413, "too many form fields");
                return Outcome::Refused;
            }
            m_formParsed = true;
            return Outcome::Request;
        case State::Refused:
            return Outcome::Refused;
        }
        if (!progressed)
            return m_state == State::Refused ? Outcome::Refused : Outcome::NeedMore;
    }
}

Request RequestReader::takeRequest()
{
    Request request = std::move(m_request);
    m_request = Request();
    m_state = State::Head;
    m_formParsed = false;
    return request;
}

bool RequestReader::midRequest() const
{
    switch (m_state) {
    case State::Head:
        return !m_buffer.isEmpty();
    case State::Done:
    case State::Refused:
        return false;
    default:
        return true;
    }
}

bool RequestReader::countFields(QByteArrayView bytes)
{
    // A field begins at each byte other than '&' that follows an '&' or the body's start.
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (m_atPairStart) {
            if (bytes[at] == '&') {
                ++at;
                continue;
            }
            m_atPairStart = false;
            if (++m_fields > kMaxFormFields)
                return false;
        }
        const qsizetype amp = bytes.indexOf('&', at);
        if (amp < 0)
            return true;
        m_atPairStart = true;
        at = amp + 1;
    }
    return true;
}

void RequestReader::releaseBody()
{
    if (m_budget && m_budgeted > 0)
        m_budget->giveBack(m_budgeted);
    m_budgeted = 0;
}

bool RequestReader::budgetFor(qint64 total)
{
    if (!m_budget || total <= BodyBudget::kSmallBodyBytes || total <= m_budgeted)
        return true;
    if (!m_budget->take(total - m_budgeted))
        return refuse(503, "too many request bodies in flight; try again shortly");
    m_budgeted = total;
    return true;
}

bool RequestReader::refuse(int status, const QByteArray &why)
{
    m_buffer.clear();
    m_request = Request();
    releaseBody();
    m_refusal = status;
    m_refusalReason = why;
    m_keepAlive = false;
    m_state = State::Refused;
    return false;
}

bool RequestReader::readBody(State then)
{
    const qint64 take = qMin<qint64>(m_remaining, m_buffer.size());
    if (m_countsFields && !countFields(QByteArrayView(m_buffer).first(take)))
        return refuse(413, "too many form fields");
    if (m_request.body.isEmpty() && take == m_remaining && take == m_buffer.size()) {
        m_request.body = std::exchange(m_buffer, QByteArray());
    } else {
        m_request.body.append(m_buffer.constData(), take);
        m_buffer.remove(0, take);
    }
    m_remaining -= take;
    if (m_remaining > 0)
        return false;
    m_state = then;
    return true;
}

bool RequestReader::readHead()
{
    const qsizetype end = m_buffer.indexOf("\r\n\r\n");
    if (end < 0 && m_buffer.size() > Server::kMaxHeadBytes)
        return refuse(431, "request head too large");
    if (end < 0)
        return false;
    if (end > Server::kMaxHeadBytes)
        return refuse(431, "request head too large");
    const QList<QByteArray> lines = m_buffer.left(end).split('\n');
    m_buffer.remove(0, end + 4);
    m_request = Request();
    const QList<QByteArray> start = lines.first().trimmed().split(' ');
    if (start.size() != 3 || !start[2].startsWith("HTTP/1."))
        return refuse(start.size() == 3 && start[2].startsWith("HTTP/") ? 505 : 400, "bad request line");
    m_request.head = start[0] == "HEAD";
    m_request.method =
        start[0] == "GET" || start[0] == "POST" ? start[0] : QByteArray(m_request.head ? "GET" : "OTHER");
    m_request.path = QUrl(QString::fromUtf8(start[1])).path();
    const bool http10 = start[2] == "HTTP/1.0";
    QByteArray connection, transferEncoding, contentLength, expect;
    bool lengthTwice = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        // "Transfer-Encoding : chunked" is one name to one reader and another to the next: refused, as
        // HTTP/1.1 asks, rather than read either way.
        if (line[colon - 1] == ' ' || line[colon - 1] == '\t')
            return refuse(400, "whitespace before a header's colon");
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        m_request.headers.append({name, value});
        if (name == "connection") {
            connection = value.toLower();
        } else if (name == "transfer-encoding") {
            transferEncoding = value.toLower();
        } else if (name == "expect") {
            expect = value.toLower();
        } else if (name == "content-type") {
            m_request.contentType = value;
        } else if (name == "content-length") {
            lengthTwice = lengthTwice || (!contentLength.isNull() && contentLength != value);
            contentLength = value;
        }
    }
    const QList<QByteArray> options = connection.split(',');
    auto says = [&options](const char *option) {
        return std::any_of(options.begin(), options.end(),
                           [option](const QByteArray &o) { return o.trimmed() == option; });
    };
    m_keepAlive = http10 ? says("keep-alive") : !says("close");
    m_countsFields = m_request.contentType.toLower().startsWith("application/x-www-form-urlencoded");
    m_fields = 0;
    m_atPairStart = true;

    if (!transferEncoding.isEmpty()) {
        if (transferEncoding != "chunked")
            return refuse(501, "unsupported transfer encoding");
        if (!contentLength.isNull())
            return refuse(400, "both a length and chunks");
        m_state = State::ChunkSize;
    } else if (!contentLength.isNull()) {
        const bool digits = std::all_of(contentLength.begin(), contentLength.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
        bool ok = false;
        const qint64 length = contentLength.toLongLong(&ok);
        if (!digits || !ok || lengthTwice)
            return refuse(400, "bad content length");
        if (length > Server::kMaxBodyBytes)
            return refuse(413, "request body larger than the limit");
        if (!budgetFor(length))
            return false;
        // Grown once, not copied over and over as it comes.
        m_request.body.reserve(length);
        m_remaining = length;
        m_state = State::Body;
    } else {
        m_remaining = 0;
        m_state = State::Body;
    }
    m_continue = expect == "100-continue" && !http10;
    return true;
}

// A chunk's size line, the line break after its data, or a trailer line.
bool RequestReader::readChunkLine()
{
    const qsizetype end = m_buffer.indexOf("\r\n");
    if (end < 0 && m_buffer.size() > kMaxChunkLineBytes)
        return refuse(400, "bad chunk");
    if (end < 0)
        return false;
    const QByteArray line = m_buffer.left(end);
    m_buffer.remove(0, end + 2);
    if (m_state == State::ChunkEnd) {
        if (!line.isEmpty())
            return refuse(400, "bad chunk");
        m_state = State::ChunkSize;
        return true;
    }
    if (m_state == State::Trailer) {
        if (line.isEmpty())
            m_state = State::Done;
        return true;
    }
    bool ok = false;
    const QByteArray digits = line.split(';').first().trimmed();
    const qint64 size = digits.toLongLong(&ok, 16);
    if (!ok || size < 0 || digits.size() > 15)
        return refuse(400, "bad chunk size");
    if (m_request.body.size() + size > Server::kMaxBodyBytes)
        return refuse(413, "request body larger than the limit");
    if (!budgetFor(m_request.body.size() + size))
        return false;
    m_remaining = size;
    m_state = size == 0 ? State::Trailer : State::ChunkData;
    return true;
}

Server::Server(Handler handler, QObject *parent) : QObject(parent), m_handler(std::move(handler))
{
    connect(&m_listener, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_listener.nextPendingConnection()) {
            if (m_connections >= m_maxConnections)
                makeRoom();
            if (m_connections >= m_maxConnections) {
                // Told why at once rather than left waiting; nothing it sends is read.
                socket->setParent(this);
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                socket->write(serialized(Response::raw("too many connections\n", "text/plain", 503), false));
                socket->disconnectFromHost();
                continue;
            }
            ++m_connections;
            auto *connection = new Connection(socket, m_handler, &m_bytesReceived, &m_budget, this);
            m_open.append(connection);
            connect(connection, &QObject::destroyed, this, [this, connection] {
                m_open.removeOne(connection);
                // One that made room was no longer counted.
                if (!m_madeRoom.remove(connection))
                    --m_connections;
            });
        }
    });
}

void Server::makeRoom()
{
    // Slow heads, or connections that say nothing, coming back as soon as they are closed would otherwise
    // keep every new client out: the one that has kept its place longest without a request to answer (its
    // head unfinished, its body far behind an honest pace, or nothing sent since it opened or was last
    // answered) gives it up. A connection whose body comes at a pace or whose request is being answered
    // keeps its place.
    Connection *oldest = nullptr;
    qint64 since = 0;
    for (Connection *connection : std::as_const(m_open)) {
        if (m_madeRoom.contains(connection))
            continue;
        const std::optional<qint64> began = connection->waitingSince();
        if (began && (!oldest || *began < since)) {
            oldest = connection;
            since = *began;
        }
    }
    if (!oldest)
        return;
    m_madeRoom.insert(oldest);
    --m_connections;
    oldest->makeRoom();
}

Server::~Server()
{
    // The connections give their bodies back to the budget, which goes with this object: before it.
    qDeleteAll(QList<Connection *>(m_open));
}

bool BodyBudget::take(qint64 bytes)
{
    if (bytes > m_limit - m_used)
        return false;
    m_used += bytes;
    return true;
}

quint16 Server::listenOnLoopback(quint16 port)
{
    m_port = m_listener.listen(QHostAddress::LocalHost, port) ? m_listener.serverPort() : 0;
    return m_port;
}

QUrl Server::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

} // namespace peer
