#pragma once

#include "core/net/QVAfnNetworkAPI.h"

#include <QImage>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

// One server action of a screen (or of any object owned by a shared_ptr), kept as a member of it:
//
//     ScreenRequest m_login{this, "Cas", "Login", &LoginViewController::loginFinished};
//     ...
//     m_login.send({{"phone", phone}, {"password", passWord}});
//
// - One request in flight: a send while the last one is unanswered does nothing (a double tap would
//   register twice, pay twice ...). The owner is held weakly: an answer that arrives after the screen has
//   gone touches nothing. Both are the kit's request lock (kit::RequestLock), which PagedList holds too.
// - A success ("status" 0) reaches the handler with the whole answer. A refusal shows its "msg" as the tip
//   "温馨提示" unless the screen asks to be told (setRefusalHandler) or to show nothing (setSilentRefusal).
// - A transport failure (no connection, a time-out, an HTTP error, an answer that is not JSON) is told as
//   the kit's one failure tip (kit::showTransportFailure) unless the request is quiet; the request is free
//   again, so the same tap sends it anew, and the failure handler, if any, runs. What the person typed stays.
// - An action that changes money or state (a payment, a withdrawal, a save) sets an unknown-outcome handler.
//   When its answer is lost after the request may have reached the server (a time-out, a closed
//   connection, an HTTP error, an answer that is not JSON), the server may have done it: the person is told
//   once that the result is not known yet and is being asked (kit::showUnknownOutcome) instead of the
//   failure tip, and the handler runs instead of the failure handler: it puts away what would invite a blind
//   repeat (a typed password, a pay button) and asks the server for the truth. A request that certainly
//   never left (connection refused, host not found) stays a plain failure, as above.
// - The query that asks the server for that truth is a truth query (setTruthQuery): its answer, success or
//   refusal, reaches the screen only once the person has closed that notice (kit::afterUnknownOutcome), so
//   the verdict is read after it and never under it; and it must reach the server, so a failure on its way
//   (a connection closed under it, a time-out, an HTTP error) shows no tip and sends it again, at most once
//   every kTruthQueryPaceMs, until kTruthQueryLimitMs have passed since the screen sent it; then the person
//   is told that the result is still not known (kit::showStillUnknown) and the failure handler runs. Only a
//   query is marked so: an action that changes state is never sent twice.
// - The progress indicator follows the request layer's rule: shown while a request that asks for it runs.
class ScreenRequest final
{
public:
    using Handler = std::function<void(const QJsonObject &answer)>;

    // A truth query that failed on its way goes out again this long after it last went out...
    static constexpr qint64 kTruthQueryPaceMs = 1000;
    // ... until this long after the screen sent it.
    static constexpr qint64 kTruthQueryLimitMs = 30000;

    template<class Owner>
    ScreenRequest(Owner *owner, QString app, QString action, void (Owner::*onSuccess)(const QJsonObject &))
        : ScreenRequest(
              std::move(app), std::move(action),
              [owner] { return std::weak_ptr<const void>(owner->weak_from_this()); },
              [owner, onSuccess](const QJsonObject &answer) { (owner->*onSuccess)(answer); })
    {}
    ScreenRequest(QString app, QString action, std::function<std::weak_ptr<const void>()> lifetime,
                  Handler onSuccess);
    ~ScreenRequest();

    ScreenRequest(const ScreenRequest &) = delete;
    ScreenRequest &operator=(const ScreenRequest &) = delete;

    // Sends the action with these parameters; false when one is still in flight (nothing is sent then).
    bool send(const QVariantMap &params = {});
    // Uploads the images with the user id instead, one PNG form part per key; otherwise the same as send.
    bool upload(const QString &userID, const QMap<QString, QImage> &images);
    // Also while a truth query waits to go out again.
    bool isInFlight() const;

    // The indicator; on unless the screen loads quietly.
    void setShowHUD(bool on);
    // Refusals go to the handler instead of the tip.
    void setRefusalHandler(Handler handler);
    // Refusals show nothing (list loads, page loads, checks the user did not ask for).
    void setSilentRefusal(bool on);
    // Runs after a transport failure, once the request is free again.
    void setFailureHandler(std::function<void()> handler);
    // A transport failure shows no tip: loads that only decorate a screen (an advert, a mark) and nobody
    // waits for, or a request whose failure handler tells the failure in words of its own.
    void setQuietFailure(bool on);
    // Marks an action that changes money or state: runs, once the request is free again, after a failure
    // that may have come after the server acted, in place of the failure tip and the failure handler.
    void setUnknownOutcomeHandler(std::function<void()> handler);
    // The same, for an action whose handler tells the unknown outcome itself (kit LostAnswer): no notice is
    // shown here, so that the one that tells may promise a query only when it sends one.
    void setUnknownOutcomeToldBy(std::function<void()> handler);
    // Marks the query that asks for the truth after an unknown outcome (above): its answer waits for the
    // notice to close, and a failure on its way sends it again.
    void setTruthQuery(bool on);

    QString app() const;
    QString action() const;

private:
    struct State;
    using AnswerBlock = std::function<void(const QJsonObject &answer)>;
    using FailureBlock = std::function<void(const QVAfnNetworkAPI::Failure &failure)>;
    // Marks the request in flight and hands the transport the blocks that end it; false when one is
    // still in flight or the owner has gone.
    bool start(const std::function<void(AnswerBlock, FailureBlock)> &transport);

    std::shared_ptr<State> m_state;
};
