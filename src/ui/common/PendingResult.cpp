#include "PendingResult.h"

#include "core/net/ResponseEnvelope.h"
#include "ui/common/Tip.h"

PendingResult::PendingResult(QString app, QString action, std::function<std::weak_ptr<const void>()> lifetime)
    : m_lifetime(lifetime), m_query(std::move(app), std::move(action), lifetime,
                                    [this](const QJsonObject &answer) { settled(answer); })
{
    m_query.setRefusalHandler([this](const QJsonObject &answer) {
        if (envelope::status(answer) == kPending)
            askAgain();
        else
            refused(answer);
    });
    // A query lost on its way tells nothing of the payment: it is asked again, without a word.
    m_query.setQuietFailure(true);
    m_query.setFailureHandler([this] { askAgain(); });
}

PendingResult &PendingResult::setSettledHandler(Handler handler)
{
    m_onSettled = std::move(handler);
    return *this;
}

PendingResult &PendingResult::setRefusedHandler(Handler handler)
{
    m_onRefused = std::move(handler);
    return *this;
}

PendingResult &PendingResult::setUndecidedHandler(std::function<void()> handler)
{
    m_onUndecided = std::move(handler);
    return *this;
}

void PendingResult::start(const QVariantMap &params)
{
    m_params = params;
    m_waiting = true;
    m_retry.begin();
    if (!m_query.isInFlight())
        ask();
}

void PendingResult::stop()
{
    m_retry.stop();
    m_waiting = false;
}

void PendingResult::ask()
{
    m_retry.asked();
    if (!m_query.send(m_params)) {
        // The owner has gone: nobody waits any more.
        m_waiting = false;
    }
}

void PendingResult::settled(const QJsonObject &answer)
{
    if (!m_waiting)
        return;
    tell([this, answer] {
        if (m_onSettled)
            m_onSettled(answer);
    });
}

void PendingResult::refused(const QJsonObject &answer)
{
    if (!m_waiting)
        return;
    tell([this, answer] {
        if (m_onRefused)
            m_onRefused(answer);
    });
}

void PendingResult::tell(std::function<void()> verdict)
{
    m_retry.stop();
    // The verdict is read after a notice that the result is being asked, never under it; the wait lasts
    // until then, so that its owner stays to tell it.
    const std::weak_ptr<const void> owner = m_lifetime ? m_lifetime() : std::weak_ptr<const void>();
    kit::afterUnknownOutcome([this, owner, verdict = std::move(verdict)] {
        if (owner.expired() || !m_waiting)
            return;
        m_waiting = false;
        verdict();
    });
}

void PendingResult::askAgain()
{
    if (!m_waiting)
        return;
    if (m_retry.again([this] { ask(); }))
        return;
    tell([this] {
        if (m_onUndecided)
            m_onUndecided();
    });
}
