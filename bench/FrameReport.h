#pragma once

// What the two start-up programs report at their first frame, written once for both.

#include "Measure.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QString>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

namespace bench {

// The peak resident memory of this process so far, in kB (VmHWM).
inline long peakResidentKilobytes()
{
    return long(residentMegabytes("VmHWM:") * 1024.0);
}

// QELUX_BENCH_SMAPS=FILE keeps the process's mappings as they stood at the frame, to see where the memory
// went (which library, how much of the program's code, the heap).
inline void keepMappingsIfAsked()
{
    const char *keep = std::getenv("QELUX_BENCH_SMAPS");
    if (!keep)
        return;
    QFile from(QStringLiteral("/proc/self/smaps"));
    QFile to(QString::fromLocal8Bit(keep));
    if (from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly))
        to.write(from.readAll());
}

// Watches the widget it is installed on for its first paint: then writes the line report gives, keeps the
// mappings if asked and quits.
class FirstFrame final : public QObject
{
public:
    explicit FirstFrame(std::function<QString()> report) : m_report(std::move(report)) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [this] {
                std::printf("%s\n", qPrintable(m_report()));
                std::fflush(stdout);
                keepMappingsIfAsked();
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<QString()> m_report;
    bool m_seen = false;
};

} // namespace bench
