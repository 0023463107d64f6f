#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>

namespace testsupport {

// Whether a file whose path holds `name` (a library, a module) is mapped into this process.
inline bool isMapped(const QByteArray &name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// What of OpenGL is mapped into this process: the vendor libraries behind the dispatch stubs that Qt Gui
// links (and so any Qt program maps: libGLX, libEGL, libOpenGL, libGLdispatch), a driver, the LLVM under it,
// Qt's GL integration for X11. Empty when nothing of it is.
inline QStringList openGLMapped()
{
    static const QList<QByteArray> kOpenGL = {"libGLX_",  "libEGL_", "libGL.so",
                                              "libglapi", "_dri.so", "libgallium",
                                              "libLLVM",  "libgbm",  "xcbglintegrations"};
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    const QByteArray mapped = maps.readAll();
    QStringList found;
    for (const QByteArray &name : kOpenGL) {
        if (mapped.contains(name))
            found << QString::fromLatin1(name);
    }
    return found;
}

} // namespace testsupport
