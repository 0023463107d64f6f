#pragma once

// One client per data folder: a second one started on a folder in use would write the defaults over the
// first's. The exit code of a start refused for that.
inline constexpr int kDataFolderInUseExitCode = 3;
// The exit code of a start refused because the data folder is another user's, or open to other users'
// writes and cannot be closed.
inline constexpr int kDataFolderNotOwnExitCode = 2;

// Takes the data folder for this process, before anything in it is read. 0 when it is ours; when another
// running client holds it, says so (on stderr and in a window that closes by itself after a few seconds)
// and returns kDataFolderInUseExitCode, with which the program ends. A folder that cannot be locked at all
// is reported in the log and used anyway. A folder of another user is refused the same way
// (kDataFolderNotOwnExitCode); one of the user's own that others could write to is closed to them first.
// Then the links in it that another user could have made are moved aside (platform::setAsideForeignLinks).
int claimDataFolder();
