#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

#include <map>
#include <memory>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why a file of this kind and size is not read; the empty text when it is.
QString refusal(const struct stat &info, qint64 maxBytes)
{
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("it is a folder, not a file");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("it is a FIFO, not a file");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("it is a device or socket, not a file");
    if (qint64(info.st_size) > maxBytes)
        return QStringLiteral("it holds %1 bytes, more than the %2 a stored file may hold")
            .arg(qint64(info.st_size))
            .arg(maxBytes);
    return {};
}

} // namespace

QString dataDir()
{
    QString dir = qEnvironmentVariable("QELUX_HOME");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.qelux");
    if (!QDir(dir).exists()) {
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return dir;
}

QString dataPath(const QString &name)
{
    return dataDir() + QLatin1Char('/') + name;
}

QString dataDirLockPath(const QString &folder)
{
    return folder + QStringLiteral("/qelux.lock");
}

DataDirLock lockDataDir(const QString &folder, QString *why)
{
    // Held until the process ends; the lock file goes with it.
    static std::map<QString, std::unique_ptr<QLockFile>> held;
    const QString path = dataDirLockPath(folder);
    if (held.count(path))
        return DataDirLock::Taken;
    auto lock = std::make_unique<QLockFile>(path);
    // Only a holder that has gone makes a lock stale: a client may run for days.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        held.emplace(path, std::move(lock));
        return DataDirLock::Taken;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString program;
        if (why) {
            *why = lock->getLockInfo(&pid, &host, &program)
                       ? QStringLiteral("%1 正被 %2 使用（%4 上的进程 %3）")
                             .arg(folder, program.isEmpty() ? QStringLiteral("另一个程序") : program)
                             .arg(pid)
                             .arg(host)
                       : QStringLiteral("%1 正被另一个程序使用").arg(folder);
        }
        return DataDirLock::InUse;
    }
    if (why)
        *why = QStringLiteral("cannot make the lock file %1 (%2)")
                   .arg(path, lock->error() == QLockFile::PermissionError ? QStringLiteral("no permission")
                                                                          : QStringLiteral("unknown error"));
    return DataDirLock::Failed;
}

bool isStoredFileReadable(const QString &path, QString *why, qint64 maxBytes)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        if (why)
            *why = errnoText(errno);
        return false;
    }
    const QString refused = refusal(info, maxBytes);
    if (why)
        *why = refused;
    return refused.isEmpty();
}

StoredFile readStoredFile(const QString &path, QByteArray *bytes, QString *why, qint64 maxBytes)
{
    bytes->clear();
    const QByteArray native = QFile::encodeName(path);
    struct stat info
    {
    };
    // Looked at before it is opened: opening a FIFO for reading waits for a writer.
    if (::stat(native.constData(), &info) != 0) {
        if (errno == ENOENT)
            return StoredFile::Missing;
        if (why)
            *why = errnoText(errno);
        return StoredFile::Unreadable;
    }
    QString refused = refusal(info, maxBytes);
    if (!refused.isEmpty()) {
        if (why)
            *why = refused;
        return StoredFile::Refused;
    }
    // Non-blocking, and looked at again once open: the path may have been replaced in between.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (why)
            *why = errnoText(errno);
        return errno == ENOENT ? StoredFile::Missing : StoredFile::Unreadable;
    }
    if (::fstat(fd, &info) != 0 || !(refused = refusal(info, maxBytes)).isEmpty()) {
        if (why)
            *why = refused.isEmpty() ? errnoText(errno) : refused;
        ::close(fd);
        return refused.isEmpty() ? StoredFile::Unreadable : StoredFile::Refused;
    }
    // One byte past the bound tells a file that grew since it was looked at.
    bytes->resize(qsizetype(info.st_size) + 1);
    qint64 got = 0;
    while (got < bytes->size()) {
        const ssize_t n = ::read(fd, bytes->data() + got, size_t(bytes->size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (why)
                *why = errnoText(errno);
            ::close(fd);
            bytes->clear();
            return StoredFile::Unreadable;
        }
        if (n == 0)
            break;
        got += n;
        if (got == bytes->size() && got <= maxBytes)
            bytes->resize(qMin<qint64>(maxBytes + 1, got * 2));
    }
    ::close(fd);
    if (got > maxBytes) {
        if (why)
            *why = QStringLiteral("it grew past the %1 bytes a stored file may hold").arg(maxBytes);
        bytes->clear();
        return StoredFile::Refused;
    }
    bytes->resize(got);
    return StoredFile::Read;
}

} // namespace platform
