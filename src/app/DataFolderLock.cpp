#include "DataFolderLock.h"

#include "StartupRefusal.h"

#include "platform/Log.h"
#include "platform/Paths.h"

namespace {

// Long enough to read the headline, short enough not to stand in the way of the window already open.
constexpr int kRefusalShownMs = 4000;

int refuseFolderInUse(const QString &why)
{
    return StartupRefusal::run(
        QStringLiteral("Qelux 已在运行"),
        QStringLiteral("数据文件夹 %1。一个数据文件夹同时只能由一个客户端使用：请使用已经打开的窗口，"
                       "或者用另一个 QELUX_HOME 启动这个客户端。")
            .arg(why),
        kDataFolderInUseExitCode, kRefusalShownMs);
}

} // namespace

int claimDataFolder()
{
    const QString folder = platform::dataDir();
    QString why;
    const platform::DataDirTrust trust = platform::secureDataDir(folder, &why);
    switch (trust) {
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
        break;
    case platform::DataDirLock::Failed:
        qCWarning(lcQelux).noquote() << "data folder: not locked, another client could use it too:" << why;
        break;
    case platform::DataDirLock::InUse:
        return refuseFolderInUse(why);
    }
    // Another user's link would have the client read their file as its own, or write through it.
    platform::setAsideForeignLinks(folder, trust == platform::DataDirTrust::Tightened);
    return 0;
}
