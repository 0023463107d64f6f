// Start-up from process start to the first frame of the home screen, against a bare Qt window, in the same
// run, the two programs alternating: offscreen, and on an X server (an Xvfb of the run's own, when Xvfb is
// installed; skipped with a message when not), each program on the same display. For each: the medians of
// the wall time and of the peak resident memory at that frame, their ratios (goal: at most 1.25 each), and
// whether the client had loaded Qt WebEngine (goal: no) or anything of OpenGL (goal: no) by then. Both
// programs quit at that frame; the whole process, from its start to its end, is compared too: wall time and
// the peak resident memory the kernel counted for it (goal: the same 1.25). Exits with 2 when a goal is not
// met. For reference, not as a goal, the same bare window showing Chinese text is measured too: the CJK
// font it loads is a cost any window of this client pays.
//
// bench_startup [ROUNDS]     15 rounds unless told

#include "support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Run
{
    double ms = -1;
    double peakMb = -1;
    bool webEngine = false;
    bool openGL = false;
    // The whole process: start to end, and the kernel's count of its peak resident memory.
    double processMs = -1;
    double processPeakMb = -1;
};

// Where the programs draw: offscreen, or an X server's display.
struct Platform
{
    QString name;
    QString display;
};

// Spawned and waited for by hand: wait4() hands over what the kernel counted for the process.
Run runOnce(const QString &program, const QString &home, const Platform &platform,
            const char *argument = nullptr)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform.name);
    // Offscreen means no display at all: given an X server, Qt's offscreen platform draws through it.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!platform.display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), platform.display);
    env.insert(QStringLiteral("QELUX_HOME"), home);
    // Nothing listens there: the version check fails at once, as with no network.
    env.insert(QStringLiteral("QELUX_ENDPOINT"), QStringLiteral("http://127.0.0.1:9/api"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
    std::vector<QByteArray> envText;
    for (const QString &entry : env.toStringList())
        envText.push_back(entry.toLocal8Bit());
    std::vector<char *> envp;
    for (QByteArray &entry : envText)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    QByteArray path = program.toLocal8Bit();
    QByteArray extra(argument ? argument : "");
    char *argv[] = {path.data(), argument ? extra.data() : nullptr, nullptr};

    Run run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    QByteArray line;
    char c = 0;
    while (read(out[0], &c, 1) == 1) {
        if (c != '\n') {
            line.append(c);
            continue;
        }
        if (line.startsWith("frame")) {
            run.ms = double(clock.nsecsElapsed()) / 1e6;
            run.webEngine = line.contains("webengine=1");
            run.openGL = line.contains("opengl=1");
            for (const QByteArray &field : line.trimmed().split(' ')) {
                if (field.startsWith("peak_kb="))
                    run.peakMb = field.mid(8).toDouble() / 1024.0;
            }
            break;
        }
        line.clear();
    }
    // Whatever else it writes is read, so that the program ends as it would on its own.
    while (read(out[0], &c, 1) == 1) {
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        run.processMs = double(clock.nsecsElapsed()) / 1e6;
        run.processPeakMb = double(usage.ru_maxrss) / 1024.0;
    }
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

const char *verdict(bool met)
{
    return met ? "met" : "not met";
}

// The paired runs on one platform, printed; whether every goal was met.
bool measure(const Platform &platform, const QString &label, int rounds, const QString &home)
{
    std::vector<double> client;
    std::vector<double> bare;
    std::vector<double> clientPeak;
    std::vector<double> barePeak;
    std::vector<double> clientProcess;
    std::vector<double> bareProcess;
    std::vector<double> clientProcessPeak;
    std::vector<double> bareProcessPeak;
    std::vector<double> chinese;
    std::vector<double> chinesePeak;
    bool webEngine = false;
    bool openGL = false;
    // Warm the caches once, then alternate so that both see the same machine.
    runOnce(QStringLiteral(STARTUP_CLIENT), home, platform);
    runOnce(QStringLiteral(STARTUP_BARE), home, platform);
    for (int i = 0; i < rounds; ++i) {
        const Run c = runOnce(QStringLiteral(STARTUP_CLIENT), home, platform);
        const Run b = runOnce(QStringLiteral(STARTUP_BARE), home, platform);
        const Run z = runOnce(QStringLiteral(STARTUP_BARE), home, platform, "--chinese");
        if (c.ms < 0 || b.ms < 0 || z.ms < 0 || c.peakMb <= 0 || b.peakMb <= 0 || z.peakMb <= 0) {
            std::fprintf(stderr, "startup (%s): a program did not show its first frame\n", qPrintable(label));
            return false;
        }
        if (c.processMs < 0 || b.processMs < 0) {
            std::fprintf(stderr, "startup (%s): a program did not end well after its first frame\n",
                         qPrintable(label));
            return false;
        }
        clientProcess.push_back(c.processMs);
        bareProcess.push_back(b.processMs);
        clientProcessPeak.push_back(c.processPeakMb);
        bareProcessPeak.push_back(b.processPeakMb);
        client.push_back(c.ms);
        bare.push_back(b.ms);
        clientPeak.push_back(c.peakMb);
        barePeak.push_back(b.peakMb);
        chinese.push_back(z.ms);
        chinesePeak.push_back(z.peakMb);
        webEngine = webEngine || c.webEngine;
        openGL = openGL || c.openGL;
    }
    constexpr double kGoal = 1.25;
    const double c = median(client);
    const double b = median(bare);
    const double cm = median(clientPeak);
    const double bm = median(barePeak);
    const double cp = median(clientProcess);
    const double bp = median(bareProcess);
    const double cpm = median(clientProcessPeak);
    const double bpm = median(bareProcessPeak);
    const bool wallMet = c / b <= kGoal;
    const bool memoryMet = cm / bm <= kGoal;
    const bool processWallMet = cp / bp <= kGoal;
    const bool processMemoryMet = cpm / bpm <= kGoal;
    const QByteArray on = label.toLocal8Bit();
    std::printf("startup to first frame, %s (median of %d paired runs)\n", on.constData(), rounds);
    std::printf("  bare Qt window : %8.1f ms %8.1f MiB peak\n", b, bm);
    std::printf("  qelux home     : %8.1f ms %8.1f MiB peak\n", c, cm);
    std::printf("  wall ratio     : %8.2f (goal <= %.2f: %s)\n", c / b, kGoal, verdict(wallMet));
    std::printf("  memory ratio   : %8.2f (goal <= %.2f: %s)\n", cm / bm, kGoal, verdict(memoryMet));
    const double z = median(chinese);
    const double zm = median(chinesePeak);
    std::printf("  for reference, the bare window showing Chinese text: %.1f ms %.1f MiB peak (%.2f and %.2f "
                "of the bare window)\n",
                z, zm, z / b, zm / bm);
    std::printf("  Qt WebEngine loaded before a page: %s (goal: no: %s)\n", webEngine ? "yes" : "no",
                verdict(!webEngine));
    std::printf("  OpenGL loaded before the first frame: %s (goal: no: %s)\n", openGL ? "yes" : "no",
                verdict(!openGL));
    std::printf("whole process, start to end, %s (median of %d)\n", on.constData(), rounds);
    std::printf("  bare Qt window : %8.1f ms %8.1f MiB peak\n", bp, bpm);
    std::printf("  qelux home     : %8.1f ms %8.1f MiB peak\n", cp, cpm);
    std::printf("  wall ratio     : %8.2f (goal <= %.2f: %s)\n", cp / bp, kGoal, verdict(processWallMet));
    std::printf("  memory ratio   : %8.2f (goal <= %.2f: %s)\n", cpm / bpm, kGoal, verdict(processMemoryMet));
    std::fflush(stdout);
    return wallMet && memoryMet && processWallMet && processMemoryMet && !webEngine && !openGL;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    QTemporaryDir home;
    bool met =
        measure({QStringLiteral("offscreen"), QString()}, QStringLiteral("offscreen"), rounds, home.path());
    // The X server a person runs the client on, stood in for by an Xvfb of this run's own.
    testsupport::VirtualDisplay display;
    if (display.isRunning()) {
        const QString name = QString::fromLatin1(display.name());
        met = measure({QStringLiteral("xcb"), name}, QStringLiteral("xcb on Xvfb %1").arg(name), rounds,
                      home.path()) &&
              met;
    } else {
        std::printf("startup on an X server: skipped, %s\n", qPrintable(display.why()));
    }
    return met ? 0 : 2;
}
