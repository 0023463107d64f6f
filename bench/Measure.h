#pragma once

// What the benches measure with and how a bench runs its cases, each in a child process of its own.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

// A figure of this process's memory from /proc/self/status, in MB: "VmRSS:" (resident now) or "VmHWM:"
// (the peak so far). 0 when it cannot be read.
inline double residentMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

inline double peakResidentMegabytes()
{
    return residentMegabytes("VmHWM:");
}

// Runs the event loop until done holds; false when timeoutMs passed first.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Only faults reach stderr: the request layer logs every answer, and hundreds of them would drown the
// figures (the info level sorts after them in QtMsgType).
inline void logOnlyFaults()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}

// Runs the program with these arguments and waits for it: the last line it wrote, its figures; empty when
// it failed.
inline QString runChild(const QString &program, const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return {};
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).last();
}

// The figures of a line "key=value key=value ...", by key.
inline QMap<QString, QString> figures(const QString &line)
{
    QMap<QString, QString> byKey;
    for (const QString &field : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        byKey.insert(field.section(QLatin1Char('='), 0, 0), field.section(QLatin1Char('='), 1));
    return byKey;
}

// The median and the 99th percentile of the steps' times.
struct Spread
{
    double median = 0;
    double p99 = 0;
};

inline Spread spreadOf(std::vector<double> steps)
{
    if (steps.empty())
        return {};
    std::sort(steps.begin(), steps.end());
    return {steps[steps.size() / 2], steps[std::min(steps.size() - 1, size_t(double(steps.size()) * 0.99))]};
}

// Offscreen, unless the run names another platform: before the application is made.
inline void offscreenUnlessNamed()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The value given after the option, when this process runs one case as a child; empty when it is the
// parent.
inline QString caseArgument(const QStringList &arguments, const QString &option)
{
    const qsizetype at = arguments.indexOf(option);
    return at > 0 ? arguments.value(at + 1) : QString();
}

} // namespace bench
