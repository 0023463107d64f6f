#pragma once

// How long a table takes to move, step by step, as a finger scrolls it from top to bottom.

#include "platform/TableView.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <vector>

namespace bench {

// Scrolls the table from its top to its end in 40-point steps; each step's time in ms: the table moving its
// rows and draw() showing them. Between two steps the event loop does what it does between two scroll
// events.
inline std::vector<double> scrollSteps(platform::TableView *table, const std::function<void()> &draw)
{
    std::vector<double> steps;
    const qreal end = table->maximumContentOffset().y();
    steps.reserve(size_t(end / 40) + 2);
    QElapsedTimer timer;
    for (qreal y = 40; y <= end + 39; y += 40) {
        timer.start();
        table->setContentOffset(QPointF(0, qMin(y, end)));
        draw();
        steps.push_back(double(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    return steps;
}

} // namespace bench
