#include "HttpClient.h"

#include "Module.h"

#include "Clock.h"
#include "Log.h"

#include "HttpTransport.h"

#include <QCoreApplication>
#include <QJsonParseError>
#include <QPointer>

#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace platform {

namespace {

QString fieldText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

// Letters, digits and "-._~", and the brackets of a key where they are kept: what a form carries as it
// stands.
bool isUnreserved(uchar c, bool brackets)
{
    static constexpr auto kUnreserved = [] {
        std::array<bool, 256> table{};
        for (int i = 0; i < 256; ++i)
            table[i] = (i >= 'a' && i <= 'z') || (i >= 'A' && i <= 'Z') || (i >= '0' && i <= '9') ||
                       i == '-' || i == '.' || i == '_' || i == '~';
        return table;
    }();
    return kUnreserved[c] || (brackets && (c == '[' || c == ']'));
}

// A form as it is written: the bytes grow ahead of the text and are cut to it once the form is done.
struct FormText
{
    QByteArray bytes;
    qsizetype size = 0;

    // Room for n more bytes after the text.
    char *room(qsizetype n)
    {
        if (size + n > bytes.size())
            bytes.resize(qMax(2 * bytes.size(), size + n));
        return bytes.data() + size;
    }
    void end(const char *written) { size = written - bytes.constData(); }
    void put(char c)
    {
        *room(1) = c;
        ++size;
    }
};

// Percent-encodes text in UTF-8 onto out, all but the unreserved characters, in one pass. Only runs of
// characters outside ASCII go through a UTF-8 copy.
void appendEncoded(FormText &out, QStringView text, bool brackets = false)
{
    static const char kHex[] = "0123456789ABCDEF";
    const auto write = [brackets](char *dst, uchar c) {
        if (isUnreserved(c, brackets)) {
            *dst++ = char(c);
        } else {
            *dst++ = '%';
            *dst++ = kHex[c >> 4];
            *dst++ = kHex[c & 0xf];
        }
        return dst;
    };
    const qsizetype size = text.size();
    char *dst = out.room(3 * size);
    for (qsizetype i = 0; i < size;) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            dst = write(dst, uchar(c));
            ++i;
            // The rest of a plain word: copied as it is.
            while (i < size && text[i].unicode() < 0x80 && isUnreserved(uchar(text[i].unicode()), false))
                *dst++ = char(text[i++].unicode());
            continue;
        }
        // Surrogate pairs are never split: both halves are outside ASCII.
        qsizetype end = i + 1;
        while (end < size && text[end].unicode() >= 0x80)
            ++end;
        const QByteArray utf8 = text.sliced(i, end - i).toUtf8();
        out.end(dst);
        dst = out.room(3 * utf8.size() + 3 * (size - end));
        for (const char byte : utf8)
            dst = write(dst, uchar(byte));
        i = end;
    }
    out.end(dst);
}

// The standard form serialisation, straight onto out: keys sorted, lists as key[], maps as key[sub].
void appendField(FormText &out, const QString &key, const QVariant &value)
{
    const int type = value.typeId();
    if (type == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            appendField(out, key.isEmpty() ? it.key() : key + QLatin1Char('[') + it.key() + QLatin1Char(']'),
                        it.value());
        return;
    }
    if (type == QMetaType::QVariantList || type == QMetaType::QStringList) {
        const QString listKey = key + QStringLiteral("[]");
        for (const QVariant &item : value.toList())
            appendField(out, listKey, item);
        return;
    }
    if (out.size > 0)
        out.put('&');
    appendEncoded(out, key, true);
    if (value.isNull() && type != QMetaType::QString)
        return;
    out.put('=');
    // A text goes as it is held, without a copy.
    if (type == QMetaType::QString)
        appendEncoded(out, *static_cast<const QString *>(value.constData()));
    else
        appendEncoded(out, fieldText(value));
}

QString mediaType(const QByteArray &contentType)
{
    // A server answers with the same content type again and again: the last one's media type is kept.
    thread_local QByteArray lastContentType;
    thread_local QString lastType;
    thread_local bool known = false;
    if (known && contentType == lastContentType)
        return lastType;
    const qsizetype end = contentType.indexOf(';');
    lastType =
        QString::fromLatin1(QByteArrayView(contentType).first(end < 0 ? contentType.size() : end).trimmed())
            .toLower();
    lastContentType = contentType;
    known = true;
    return lastType;
}

bool isAccepted(const QStringList &accepted, const QString &type)
{
    for (const QString &pattern : accepted) {
        if (pattern == type)
            return true;
        if (pattern.endsWith(QLatin1String("/*")) && type.startsWith(pattern.chopped(1)))
            return true;
    }
    return false;
}

QString httpModuleBuiltPath()
{
#ifdef QELUX_HTTP_MODULE
    return QStringLiteral(QELUX_HTTP_MODULE);
#else
    return QString();
#endif
}

// The HTTP machinery, loaded with the first transfer.
HttpTransportFactory transportFactory()
{
    static const auto factory = reinterpret_cast<HttpTransportFactory>(
        loadModule(httpModuleBuiltPath(), QStringLiteral("qelux_http"), kHttpTransportFactory, "http"));
    return factory;
}

// Where a transfer may be sent on from a redirect.
enum class RedirectRule {
    // Only where the client would post in the first place (checkEndpoint).
    Postable,
    // http and https, but never from https down to http.
    NoDowngrade,
};

const int kMaxRedirects = 50;
// As many transfers as the transport keeps connections to a host: a low-priority transfer waits while
// they are all busy.
const int kBusyTransfers = 6;

// Every transfer of the process: its request (sent again on a redirect), its time-out on the platform
// clock, kept by one clock timer for the earliest of them, and its one call of the block.
class Transfers final : public QObject
{
public:
    using Done = std::function<void(const HttpTransport::Answer &answer)>;

    static Transfers &instance()
    {
        static QPointer<Transfers> transfers;
        if (!transfers)
            transfers = new Transfers(QCoreApplication::instance());
        return *transfers;
    }

    ~Transfers() override
    {
        // The application is going: nothing in flight is answered any more. The blocks (and whatever they
        // keep alive) are dropped with the transfers.
        std::map<quint64, Flight> flights;
        flights.swap(m_flights);
        if (m_transport) {
            for (const auto &[id, flight] : flights)
                m_transport->abort(flight.transportId);
        }
        flights.clear();
        m_transport.reset();
    }

    quint64 start(HttpTransport::Request request, RedirectRule rule, qint64 timeoutMs, qint64 deadlineMs,
                  bool lowPriority, Done done)
    {
        const quint64 id = ++m_lastId;
        Flight &flight = m_flights[id];
        flight.firstUrl = request.url;
        flight.request = std::move(request);
        flight.rule = rule;
        flight.timeoutMs = timeoutMs;
        flight.done = std::move(done);
        flight.lowPriority = lowPriority;
        const qint64 now = Clock::instance().now();
        if (deadlineMs > 0) {
            flight.deadlineMs = deadlineMs;
            flight.deadline = now + deadlineMs;
        }
        if (flight.hasDeadline()) {
            flight.moved(now);
            if (!m_timer || flight.due < m_timerDue)
                arm(flight.due);
        }
        if (m_holding)
            m_held.append(id);
        else if (lowPriority && m_sent >= kBusyTransfers)
            m_waiting.append(id);
        else
            send(id);
        return id;
    }

    void hold(bool holding)
    {
        if (m_holding == holding)
            return;
        m_holding = holding;
        if (holding)
            return;
        const QList<quint64> held = std::exchange(m_held, {});
        for (const quint64 id : held) {
            auto it = m_flights.find(id);
            if (it == m_flights.end())
                continue;
            if (it->second.lowPriority && m_sent >= kBusyTransfers)
                m_waiting.append(id);
            else
                send(id);
        }
    }

    void abort(quint64 id)
    {
        auto it = m_flights.find(id);
        if (it == m_flights.end())
            return;
        const Flight flight = std::move(it->second);
        m_flights.erase(it);
        m_waiting.removeOne(id);
        m_held.removeOne(id);
        if (flight.transportId && m_transport) {
            m_transport->abort(flight.transportId);
            --m_sent;
        }
        sendWaiting();
    }

    QList<HttpClient::Flight> inFlight() const
    {
        QList<HttpClient::Flight> flights;
        for (const auto &[id, flight] : m_flights)
            flights.append({flight.firstUrl, flight.received, flight.sent});
        return flights;
    }

    HttpActivity &activity() { return m_activity; }

private:
    struct Flight
    {
        HttpTransport::Request request;
        QUrl firstUrl;
        RedirectRule rule = RedirectRule::Postable;
        int redirects = 0;
        qint64 timeoutMs = 0;
        // The whole deadline, from the start (redirects included); 0: none.
        qint64 deadlineMs = 0;
        qint64 deadline = 0;
        // The time-out, counted from the last byte that moved; 0: none.
        qint64 idleDue = 0;
        // The earlier of the two.
        qint64 due = 0;
        qint64 received = 0;
        qint64 sent = 0;
        quint64 transportId = 0;
        // The request began to leave: the server may have it from here on.
        bool leaving = false;
        bool lowPriority = false;
        Done done;

        bool hasDeadline() const { return timeoutMs > 0 || deadlineMs > 0; }
        // A byte moved now (or the transfer starts): the time-out counts from here, the whole deadline stays.
        void moved(qint64 now)
        {
            if (timeoutMs > 0)
                idleDue = now + timeoutMs;
            due = idleDue > 0 && deadline > 0 ? qMin(idleDue, deadline) : qMax(idleDue, deadline);
        }
        // Why it has expired by now.
        QString expiry(qint64 now) const
        {
            if (idleDue > 0 && idleDue <= now)
                return QStringLiteral("time-out after %1 s without progress").arg(timeoutMs / 1000.0);
            return QStringLiteral("time-out: no whole answer within %1 s").arg(deadlineMs / 1000.0);
        }
    };

    using QObject::QObject;

    HttpTransport *transport()
    {
        if (!m_transport && !m_transportFailed) {
            if (HttpTransportFactory make = transportFactory())
                m_transport.reset(make());
            m_transportFailed = !m_transport;
        }
        return m_transport.get();
    }

    void send(quint64 id)
    {
        Flight &flight = m_flights.at(id);
        HttpTransport *road = transport();
        if (!road) {
            // Reported on the next turn of the event loop, like any other answer.
            QMetaObject::invokeMethod(
                this,
                [this, id] {
                    HttpTransport::Answer answer;
                    answer.error = QStringLiteral("no HTTP transport in this installation");
                    finish(id, answer);
                },
                Qt::QueuedConnection);
            return;
        }
        ++m_sent;
        flight.transportId = road->start(
            flight.request, {[this, id](qint64 received, qint64 sent) { progress(id, received, sent); },
                             [this, id](const HttpTransport::Answer &answer) { answered(id, answer); },
                             [this, id] { leaving(id); }});
    }

    void sendWaiting()
    {
        while (!m_waiting.isEmpty() && m_sent < kBusyTransfers)
            send(m_waiting.takeFirst());
    }

    // Any byte that moves, either way, shows the server is still there.
    void progress(quint64 id, qint64 received, qint64 sent)
    {
        auto it = m_flights.find(id);
        if (it == m_flights.end())
            return;
        Flight &flight = it->second;
        flight.received = received;
        flight.sent = sent;
        // Progress moves the time-out on, never the whole deadline.
        if (flight.timeoutMs > 0)
            flight.moved(Clock::instance().now());
    }

    void leaving(quint64 id)
    {
        auto it = m_flights.find(id);
        if (it != m_flights.end())
            it->second.leaving = true;
    }

    void answered(quint64 id, const HttpTransport::Answer &answer)
    {
        --m_sent;
        auto it = m_flights.find(id);
        if (it == m_flights.end())
            return;
        Flight &flight = it->second;
        flight.transportId = 0;
        if (answer.error.isEmpty() && !answer.location.isEmpty()) {
            QString refusal = redirectRefusal(flight, answer.location);
            if (refusal.isEmpty()) {
                redirect(flight, answer.statusCode, answer.location);
                send(id);
                return;
            }
            HttpTransport::Answer refused = answer;
            refused.error = std::move(refusal);
            finish(id, refused);
        } else {
            finish(id, answer);
        }
        sendWaiting();
    }

    QString redirectRefusal(const Flight &flight, const QUrl &target) const
    {
        if (flight.redirects >= kMaxRedirects)
            return QStringLiteral("redirect refused: more than %1 redirects").arg(kMaxRedirects);
        QString why;
        if (flight.rule == RedirectRule::Postable) {
            if (!HttpClient::checkEndpoint(target, &why))
                return QStringLiteral("redirect refused: ") + why;
            return QString();
        }
        const QString scheme = target.scheme().toLower();
        const QString from = flight.request.url.scheme().toLower();
        if (target.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
            return QStringLiteral("redirect refused: %1 is not a web address")
                .arg(target.toDisplayString(QUrl::RemoveUserInfo));
        if (from == QLatin1String("https") && scheme == QLatin1String("http"))
            return QStringLiteral("redirect refused: from https down to http");
        return QString();
    }

    // 307 and 308 send the same request on; the others, as browsers do, a GET without the body.
    static void redirect(Flight &flight, int status, const QUrl &target)
    {
        ++flight.redirects;
        flight.request.url = target;
        if (status == 307 || status == 308 || !flight.request.post)
            return;
        flight.request.post = false;
        flight.request.body.clear();
        flight.request.parts.clear();
        flight.request.headers.removeIf([](const QPair<QByteArray, QByteArray> &header) {
            return header.first.compare("Content-Type", Qt::CaseInsensitive) == 0;
        });
    }

    void finish(quint64 id, const HttpTransport::Answer &answer)
    {
        auto it = m_flights.find(id);
        if (it == m_flights.end())
            return;
        // Out of the list before its block runs (which may start or abort transfers), without a copy.
        const auto node = m_flights.extract(it);
        const Flight &flight = node.mapped();
        if (flight.done) {
            if (flight.leaving && !answer.sent) {
                HttpTransport::Answer sent = answer;
                sent.sent = true;
                flight.done(sent);
            } else {
                flight.done(answer);
            }
        }
        Q_EMIT m_activity.finished(flight.firstUrl);
    }

    void arm(qint64 due)
    {
        if (m_timer)
            Clock::instance().cancel(m_timer);
        m_timerDue = due;
        m_timer = Clock::instance().schedule(due - Clock::instance().now(), this, [this] { expire(); });
    }

    // The deadlines are moved by progress without moving the timer: when it fires early it finds nothing
    // due and waits for the next deadline.
    void expire()
    {
        m_timer = 0;
        const qint64 now = Clock::instance().now();
        QList<quint64> expired;
        for (const auto &[id, flight] : m_flights) {
            if (flight.hasDeadline() && flight.due <= now)
                expired << id;
        }
        for (const quint64 id : std::as_const(expired)) {
            auto it = m_flights.find(id);
            if (it == m_flights.end())
                continue;
            const Flight &flight = it->second;
            const QString why = flight.expiry(now);
            if (flight.transportId && m_transport) {
                m_transport->abort(flight.transportId);
                --m_sent;
            }
            m_waiting.removeOne(id);
            m_held.removeOne(id);
            HttpTransport::Answer answer;
            answer.error = why;
            answer.sent = flight.leaving;
            finish(id, answer);
        }
        qint64 next = std::numeric_limits<qint64>::max();
        for (const auto &[id, flight] : m_flights) {
            if (flight.hasDeadline())
                next = qMin(next, flight.due);
        }
        // A block may have set a deadline (and the timer) of its own; the earliest one wins.
        if (next != std::numeric_limits<qint64>::max() && (!m_timer || next < m_timerDue))
            arm(next);
        sendWaiting();
    }

    std::unique_ptr<HttpTransport> m_transport;
    bool m_transportFailed = false;
    std::map<quint64, Flight> m_flights;
    QList<quint64> m_waiting;
    bool m_holding = false;
    QList<quint64> m_held;
    int m_sent = 0;
    quint64 m_lastId = 0;
    Clock::TimerId m_timer = 0;
    qint64 m_timerDue = 0;
    HttpActivity m_activity;
};

QString tooLargeError(qint64 maxBytes)
{
    return QStringLiteral("answer larger than %1 bytes").arg(maxBytes);
}

// What a finished post ends with: its answer's JSON to success, or the reason to failure.
void deliver(const QUrl &url, const HttpTransport::Answer &answer, const QStringList &accepted,
             qint64 maxBytes, const HttpClient::Success &success, const HttpClient::Failure &failure)
{
    HttpClient::Result result;
    result.url = url;
    result.statusCode = answer.statusCode;
    result.contentType = answer.contentType;
    result.mayHaveArrived = answer.sent || answer.statusCode > 0;
    const QString type = mediaType(result.contentType);

    const bool statusOk = result.statusCode >= 200 && result.statusCode <= 299;
    if (answer.tooLarge) {
        result.error = tooLargeError(maxBytes);
    } else if (!answer.error.isEmpty()) {
        result.error = answer.error;
    } else if (!statusOk) {
        result.error = result.statusCode ? QStringLiteral("unacceptable status %1").arg(result.statusCode)
                                         : QStringLiteral("no HTTP status");
    } else if (!(type.isEmpty() && answer.body.isEmpty()) && !isAccepted(accepted, type)) {
        result.error = QStringLiteral("unacceptable content type \"%1\"").arg(type);
    }
    QJsonDocument json;
    if (result.error.isEmpty()) {
        QJsonParseError parseError;
        json = QJsonDocument::fromJson(answer.body, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            result.error = QStringLiteral("the answer is not JSON (%1 at byte %2 of %3)")
                               .arg(parseError.errorString())
                               .arg(parseError.offset)
                               .arg(answer.body.size());
    }
    if (result.error.isEmpty()) {
        if (success)
            success(json, result);
    } else if (failure) {
        failure(result);
    }
}

// A transfer that never left: reported on the next turn of the event loop, like any other answer.
void failWithoutSending(const QUrl &url, const QString &why, HttpClient::Failure failure)
{
    HttpClient::Result result;
    result.url = url;
    result.error = why;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [result, failure = std::move(failure)] {
            if (failure)
                failure(result);
        },
        Qt::QueuedConnection);
}

// What checkEndpoint() says of a URL, and whether its host is loopback.
struct Endpoint
{
    bool postable = false;
    QString why;
    bool loopback = false;
};

// Every post of the road goes to the one endpoint: it is checked once, not on each post.
const Endpoint &checkedEndpoint(const QUrl &url)
{
    thread_local QUrl lastUrl;
    thread_local Endpoint last;
    // An invalid URL may share its parts with a valid one; it is never taken for the last.
    if (!url.isValid() || !lastUrl.isValid() || url != lastUrl) {
        last = Endpoint();
        last.postable = HttpClient::checkEndpoint(url, &last.why);
        last.loopback = isLoopbackHost(url.host());
        lastUrl = url;
    }
    return last;
}

using Headers = QList<QPair<QByteArray, QByteArray>>;

// The headers of every post, and of a form's post: one list each, shared by every request.
const Headers &postHeaders(bool form)
{
    static const QPair<QByteArray, QByteArray> accept{
        QByteArrayLiteral("Accept"),
        QByteArrayLiteral("application/json, text/json, text/javascript, text/html, */*")};
    static const Headers plain{accept};
    static const Headers encoded{accept,
                                 {QByteArrayLiteral("Content-Type"),
                                  QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8")}};
    return form ? encoded : plain;
}

HttpTransport::Request postRequest(const QUrl &url, qint64 maxBytes, bool loopback, bool form)
{
    HttpTransport::Request request;
    request.url = url;
    request.post = true;
    request.headers = postHeaders(form);
    request.maxBytes = maxBytes;
    request.direct = loopback;
    return request;
}

void sendPost(HttpTransport::Request request, const QStringList &accepted, qint64 timeoutMs,
              qint64 deadlineMs, HttpClient::Success success, HttpClient::Failure failure)
{
    const QUrl url = request.url;
    const qint64 maxBytes = request.maxBytes;
    Transfers::instance().start(std::move(request), RedirectRule::Postable, timeoutMs, deadlineMs, false,
                                [url, accepted, maxBytes, success = std::move(success),
                                 failure = std::move(failure)](const HttpTransport::Answer &answer) {
                                    deliver(url, answer, accepted, maxBytes, success, failure);
                                });
}

} // namespace

QString HttpClient::Result::description() const
{
    QString text = QStringLiteral("POST ") + url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    if (statusCode)
        text += QStringLiteral(" status %1").arg(statusCode);
    if (!contentType.isEmpty())
        text += QStringLiteral(" content type ") + QString::fromLatin1(contentType);
    if (!error.isEmpty())
        text += QStringLiteral(": ") + error;
    return text;
}

HttpClient::HttpClient()
{
    // Every client starts from the one list: a new client shares it rather than building its own.
    static const QStringList acceptable{QStringLiteral("application/json"), QStringLiteral("text/html"),
                                        QStringLiteral("text/json"),        QStringLiteral("text/plain"),
                                        QStringLiteral("text/javascript"),  QStringLiteral("text/xml"),
                                        QStringLiteral("image/*")};
    m_acceptable = acceptable;
}

QByteArray HttpClient::encodeForm(const QVariantMap &form)
{
    return encodeForm(form, {});
}

QByteArray HttpClient::encodeForm(const QVariantMap &form, std::initializer_list<Field> over)
{
    FormText out;
    out.bytes.resize(256);
    const Field *field = over.begin();
    for (auto it = form.begin(); it != form.end(); ++it) {
        // Keys in order: the fields that sort before this key go first, and one of its name replaces it.
        while (field != over.end() && field->name < it.key()) {
            appendField(out, field->name, field->value);
            ++field;
        }
        if (field != over.end() && field->name == it.key()) {
            appendField(out, field->name, field->value);
            ++field;
            continue;
        }
        appendField(out, it.key(), it.value());
    }
    for (; field != over.end(); ++field)
        appendField(out, field->name, field->value);
    out.bytes.resize(out.size);
    return out.bytes;
}

qint64 HttpClient::uploadDeadline(qint64 bytes) const
{
    if (m_deadlineMs <= 0)
        return 0;
    // A slow line still moves some 10 KB a second: what it carries in 100 KB takes it about 10 s.
    return m_deadlineMs + (bytes + 102399) / 102400 * kUploadMsPer100KB;
}

bool HttpClient::checkEndpoint(const QUrl &url, QString *why)
{
    auto refuse = [&](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    const auto shown = [&url] { return url.toDisplayString(QUrl::RemoveUserInfo); };
    if (!url.isValid() || url.host().isEmpty())
        return refuse(QStringLiteral("the endpoint \"%1\" is not an absolute URL").arg(shown()));
    const QString scheme = url.scheme();
    if (scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return true;
    const bool http = scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
    if (http && isLoopbackHost(url.host()))
        return true;
    if (http)
        return refuse(
            QStringLiteral("the endpoint %1 is plain http to a host that is not loopback: passwords and "
                           "card numbers would travel unencrypted; use https")
                .arg(shown()));
    return refuse(QStringLiteral("the endpoint %1 is neither https nor http on loopback").arg(shown()));
}

void HttpClient::post(const QUrl &url, const QVariantMap &form, Success success, Failure failure) const
{
    // A refused endpoint fails without the form being encoded.
    postEncoded(url, checkedEndpoint(url).postable ? encodeForm(form) : QByteArray(), std::move(success),
                std::move(failure));
}

void HttpClient::postEncoded(const QUrl &url, const QByteArray &body, Success success, Failure failure) const
{
    const Endpoint &endpoint = checkedEndpoint(url);
    if (!endpoint.postable)
        return failWithoutSending(url, QStringLiteral("refused: ") + endpoint.why, std::move(failure));
    HttpTransport::Request request = postRequest(url, m_maxBodyBytes, endpoint.loopback, true);
    request.body = body;
    sendPost(std::move(request), m_acceptable, m_timeoutMs, m_deadlineMs, std::move(success),
             std::move(failure));
}

void HttpClient::postMultipart(const QUrl &url, const QVariantMap &fields, const QList<FilePart> &parts,
                               Success success, Failure failure) const
{
    const Endpoint &endpoint = checkedEndpoint(url);
    if (!endpoint.postable)
        return failWithoutSending(url, QStringLiteral("refused: ") + endpoint.why, std::move(failure));
    auto quoted = [](const QString &text) {
        QString escaped = text;
        escaped.replace(QLatin1Char('"'), QStringLiteral("%22"))
            .remove(QLatin1Char('\r'))
            .remove(QLatin1Char('\n'));
        return escaped.toUtf8();
    };
    HttpTransport::Request request = postRequest(url, m_maxBodyBytes, endpoint.loopback, false);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        request.parts.append({quoted(it.key()), {}, {}, fieldText(it.value()).toUtf8()});
    qint64 bytes = 0;
    for (const HttpTransport::Part &part : std::as_const(request.parts))
        bytes += part.name.size() + part.data.size();
    for (const FilePart &file : parts) {
        request.parts.append({quoted(file.name), quoted(file.fileName), file.contentType, file.data});
        bytes += file.data.size();
    }
    sendPost(std::move(request), m_acceptable, m_timeoutMs, uploadDeadline(bytes), std::move(success),
             std::move(failure));
}

quint64 HttpClient::get(const QUrl &url, qint64 timeoutMs, qint64 maxBytes, Downloaded done,
                        Priority priority, const Validators &held)
{
    HttpTransport::Request request;
    request.url = url;
    request.maxBytes = maxBytes;
    request.direct = isLoopbackHost(url.host());
    if (!held.etag.isEmpty())
        request.headers.append({"If-None-Match", held.etag});
    if (!held.lastModified.isEmpty())
        request.headers.append({"If-Modified-Since", held.lastModified});
    const bool conditional = !held.isEmpty();
    return Transfers::instance().start(
        std::move(request), RedirectRule::NoDowngrade, timeoutMs, 0, priority == Priority::Low,
        [url, maxBytes, conditional, done = std::move(done)](const HttpTransport::Answer &answer) {
            Download download;
            download.url = url;
            download.statusCode = answer.statusCode;
            download.contentType = answer.contentType;
            download.validators = {answer.etag, answer.lastModified};
            if (answer.tooLarge)
                download.error = tooLargeError(maxBytes);
            else if (!answer.error.isEmpty())
                download.error = answer.error;
            else if (conditional && answer.statusCode == 304)
                download.notModified = true;
            else if (answer.statusCode / 100 != 2)
                download.error = QStringLiteral("unacceptable status %1").arg(answer.statusCode);
            else
                download.body = answer.body;
            if (done)
                done(download);
        });
}

void HttpClient::abort(quint64 transfer)
{
    Transfers::instance().abort(transfer);
}

QList<HttpClient::Flight> HttpClient::inFlight()
{
    return Transfers::instance().inFlight();
}

void HttpClient::holdTransfers(bool hold)
{
    Transfers::instance().hold(hold);
}

HttpActivity &HttpClient::activity()
{
    return Transfers::instance().activity();
}

void HttpClient::startMonitoring(const QString &host, std::function<void(bool reachable)> statusBlock)
{
    static const auto start = reinterpret_cast<NetworkMonitoringStart>(loadModule(
        httpModuleBuiltPath(), QStringLiteral("qelux_http"), kStartNetworkMonitoring, "network monitoring"));
    if (start)
        start(host, statusBlock);
}

} // namespace platform
