#pragma once

#include <QString>

namespace platform {

// The data folder: QELUX_HOME when set, else the platform's app-data folder. Created (mode 0700) on first
// use.
QString dataDir();
// A path inside the data folder.
QString dataPath(const QString &name);

} // namespace platform
