/*
 * Runs all animations through one Driver singleton. The Driver keeps running entries in a map
 * keyed by rising ids and a single Timer that ticks every frameIntervalMs while any entry exists.
 * Each tick turns the Clock's now into linear progress, eases it and calls step. finish() removes
 * an entry before calling step(1.0) and the completion, so those callbacks may start or cancel
 * animations. Animation's static functions and animateFrame(), animateAlpha() and animateValue()
 * all go through Animation::start(), which handles key replacement and zero durations.
 */
#include "Animation.h"

#include "Clock.h"
#include "View.h"

#include <QEasingCurve>

#include <map>

namespace platform {

namespace {

// A QPointer is null both when no context was given and when the context died; hasContext tells
// the two apart.
struct Running
{
    QPointer<QObject> context;
    bool hasContext = false;
    QString key;
    qint64 start = 0;
    qint64 duration = 0;
    Easing easing = Easing::EaseInOut;
    std::function<void(double)> step;
    Completion completion;
};

class Driver
{
public:
    static Driver &instance()
    {
        static Driver driver;
        return driver;
    }

    Animation::Id add(Running running)
    {
        // Ids start at 1. The 0 returned for animations that never registered matches no entry, so
        // cancel(0) does nothing.
        const Animation::Id id = m_nextId++;
        m_running.emplace(id, std::move(running));
        ensureTicking();
        return id;
    }

    void finish(Animation::Id id, bool finished, bool applyEnd)
    {
        auto it = m_running.find(id);
        if (it == m_running.end())
            return;
        // The entry is moved out and erased before any callback runs. A completion that starts a
        // new animation with the same key therefore does not see this one, and a second finish of
        // the same id is a no-op.
        Running running = std::move(it->second);
        m_running.erase(it);
        const bool alive = !running.hasContext || running.context;
        if (applyEnd && alive && running.step)
            running.step(1.0);
        // The completion gets true only when the animation ended normally and its context, if any,
        // still lives.
        if (running.completion)
            running.completion(finished && alive);
    }

    void cancelMatching(QObject *context, const QString &key)
    {
        // Ids are collected first because finish() erases from the map while it is being walked.
        std::vector<Animation::Id> ids;
        for (const auto &[id, running] : m_running) {
            if (running.context == context && running.key == key)
                ids.push_back(id);
        }
        for (Animation::Id id : ids)
            finish(id, false, false);
    }

    bool isRunning(QObject *context, const QString &key) const
    {
        for (const auto &[id, running] : m_running) {
            if (running.context == context && running.key == key)
                return true;
        }
        return false;
    }

    int count() const { return int(m_running.size()); }

private:
    void ensureTicking()
    {
        if (!m_ticker.isActive())
            m_ticker.start(Animation::frameIntervalMs, true, [this] { tick(); });
    }

    void tick()
    {
        const qint64 now = Clock::instance().now();
        // The ids are snapshotted because step callbacks may add or finish animations. Entries
        // added during this tick wait for the next one, and entries removed in the meantime are
        // skipped by the find.
        std::vector<Animation::Id> ids;
        for (const auto &[id, running] : m_running)
            ids.push_back(id);
        for (Animation::Id id : ids) {
            auto it = m_running.find(id);
            if (it == m_running.end())
                continue;
            Running &running = it->second;
            // A dead context ends the animation with no end state and with false.
            if (running.hasContext && !running.context) {
                finish(id, false, false);
                continue;
            }
            // Example: start 1000, duration 300 and now 1150 give 0.5, which InOutQuad also maps
            // to 0.5. Once now reaches 1300, the value is 1, and the entry finishes with step(1.0)
            // and completion(true).
            const double linear =
                running.duration <= 0
                    ? 1.0
                    : qBound(0.0, double(now - running.start) / double(running.duration), 1.0);
            if (linear >= 1.0) {
                finish(id, true, true);
                continue;
            }
            if (running.step)
                running.step(eased(running.easing, linear));
        }
        // The ticker stops when nothing is running; the next add() restarts it.
        if (m_running.empty())
            m_ticker.stop();
    }

    static double eased(Easing easing, double t)
    {
        switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::EaseIn:
            return QEasingCurve(QEasingCurve::InQuad).valueForProgress(t);
        case Easing::EaseOut:
            return QEasingCurve(QEasingCurve::OutQuad).valueForProgress(t);
        case Easing::EaseInOut:
            // EaseInOut breaks out to the InOutQuad return after the switch.
            break;
        }
        return QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(t);
    }

    std::map<Animation::Id, Running> m_running;
    Animation::Id m_nextId = 1;
    Timer m_ticker;
};

} // namespace

Animation::Id Animation::start(double durationSeconds, QObject *context, const QString &key,
                               std::function<void(double)> step, Completion completion, Easing easing)
{
    // Replacement comes before the zero-duration check, so even an instant change ends a running
    // animation with the same key. That animation's completion receives false, and its step stays
    // wherever it last was.
    if (context && !key.isEmpty())
        Driver::instance().cancelMatching(context, key);
    // A zero or negative duration applies the end and completes synchronously, registers nothing
    // and returns 0.
    if (durationSeconds <= 0) {
        if (step)
            step(1.0);
        if (completion)
            completion(true);
        return 0;
    }
    Running running;
    running.context = context;
    running.hasContext = context != nullptr;
    running.key = key;
    running.start = Clock::instance().now();
    // The duration is rounded to whole milliseconds: 0.25 s gives 250. A duration that rounds to 0
    // completes on the first tick.
    running.duration = qint64(durationSeconds * 1000.0 + 0.5);
    running.easing = easing;
    running.step = std::move(step);
    running.completion = std::move(completion);
    return Driver::instance().add(std::move(running));
}

void Animation::cancel(Id id)
{
    // Cancelling leaves the target wherever the last step put it and calls the completion with
    // false.
    Driver::instance().finish(id, false, false);
}

void Animation::cancelAll(QObject *context, const QString &key)
{
    Driver::instance().cancelMatching(context, key);
}

bool Animation::isRunning(QObject *context, const QString &key)
{
    return Driver::instance().isRunning(context, key);
}

int Animation::runningCount()
{
    return Driver::instance().count();
}

Animation::Id animateFrame(QWidget *view, const QRectF &to, double durationSeconds, Completion completion,
                           Easing easing)
{
    // With no view, the completion is told false at once.
    if (!view) {
        if (completion)
            completion(false);
        return 0;
    }
    // The start frame is read now, and the "frame" key replaces any running frame animation. A new
    // move therefore starts from wherever the old one had reached.
    const QRectF from = frame(view);
    QPointer<QWidget> guard(view);
    return Animation::start(
        durationSeconds, view, QStringLiteral("frame"),
        [guard, from, to](double p) {
            if (!guard)
                return;
            // Each component moves linearly in the eased progress: x from 0 to 100 at p 0.25 is
            // 25.
            setFrame(guard, QRectF(from.x() + (to.x() - from.x()) * p, from.y() + (to.y() - from.y()) * p,
                                   from.width() + (to.width() - from.width()) * p,
                                   from.height() + (to.height() - from.height()) * p));
        },
        std::move(completion), easing);
}

Animation::Id animateAlpha(QWidget *view, double to, double durationSeconds, Completion completion,
                           Easing easing)
{
    if (!view) {
        if (completion)
            completion(false);
        return 0;
    }
    // The same pattern applies under the "alpha" key, so a new fade replaces a running one on the
    // same view.
    const double from = alpha(view);
    QPointer<QWidget> guard(view);
    return Animation::start(
        durationSeconds, view, QStringLiteral("alpha"),
        [guard, from, to](double p) {
            if (guard)
                setAlpha(guard, from + (to - from) * p);
        },
        std::move(completion), easing);
}

Animation::Id animateValue(QObject *context, const QString &key, double from, double to,
                           double durationSeconds, std::function<void(double)> apply, Completion completion,
                           Easing easing)
{
    // The context guards only the animation's lifetime; apply itself is not guarded. Replacement
    // by key happens only when the context is non-null.
    return Animation::start(
        durationSeconds, context, key,
        [apply = std::move(apply), from, to](double p) {
            if (apply)
                apply(from + (to - from) * p);
        },
        std::move(completion), easing);
}

} // namespace platform
