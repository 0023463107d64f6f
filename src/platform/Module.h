#pragma once

#include <QFunctionPointer>
#include <QString>

namespace platform {

// Loads one of the program's own modules (the web engine, the HTTP transport): looked for at builtPath,
// where the build put it, then by name beside the program. A loaded module stays for the life of the
// process, since the libraries under it keep state that cannot be torn down. Returns the named entry
// point, or null (and says why in the log, under what) when no module has it.
QFunctionPointer loadModule(const QString &builtPath, const QString &name, const char *entryPoint,
                            const char *what);

} // namespace platform
