#pragma once

#include "ui/common/PendingResult.h"

#include <QString>

#include <functional>
#include <memory>

// The one asker of a card payment's result: "Pay"/"Search" under the number the payment's start gave, asked
// until the payment is paid, refused, or the wait's limit has passed (PendingResult: at most once a second,
// a query lost on its way asked again without a word, the end told only after any notice that an answer was
// lost). The SMS panel waits with it once the code is taken; the unsettled payments ask with it again when
// a screen would start a payment while one's result is still not known.
//
//     CardPaymentResult m_result{lifetime()};
//     m_result.setPaidHandler(...).setRefusedHandler(...).setUndecidedHandler(...);
//     m_result.ask(number);
class CardPaymentResult final
{
public:
    explicit CardPaymentResult(std::function<std::weak_ptr<const void>()> lifetime);

    CardPaymentResult &setPaidHandler(std::function<void()> handler);
    // Refused: the payment will not be made; the message says why.
    CardPaymentResult &setRefusedHandler(std::function<void(const QString &message)> handler);
    // The wait's limit passed without a definite answer: the payment may still be made.
    CardPaymentResult &setUndecidedHandler(std::function<void()> handler);

    // Starts the wait for the payment numbered `number`; a wait under way starts over.
    void ask(const QString &number);
    void stop();
    bool isAsking() const { return m_search.isWaiting(); }

private:
    PendingResult m_search;
    std::function<void()> m_onPaid;
    std::function<void(const QString &message)> m_onRefused;
    std::function<void()> m_onUndecided;
};
