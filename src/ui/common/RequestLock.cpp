/*
 * Tickets behind the request lock: each hold numbers a new request, only the latest held ticket
 * can release, and drop makes that ticket stale.
 */
#include "RequestLock_p.h"

namespace kit {

quint64 RequestLock::hold()
{
    m_held = true;
    return ++m_ticket;
}

bool RequestLock::release(quint64 ticket)
{
    if (!m_held || ticket != m_ticket)
        return false;
    m_held = false;
    return true;
}

void RequestLock::drop()
{
    if (!m_held)
        return;
    ++m_ticket;
    m_held = false;
}

} // namespace kit
