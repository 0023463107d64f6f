// Start-up from process start to the first frame of the home screen, against a bare Qt window, offscreen,
// in the same run, the two programs alternating: the medians of the wall time and of the peak resident
// memory at that frame, their ratios (goal: at most 1.25 each), and whether the client had loaded Qt
// WebEngine by then (goal: no). Exits with 2 when a goal is not met.
//
// bench_startup [ROUNDS]     15 rounds unless told

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run
{
    double ms = -1;
    double peakMb = -1;
    bool webEngine = false;
};

Run runOnce(const QString &program, const QString &home)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QELUX_HOME"), home);
    // Nothing listens there: the version check fails at once, as with no network.
    env.insert(QStringLiteral("QELUX_ENDPOINT"), QStringLiteral("http://127.0.0.1:9/api"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    Run run;
    while (process.waitForReadyRead(10000)) {
        const QByteArray line = process.readLine();
        if (line.startsWith("frame")) {
            run.ms = double(clock.nsecsElapsed()) / 1e6;
            run.webEngine = line.contains("webengine=1");
            for (const QByteArray &field : line.trimmed().split(' ')) {
                if (field.startsWith("peak_kb="))
                    run.peakMb = field.mid(8).toDouble() / 1024.0;
            }
            break;
        }
    }
    process.waitForFinished(10000);
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

const char *verdict(bool met)
{
    return met ? "met" : "not met";
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    QTemporaryDir home;
    std::vector<double> client;
    std::vector<double> bare;
    std::vector<double> clientPeak;
    std::vector<double> barePeak;
    bool webEngine = false;
    // Warm the caches once, then alternate so that both see the same machine.
    runOnce(QStringLiteral(STARTUP_CLIENT), home.path());
    runOnce(QStringLiteral(STARTUP_BARE), home.path());
    for (int i = 0; i < rounds; ++i) {
        const Run c = runOnce(QStringLiteral(STARTUP_CLIENT), home.path());
        const Run b = runOnce(QStringLiteral(STARTUP_BARE), home.path());
        if (c.ms < 0 || b.ms < 0 || c.peakMb <= 0 || b.peakMb <= 0) {
            std::fprintf(stderr, "startup: a program did not show its first frame\n");
            return 1;
        }
        client.push_back(c.ms);
        bare.push_back(b.ms);
        clientPeak.push_back(c.peakMb);
        barePeak.push_back(b.peakMb);
        webEngine = webEngine || c.webEngine;
    }
    constexpr double kGoal = 1.25;
    const double c = median(client);
    const double b = median(bare);
    const double cm = median(clientPeak);
    const double bm = median(barePeak);
    const bool wallMet = c / b <= kGoal;
    const bool memoryMet = cm / bm <= kGoal;
    std::printf("startup to first frame (median of %d, offscreen)\n", rounds);
    std::printf("  bare Qt window : %8.1f ms %8.1f MiB peak\n", b, bm);
    std::printf("  qelux home     : %8.1f ms %8.1f MiB peak\n", c, cm);
    std::printf("  wall ratio     : %8.2f (goal <= %.2f: %s)\n", c / b, kGoal, verdict(wallMet));
    std::printf("  memory ratio   : %8.2f (goal <= %.2f: %s)\n", cm / bm, kGoal, verdict(memoryMet));
    std::printf("  Qt WebEngine loaded before a page: %s (goal: no: %s)\n", webEngine ? "yes" : "no",
                verdict(!webEngine));
    return wallMet && memoryMet && !webEngine ? 0 : 2;
}
