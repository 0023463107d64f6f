/*
 * Accepts only tel: URLs with a non-empty path, then logs and records them without placing any
 * call; shared() returns one process-wide instance.
 */
#include "Telephone.h"

#include "Log.h"

namespace platform {

Telephone &Telephone::shared()
{
    static Telephone telephone;
    return telephone;
}

bool Telephone::dial(const QUrl &url)
{
    if (url.scheme() != QLatin1String("tel") || url.path().isEmpty())
        return false;
    m_dialled << url;
    qCInfo(lcQelux) << "telephone: would call" << url.toString();
    return true;
}

} // namespace platform
