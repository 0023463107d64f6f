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

// Every module loaded, reachable for the life of the process as the module itself is: the list is never
// destroyed, so that its entries stay reachable after static destructors have run too.
std::vector<QLibrary *> &loadedModules()
{
    static auto *modules = new std::vector<QLibrary *>;
    return *modules;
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
