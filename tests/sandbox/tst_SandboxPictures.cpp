/*
 * Tests the sandbox's PNG checker and the pictures it generates. Test files are assembled here
 * from a signature and chunks carrying a checksum computed locally, so each bad case differs from
 * a good file in one chosen way. The checker is called with a side limit of 4096, and the card
 * upload action must refuse what fails, always with the same message. Banners are compared with
 * ones drawn here on a QImage, and bank logos with the fallback logo an unknown bank gets.
 */
#include "support/Demo.h"
#include "support/TestImages.h"
#include "support/TestMain.h"

#include "Pictures.h"
#include "Png.h"
#include "SandboxCalls.h"

#include <QImage>
#include <QtEndian>

namespace {

// A business card as a camera would give it: 200 x 200, saved by Qt's own writer.
QByteArray cardPhoto()
{
    return testsupport::png(QColor(0xf0, 0xe0, 0xd0), QSize(200, 200));
}

quint32 crcOf(const QByteArray &bytes)
{
    // The checksum as PNG defines it, written out so that the test does not lean on the code under test.
    quint32 c = 0xffffffffu;
    // Bitwise reflected CRC: each byte is XORed into the low bits, then eight shift steps run, and
    // the register is inverted at both ends.
    for (const char byte : bytes) {
        c ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xffffffffu;
}

QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    // PNG stores lengths, sizes and checksums big-endian.
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const QByteArray &type, const QByteArray &data)
{
    // A chunk is length, type, data and CRC, and the CRC covers only the type and the data; an
    // empty IEND is therefore 12 bytes.
    return u32(quint32(data.size())) + type + data + u32(crcOf(type + data));
}

QByteArray header(quint32 width, quint32 height, char depth = 8, char colourType = 2)
{
    // The IHDR body is width, height, bit depth and colour type, then three zero bytes for
    // compression, filter and interlace, 13 bytes in all; the defaults 8 and 2 give an 8-bit RGB
    // image.
    return u32(width) + u32(height) + depth + colourType + QByteArray(3, '\0');
}

const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);

// A file made of the signature and these chunks; "IDAT" holds a real zlib stream.
QByteArray file(const QList<QByteArray> &chunks)
{
    QByteArray bytes = kSignature;
    for (const QByteArray &c : chunks)
        bytes += c;
    return bytes;
}

// qCompress puts a 4-byte length before the zlib stream, and mid(4) drops it; the four zero bytes
// are a 1x1 RGB image's filter byte plus its three samples.
const QByteArray kImageData = chunk("IDAT", qCompress(QByteArray(4, '\0'), 9).mid(4));
const QByteArray kEnd = chunk("IEND", {});

// The banner the sandbox drew with Qt's painter before it stopped linking Qt's GUI.
QImage qtBanner(const QString &name)
{
    // The colour comes from the name's MD5, so each name always gets the same banner.
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    QImage image(640, 300, QImage::Format_RGB32);
    // Halving a byte and adding 64 or 96 keeps the channels within 64..191 and 96..223.
    const QColor base{quint8(hash[0]) / 2 + 64, quint8(hash[1]) / 2 + 64, quint8(hash[2]) / 2 + 96};
    for (int y = 0; y < image.height(); ++y) {
        // Row y is lightened by 100 + y*40/300 percent: row 0 keeps the base colour and row 299 is
        // at 139.
        const QRgb row = base.lighter(100 + y * 40 / image.height()).rgb();
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line, line + image.width(), row);
    }
    return image;
}

} // namespace

class tst_SandboxPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pngsAreCheckedByTheirChunks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("wellFormed");
        const QByteArray photo = cardPhoto();
        // The smallest complete file: a 1x1 header, one data chunk and the end chunk.
        const QByteArray plain = file({chunk("IHDR", header(1, 1)), kImageData, kEnd});
        QTest::newRow("card photo") << photo << true;
        QTest::newRow("smallest whole file") << plain << true;
        QTest::newRow("ancillary chunk before the data")
            << file({chunk("IHDR", header(1, 1)), chunk("tEXt", "Comment\0hi"), kImageData, kEnd}) << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("text") << QByteArray("not a png") << false;
        // The rest of a valid file is kept, so the signature is the only fault.
        QTest::newRow("wrong signature") << QByteArray("\x89PNX\r\n\x1a\n", 8) + photo.mid(8) << false;
        QTest::newRow("signature only") << kSignature << false;
        QTest::newRow("truncated in the header") << photo.left(20) << false;
        QTest::newRow("truncated in the data") << photo.left(photo.size() / 2) << false;
        // 12 bytes is exactly the empty IEND chunk, so the file lacks only its end.
        QTest::newRow("truncated before the end chunk") << photo.left(photo.size() - 12) << false;
        QTest::newRow("end chunk cut short") << photo.chopped(2) << false;
        // Flipping one bit in the middle of the file breaks the checksum of the chunk that holds
        // it.
        QTest::newRow("a byte of the data changed") << [&] {
            QByteArray bytes = photo;
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x40);
            return bytes;
        }() << false;
        // The declared length is far beyond the 8 bytes that follow it.
        QTest::newRow("chunk longer than the file")
            << file({chunk("IHDR", header(1, 1)), u32(0x7fffffffu) + "IDAT" + QByteArray(8, 'x')}) << false;
        QTest::newRow("absurd width") << file({chunk("IHDR", header(1000000, 1)), kImageData, kEnd}) << false;
        QTest::newRow("absurd height")
            << file({chunk("IHDR", header(1, 0x7fffffffu)), kImageData, kEnd}) << false;
        // 4096, the limit passed to isWellFormed, is accepted and 4097 refused, so the limit is
        // inclusive.
        QTest::newRow("one past the largest side")
            << file({chunk("IHDR", header(4097, 10)), kImageData, kEnd}) << false;
        QTest::newRow("largest side") << file({chunk("IHDR", header(4096, 10)), kImageData, kEnd}) << true;
        QTest::newRow("zero width") << file({chunk("IHDR", header(0, 10)), kImageData, kEnd}) << false;
        // Bit depth 4 is not allowed with colour type 2.
        QTest::newRow("depth the colour type lacks")
            << file({chunk("IHDR", header(1, 1, 4, 2)), kImageData, kEnd}) << false;
        QTest::newRow("unknown colour type")
            << file({chunk("IHDR", header(1, 1, 8, 5)), kImageData, kEnd}) << false;
        QTest::newRow("header of the wrong length")
            << file({chunk("IHDR", header(1, 1) + 'x'), kImageData, kEnd}) << false;
        QTest::newRow("header not first") << file({kImageData, chunk("IHDR", header(1, 1)), kEnd}) << false;
        QTest::newRow("no image data") << file({chunk("IHDR", header(1, 1)), kEnd}) << false;
        // Colour type 3 needs a PLTE chunk before the image data.
        QTest::newRow("palette image without a palette")
            << file({chunk("IHDR", header(1, 1, 8, 3)), kImageData, kEnd}) << false;
        QTest::newRow("palette image with its palette")
            << file({chunk("IHDR", header(1, 1, 8, 3)), chunk("PLTE", QByteArray(3, '\0')), kImageData, kEnd})
            << true;
        // An uppercase first letter marks a chunk as critical, so an unknown one must be refused,
        // while the lowercase tEXt above can be skipped.
        QTest::newRow("unknown critical chunk")
            << file({chunk("IHDR", header(1, 1)), chunk("QXZZ", "x"), kImageData, kEnd}) << false;
    }
    void pngsAreCheckedByTheirChunks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, wellFormed);
        QCOMPARE(sandbox::png::isWellFormed(bytes, 4096), wellFormed);
    }

    // An upload is refused for what its bytes are, and a card as the client sends it is taken.
    void theCardUploadTakesOnlyAWholePng_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        const QByteArray photo = cardPhoto();
        QTest::newRow("card photo") << photo << 0;
        // Status 0 means the card was taken and 1 that it was refused.
        QTest::newRow("truncated") << photo.left(photo.size() - 20) << 1;
        QTest::newRow("wrong signature") << QByteArray("GIF89a") + photo.mid(6) << 1;
        // The chunks are well formed, but the size must still be refused.
        QTest::newRow("absurd size") << file({chunk("IHDR", header(50000, 50000)), kImageData, kEnd}) << 1;
    }
    void theCardUploadTakesOnlyAWholePng()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        SandboxCalls calls;
        peer::Request request;
        // An applicant whose review waits for a card.
        request.form = {{QStringLiteral("userid"), demo::kInReview.id}};
        request.parts = {
            peer::Part{QStringLiteral("avatar"), QStringLiteral("card.png"), "image/png", bytes}};
        // The AddAvatar handler is looked up in the registry and called directly with the request
        // and the store, so the file part reaches it as built here.
        const QJsonObject answer = (*sandbox::ActionRegistry::instance().find(
            testsupport::kCas, QStringLiteral("AddAvatar")))(sandbox::Call{request, calls.store()});
        QCOMPARE(SandboxCalls::status(answer), status);
        // Every refusal carries the same message, whatever is wrong with the bytes.
        if (status != 0)
            QCOMPARE(SandboxCalls::msg(answer), QStringLiteral("名片图片无法识别"));
    }

    // A banner made without Qt's GUI is, pixel for pixel, the one Qt's colours give.
    void bannersAreTheOnesQtDraws_data()
    {
        QTest::addColumn<QString>("name");
        // A non-ASCII name is included so the banner's hashing of UTF-8 names is covered.
        for (const char *name :
             {"/images/banner1.png", "/images/banner2.png", "/images/banner3.png", "/images/share.png",
              "/images/share-invite.png", "/images/card-10005.png", "/images/logo.png", "/images/一张图.png"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void bannersAreTheOnesQtDraws()
    {
        QFETCH(QString, name);
        const QByteArray png = sandbox::pictures::banner(name);
        QVERIFY(sandbox::png::isWellFormed(png, 4096));
        const QImage served = QImage::fromData(png, "PNG");
        QCOMPARE(served.size(), QSize(640, 300));
        const QImage expected = qtBanner(name);
        for (int y = 0; y < expected.height(); ++y) {
            // Each row of qtBanner is a single colour, so its first and last pixels test that
            // row's colour.
            for (int x : {0, 639}) {
                if (served.pixel(x, y) != expected.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("row %1: %2 where Qt draws %3")
                                         .arg(y)
                                         .arg(served.pixel(x, y), 8, 16)
                                         .arg(expected.pixel(x, y), 8, 16)));
            }
        }
    }

    // Every bank of the checked-in seed has the logo drawn for it; a bank the seed names or colours otherwise
    // than the logos were drawn for, or does not name, gets the plain card's.
    void everySeedBankHasItsLogo()
    {
        SandboxCalls calls;
        // The fallback logo for an unknown code with an empty bank object; every other logo is
        // compared with it.
        const QByteArray plain = sandbox::pictures::bankLogo(QStringLiteral("nobank"), QJsonObject());
        QCOMPARE(QImage::fromData(plain, "PNG").size(), QSize(220, 80));
        const QJsonArray banks = calls.store().seed().value(QStringLiteral("banks")).toArray();
        QVERIFY(banks.size() >= 10);
        QSet<QByteArray> logos;
        for (const QJsonValue &value : banks) {
            const QJsonObject bank = value.toObject();
            const QString code = bank.value(QStringLiteral("code")).toString();
            const QByteArray logo = sandbox::pictures::bankLogo(code, bank);
            QVERIFY2(logo != plain, qPrintable(code));
            logos.insert(logo);

            // Changing the colour or the short_name must bring back the fallback, so a logo
            // belongs only to the exact seed values.
            QJsonObject recoloured = bank;
            recoloured.insert(QStringLiteral("colour"), QStringLiteral("#123456"));
            QCOMPARE(sandbox::pictures::bankLogo(code, recoloured), plain);
            QJsonObject renamed = bank;
            renamed.insert(QStringLiteral("short_name"), QStringLiteral("别的银行"));
            QCOMPARE(sandbox::pictures::bankLogo(code, renamed), plain);
        }
        // As many distinct logos as banks means no two banks share one.
        QCOMPARE(logos.size(), banks.size());
        QCOMPARE(QImage::fromData(sandbox::pictures::programme(), "PNG").size(), QSize(640, 1008));
    }
};

QELUX_TEST_MAIN(tst_SandboxPictures)
#include "tst_SandboxPictures.moc"
