#include "Paths.h"

#include "Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <map>
#include <memory>
#include <optional>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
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

std::optional<uid_t> &testedOwner()
{
    static std::optional<uid_t> owner;
    return owner;
}

QString modeText(mode_t mode)
{
    return QStringLiteral("%1").arg(uint(mode & 07777), 3, 8, QLatin1Char('0'));
}

// Why a file or folder with this owner and mode is not the user's own to trust; the empty text when it is.
QString distrust(const struct stat &info)
{
    if (info.st_uid != dataOwner())
        return QStringLiteral("it belongs to user %1, not to this user (%2)")
            .arg(info.st_uid)
            .arg(dataOwner());
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("other users can write to it (mode %1)").arg(modeText(info.st_mode));
    return {};
}

QString storedRefusal(const struct stat &info, qint64 maxBytes, bool ownOnly = true)
{
    QString refused = refusal(info, maxBytes);
    if (refused.isEmpty() && ownOnly)
        refused = distrust(info);
    return refused;
}

// Why the path itself, when it is a symbolic link, is not to be followed: the link's owner is the user who
// made it, whatever the file it names. The empty text for anything else.
QString linkRefusal(const QByteArray &native)
{
    struct stat link
    {
    };
    if (::lstat(native.constData(), &link) != 0 || !S_ISLNK(link.st_mode) || link.st_uid == dataOwner())
        return {};
    return QStringLiteral("it is a symbolic link of user %1, not of this user (%2)")
        .arg(link.st_uid)
        .arg(dataOwner());
}

// Whether a running program holds the lock file at path: a lock is held by its process (flock) from the
// moment its file is made, before its process id is written in it.
bool lockFileHeld(const QByteArray &native)
{
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// A free name beside path for what is moved away from it; a dangling link counts as taken too.
QString asidePath(const QString &path)
{
    const QString stem = path + QStringLiteral(".moved-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString aside = stem;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    return aside;
}

// Nothing the client keeps lies deeper in the data folder than this.
constexpr int kDeepestLink = 3;

int setAsideLinksIn(const QString &folder, bool folderWasOpen, int depth)
{
    int moved = 0;
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        // Set aside already, by an earlier start or a reader: the client reads nothing by such a name.
        if (name.contains(QLatin1String(".moved-")) || name.contains(QLatin1String(".corrupt-")))
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        const QByteArray native = QFile::encodeName(path);
        struct stat info
        {
        };
        if (::lstat(native.constData(), &info) != 0)
            continue;
        QString why;
        if (S_ISLNK(info.st_mode)) {
            if (info.st_uid != dataOwner())
                why = QStringLiteral("a symbolic link of user %1").arg(info.st_uid);
            else if (folderWasOpen)
                why = QStringLiteral("a symbolic link in a folder other users could write to");
        } else if (S_ISDIR(info.st_mode)) {
            if (info.st_uid != dataOwner()) {
                why = QStringLiteral("a folder of user %1").arg(info.st_uid);
            } else if (info.st_mode & (S_IWGRP | S_IWOTH)) {
                // What others put there is set aside below; closed, they put nothing more.
                const mode_t closed = info.st_mode & 07777 & ~mode_t(S_IWGRP | S_IWOTH);
                if (::chmod(native.constData(), closed) != 0)
                    why = QStringLiteral("a folder other users can write to (mode %1) and that cannot be "
                                         "closed to them (%2)")
                              .arg(modeText(info.st_mode), errnoText(errno));
                else if (depth < kDeepestLink)
                    moved += setAsideLinksIn(path, true, depth + 1);
            }
        }
        if (why.isEmpty())
            continue;
        const QString aside = asidePath(path);
        if (::rename(native.constData(), QFile::encodeName(aside).constData()) != 0) {
            qCWarning(lcQelux).noquote()
                << QStringLiteral("data folder: %1 is %2 and cannot be moved aside (%3): remove it")
                       .arg(path, why, errnoText(errno));
            continue;
        }
        ++moved;
        qCWarning(lcQelux).noquote()
            << QStringLiteral("data folder: %1 was %2; moved it to %3, unread").arg(path, why, aside);
    }
    return moved;
}

} // namespace

int setAsideForeignLinks(const QString &folder, bool folderWasOpen)
{
    return setAsideLinksIn(folder, folderWasOpen, 1);
}

uid_t dataOwner()
{
    return testedOwner().value_or(::geteuid());
}

void setDataOwnerForTesting(const uid_t *owner)
{
    testedOwner() = owner ? std::optional<uid_t>(*owner) : std::nullopt;
}

namespace {

// The first symbolic link on the way to the folder that another user could have put there: the folder itself
// when it is another user's link, or a link of another user in a folder that others can write to (a shared
// temporary folder). Its owner goes to *owner; the empty text when there is none.
QString foreignLinkOnTheWay(const QString &folder, uid_t *owner)
{
    const QStringList names = QDir::cleanPath(QDir(folder).absolutePath()).split(QLatin1Char('/'));
    QString path;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty())
            continue;
        const QString parent = path.isEmpty() ? QStringLiteral("/") : path;
        path += QLatin1Char('/') + names[i];
        struct stat link
        {
        };
        if (::lstat(QFile::encodeName(path).constData(), &link) != 0)
            return {};
        if (!S_ISLNK(link.st_mode) || link.st_uid == dataOwner())
            continue;
        struct stat above
        {
        };
        const bool last = i == names.size() - 1;
        if (last || (::stat(QFile::encodeName(parent).constData(), &above) == 0 &&
                     (above.st_mode & (S_IWGRP | S_IWOTH)))) {
            *owner = link.st_uid;
            return path;
        }
    }
    return {};
}

} // namespace

DataDirTrust secureDataDir(const QString &folder, QString *why)
{
    // Followed, another user's link would have the client take that user's choice of folder for its own:
    // the login and settings found there, its lock and its files written there.
    uid_t linkOwner = 0;
    if (const QString link = foreignLinkOnTheWay(folder, &linkOwner); !link.isEmpty()) {
        if (why) {
            const QString what =
                link == QDir::cleanPath(QDir(folder).absolutePath())
                    ? QStringLiteral("数据文件夹 %1 是用户 %2 的符号链接").arg(folder).arg(linkOwner)
                    : QStringLiteral("数据文件夹 %1 经过用户 %2 的符号链接 %3")
                          .arg(folder)
                          .arg(linkOwner)
                          .arg(link);
            *why = QStringLiteral("%1，不属于当前用户（%2）：请把 QELUX_HOME 设为你自己的文件夹后再启动。")
                       .arg(what)
                       .arg(dataOwner());
        }
        return DataDirTrust::Foreign;
    }
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return DataDirTrust::Own;
    if (info.st_uid != dataOwner()) {
        if (why)
            *why = QStringLiteral("数据文件夹 %1 属于用户 %2，不属于当前用户（%3）：请把 QELUX_HOME "
                                  "设为你自己的文件夹后再启动。")
                       .arg(folder)
                       .arg(info.st_uid)
                       .arg(dataOwner());
        return DataDirTrust::Foreign;
    }
    if (!(info.st_mode & (S_IWGRP | S_IWOTH)))
        return DataDirTrust::Own;
    const mode_t closed = info.st_mode & 07777 & ~mode_t(S_IWGRP | S_IWOTH);
    if (::chmod(QFile::encodeName(folder).constData(), closed) != 0) {
        if (why)
            *why = QStringLiteral("other users can write to the data folder %1 (mode %2) and it cannot be "
                                  "closed to them (%3): run chmod go-w on it")
                       .arg(folder, modeText(info.st_mode), errnoText(errno));
        return DataDirTrust::Foreign;
    }
    if (why)
        *why = QStringLiteral("other users could write to the data folder %1 (mode %2): now mode %3")
                   .arg(folder, modeText(info.st_mode), modeText(closed));
    return DataDirTrust::Tightened;
}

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
    QString notALock;
    if (struct stat info{}; ::lstat(QFile::encodeName(path).constData(), &info) == 0) {
        notALock = S_ISLNK(info.st_mode) ? QStringLiteral("it is a symbolic link, not a file")
                                         : refusal(info, kStoredFileMaxBytes);
        if (notALock.isEmpty() && info.st_uid != dataOwner())
            notALock = QStringLiteral("it belongs to user %1, not to this user (%2)")
                           .arg(info.st_uid)
                           .arg(dataOwner());
        // Empty (the power went between its making and its first write) or not what a lock holds: no
        // client can be told from it, and none holds it.
        qint64 pid = 0;
        QString host, program;
        if (notALock.isEmpty() && !QLockFile(path).getLockInfo(&pid, &host, &program) &&
            !lockFileHeld(QFile::encodeName(path)))
            notALock =
                QStringLiteral("it names no client and none holds it (%1 bytes)").arg(qint64(info.st_size));
    }
    if (!notALock.isEmpty()) {
        // Whatever it is, no client of this user put it there, and it must not keep every start out.
        const QString aside = asidePath(path);
        if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0) {
            if (why)
                *why = QStringLiteral("%1 is no lock file (%2) and cannot be moved aside (%3): remove it")
                           .arg(path, notALock, errnoText(errno));
            return DataDirLock::Failed;
        }
        qCWarning(lcQelux).noquote() << QStringLiteral(
                                            "data folder: %1 was no lock file (%2); moved it to %3")
                                            .arg(path, notALock, aside);
    }
    auto lock = std::make_unique<QLockFile>(path);
    // Only a holder that has gone makes a lock stale: a client may run for days.
    lock->setStaleLockTime(0);
    // Owner-only whatever the umask: a lock others could write to, they could empty or fill with what
    // keeps every start out.
    const mode_t umaskBefore = ::umask(077);
    const bool taken = lock->tryLock(0);
    ::umask(umaskBefore);
    if (taken) {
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

bool isStoredFileReadable(const QString &path, QString *why, qint64 maxBytes, bool ownOnly)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        if (why)
            *why = errnoText(errno);
        return false;
    }
    QString refused = storedRefusal(info, maxBytes, ownOnly);
    if (refused.isEmpty() && ownOnly)
        refused = linkRefusal(QFile::encodeName(path));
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
    // Another user's link is refused even when it names nothing: the file written in its place would go
    // where it points.
    if (const QString foreignLink = linkRefusal(native); !foreignLink.isEmpty()) {
        if (why)
            *why = foreignLink;
        return StoredFile::Refused;
    }
    // Looked at before it is opened: opening a FIFO for reading waits for a writer.
    if (::stat(native.constData(), &info) != 0) {
        if (errno == ENOENT)
            return StoredFile::Missing;
        if (why)
            *why = errnoText(errno);
        return StoredFile::Unreadable;
    }
    QString refused = storedRefusal(info, maxBytes);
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
    if (::fstat(fd, &info) != 0 || !(refused = storedRefusal(info, maxBytes)).isEmpty()) {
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
