#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace platform {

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

} // namespace platform
