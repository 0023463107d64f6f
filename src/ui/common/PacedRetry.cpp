/*
 * Paces its owner's queries: begin() and asked() stamp when the wait began and when the last query
 * left, and again() asks at once, after the rest of the pace, or not at all once past the limit.
 */
#include "PacedRetry.h"

namespace kit {

void PacedRetry::begin()
{
    m_next.stop();
    m_beganAt = platform::Clock::instance().now();
    m_askedAt = m_beganAt;
}

void PacedRetry::asked()
{
    m_askedAt = platform::Clock::instance().now();
}

bool PacedRetry::again(std::function<void()> ask)
{
    m_next.stop();
    const qint64 now = platform::Clock::instance().now();
    if (now - m_beganAt > m_limitMs)
        return false;
    // Pace 1000, last query at 5000: at 5400 this waits 600 ms; at 6200 it gives -200, and the ask
    // runs at once.
    const qint64 wait = m_askedAt + m_paceMs - now;
    if (wait <= 0)
        ask();
    else
        m_next.start(wait, false, std::move(ask));
    return true;
}

} // namespace kit
