#include "DataFolderLock.h"

#include "StartupRefusal.h"

#include "platform/Log.h"
#include "platform/Paths.h"

namespace {

// Long enough to read the headline, short enough not to stand in the way of the window already open.
constexpr int kRefusalShownMs = 4000;

} // namespace

int claimDataFolder()
{
    const QString folder = platform::dataDir();
    QString why;
    switch (platform::secureDataDir(folder, &why)) {
    case platform::DataDirTrust::Own:
        break;
    case platform::DataDirTrust::Tightened:
        qCWarning(lcQelux).noquote() << "data folder:" << why;
        break;
    case platform::DataDirTrust::Foreign:
        // Another user could have put a login or settings there for this one to act on.
        return StartupRefusal::run(QStringLiteral("数据文件夹不属于当前用户，程序无法启动。"), why,
                                   kDataFolderNotOwnExitCode);
    }
    switch (platform::lockDataDir(folder, &why)) {
    case platform::DataDirLock::Taken:
        return 0;
    case platform::DataDirLock::Failed:
        qCWarning(lcQelux).noquote() << "data folder: not locked, another client could use it too:" << why;
        return 0;
    case platform::DataDirLock::InUse:
        break;
    }
    return StartupRefusal::run(
        QStringLiteral("Qelux 已在运行"),
        QStringLiteral("The data folder %1. One client at a time may use a data folder: "
                       "use the window already open, or start this one with another "
                       "QELUX_HOME.")
            .arg(why),
        kDataFolderInUseExitCode, kRefusalShownMs);
}
