#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace platform {

// The data folder: QELUX_HOME when set, else the platform's app-data folder. Created (mode 0700) on first
// use.
QString dataDir();
// A path inside the data folder.
QString dataPath(const QString &name);

// The data folder and every file the client reads back from it must be this user's own and writable by
// nobody else: what another user can put there would otherwise be taken as the person's own login or
// settings. The user is the process's effective one; a test may name another (nullptr: back to the
// process's).
uid_t dataOwner();
void setDataOwnerForTesting(const uid_t *owner);

enum class DataDirTrust {
    Own,       // the user's own, closed to others (or not made yet)
    Tightened, // the user's own, but others could write to it: their write access was taken away, *why says
    Foreign,   // another user's, or open to others and it cannot be closed: not to be used, *why says why
};
// Looks at the data folder (not into it) and closes it to other users' writes where it is the person's own.
// A folder reached through another user's symbolic link is another user's choice, and as foreign as their
// own folder: the folder itself being such a link, or a link of theirs on its path in a folder others can
// write to (a shared temporary folder, where anyone may put one).
DataDirTrust secureDataDir(const QString &folder, QString *why = nullptr);

// A symbolic link in the data folder is followed by every read and write of its path: another user's link
// would have the client take a file of that user's choosing as its own login or settings, or write its own
// files wherever the link points. setAsideForeignLinks() moves aside, under path.moved-<time>, every link
// of the folder that another user made, and every link at all when others could write to the folder
// (folderWasOpen: they could have put it there, or renamed one of the user's own to a name the client
// reads). It looks into the subfolders others could write to as well: those are closed to them like the
// folder, and a subfolder of another user is moved aside whole. Returns how many went; the log says which.
int setAsideForeignLinks(const QString &folder, bool folderWasOpen);

// One program at a time uses a data folder: two would each write the whole defaults file from what they
// hold, and the last one to write would undo the other's login. lockDataDir() takes the folder's lock file
// for the rest of the process (again: it is already ours). A lock whose holder has ended without letting go
// (killed, crashed) is taken over, however old; one held by a running program is never, however old.
// Something at the lock's path that is not a lock file of this user (a folder, a FIFO, another user's
// file, or a file that names no client, empty or not what a lock holds, and that no program holds) is no
// lock: it is moved aside (the log says what it was and where it went) and the lock taken. The lock file is
// the user's alone whatever the umask.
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
// its place is refused before any read, and so are a file over the bound and a file another user owns or
// can write to (see dataOwner()). The reason for anything but
// Missing and Read goes to *why.
StoredFile readStoredFile(const QString &path, QByteArray *bytes, QString *why = nullptr,
                          qint64 maxBytes = kStoredFileMaxBytes);
// The same test without reading: true for a regular file of at most maxBytes (and, with ownOnly, one of
// the user's own that nobody else can write to); else the reason in *why.
bool isStoredFileReadable(const QString &path, QString *why = nullptr, qint64 maxBytes = kStoredFileMaxBytes,
                          bool ownOnly = true);

} // namespace platform
