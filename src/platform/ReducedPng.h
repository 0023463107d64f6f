#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Reads the PNG file at path reduced to fit within side x side pixels (never enlarged): each pixel of the
// result is the average of the block of the file's pixels it stands for, summed row by row as the file is
// read, so the picture at its full size is never in memory, whatever its bit depth or interlacing. The
// result has eight bits a channel: RGB32, or ARGB32_Premultiplied when the file has transparency. Null
// when the file cannot be read as a PNG.
QImage readReducedPng(const QString &path, int side);

} // namespace platform
