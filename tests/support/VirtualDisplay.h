#pragma once

// Header only, on Qt Core and POSIX: the benchmarks use it too.

#include <QByteArray>
#include <QStandardPaths>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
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
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&m_pid, path.constData(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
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
