// The user-defaults file as it is found at start: any bytes, read back key by key.
#include "FuzzMain.h"

#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir *home = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    home = new QTemporaryDir;
    qputenv("QELUX_HOME", home->path().toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto &defaults = platform::UserDefaults::standard();
    {
        QFile file(defaults.filePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(fuzz::bytes(data, size));
    }
    defaults.reload();
    for (const char *key : {"MYUSERID", "MYINFO", "showGuide", "QVRefreshHeaderView"}) {
        const QString name = QString::fromLatin1(key);
        defaults.string(name);
        defaults.boolValue(name);
        defaults.object(name);
        defaults.value(name);
    }
    // Corrupt files are moved aside, one for each input: they go, so that the disk does not fill.
    const QDir dir(home->path());
    for (const QString &name : dir.entryList({QStringLiteral("defaults.json.corrupt-*")}))
        QFile::remove(dir.filePath(name));
    return 0;
}
