#pragma once

#include "ui/common/PacedRetry.h"
#include "ui/common/ScreenRequest.h"

#include "platform/Clock.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

// The wait for something the server settles a while after it was asked (a card payment, the bank's check
// of a card password): the result is asked for until the server gives a definite answer or the wait's
// limit has passed, at most once a second. Its end (paid, refused, not known) is told after the notice
// that an answer was lost, once the person has closed it (kit::afterUnknownOutcome). A query that answers
// "pending" or fails on its way (no answer, an HTTP error, an answer that is not JSON) says nothing about the
// payment and is asked again; only a definite answer ends the wait. After the limit the result is not known:
// the owner says so, and never that it failed.
//
//     PendingResult m_kami{QStringLiteral("Pay"), QStringLiteral("Iskamiok"), lifetime()};
//     m_kami.setSettledHandler(...).setRefusedHandler(...).setUndecidedHandler(...);
//     m_kami.start({{"order_no", number}});
//
// A card payment's result is asked through CardPaymentResult, which waits with it.
class PendingResult final
{
public:
    using Handler = std::function<void(const QJsonObject &answer)>;

    // The server's word for "not decided yet".
    static constexpr int kPending = 1;
    // No two queries closer together than this.
    static constexpr qint64 kPaceMs = 1000;
    // The last query is the first answered after this long.
    static constexpr qint64 kLimitMs = 50000;

    PendingResult(QString app, QString action, std::function<std::weak_ptr<const void>()> lifetime);

    // "status" 0: the thing is done.
    PendingResult &setSettledHandler(Handler handler);
    // Any other definite "status": it will not be done; the answer's "msg" says why.
    PendingResult &setRefusedHandler(Handler handler);
    // The limit passed without a definite answer.
    PendingResult &setUndecidedHandler(std::function<void()> handler);

    // Starts the wait, asking with these parameters each time; a wait under way starts over. The first query
    // leaves at once, unless one is still out: its answer then counts for this wait.
    void start(const QVariantMap &params);
    void stop();
    bool isWaiting() const { return m_waiting; }

private:
    void ask();
    void settled(const QJsonObject &answer);
    void refused(const QJsonObject &answer);
    // A pending or failed query: the next one, in its time, or the end of the wait.
    void askAgain();
    // Ends the wait with its verdict, once nothing older is being read.
    void tell(std::function<void()> verdict);

    std::function<std::weak_ptr<const void>()> m_lifetime;
    ScreenRequest m_query;
    kit::PacedRetry m_retry{kPaceMs, kLimitMs};
    QVariantMap m_params;
    bool m_waiting = false;
    Handler m_onSettled;
    Handler m_onRefused;
    std::function<void()> m_onUndecided;
};
