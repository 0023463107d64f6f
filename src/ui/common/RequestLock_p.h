#pragma once

#include "core/net/QVAfnNetworkAPI.h"

#include <QJsonObject>

#include <functional>
#include <memory>

namespace kit {

// Private to the kit: what its request cores (ScreenRequest, PagedList) hold while a request of theirs runs.
// The lock is taken as the request goes out, and only while the owner (the screen that asks) lives: an answer
// could not be checked against an owner nobody holds. It is released on every way the request ends: its
// answer, its failure, or a newer request that supersedes it or lets it go (drop()).
//
// The blocks take() hands the transport act only while the owner and the core's state both live and the
// request still holds the lock; each releases the lock before the core's step runs, so that a handler the
// step calls may send again. The state keeps its lock as its member `lock`:
//
//     struct State { kit::RequestLock lock; ... };
//     const auto blocks = kit::RequestLock::take<State>(m_state, owner, answered, failed);
//     if (!blocks)
//         return false;
//     QVAfnNetworkAPI::baseHomePageAdByAppName(app, action, params, blocks.answered, blocks.failed, true);
class RequestLock final
{
public:
    struct Blocks
    {
        QVAfnNetworkAPI::SuccessBlock answered;
        QVAfnNetworkAPI::FailureBlock failed;
        explicit operator bool() const { return bool(answered); }
    };
    template<class State> using Answered = std::function<void(State &state, const QJsonObject &answer)>;
    template<class State>
    using Failed = std::function<void(State &state, const QVAfnNetworkAPI::Failure &failure)>;

    // Takes the state's lock for a new request, superseding the one that held it, and gives the blocks that
    // end it; empty blocks, and the lock as it was, when the owner has gone.
    template<class State>
    static Blocks take(const std::shared_ptr<State> &state, const std::weak_ptr<const void> &owner,
                       Answered<State> answered, Failed<State> failed);

    bool isHeld() const { return m_held; }
    // Lets go of the request that holds the lock: its answer, when it comes, no longer counts.
    void drop();

private:
    quint64 hold();
    // Whether the request of this ticket still held the lock; it no longer does.
    bool release(quint64 ticket);

    // The number of the request whose answer counts; older answers were superseded.
    quint64 m_ticket = 0;
    bool m_held = false;
};

template<class State>
RequestLock::Blocks RequestLock::take(const std::shared_ptr<State> &state,
                                      const std::weak_ptr<const void> &owner, Answered<State> answered,
                                      Failed<State> failed)
{
    if (owner.expired())
        return {};
    const quint64 ticket = state->lock.hold();
    const std::weak_ptr<State> weakState = state;
    // The owner is locked first and held while the step runs: the state lives inside it, so a live owner
    // means a live state, whatever a handler does meanwhile.
    auto end = [owner, weakState, ticket](const auto &step, const auto &outcome) {
        const auto alive = owner.lock();
        const auto current = weakState.lock();
        if (!alive || !current || !current->lock.release(ticket))
            return;
        if (step)
            step(*current, outcome);
    };
    return {
        [end, answered = std::move(answered)](const QJsonObject &answer) { end(answered, answer); },
        [end, failed = std::move(failed)](const QVAfnNetworkAPI::Failure &failure) { end(failed, failure); }};
}

} // namespace kit
