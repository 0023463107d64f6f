#include "ScreenRequest.h"

#include "RequestLock_p.h"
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
    kit::RequestLock lock;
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
    if (m_state->lock.isHeld())
        return false;
    const auto blocks = kit::RequestLock::take<State>(
        m_state, m_state->lifetime ? m_state->lifetime() : std::weak_ptr<const void>(),
        [](State &state, const QJsonObject &answer) {
            if (envelope::isSuccess(answer)) {
                if (state.onSuccess)
                    state.onSuccess(answer);
            } else if (state.onRefusal) {
                state.onRefusal(answer);
            } else if (!state.silentRefusal) {
                kit::showTip(envelope::message(answer));
            }
        },
        [](State &state, const QVAfnNetworkAPI::Failure &failure) {
            kit::tellFailure(failure, {state.quietFailure, state.onUnknownOutcome, state.onFailure});
        });
    if (!blocks)
        return false;
    transport(blocks.answered, blocks.failed);
    return true;
}

bool ScreenRequest::isInFlight() const
{
    return m_state->lock.isHeld();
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
