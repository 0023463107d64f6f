#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

namespace platform {

// Every timer, delay and animation of the client runs on this clock. In the app it is real time;
// in tests it is virtual and moves only through advance(), so a 60-second countdown runs in
// microseconds and nothing depends on the machine's speed.
class Clock final : public QObject
{
    Q_OBJECT
public:
    using TimerId = quint64;

    static Clock &instance();

    // Switches the process to virtual time. Call before the first timer is scheduled.
    static void useVirtualTime();
    bool isVirtual() const { return m_virtual; }

    // Milliseconds since the clock started (monotonic).
    qint64 now() const;
    // The wall-clock time; in virtual time the moment the clock started plus the virtual elapsed time.
    QDateTime currentDateTime() const;

    // Runs fn after delayMs, then every repeatMs when repeatMs > 0, until cancelled or until the
    // context object is destroyed. A null context means the call is never dropped.
    TimerId schedule(qint64 delayMs, QObject *context, std::function<void()> fn, qint64 repeatMs = 0);
    void cancel(TimerId id);
    bool isScheduled(TimerId id) const;

    // Virtual time only: moves the clock forward by ms, firing every due timer in order of its due
    // time, with the clock standing at that due time while it runs.
    void advance(qint64 ms);
    // Virtual time only: fires what is due now (zero delays) without moving the clock.
    void flush() { advance(0); }
    int pendingCount() const { return int(m_timers.size()); }

private:
    explicit Clock(QObject *parent = nullptr);
    struct Entry
    {
        qint64 due = 0;
        qint64 repeat = 0;
        bool hasContext = false;
        QPointer<QObject> context;
        std::function<void()> fn;
        QObject *realTimer = nullptr;
        quint64 order = 0;
    };
    void fire(TimerId id);

    bool m_virtual = false;
    qint64 m_virtualNow = 0;
    qint64 m_realStart = 0;
    QDateTime m_startDateTime;
    TimerId m_nextId = 1;
    quint64 m_nextOrder = 1;
    std::map<TimerId, Entry> m_timers;
};

// A restartable timer owned by whoever holds it: destroying it cancels it.
class Timer final
{
public:
    Timer() = default;
    ~Timer() { stop(); }
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    void start(qint64 intervalMs, bool repeats, std::function<void()> fn, QObject *context = nullptr);
    void stop();
    bool isActive() const;

private:
    Clock::TimerId m_id = 0;
};

// Runs fn once after delayMs on the clock; dropped when context dies first.
Clock::TimerId callAfter(qint64 delayMs, QObject *context, std::function<void()> fn);

} // namespace platform
