/*
 * Wraps one PendingResult on "Pay"/"Search" and turns its three outcomes into the caller's paid,
 * refused and undecided handlers, which can be set in any order before or after ask.
 */
#include "CardPaymentResult.h"

#include "core/net/ResponseEnvelope.h"

#include "platform/Settings.h"

CardPaymentResult::CardPaymentResult(std::function<std::weak_ptr<const void>()> lifetime)
    : m_search(QStringLiteral("Pay"), QStringLiteral("Search"), std::move(lifetime))
{
    // The handlers are bound once, here, and read the m_on members only when an outcome arrives,
    // so a handler set later still runs and an unset one is skipped.
    m_search
        .setSettledHandler([this](const QJsonObject &) {
            if (m_onPaid)
                m_onPaid();
        })
        .setRefusedHandler([this](const QJsonObject &answer) {
            if (m_onRefused)
                m_onRefused(envelope::message(answer));
        })
        .setUndecidedHandler([this] {
            if (m_onUndecided)
                m_onUndecided();
        });
}

CardPaymentResult &CardPaymentResult::setPaidHandler(std::function<void()> handler)
{
    m_onPaid = std::move(handler);
    return *this;
}

CardPaymentResult &CardPaymentResult::setRefusedHandler(std::function<void(const QString &message)> handler)
{
    m_onRefused = std::move(handler);
    return *this;
}

CardPaymentResult &CardPaymentResult::setUndecidedHandler(std::function<void()> handler)
{
    m_onUndecided = std::move(handler);
    return *this;
}

void CardPaymentResult::ask(const QString &number)
{
    // The merchant number is read from settings on every ask and sent with the payment's number as
    // order_no.
    m_search.start({{QStringLiteral("merchant_id"), platform::Settings::instance().merchantNumber()},
                    {QStringLiteral("order_no"), number}});
}

void CardPaymentResult::stop()
{
    // Stopping ends the wait, and the shown code calls none of the three handlers here.
    m_search.stop();
}
