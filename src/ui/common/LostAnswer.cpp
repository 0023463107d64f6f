#include "LostAnswer.h"

#include "Tip.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace kit {

struct LostAnswer::State : std::enable_shared_from_this<LostAnswer::State>
{
    std::function<std::weak_ptr<const void>()> lifetime;
    ScreenRequest *action = nullptr;
    std::unique_ptr<ScreenRequest> readBefore;
    Params readParams;
    Handler keep;
    std::unique_ptr<ScreenRequest> truth;
    Params truthParams;
    Rule rule;
    Texts texts;
    std::function<void()> onLost;
    Handler onDone;
    Handler onNotDone;
    Handler onElsewhere;
    // The outcome is not known: the next tap asks the truth.
    bool unknown = false;
    // The action waits for the read before it to end.
    bool actPending = false;
    // The truth waits for the lost action's request to end.
    bool truthPending = false;
    std::function<void()> act;

    void lost();
    void askTruth(bool showHUD);
    void truthTold(const QJsonObject &answer);
    void notKnown() const;
    void readEnded(const QJsonObject &answer);
    // Runs `step` once the request whose answer or failure is being handled has ended, while the owner lives.
    void onceEnded(std::function<void(State &state)> step);
    std::unique_ptr<ScreenRequest> request(const QString &app, const QString &action, Handler onAnswer);
};

std::unique_ptr<ScreenRequest> LostAnswer::State::request(const QString &app, const QString &actionName,
                                                          Handler onAnswer)
{
    const std::weak_ptr<State> self = weak_from_this();
    return std::make_unique<ScreenRequest>(app, actionName, lifetime,
                                           [self, onAnswer = std::move(onAnswer)](const QJsonObject &answer) {
                                               if (const auto state = self.lock())
                                                   onAnswer(answer);
                                           });
}

LostAnswer::LostAnswer(std::function<std::weak_ptr<const void>()> lifetime)
    : m_state(std::make_shared<State>())
{
    m_state->lifetime = std::move(lifetime);
}

LostAnswer::~LostAnswer() = default;

void LostAnswer::setAction(ScreenRequest *action)
{
    m_state->action = action;
    const std::weak_ptr<State> self = m_state;
    action->setUnknownOutcomeToldBy([self] {
        if (const auto state = self.lock())
            state->lost();
    });
}

void LostAnswer::lost()
{
    m_state->lost();
}

void LostAnswer::setReadBefore(const QString &app, const QString &action, Params params, Handler keep)
{
    State &state = *m_state;
    state.readParams = std::move(params);
    state.keep = std::move(keep);
    const std::weak_ptr<State> self = m_state;
    const auto ended = [self](const QJsonObject &answer) {
        if (const auto current = self.lock())
            current->readEnded(answer);
    };
    state.readBefore = state.request(app, action, ended);
    // The read only lets the truth tell this action's row from an earlier one: without it the action still
    // goes, and only a lost answer is then not known.
    state.readBefore->setSilentRefusal(true);
    state.readBefore->setRefusalHandler([ended](const QJsonObject &) { ended({}); });
    state.readBefore->setQuietFailure(true);
    state.readBefore->setFailureHandler([ended] { ended({}); });
}

void LostAnswer::setTruth(const QString &app, const QString &action, Params params, Rule rule)
{
    State &state = *m_state;
    state.truthParams = std::move(params);
    state.rule = std::move(rule);
    const std::weak_ptr<State> self = m_state;
    state.truth = state.request(app, action, [self](const QJsonObject &answer) {
        if (const auto current = self.lock())
            current->truthTold(answer);
    });
    state.truth->setTruthQuery(true);
    // A refusal says nothing of the action.
    state.truth->setRefusalHandler([self](const QJsonObject &) {
        if (const auto current = self.lock())
            current->notKnown();
    });
}

void LostAnswer::setTexts(Texts texts)
{
    m_state->texts = std::move(texts);
}

void LostAnswer::setLostHandler(std::function<void()> handler)
{
    m_state->onLost = std::move(handler);
}

void LostAnswer::setDoneHandler(Handler handler)
{
    m_state->onDone = std::move(handler);
}

void LostAnswer::setNotDoneHandler(Handler handler)
{
    m_state->onNotDone = std::move(handler);
}

void LostAnswer::setElsewhereHandler(Handler handler)
{
    m_state->onElsewhere = std::move(handler);
}

bool LostAnswer::send(const QVariantMap &params)
{
    ScreenRequest *action = m_state->action;
    return run([action, params] {
        if (action)
            action->send(params);
    });
}

bool LostAnswer::run(std::function<void()> act)
{
    State &state = *m_state;
    if (state.unknown) {
        if (state.truthPending || (state.truth && state.truth->isInFlight()))
            return false;
        // The person waits for this answer: the indicator shows it.
        state.askTruth(true);
        return true;
    }
    if (isBusy())
        return false;
    if (!state.readBefore) {
        act();
        return true;
    }
    state.act = std::move(act);
    state.actPending = true;
    if (!state.readBefore->send(state.readParams ? state.readParams() : QVariantMap())) {
        state.actPending = false;
        return false;
    }
    return true;
}

bool LostAnswer::isUnknown() const
{
    return m_state->unknown;
}

bool LostAnswer::isBusy() const
{
    const State &state = *m_state;
    return state.actPending || state.truthPending || (state.action && state.action->isInFlight()) ||
           (state.readBefore && state.readBefore->isInFlight()) || (state.truth && state.truth->isInFlight());
}

QString LostAnswer::unqueriedText(const QString &advice)
{
    return QStringLiteral("网络不稳定，本次操作的结果未能确认，") + advice;
}

void LostAnswer::State::readEnded(const QJsonObject &answer)
{
    if (keep)
        keep(answer);
    // Sent from inside an answer, the action would find that request not yet ended and show no indicator of
    // its own: it goes once that request has ended, so that the indicator holds the screen until its answer.
    onceEnded([](State &state) {
        if (!state.actPending)
            return;
        state.actPending = false;
        const std::function<void()> go = std::exchange(state.act, {});
        if (go)
            go();
    });
}

void LostAnswer::State::onceEnded(std::function<void(State &state)> step)
{
    const std::weak_ptr<State> self = weak_from_this();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, owner = lifetime ? lifetime() : std::weak_ptr<const void>(), step = std::move(step)] {
            const auto alive = owner.lock();
            const auto state = self.lock();
            if (alive && state)
                step(*state);
        },
        Qt::QueuedConnection);
}

void LostAnswer::State::lost()
{
    if (onLost)
        onLost();
    if (!truth) {
        // Nothing can be asked: the verdict is known now, and nothing promises a query.
        unknown = false;
        showTip(unqueriedText(texts.unqueried));
        return;
    }
    unknown = true;
    showUnknownOutcome();
    // The notice is up: nothing is drawn over its text while the truth is asked. The indicator of the action
    // goes only once no request is left in flight, so the truth goes out once the action's request has ended.
    truthPending = true;
    onceEnded([](State &state) {
        state.truthPending = false;
        state.askTruth(false);
    });
}

void LostAnswer::State::askTruth(bool showHUD)
{
    truth->setShowHUD(showHUD);
    truth->send(truthParams ? truthParams() : QVariantMap());
}

void LostAnswer::State::truthTold(const QJsonObject &answer)
{
    const Verdict verdict = rule ? rule(answer) : Verdict::NotKnown;
    switch (verdict) {
    case Verdict::Done:
        unknown = false;
        if (onDone)
            onDone(answer);
        return;
    case Verdict::NotDone:
        unknown = false;
        if (!texts.notDone.isEmpty())
            showTip(texts.notDone);
        if (onNotDone)
            onNotDone(answer);
        return;
    case Verdict::Elsewhere:
        unknown = false;
        showTip(texts.elsewhere);
        if (onElsewhere)
            onElsewhere(answer);
        return;
    case Verdict::NotKnown:
        notKnown();
        return;
    case Verdict::ReadOn:
        truth->send(truthParams ? truthParams() : QVariantMap());
        return;
    }
}

void LostAnswer::State::notKnown() const
{
    showTip(texts.notKnown.isEmpty() ? stillUnknownText() : texts.notKnown);
}

} // namespace kit
