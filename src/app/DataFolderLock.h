#pragma once

// One client per data folder: a second one started on a folder in use would write the defaults over the
// first's. The exit code of a start refused for that.
inline constexpr int kDataFolderInUseExitCode = 3;

// Takes the data folder for this process, before anything in it is read. 0 when it is ours; when another
// running client holds it, says so (on stderr and in a window that closes by itself after a few seconds)
// and returns kDataFolderInUseExitCode, with which the program ends. A folder that cannot be locked at all
// is reported in the log and used anyway.
int claimDataFolder();
