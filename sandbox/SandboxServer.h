#pragma once

#include "Store.h"
#include "peer/HttpPeer.h"

#include "platform/Clock.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QObject>
#include <QUrl>

namespace sandbox {

// The local platform server: answers the client's actions at /api from the registry, refuses a wrong "sign",
// and serves the images and pages that the seeded answers point at (/images/NAME.png, /download).
class SandboxServer final : public QObject
{
    Q_OBJECT
public:
    SandboxServer(const Store &store, const QString &signingKey, QObject *parent = nullptr);

    // Listens on 127.0.0.1 (port 0 picks a free one); returns the port, 0 on failure.
    quint16 listen(quint16 port);
    QUrl endpoint() const;
    Store &store() { return m_store; }

    // The signing key: QELUX_SIGNING_KEY when set, else the client's built-in default.
    static QString signingKeyFromEnvironment();

    // How many pictures were made or read from those drawn ahead: each name once while it stays in the
    // cache.
    int picturesDrawn() const { return m_picturesDrawn; }

    // A bad network, for tests: the next `count` calls of the action are acted on as always, and then their
    // answers are lost. Held: never sent (the client's deadline ends its wait); ServerError: an HTTP 502
    // page in place of the answer; NotJson: a page of HTML with status 200; Closed: the connection closes
    // under the answer, part of it sent (as a kept-alive connection that the server was closing).
    enum class Loss { Held, ServerError, NotJson, Closed };
    void loseAnswers(const QString &app, const QString &action, int count = 1, Loss loss = Loss::Held);
    // How many calls of the action are still to have their answers lost: 0 once the last was acted on.
    int answersToLose(const QString &app, const QString &action) const;

private:
    void handle(const peer::Request &request, const peer::Server::Reply &reply);
    peer::Response answerAction(const peer::Request &request);
    QByteArray picture(const QString &name);
    // Wakes when the store's next work falls due (a lapse, a payment's settlement), so that it happens on
    // time while no one asks.
    void awaitDueWork();

    peer::Server m_server;
    Store m_store;
    QString m_signingKey;
    // The pictures served so far, by name, up to a few megabytes: any name may be asked for.
    QCache<QString, QByteArray> m_pictures{8 * 1024 * 1024};
    int m_picturesDrawn = 0;
    platform::Timer m_dueWork;
    qint64 m_dueWorkAt = -1;
    struct Losses
    {
        int count = 0;
        Loss loss = Loss::Held;
    };
    QHash<QString, Losses> m_losses;
};

} // namespace sandbox
