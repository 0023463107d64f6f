/*
 * Scripted HTTP server on loopback that stands in for the client's backend. On construction it
 * points the endpoint setting at itself and becomes current(); on destruction it restores the
 * endpoint it replaced. Each request is recorded first. A path other than "/api" gets its served
 * answer or a 404, and a request with a bad signature gets a 401. Any other request is answered
 * from, in order: the one-off queue, a maker, the standing answer, and finally the default.
 * Answers may be held until release(), or delayed on the platform clock. m_withheld counts the
 * "/api" answers that have not yet gone out.
 */
#include "ScriptedServer.h"

#include "platform/Clock.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>

#include <utility>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

QString setting(const char *key)
{
    return platform::Settings::instance().value(QString::fromLatin1(key));
}

// Points to the most recently constructed server. A destructor clears it only if it still points
// to that server.
ScriptedServer *s_current = nullptr;

} // namespace

ScriptedServer *ScriptedServer::current()
{
    return s_current;
}

ScriptedAnswer ScriptedAnswer::ok(const QJsonValue &data)
{
    // Undefined data is sent as an empty object inside a status-0 envelope.
    return ScriptedAnswer(
        peer::envelope(0, QString(), data.isUndefined() ? QJsonValue(QJsonObject()) : data));
}

ScriptedAnswer ScriptedAnswer::refusal(int status, const QString &msg)
{
    return ScriptedAnswer(peer::envelope(status, msg));
}

ScriptedAnswer ScriptedAnswer::body(const QByteArray &body, const QByteArray &contentType, int statusCode)
{
    ScriptedAnswer answer;
    // A raw answer's body is sent as given, bypassing the JSON envelope.
    answer.raw = true;
    answer.rawBody = body;
    answer.contentType = contentType;
    answer.statusCode = statusCode;
    return answer;
}

ScriptedAnswer ScriptedAnswer::after(qint64 ms) const
{
    // Each builder returns a modified copy and leaves the original unchanged, so the calls can be
    // chained onto a shared base answer.
    ScriptedAnswer answer = *this;
    answer.delayMs = ms;
    return answer;
}

ScriptedAnswer ScriptedAnswer::withStatusCode(int code) const
{
    ScriptedAnswer answer = *this;
    answer.statusCode = code;
    return answer;
}

ScriptedAnswer ScriptedAnswer::withContentType(const QByteArray &type) const
{
    ScriptedAnswer answer = *this;
    answer.contentType = type;
    return answer;
}

ScriptedAnswer ScriptedAnswer::withHeader(const QByteArray &name, const QByteArray &value) const
{
    ScriptedAnswer answer = *this;
    // Headers are appended, so repeating a name adds another header instead of replacing it.
    answer.headers.append({name, value});
    return answer;
}

ScriptedAnswer ScriptedAnswer::cutShort() const
{
    ScriptedAnswer answer = *this;
    answer.truncated = true;
    return answer;
}

ScriptedServer::ScriptedServer(QObject *parent)
    : QObject(parent), m_server([this](const peer::Request &request,
                                       const peer::Server::Reply &reply) { handle(request, reply); },
                                this)
{
    if (!m_server.listenOnLoopback(0))
        qFatal("ScriptedServer: cannot listen on 127.0.0.1");
    // The previous endpoint is saved before it is overwritten, so the destructor can put it back.
    m_previousEndpoint = setting(platform::Settings::kEndpoint);
    platform::Settings::instance().setValue(QString::fromLatin1(platform::Settings::kEndpoint),
                                            endpoint().toString());
    s_current = this;
}

ScriptedServer::~ScriptedServer()
{
    if (m_downSocket >= 0)
        ::close(m_downSocket);
    if (s_current == this)
        s_current = nullptr;
    platform::Settings::instance().setValue(QString::fromLatin1(platform::Settings::kEndpoint),
                                            m_previousEndpoint);
}

void ScriptedServer::answer(const QString &app, const QString &action, const ScriptedAnswer &answer)
{
    m_standing.insert({app, action}, answer);
    // Makers are consulted before standing answers, so the maker is removed for the new answer to
    // take effect.
    m_makers.remove({app, action});
}

void ScriptedServer::hold(const QString &app, const QString &action)
{
    m_held.insert({app, action}, {});
}

void ScriptedServer::release(const QString &app, const QString &action)
{
    // take() removes the key, so later requests go out at once; those held are sent in arrival
    // order.
    const QList<std::function<void()>> held = m_held.take({app, action});
    for (const auto &send : held)
        send();
}

void ScriptedServer::setDown(bool down)
{
    QString endpoint = this->endpoint().toString();
    if (down && m_downSocket < 0) {
        // A port held without listening: a connection there is refused at once, and no other server (another
        // test's, started beside this one) can listen there and answer in this one's place, as it could at a
        // port merely let go of.
        m_downSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_downSocket < 0 ||
            ::bind(m_downSocket, reinterpret_cast<const sockaddr *>(&address), size) != 0 ||
            ::getsockname(m_downSocket, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            qFatal("ScriptedServer: cannot hold a loopback port");
        m_downPort = ntohs(address.sin_port);
    } else if (!down && m_downSocket >= 0) {
        ::close(std::exchange(m_downSocket, -1));
    }
    if (down)
        endpoint = QStringLiteral("http://127.0.0.1:%1/api").arg(m_downPort);
    platform::Settings::instance().setValue(QString::fromLatin1(platform::Settings::kEndpoint), endpoint);
}

void ScriptedServer::answerOnce(const QString &app, const QString &action, const ScriptedAnswer &answer)
{
    // One-off answers form a queue per action and are used, oldest first, before any maker or
    // standing answer.
    m_once[{app, action}].enqueue(answer);
}

void ScriptedServer::answerWith(const QString &app, const QString &action,
                                std::function<ScriptedAnswer(const RecordedRequest &)> makeAnswer)
{
    m_makers.insert({app, action}, std::move(makeAnswer));
}

void ScriptedServer::serve(const QString &path, const ScriptedAnswer &answer)
{
    m_paths.insert(path, answer);
}

QList<RecordedRequest> ScriptedServer::requests(const QString &app, const QString &action) const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest &request : m_requests) {
        // Only "/api" requests are matched; answers to other paths are listed by requestsTo().
        if (request.path == QLatin1String("/api") && request.app == app && request.action == action)
            found << request;
    }
    return found;
}

QList<RecordedRequest> ScriptedServer::requestsTo(const QString &path) const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest &request : m_requests) {
        if (request.path == path)
            found << request;
    }
    return found;
}

bool ScriptedServer::waitForRequest(const QString &app, const QString &action, int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (this->count(app, action) < count) {
        if (deadline.hasExpired())
            return false;
        // Processing events here is what lets the server accept and record requests while the test
        // waits; each pass waits for at most 10 ms.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

void ScriptedServer::handle(const peer::Request &request, const peer::Server::Reply &reply)
{
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    recorded.app = request.app();
    recorded.action = request.action();
    recorded.form = request.form;
    recorded.parts = request.parts;
    recorded.contentType = request.contentType;
    recorded.body = request.body;
    // A key set on the server itself takes precedence over the signing key in settings.
    const QString key = m_signingKey.isEmpty() ? setting(platform::Settings::kSigningKey) : m_signingKey;
    recorded.signValid = peer::isSignedWith(request, key);
    // Every request is recorded before it is answered, so refused and unknown-path requests still
    // appear in the record.
    m_requests << recorded;

    if (request.path != QLatin1String("/api")) {
        auto it = m_paths.constFind(request.path);
        send(it != m_paths.cend() ? *it : ScriptedAnswer::body("not found\n", "text/plain", 404), reply);
        return;
    }
    if (!recorded.signValid) {
        send(ScriptedAnswer::refusal(401, QStringLiteral("签名错误")), reply);
        return;
    }
    // The answer is picked when the request arrives, so a one-off answer is used up even when it
    // is then held.
    const ScriptedAnswer answer = answerFor(recorded);
    if (auto held = m_held.find({recorded.app, recorded.action}); held != m_held.end()) {
        ++m_withheld;
        // The answer and reply are captured by value for the later send; m_withheld counts the
        // answer until release() sends it.
        held->append([this, answer, reply] {
            --m_withheld;
            send(answer, reply, true);
        });
        return;
    }
    send(answer, reply, true);
}

ScriptedAnswer ScriptedServer::answerFor(const RecordedRequest &request)
{
    const Key key{request.app, request.action};
    auto once = m_once.find(key);
    if (once != m_once.end() && !once->isEmpty())
        return once->dequeue();
    if (auto maker = m_makers.constFind(key); maker != m_makers.cend())
        return (*maker)(request);
    return m_standing.value(key, m_default);
}

void ScriptedServer::send(const ScriptedAnswer &answer, const peer::Server::Reply &reply, bool api)
{
    peer::Response response;
    response.statusCode = answer.statusCode;
    response.contentType = answer.contentType;
    // Unless the answer is raw, its JSON is sent compact.
    response.body = answer.raw ? answer.rawBody : QJsonDocument(answer.json).toJson(QJsonDocument::Compact);
    response.truncated = answer.truncated;
    response.headers = answer.headers;
    if (answer.delayMs <= 0) {
        reply(response);
        return;
    }
    // Only "/api" answers count as withheld, so served paths never hold up a wait on m_withheld.
    // The delay runs on the platform clock instead of a real timer.
    if (api)
        ++m_withheld;
    platform::Clock::instance().schedule(answer.delayMs, this, [this, api, reply, response] {
        if (api)
            --m_withheld;
        reply(response);
    });
}

} // namespace testsupport
