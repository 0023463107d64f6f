// The QR encoder module: libqrencode behind one entry point, loaded by encodeQr() with the first code.
#include "QrEncoder.h"

#include <qrencode.h>

#include <memory>

extern "C" Q_DECL_EXPORT bool qelux_encode_qr(const QByteArray &bytes, platform::QrModules *modules)
{
    if (!modules || bytes.isEmpty())
        return false;
    const std::unique_ptr<QRcode, void (*)(QRcode *)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
                          QR_ECLEVEL_M),
        QRcode_free);
    if (!code || code->width <= 0)
        return false;
    const int width = code->width;
    modules->width = width;
    modules->dark = QByteArray(qsizetype(width) * width, Qt::Uninitialized);
    // The lowest bit of each of libqrencode's modules is its colour: 1 dark.
    for (qsizetype i = 0; i < modules->dark.size(); ++i)
        modules->dark[i] = char(code->data[i] & 1);
    return true;
}
