// What the sandbox's world does on its own as its clock moves: an unpaid order lapses, a confirmed card
// payment is settled. Each kind of work is registered once by the module that owns it; the store keeps the
// work in order of its time (Store::scheduleWork), and whatever fell due is done before any action is
// answered and by the server's timer, each piece at its own time, so that what it writes carries the moment
// it fell due whoever looks first.
#pragma once

#include "Store.h"

#include <QString>

namespace sandbox::due {

using Handler = void (*)(Store &store, const QString &key);

// Registers what the work of a kind does, before main runs:
//     static const sandbox::due::Kind lapse(QStringLiteral("order_lapse"), &lapseOrder);
struct Kind
{
    Kind(const QString &kind, Handler handler);
};

// The work `kind` on `key` falls due `afterMs` from now on the sandbox's clock.
void schedule(Store &store, qint64 afterMs, const QString &kind, const QString &key);
// Does, earliest first, every piece of work due by now; nothing while work is already being done.
void run(Store &store);

} // namespace sandbox::due
