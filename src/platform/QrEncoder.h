#pragma once

#include <QByteArray>

namespace platform {

// A QR code as its modules: width x width, row by row, each byte 1 for a dark module and 0 for a light one.
struct QrModules
{
    int width = 0;
    QByteArray dark;

    bool isNull() const { return width <= 0; }
};

// Encodes the bytes at error correction level M. Empty when there is nothing to encode, when the text does
// not fit a QR code, or when the encoder could not be loaded (said in the log). libqrencode lives in a
// module loaded with the first code, so that only the screens that draw one load it.
QrModules encodeQr(const QByteArray &bytes);

// The module's entry point: fills `modules`, returns false when the bytes cannot be encoded.
using QrEncodeFunction = bool (*)(const QByteArray &bytes, QrModules *modules);
inline constexpr const char *kQrEncodeFunction = "qelux_encode_qr";

} // namespace platform
