#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The data folder: QELUX_HOME when set, else the platform's app-data folder. Created (mode 0700) on first
// use.
QString dataDir();
// A path inside the data folder.
QString dataPath(const QString &name);

// One program at a time uses a data folder: two would each write the whole defaults file from what they
// hold, and the last one to write would undo the other's login. lockDataDir() takes the folder's lock file
// for the rest of the process (again: it is already ours). A lock whose holder has ended without letting go
// (killed, crashed) is taken over, however old; one held by a running program is never, however old.
enum class DataDirLock {
    Taken, // this process holds the folder
    InUse, // another running program does: *why names it
    Failed // the lock file cannot be made (a read-only folder ...): *why says why
};
DataDirLock lockDataDir(const QString &folder, QString *why = nullptr);
QString dataDirLockPath(const QString &folder);

// What the client keeps in one file of the data folder is a few kilobytes; anything far larger was not
// written by it.
constexpr qint64 kStoredFileMaxBytes = 4 * 1024 * 1024;

enum class StoredFile {
    Missing,    // nothing at the path
    Read,       // a regular file of at most the bound, its bytes read
    Unreadable, // a regular file that cannot be opened or read (no permission, an I/O error)
    Refused,    // something else (a FIFO, a folder, a device, a file over the bound): never read
};

// Reads a stored file without ever blocking or taking more than maxBytes: a FIFO, a device or a folder in
// its place is refused before any read, and so is a file over the bound. The reason for anything but
// Missing and Read goes to *why.
StoredFile readStoredFile(const QString &path, QByteArray *bytes, QString *why = nullptr,
                          qint64 maxBytes = kStoredFileMaxBytes);
// The same test without reading: true for a regular file of at most maxBytes; else the reason in *why.
bool isStoredFileReadable(const QString &path, QString *why = nullptr, qint64 maxBytes = kStoredFileMaxBytes);

} // namespace platform
