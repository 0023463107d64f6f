/*
 * Runs every timer of the client on one shared clock: schedule() stores an entry by id with its
 * due time and, in real time, a single-shot precise QTimer that calls fire(); in virtual time
 * nothing fires until advance() picks due entries one by one. fire() drops an entry whose context
 * died, moves a repeating one on or cancels a one-shot, then runs a copy of its callback. Timer
 * and callAfter only wrap instance().
 */
#include "Clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace platform {

namespace {
// Started on first use; each Clock subtracts its own m_realStart, so now() begins near zero.
QElapsedTimer &monotonic()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
} // namespace

Clock::Clock(QObject *parent)
    : QObject(parent), m_realStart(monotonic().elapsed()), m_startDateTime(QDateTime::currentDateTime())
{}

Clock &Clock::instance()
{
    static Clock *clock = new Clock;
    return *clock;
}

void Clock::useVirtualTime()
{
    Clock &clock = instance();
    clock.m_virtual = true;
    clock.m_virtualNow = 0;
}

qint64 Clock::now() const
{
    return m_virtual ? m_virtualNow : monotonic().elapsed() - m_realStart;
}

QDateTime Clock::currentDateTime() const
{
    if (!m_virtual)
        return QDateTime::currentDateTime();
    // After advance(1500) the wall clock reads 1.5 s past the clock's construction.
    return m_startDateTime.addMSecs(m_virtualNow);
}

Clock::TimerId Clock::schedule(qint64 delayMs, QObject *context, std::function<void()> fn, qint64 repeatMs)
{
    const TimerId id = m_nextId++;
    Entry entry;
    // Negative delays and repeats are clamped to 0; a zero delay is due at once and, in virtual
    // time, fires on flush().
    entry.due = now() + qMax<qint64>(0, delayMs);
    entry.repeat = qMax<qint64>(0, repeatMs);
    entry.hasContext = context != nullptr;
    entry.context = context;
    entry.fn = std::move(fn);
    // Breaks ties between equal due times: the one scheduled first fires first.
    entry.order = m_nextOrder++;
    if (!m_virtual) {
        auto *timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(true);
        timer->setInterval(int(qMax<qint64>(0, delayMs)));
        connect(timer, &QTimer::timeout, this, [this, id] { fire(id); });
        entry.realTimer = timer;
        timer->start();
    }
    m_timers.emplace(id, std::move(entry));
    return id;
}

void Clock::cancel(TimerId id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    // Deleted later because cancel() can run inside that timer's own timeout, through fire().
    if (it->second.realTimer)
        it->second.realTimer->deleteLater();
    m_timers.erase(it);
}

bool Clock::isScheduled(TimerId id) const
{
    return m_timers.count(id) != 0;
}

void Clock::fire(TimerId id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    Entry &entry = it->second;
    // A null context given at schedule time never drops the call; only one that QPointer has since
    // nulled does.
    if (entry.hasContext && !entry.context) {
        cancel(id);
        return;
    }
    // Copy: the callback may cancel or reschedule this very timer.
    std::function<void()> fn = entry.fn;
    if (entry.repeat > 0) {
        entry.due += entry.repeat;
        if (auto *timer = qobject_cast<QTimer *>(entry.realTimer)) {
            timer->setInterval(int(entry.repeat));
            timer->start();
        }
    } else {
        cancel(id);
    }
    fn();
}

void Clock::advance(qint64 ms)
{
    if (!m_virtual) {
        qWarning("Clock::advance is only meaningful in virtual time");
        return;
    }
    // A repeating timer can fire several times in one call: repeat 100 from 0, advance(350) fires
    // at 100, 200 and 300, then the clock stands at 350.
    const qint64 target = m_virtualNow + qMax<qint64>(0, ms);
    for (;;) {
        TimerId next = 0;
        const Entry *best = nullptr;
        for (const auto &[id, entry] : m_timers) {
            if (entry.due > target)
                continue;
            if (!best || entry.due < best->due || (entry.due == best->due && entry.order < best->order)) {
                best = &entry;
                next = id;
            }
        }
        if (!best)
            break;
        m_virtualNow = qMax(m_virtualNow, best->due);
        // A repeating timer keeps its place behind timers that were already due at the same moment.
        m_timers[next].order = m_nextOrder++;
        fire(next);
    }
    m_virtualNow = target;
}

void Timer::start(qint64 intervalMs, bool repeats, std::function<void()> fn, QObject *context)
{
    stop();
    // A repeating Timer repeats at the same interval as its first delay.
    m_id = Clock::instance().schedule(intervalMs, context, std::move(fn), repeats ? intervalMs : 0);
}

void Timer::stop()
{
    if (m_id)
        Clock::instance().cancel(m_id);
    m_id = 0;
}

bool Timer::isActive() const
{
    // A fired one-shot leaves m_id set but is gone from the clock, so the clock is asked.
    return m_id && Clock::instance().isScheduled(m_id);
}

Clock::TimerId callAfter(qint64 delayMs, QObject *context, std::function<void()> fn)
{
    return Clock::instance().schedule(delayMs, context, std::move(fn));
}

} // namespace platform
