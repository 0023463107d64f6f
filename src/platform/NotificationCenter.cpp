/*
 * Keeps observers in a map keyed by an id that only grows, so iterating it follows registration
 * order. post() first collects the matching ids, then looks each one up again before calling it.
 * Entries whose context object has been destroyed are erased lazily, the next time post() reaches
 * them.
 */
#include "NotificationCenter.h"

#include <vector>

namespace platform {

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::ObserverId NotificationCenter::addObserver(const QString &name, QObject *context,
                                                               Handler handler)
{
    const ObserverId id = m_nextId++;
    m_observers.emplace(id, Entry{name, context, context != nullptr, std::move(handler)});
    return id;
}

void NotificationCenter::removeObserver(ObserverId id)
{
    m_observers.erase(id);
}

void NotificationCenter::removeObserver(QObject *context)
{
    for (auto it = m_observers.begin(); it != m_observers.end();) {
        // hasContext separates an observer registered without a context from one whose context was
        // destroyed, which the QPointer turns null.
        if (it->second.hasContext && it->second.context == context)
            it = m_observers.erase(it);
        else
            ++it;
    }
}

void NotificationCenter::post(const QString &name, const QVariant &object, const QVariantMap &userInfo)
{
    const Notification notification{name, object, userInfo};
    // Snapshot, since handlers may add or remove observers; ones added during this post are not
    // called.
    std::vector<ObserverId> ids;
    for (const auto &[id, entry] : m_observers) {
        if (entry.name == name)
            ids.push_back(id);
    }
    for (ObserverId id : ids) {
        auto it = m_observers.find(id);
        if (it == m_observers.end())
            continue;
        if (it->second.hasContext && !it->second.context) {
            m_observers.erase(it);
            continue;
        }
        // Copied so that a handler removing its own entry does not destroy the function while it
        // runs.
        Handler handler = it->second.handler;
        handler(notification);
    }
}

int NotificationCenter::observerCount(const QString &name) const
{
    int count = 0;
    for (const auto &[id, entry] : m_observers) {
        if (entry.name == name && (!entry.hasContext || entry.context))
            ++count;
    }
    return count;
}

} // namespace platform
