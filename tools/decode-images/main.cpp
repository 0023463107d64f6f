// Writes each PNG given as the pixels a pixmap holds, in the form of ui/common/DecodedImage.h. The build runs
// it on the images of the first frame, so that the start copies them instead of decoding PNG.
//
//     qelux-decode-images OUT_DIR IMAGE.png...
#include "ui/common/DecodedImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: qelux-decode-images OUT_DIR IMAGE.png...\n");
        return 2;
    }
    const QDir out(arguments.at(1));
    for (const QString &path : arguments.mid(2)) {
        const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            std::fprintf(stderr, "qelux-decode-images: cannot read %s\n", qPrintable(path));
            return 1;
        }
        const decodedimage::Header header{decodedimage::kMark, quint32(image.width()),
                                          quint32(image.height()), quint32(image.bytesPerLine())};
        QFile file(out.filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".argb")));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char *>(&header), sizeof header) != qint64(sizeof header) ||
            file.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()) !=
                image.sizeInBytes()) {
            std::fprintf(stderr, "qelux-decode-images: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
