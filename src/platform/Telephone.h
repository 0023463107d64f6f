#pragma once

#include <QList>
#include <QUrl>

namespace platform {

// Stand-in for the phone's dialler. There is no telephone here: a "tel:" URL the client would call is logged
// and kept in a list that tests read; no call is placed. Other schemes are refused.
class Telephone final
{
public:
    static Telephone &shared();

    // Records the call; false, with nothing recorded, for a URL that is not "tel:" with a number.
    bool dial(const QUrl &url);

    QList<QUrl> dialled() const { return m_dialled; }
    void clear() { m_dialled.clear(); }

private:
    Telephone() = default;

    QList<QUrl> m_dialled;
};

} // namespace platform
