#pragma once

// What the two start-up programs report at their first frame, written once for both.

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

// The peak resident memory of this process so far, in kB (VmHWM).
inline long peakResidentKilobytes()
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long peak = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            peak = std::strtol(line + 6, nullptr, 10);
    }
    std::fclose(status);
    return peak;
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

} // namespace bench
