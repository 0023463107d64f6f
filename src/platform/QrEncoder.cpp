/*
 * Encodes bytes as QR modules through an entry point looked up once in a separately loaded module.
 */
#include "QrEncoder.h"

#include "Module.h"

namespace platform {

namespace {

QString qrModuleBuiltPath()
{
#ifdef QELUX_QRCODE_MODULE
    return QStringLiteral(QELUX_QRCODE_MODULE);
#else
    return QString();
#endif
}

} // namespace

QrModules encodeQr(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    // Looked up on the first non-empty call only; a null lookup stays null for the rest of the
    // run.
    static const auto encode = reinterpret_cast<QrEncodeFunction>(
        loadModule(qrModuleBuiltPath(), QStringLiteral("qelux_qrcode"), kQrEncodeFunction, "QR code"));
    QrModules modules;
    // Rejects a result whose byte count is not width squared: width 21 needs 441 bytes.
    if (!encode || !encode(bytes, &modules) || modules.width <= 0 ||
        modules.dark.size() != qsizetype(modules.width) * modules.width)
        return {};
    return modules;
}

} // namespace platform
