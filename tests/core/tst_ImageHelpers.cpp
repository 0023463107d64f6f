/*
 * Checks the image and colour helpers: the blur's box size for an amount, the box blur itself,
 * colours from a packed RGB value, one-pixel colour images and the key-window screenshot. noise
 * gives a fixed pseudo-random opaque image from a linear congruential generator with a constant
 * seed, so every run blurs the same pixels and the expected averages can be recomputed in the
 * test.
 */
#include "support/TestMain.h"

#include "core/util/ColorHelpers.h"
#include "core/util/ImageHelpers.h"

#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/Window.h"

class tst_ImageHelpers : public QObject
{
    Q_OBJECT

    static QImage noise(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGBA8888);
        quint32 seed = 12345;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Unsigned arithmetic wraps modulo 2^32, and the channels take the higher bytes of
                // the state.
                seed = seed * 1103515245u + 12345u;
                image.setPixel(
                    x, y, qRgba(int(seed >> 8) & 0xff, int(seed >> 16) & 0xff, int(seed >> 24) & 0xff, 255));
            }
        }
        return image;
    }

private Q_SLOTS:
    void boxSizes_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("box");
        // The rows fit amount times 40, truncated, then made odd: 0.1 gives 4 and so 5, and 0.5
        // gives 20 and so 21.
        QTest::newRow("0") << 0.0 << 1;
        QTest::newRow("0.5") << 0.5 << 21;
        QTest::newRow("1") << 1.0 << 41;
        QTest::newRow("0.1") << 0.1 << 5;
        QTest::newRow("0.26 truncates to 10, made odd") << 0.26 << 11;
        QTest::newRow("below 0 counts as 0.5") << -1.0 << 21;
        QTest::newRow("above 1 counts as 0.5") << 2.0 << 21;
    }

    void boxSizes()
    {
        QFETCH(double, amount);
        QTEST(util::blurBoxSize(amount), "box");
    }

    void boxOfOneCopiesThePixels()
    {
        const QImage source = noise(9, 7);
        // Amount 0 gives a box of 1, so each pixel is its own average; the result is RGBX8888 even
        // though the input is RGBA.
        const QImage blurred = util::blurredImage(source, 0);
        QCOMPARE(blurred.size(), source.size());
        QCOMPARE(blurred.format(), QImage::Format_RGBX8888);
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x)
                QCOMPARE(blurred.pixel(x, y), source.pixel(x, y));
        }
    }

    void eachPixelIsTheAverageOfItsBox()
    {
        const QImage source = noise(30, 26);
        // A box of 5 reaches two pixels on each side.
        const int box = util::blurBoxSize(0.1); // 5
        const QImage blurred = util::blurredImage(source, 0.1);
        // The corners and the point near an edge make the box reach past the image.
        for (const QPoint p : {QPoint(0, 0), QPoint(15, 13), QPoint(29, 25), QPoint(1, 24)}) {
            int sums[3] = {0, 0, 0};
            for (int dy = -box / 2; dy <= box / 2; ++dy) {
                for (int dx = -box / 2; dx <= box / 2; ++dx) {
                    // The edges extend outwards.
                    const QRgb c = source.pixel(qBound(0, p.x() + dx, 29), qBound(0, p.y() + dy, 25));
                    sums[0] += qRed(c);
                    sums[1] += qGreen(c);
                    sums[2] += qBlue(c);
                }
            }
            const int area = box * box;
            const QRgb got = blurred.pixel(p);
            // Adding half the area before dividing rounds to the nearest integer: with 25 pixels,
            // 12 is added.
            QCOMPARE(qRed(got), (sums[0] + area / 2) / area);
            QCOMPARE(qGreen(got), (sums[1] + area / 2) / area);
            QCOMPARE(qBlue(got), (sums[2] + area / 2) / area);
            QCOMPARE(qAlpha(got), 255);
        }
    }

    void outOfRangeBlursLikeAHalf()
    {
        const QImage source = noise(50, 40);
        QCOMPARE(util::blurredImage(source, -1), util::blurredImage(source, 0.5));
        QCOMPARE(util::blurredImage(source, 2), util::blurredImage(source, 0.5));
        // Amount 2 is not clamped to 1: it blurs with a box of 21, like 0.5, not 41.
        QVERIFY(util::blurredImage(source, 2) != util::blurredImage(source, 1));
    }

    void nullImageComesBackAsItIs() { QVERIFY(util::blurredImage(QImage(), 0.5).isNull()); }

    void colourBits24To31AreIgnored()
    {
        const QColor low = util::colorWithRGBHex(0x3DABEDu, 0.5);
        const QColor high = util::colorWithRGBHex(0xFF3DABEDu, 0.5);
        // The top byte of the value is dropped, and alpha comes from the second argument.
        QCOMPARE(high, low);
        QCOMPARE(low.red(), 0x3D);
        QCOMPARE(low.green(), 0xAB);
        QCOMPARE(low.blue(), 0xED);
        QVERIFY(qAbs(low.alphaF() - 0.5f) < 1e-3f);
    }

    void imageOfAColour()
    {
        const QImage image = util::imageWithColor(QColor(10, 20, 30, 128));
        QCOMPARE(image.size(), QSize(1, 1));
        QCOMPARE(image.devicePixelRatio(), 1.0);
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(image.pixelColor(0, 0), QColor(10, 20, 30, 128));
    }

    void screenshotShowsTheKeyWindow()
    {
        platform::Window window;
        platform::setBackgroundColor(&window, Qt::red);
        auto *box = new QWidget(&window);
        platform::setBackgroundColor(box, Qt::blue);
        // A blue 10-by-10 box sits at the origin of a red window.
        box->setGeometry(0, 0, 10, 10);
        window.makeKeyAndVisible();
        const QImage shot = util::screenshot();
        const auto &screen = platform::Screen::main();
        // The shot is in device pixels: the screen bounds times its scale.
        QCOMPARE(shot.size(), (screen.bounds().size() * screen.scale()).toSize());
        QCOMPARE(shot.pixelColor(4, 4), QColor(Qt::blue));
        // A point near the far corner, outside the box, shows the window's red.
        QCOMPARE(shot.pixelColor(shot.width() - 4, shot.height() - 4), QColor(Qt::red));
    }
};

QELUX_TEST_MAIN(tst_ImageHelpers)

#include "tst_ImageHelpers.moc"
