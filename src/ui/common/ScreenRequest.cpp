/*
 * ScreenRequest keeps all of its data in a shared State, so the blocks given to the transport
 * reach it only through weak pointers and can outlive the ScreenRequest. send and upload both go
 * through start, which refuses while the lock is held and takes the ending blocks from
 * RequestLock; those blocks call State::answered or State::failed. An answer goes to the success
 * handler, the refusal handler or a tip; for a truth query it waits until the unknown-outcome
 * notice closes. A failure goes to kit::tellFailure, or for a truth query to askTruthAgain, which
 * resends through PacedRetry until it gives up.
 */
#include "ScreenRequest.h"

#include "PacedRetry.h"
#include "RequestLock_p.h"
#include "Tip.h"

#include "core/net/QVAfnNetworkAPI.h"
#include "core/net/ResponseEnvelope.h"

#include "platform/Clock.h"

struct ScreenRequest::State : std::enable_shared_from_this<ScreenRequest::State>
{
    QString app;
    QString action;
    // Called on each take, so the owner is looked up again for every request.
    std::function<std::weak_ptr<const void>()> lifetime;
    Handler onSuccess;
    Handler onRefusal;
    std::function<void()> onFailure;
    std::function<void()> onUnknownOutcome;
    bool showHUD = true;
    bool silentRefusal = false;
    bool quietFailure = false;
    // Set by setUnknownOutcomeToldBy and cleared by setUnknownOutcomeHandler; passed on to
    // tellFailure.
    bool unknownOutcomeTold = false;
    kit::RequestLock lock;
    // A query for the truth after an unknown outcome: what it was sent with, and its wait from the person's
    // step that sent it.
    bool truthQuery = false;
    // A copy is kept because a resend happens later, when the caller's map is gone.
    QVariantMap params;
    kit::PacedRetry retry{kTruthQueryPaceMs, kTruthQueryLimitMs};

    // The screen that asks, for as long as its answer may reach it.
    std::weak_ptr<const void> owner() const { return lifetime ? lifetime() : std::weak_ptr<const void>(); }
    // The lock for a request that goes out now, and the blocks that end it in answered() or failed().
    static kit::RequestLock::Blocks take(const std::shared_ptr<State> &state);
    void answered(const QJsonObject &answer);
    void failed(const QVAfnNetworkAPI::Failure &failure);
    // A truth query that failed on its way: out again in its time, or the result is still not known.
    void askTruthAgain();
};

ScreenRequest::ScreenRequest(QString app, QString action, std::function<std::weak_ptr<const void>()> lifetime,
                             Handler onSuccess)
    : m_state(std::make_shared<State>())
{
    m_state->app = std::move(app);
    m_state->action = std::move(action);
    m_state->lifetime = std::move(lifetime);
    m_state->onSuccess = std::move(onSuccess);
}

ScreenRequest::~ScreenRequest() = default;

bool ScreenRequest::send(const QVariantMap &params)
{
    if (m_state->truthQuery) {
        // While a resend is waiting, a new send is refused and the waiting one goes out in its
        // time.
        if (m_state->retry.isPending())
            return false;
        m_state->params = params;
        m_state->retry.begin();
    }
    // The transport runs inside start before send returns, so capturing params by reference does
    // not outlive it.
    return start([this, &params](AnswerBlock onAnswer, FailureBlock onFailure) {
        QVAfnNetworkAPI::baseHomePageAdByAppName(m_state->app, m_state->action, params, std::move(onAnswer),
                                                 std::move(onFailure), m_state->showHUD);
    });
}

bool ScreenRequest::upload(const QString &userID, const QMap<QString, QImage> &images)
{
    return start([this, &userID, &images](AnswerBlock onAnswer, FailureBlock onFailure) {
        QVAfnNetworkAPI::baseImagePageAdByAppName(m_state->app, m_state->action, userID, images,
                                                  std::move(onAnswer), std::move(onFailure),
                                                  m_state->showHUD);
    });
}

bool ScreenRequest::start(const std::function<void(AnswerBlock, FailureBlock)> &transport)
{
    // This check is needed because take supersedes a held lock: without it, a second tap would
    // cancel the first request instead of being ignored.
    if (m_state->lock.isHeld())
        return false;
    const auto blocks = State::take(m_state);
    if (!blocks)
        return false;
    transport(blocks.answered, blocks.failed);
    return true;
}

kit::RequestLock::Blocks ScreenRequest::State::take(const std::shared_ptr<State> &state)
{
    return kit::RequestLock::take<State>(
        state, state->owner(), [](State &current, const QJsonObject &answer) { current.answered(answer); },
        [](State &current, const QVAfnNetworkAPI::Failure &failure) { current.failed(failure); });
}

void ScreenRequest::State::answered(const QJsonObject &answer)
{
    // A refusal handler takes precedence over silentRefusal; the tip is shown only when neither is
    // set.
    const auto tell = [](State &state, const QJsonObject &told) {
        if (envelope::isSuccess(told)) {
            if (state.onSuccess)
                state.onSuccess(told);
        } else if (state.onRefusal) {
            state.onRefusal(told);
        } else if (!state.silentRefusal) {
            kit::showTip(envelope::message(told));
        }
    };
    if (!truthQuery) {
        tell(*this, answer);
        return;
    }
    // The verdict is read after the notice that the result is being asked, never under it.
    const std::weak_ptr<State> self = weak_from_this();
    // Both the owner and the state are checked again when the callback runs, since the notice may
    // close after the screen has gone.
    kit::afterUnknownOutcome([owner = owner(), self, tell, answer] {
        const auto alive = owner.lock();
        const auto state = self.lock();
        if (alive && state)
            tell(*state, answer);
    });
}

void ScreenRequest::State::failed(const QVAfnNetworkAPI::Failure &failure)
{
    if (truthQuery) {
        askTruthAgain();
        return;
    }
    kit::tellFailure(failure, {quietFailure, onUnknownOutcome, onFailure, unknownOutcomeTold});
}

void ScreenRequest::State::askTruthAgain()
{
    const std::weak_ptr<State> self = weak_from_this();
    // again returns whether another attempt was scheduled. Inside the callback the lock is checked
    // again, because a newer request may already be in flight.
    const bool waits = retry.again([self] {
        const auto current = self.lock();
        if (!current || current->lock.isHeld())
            return;
        current->retry.asked();
        const auto blocks = State::take(current);
        if (!blocks)
            return;
        QVAfnNetworkAPI::baseHomePageAdByAppName(current->app, current->action, current->params,
                                                 blocks.answered, blocks.failed, current->showHUD);
    });
    if (waits)
        return;
    // No resend remains: the still-unknown notice is queued behind the current notice, and the
    // failure handler runs.
    kit::afterUnknownOutcome([] { kit::showStillUnknown(); });
    if (onFailure)
        onFailure();
}

bool ScreenRequest::isInFlight() const
{
    // This stays true between resends, while the lock itself is free.
    return m_state->lock.isHeld() || m_state->retry.isPending();
}

void ScreenRequest::setTruthQuery(bool on)
{
    m_state->truthQuery = on;
    // Turning truth queries off also cancels a waiting resend.
    if (!on)
        m_state->retry.stop();
}

void ScreenRequest::setShowHUD(bool on)
{
    m_state->showHUD = on;
}

void ScreenRequest::setRefusalHandler(Handler handler)
{
    m_state->onRefusal = std::move(handler);
}

void ScreenRequest::setSilentRefusal(bool on)
{
    m_state->silentRefusal = on;
}

void ScreenRequest::setFailureHandler(std::function<void()> handler)
{
    m_state->onFailure = std::move(handler);
}

void ScreenRequest::setUnknownOutcomeHandler(std::function<void()> handler)
{
    m_state->onUnknownOutcome = std::move(handler);
    // The kit shows the unknown-outcome notice itself for this handler.
    m_state->unknownOutcomeTold = false;
}

void ScreenRequest::setUnknownOutcomeToldBy(std::function<void()> handler)
{
    m_state->onUnknownOutcome = std::move(handler);
    // This handler tells the unknown outcome itself, so the kit shows no notice.
    m_state->unknownOutcomeTold = true;
}

void ScreenRequest::setQuietFailure(bool on)
{
    m_state->quietFailure = on;
}

QString ScreenRequest::app() const
{
    return m_state->app;
}

QString ScreenRequest::action() const
{
    return m_state->action;
}
