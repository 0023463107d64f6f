#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>

namespace platform {

enum class Easing { Linear, EaseInOut, EaseOut, EaseIn };

// One driver ticks every animation from the platform clock: the value at any moment is a function of
// the start, the duration, the easing and the clock's now. A zero duration applies the end state at once.
// Completion receives true when the animation ran to its end, false when it was replaced or its
// object died.
using Completion = std::function<void(bool finished)>;

class Animation
{
public:
    using Id = quint64;
    // step receives the eased progress 0..1. context guards the animation's lifetime; key, when not
    // empty, makes a new animation with the same context and key replace the running one.
    static Id start(double durationSeconds, QObject *context, const QString &key,
                    std::function<void(double progress)> step, Completion completion = {},
                    Easing easing = Easing::EaseInOut);
    static void cancel(Id id);
    static void cancelAll(QObject *context, const QString &key);
    static bool isRunning(QObject *context, const QString &key);
    static int runningCount();
    static constexpr int frameIntervalMs = 16;
};

// Moves a widget to a frame in points.
Animation::Id animateFrame(QWidget *view, const QRectF &to, double durationSeconds,
                           Completion completion = {}, Easing easing = Easing::EaseInOut);
// Fades a widget to an alpha.
Animation::Id animateAlpha(QWidget *view, double to, double durationSeconds, Completion completion = {},
                           Easing easing = Easing::EaseInOut);
// Any value: apply receives from..to.
Animation::Id animateValue(QObject *context, const QString &key, double from, double to,
                           double durationSeconds, std::function<void(double)> apply,
                           Completion completion = {}, Easing easing = Easing::EaseInOut);

} // namespace platform
