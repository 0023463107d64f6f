/*
 * Image utilities: a screenshot composed from the visible platform windows, a one-pixel colour
 * image, and a box blur. The screenshot paints the other windows first and the key window last, so
 * it lies on top. The blur makes two sliding-window passes: a horizontal one into a buffer of row
 * sums, then a vertical one over those sums into the result.
 */
#include "ImageHelpers.h"

#include "platform/Application.h"
#include "platform/Screen.h"
#include "platform/Window.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace util {

QImage screenshot()
{
    const auto &screen = platform::Screen::main();
    const double scale = screen.scale();
    // Sized in device pixels (bounds times scale) with that ratio set, so painting in points fills
    // it. It stays transparent where no window draws.
    QImage image((screen.bounds().size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);

    std::vector<QWidget *> windows;
    platform::Window *key = platform::Application::shared().keyWindow();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Only visible platform windows are collected here. The key window is skipped so it can be
        // appended last and drawn over the rest.
        if (qobject_cast<platform::Window *>(widget) && widget->isVisible() && widget != key)
            windows.push_back(widget);
    }
    if (key && key->isVisible())
        windows.push_back(key);

    QPainter painter(&image);
    for (QWidget *window : windows) {
        painter.save();
        // Each window renders at the image's origin, with its background and children; save and
        // restore keep one window's painter state from reaching the next.
        window->render(&painter, QPoint(0, 0), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter.restore();
    }
    painter.end();
    return image;
}

QImage imageWithColor(const QColor &color)
{
    // Format_ARGB32 keeps the colour's alpha as given, not premultiplied.
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setDevicePixelRatio(1.0);
    image.fill(color);
    return image;
}

int blurBoxSize(double amount)
{
    if (amount < 0.0 || amount > 1.0)
        amount = 0.5;
    // Example: 0.25 gives int(10.0) = 10, and 10 | 1 gives 11, so the radius is 5.
    return int(amount * 40) | 1;
}

QImage blurredImage(const QImage &image, double amount)
{
    if (image.isNull())
        return image;
    const int box = blurBoxSize(amount);
    const int radius = box / 2;
    const QImage source = image.convertToFormat(QImage::Format_RGBA8888);
    const int w = source.width();
    const int h = source.height();

    // The box is separable: sum each row over the box's width, then sum those sums over its height, and
    // divide once by the box's area (rounding to nearest), which equals the average over the whole box.
    // Both sums slide along the line, so the cost does not grow with the box. The fourth channel is left
    // out: the result ignores it.
    constexpr int kChannels = 3;
    std::vector<quint32> rowSums(size_t(w) * size_t(h) * kChannels);
    const auto rowSum = [&](int x, int y) {
        return rowSums.data() + (size_t(y) * size_t(w) + size_t(x)) * kChannels;
    };
    for (int y = 0; y < h; ++y) {
        const uchar *line = source.constScanLine(y);
        // x is clamped to the row, so reads past either edge repeat the edge pixel. Byte 4*x + c
        // follows the RGBA8888 order.
        const auto pixel = [&](int x, int c) { return quint32(line[std::clamp(x, 0, w - 1) * 4 + c]); };
        for (int c = 0; c < kChannels; ++c) {
            quint32 sum = 0;
            // Primes the sum for x = 0 over -radius..radius; the left half consists of copies of
            // pixel 0.
            for (int k = -radius; k <= radius; ++k)
                sum += pixel(k, c);
            for (int x = 0; x < w; ++x) {
                rowSum(x, y)[c] = sum;
                // After storing the sum for x, slides the window one step: the pixel entering at x
                // + radius + 1 is added and the one leaving at x - radius is dropped.
                sum += pixel(x + radius + 1, c);
                sum -= pixel(x - radius, c);
            }
        }
    }

    QImage result(w, h, QImage::Format_RGBX8888);
    // The largest box is 41, so a column sum is at most 255 * 41 * 41 = 428655, well within
    // quint32.
    const quint32 area = quint32(box) * quint32(box);
    for (int x = 0; x < w; ++x) {
        for (int c = 0; c < kChannels; ++c) {
            const auto column = [&](int y) { return rowSum(x, std::clamp(y, 0, h - 1))[c]; };
            quint32 sum = 0;
            for (int k = -radius; k <= radius; ++k)
                sum += column(k);
            for (int y = 0; y < h; ++y) {
                // Rounds to nearest. With area 441, a sum of 220 gives (220 + 220) / 441 = 0 and a
                // sum of 221 gives 1.
                result.scanLine(y)[x * 4 + c] = uchar((sum + area / 2) / area);
                sum += column(y + radius + 1);
                sum -= column(y - radius);
            }
        }
    }
    // The passes never write the fourth byte, so it is set to 255 as RGBX requires.
    for (int y = 0; y < h; ++y) {
        uchar *line = result.scanLine(y);
        for (int x = 0; x < w; ++x)
            line[x * 4 + 3] = 0xff;
    }
    result.setDevicePixelRatio(1.0);
    return result;
}

} // namespace util
