#include "Module.h"

#include "Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <vector>

namespace platform {

namespace {

// Every module loaded, reachable for the life of the process as the module itself is.
std::vector<QLibrary *> &loadedModules()
{
    static std::vector<QLibrary *> modules;
    return modules;
}

} // namespace

QFunctionPointer loadModule(const QString &builtPath, const QString &name, const char *entryPoint,
                            const char *what)
{
    QStringList candidates;
    if (!builtPath.isEmpty())
        candidates << builtPath;
    candidates << QDir(QCoreApplication::applicationDirPath()).filePath(name);
    for (const QString &path : std::as_const(candidates)) {
        if (!QFileInfo::exists(path) && !QFileInfo::exists(path + QStringLiteral(".so")))
            continue;
        auto *library = new QLibrary(path);
        library->setLoadHints(QLibrary::PreventUnloadHint);
        if (QFunctionPointer entry = library->resolve(entryPoint)) {
            loadedModules().push_back(library);
            return entry;
        }
        qCWarning(lcQelux).noquote() << what << ": cannot load" << path << "-" << library->errorString();
        delete library;
    }
    qCWarning(lcQelux).noquote() << what << ": no module" << name << "found";
    return nullptr;
}

} // namespace platform
