#include "ScreenRequest.h"

#include "Tip.h"

#include "core/net/QVAfnNetworkAPI.h"
#include "core/net/ResponseEnvelope.h"

struct ScreenRequest::State
{
    QString app;
    QString action;
    std::function<std::weak_ptr<const void>()> lifetime;
    Handler onSuccess;
    Handler onRefusal;
    std::function<void()> onFailure;
    std::function<void()> onUnknownOutcome;
    bool showHUD = true;
    bool silentRefusal = false;
    bool quietFailure = false;
    bool inFlight = false;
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
    if (m_state->inFlight)
        return false;
    const std::weak_ptr<const void> owner =
        m_state->lifetime ? m_state->lifetime() : std::weak_ptr<const void>();
    // An owner that no shared_ptr holds could not be checked when the answer comes.
    if (owner.expired())
        return false;
    m_state->inFlight = true;
    const std::weak_ptr<State> weakState = m_state;

    // Both blocks lock the owner first: the state lives inside it, so a live owner means a live state.
    transport(
        [owner, weakState](const QJsonObject &answer) {
            const auto alive = owner.lock();
            const auto state = weakState.lock();
            if (!alive || !state)
                return;
            state->inFlight = false;
            if (envelope::isSuccess(answer)) {
                if (state->onSuccess)
                    state->onSuccess(answer);
            } else if (state->onRefusal) {
                state->onRefusal(answer);
            } else if (!state->silentRefusal) {
                kit::showTip(envelope::message(answer));
            }
        },
        [owner, weakState](const QVAfnNetworkAPI::Failure &failure) {
            const auto alive = owner.lock();
            const auto state = weakState.lock();
            if (!alive || !state)
                return;
            state->inFlight = false;
            if (failure.mayHaveArrived && state->onUnknownOutcome) {
                kit::showUnknownOutcome();
                state->onUnknownOutcome();
                return;
            }
            if (!state->quietFailure)
                kit::showTransportFailure();
            if (state->onFailure)
                state->onFailure();
        });
    return true;
}

bool ScreenRequest::isInFlight() const
{
    return m_state->inFlight;
}

ScreenRequest &ScreenRequest::showHUD(bool on)
{
    m_state->showHUD = on;
    return *this;
}

ScreenRequest &ScreenRequest::refusalHandler(Handler handler)
{
    m_state->onRefusal = std::move(handler);
    return *this;
}

ScreenRequest &ScreenRequest::silentRefusal()
{
    m_state->silentRefusal = true;
    return *this;
}

ScreenRequest &ScreenRequest::failureHandler(std::function<void()> handler)
{
    m_state->onFailure = std::move(handler);
    return *this;
}

ScreenRequest &ScreenRequest::unknownOutcomeHandler(std::function<void()> handler)
{
    m_state->onUnknownOutcome = std::move(handler);
    return *this;
}

ScreenRequest &ScreenRequest::quietFailure()
{
    m_state->quietFailure = true;
    return *this;
}

QString ScreenRequest::app() const
{
    return m_state->app;
}

QString ScreenRequest::action() const
{
    return m_state->action;
}
