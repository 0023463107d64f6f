#pragma once

#include "core/net/QVAfnNetworkAPI.h"

#include <QString>

#include <functional>

namespace kit {

// The screens' message to the user: the alert "温馨提示" with the message and "确定".
void showTip(const QString &message);
// The same tip with "取消" beside "确定" (neither does more than close it): the checks that compare two typed
// texts.
void showTipWithCancel(const QString &message);

// What a request that failed on its way is told with.
QString transportFailureText();
// Tells that a request never got its answer (no connection, a time-out, an HTTP error, an answer that is not
// JSON): the tip with transportFailureText(), one at a time. While it is up a further failure adds nothing,
// so that a screen whose loads all fail together, or a person tapping on while the network is down, gets one
// tip rather than a stack of them.
void showTransportFailure();

// What an action that changes money or state is told with when its answer was lost after the request may
// have reached the server: the result is not known yet, it is being asked, and the action is not to be
// repeated meanwhile.
QString unknownOutcomeText();
// Tells that the outcome of such an action is not known yet: the tip with unknownOutcomeText(), one at a
// time, as showTransportFailure.
void showUnknownOutcome();
// What the person is told when the server could not be asked for that truth for a while: the result is still
// not known, it is to be looked for later, and the action is not to be repeated meanwhile.
QString stillUnknownText();
void showStillUnknown();
// Runs `then` once that tip has been read: at once when it is not up, else when the person closes it. What
// the server says about the action afterwards is told in that order, not over the tip.
void afterUnknownOutcome(std::function<void()> then);

// How a request that brought no answer is told, once: as an unknown outcome when the request changes money
// or state (unknownOutcome is set) and may have reached the server, then unknownOutcome runs in place of
// the rest; otherwise as the kit's one failure tip unless quiet, then failed, if any. An unknown outcome
// whose handler tells it in words of its own (unknownOutcomeTold) shows no notice here.
struct FailureTelling
{
    bool quiet = false;
    std::function<void()> unknownOutcome;
    std::function<void()> failed;
    bool unknownOutcomeTold = false;
};
void tellFailure(const QVAfnNetworkAPI::Failure &failure, const FailureTelling &telling);

} // namespace kit
