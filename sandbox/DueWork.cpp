/*
 * Keeps the kind-to-handler table that Kind fills during static initialisation, and drains the
 * store's due work one piece at a time.
 */
#include "DueWork.h"

#include <QHash>

namespace sandbox::due {

namespace {

QHash<QString, Handler> &handlers()
{
    static QHash<QString, Handler> registered;
    return registered;
}

} // namespace

Kind::Kind(const QString &kind, Handler handler)
{
    handlers().insert(kind, handler);
}

void schedule(Store &store, qint64 afterMs, const QString &kind, const QString &key)
{
    store.scheduleWork(Store::now().toMSecsSinceEpoch() + afterMs, kind, key);
}

void run(Store &store)
{
    // A run begun while another is under way returns at once.
    if (store.doingDueWork())
        return;
    store.setDoingDueWork(true);
    const qint64 now = Store::now().toMSecsSinceEpoch();
    while (const std::optional<Store::DueWork> work = store.takeDueWork(now)) {
        const Handler handler = handlers().value(work->kind);
        // Work of a kind nobody registered is taken off the queue and dropped.
        if (!handler)
            continue;
        const Store::ActingAt at(work->dueMs);
        handler(store, work->key);
    }
    store.setDoingDueWork(false);
}

} // namespace sandbox::due
