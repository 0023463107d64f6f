#pragma once

// Header only, on Qt Core and POSIX: the benchmarks use it too.

#include <QByteArray>
#include <QStandardPaths>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace testsupport {

// An X server of the run's own (Xvfb), on a display that nothing else uses, for what has to be seen on a
// real X server: the platform a person runs the client on. It ends with the object. Without Xvfb there is
// none, and why() says so, for the skip message.
class VirtualDisplay final
{
public:
    VirtualDisplay()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) {
            m_why = QStringLiteral("no X server: Xvfb is not installed (scripts/setup installs it)");
            return;
        }
        int ready[2];
        if (pipe(ready) != 0) {
            m_why = QStringLiteral("no X server: no pipe to hear from Xvfb");
            return;
        }
        // Xvfb takes the first free display and writes its number to -displayfd once it takes clients.
        QByteArray path = program.toLocal8Bit();
        QByteArray fd = QByteArray::number(ready[1]);
        QByteArray argDisplayFd("-displayfd"), argScreen("-screen"), argZero("0"), argSize("1024x768x24"),
            argNoListen("-nolisten"), argTcp("tcp");
        char *argv[] = {path.data(),    argDisplayFd.data(), fd.data(),     argScreen.data(), argZero.data(),
                        argSize.data(), argNoListen.data(),  argTcp.data(), nullptr};
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        const pid_t parent = getpid();
        m_pid = fork();
        if (m_pid == 0) {
            // The server goes with the program that started it, however that program ends: a test that
            // crashes leaves no X server behind. Only what is safe between fork and exec runs here.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(127);
            close(ready[0]);
            if (devNull >= 0) {
                dup2(devNull, STDOUT_FILENO);
                dup2(devNull, STDERR_FILENO);
            }
            execve(path.constData(), argv, environ);
            _exit(127);
        }
        if (devNull >= 0)
            close(devNull);
        const int spawned = m_pid > 0 ? 0 : -1;
        close(ready[1]);
        if (spawned != 0) {
            m_pid = -1;
            close(ready[0]);
            m_why = QStringLiteral("no X server: Xvfb did not start");
            return;
        }
        QByteArray number;
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, kStartMs) == 1 && read(ready[0], &c, 1) == 1 && c != '\n')
            number.append(c);
        close(ready[0]);
        if (c != '\n' || number.isEmpty()) {
            m_why = QStringLiteral("no X server: Xvfb did not name its display");
            stop();
            return;
        }
        m_name = ':' + number;
    }

    ~VirtualDisplay() { stop(); }

    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    bool isRunning() const { return !m_name.isEmpty(); }
    // ":N", for DISPLAY.
    QByteArray name() const { return m_name; }
    QString why() const { return m_why; }

private:
    static constexpr int kStartMs = 20000;

    void stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
    }

    pid_t m_pid = -1;
    QByteArray m_name;
    QString m_why;
};

} // namespace testsupport
