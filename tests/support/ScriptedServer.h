#pragma once

#include "peer/HttpPeer.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QQueue>
#include <QString>
#include <QUrl>

#include <functional>

namespace testsupport {

// One scripted answer: a JSON body (or a raw one), its content type and HTTP status, and a delay that runs on
// the platform clock (virtual in tests: UiDriver::advance releases it).
struct ScriptedAnswer
{
    ScriptedAnswer() = default;
    // A JSON object answered as it stands: server.answer("Cas", "Login", QJsonObject{...}).
    ScriptedAnswer(const QJsonObject &object) : json(object) {}

    QJsonObject json;
    bool raw = false;
    QByteArray rawBody;
    QByteArray contentType = "application/json; charset=utf-8";
    int statusCode = 200;
    qint64 delayMs = 0;
    bool truncated = false;
    QList<QPair<QByteArray, QByteArray>> headers;

    // {"status": 0, "msg": "", "data": data}
    static ScriptedAnswer ok(const QJsonValue &data = QJsonObject());
    // {"status": status, "msg": msg, "data": []}
    static ScriptedAnswer refusal(int status, const QString &msg);
    // Any body: HTML, a JSON array, a PNG ...
    static ScriptedAnswer body(const QByteArray &body, const QByteArray &contentType, int statusCode = 200);

    ScriptedAnswer after(qint64 ms) const;
    ScriptedAnswer withStatusCode(int code) const;
    ScriptedAnswer withContentType(const QByteArray &type) const;
    ScriptedAnswer withHeader(const QByteArray &name, const QByteArray &value) const;
    // Announces a longer body than it sends and closes the connection.
    ScriptedAnswer cutShort() const;
};

} // namespace testsupport

// Data-driven tests carry answers in their tables.
Q_DECLARE_METATYPE(testsupport::ScriptedAnswer)

namespace testsupport {

// What the client sent: path, module and action, every form field and every multipart file part.
struct RecordedRequest
{
    QByteArray method;
    QString path;
    QString app;
    QString action;
    peer::Form form;
    QList<peer::Part> parts;
    QByteArray contentType;
    QByteArray body;
    // "sign" matched module + action + the signing key (requests to /api only).
    bool signValid = false;
};

// The platform's server, scripted by the test, on 127.0.0.1 at a free port. While it lives the client's
// endpoint points at it. Posts to /api are checked for "sign" (a wrong one is refused with status 401 and
// recorded) and answered per module and action; other paths answer what serve() gave them.
//
//     ScriptedServer server;
//     server.answer("Cas", "Login", ScriptedAnswer::ok(QJsonArray{user}));
//     ... tap "登录" ...
//     QVERIFY(server.waitForRequest("Cas", "Login"));
//     QCOMPARE(server.requests("Cas", "Login").last().form.value("phone"), QString("13800138000"));
class ScriptedServer final : public QObject
{
    Q_OBJECT
public:
    explicit ScriptedServer(QObject *parent = nullptr);
    // Restores the endpoint that was set before it.
    ~ScriptedServer() override;

    quint16 port() const { return m_server.port(); }
    QUrl endpoint() const { return url(QStringLiteral("/api")); }
    QUrl url(const QString &path) const { return m_server.url(path); }

    // The standing answer of an action.
    void answer(const QString &app, const QString &action, const ScriptedAnswer &answer);
    // Answers used once each, in order, before the standing answer (pending, pending, paid ...).
    void answerOnce(const QString &app, const QString &action, const ScriptedAnswer &answer);
    // An answer made from the request.
    void answerWith(const QString &app, const QString &action,
                    std::function<ScriptedAnswer(const RecordedRequest &)> makeAnswer);
    // For actions without a script; at first ScriptedAnswer::ok().
    void setDefaultAnswer(const ScriptedAnswer &answer) { m_default = answer; }
    // Another path (GET or POST): images, pages, the unsigned posts.
    void serve(const QString &path, const ScriptedAnswer &answer);
    // Holds the answers of one action, while others pass, until release(): an answer that comes late,
    // after the person has moved on.
    void hold(const QString &app, const QString &action);
    // Sends the held answers of the action in the order they were asked, and stops holding it.
    void release(const QString &app, const QString &action);
    // While down, the client's endpoint is a loopback port where nothing listens: every post fails at
    // the connection, as with the server stopped. Up again, the endpoint is this server's.
    void setDown(bool down);
    // The key "sign" is checked with; at first the client's setting, read at each request.
    void setSigningKey(const QString &key) { m_signingKey = key; }

    QList<RecordedRequest> requests() const { return m_requests; }
    QList<RecordedRequest> requests(const QString &app, const QString &action) const;
    QList<RecordedRequest> requestsTo(const QString &path) const;
    int count(const QString &app, const QString &action) const { return int(requests(app, action).size()); }
    void clearRequests() { m_requests.clear(); }
    // Waits on the real event loop until the action has arrived count times in all.
    bool waitForRequest(const QString &app, const QString &action, int count = 1, int timeoutMs = 5000);

    // How many posts to /api it has and answers later, as told (held, or delayed on the clock): the client
    // waits for them while a test settles what else runs.
    int withheld() const { return m_withheld; }
    // The server of the running test, if any.
    static ScriptedServer *current();

private:
    using Key = QPair<QString, QString>;
    void handle(const peer::Request &request, const peer::Server::Reply &reply);
    ScriptedAnswer answerFor(const RecordedRequest &request);
    void send(const ScriptedAnswer &answer, const peer::Server::Reply &reply, bool api = false);

    peer::Server m_server;
    QString m_previousEndpoint;
    QString m_signingKey;
    QHash<Key, ScriptedAnswer> m_standing;
    QHash<Key, QQueue<ScriptedAnswer>> m_once;
    QHash<Key, std::function<ScriptedAnswer(const RecordedRequest &)>> m_makers;
    QHash<Key, QList<std::function<void()>>> m_held;
    QHash<QString, ScriptedAnswer> m_paths;
    ScriptedAnswer m_default = ScriptedAnswer::ok();
    QList<RecordedRequest> m_requests;
    int m_withheld = 0;
    // While down: the loopback port held, unlistened, as the client's endpoint.
    int m_downSocket = -1;
    quint16 m_downPort = 0;
};

} // namespace testsupport
