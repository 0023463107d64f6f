#pragma once

#include <QByteArray>
#include <QFile>

namespace testsupport {

// Whether a file whose path holds `name` (a library, a module) is mapped into this process.
inline bool isMapped(const QByteArray &name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

} // namespace testsupport
