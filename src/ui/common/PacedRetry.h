#pragma once

#include "platform/Clock.h"

#include <functional>

namespace kit {

// The one loop that asks the server again for something it has not told yet: the truth after a lost answer
// (ScreenRequest's truth query) and the result of a card payment still being settled (PendingResult). A wait
// begins with its first query; each query that brings no word (it failed on its way, or the server says
// "not yet") is followed by the next one, never closer than the pace to the last one that went out, until
// the limit has passed since the wait began. Nothing is sent by the loop itself: it calls back the owner's
// step to ask, which says when a query went out (asked()).
//
//     m_retry.begin();                       // the first query goes out now
//     ...                                    // no word from it:
//     if (!m_retry.again([this] { ask(); })) // the next one, in its time ...
//         tellStillUnknown();                // ... or the limit passed
class PacedRetry final
{
public:
    PacedRetry(qint64 paceMs, qint64 limitMs) : m_paceMs(paceMs), m_limitMs(limitMs) {}

    qint64 paceMs() const { return m_paceMs; }
    qint64 limitMs() const { return m_limitMs; }

    // A wait begins: its first query goes out now. A wait under way starts over.
    void begin();
    // A query of the wait went out now.
    void asked();
    // The last query brought no word: `ask` runs when the next one is due (at once when it already is).
    // False, and nothing runs, once the limit has passed since the wait began: the wait is over.
    bool again(std::function<void()> ask);
    // The next query is waited for.
    bool isPending() const { return m_next.isActive(); }
    // No further query: the wait ended (a word came, or its owner gave up).
    void stop() { m_next.stop(); }

private:
    qint64 m_paceMs;
    qint64 m_limitMs;
    qint64 m_beganAt = 0;
    qint64 m_askedAt = 0;
    platform::Timer m_next;
};

} // namespace kit
