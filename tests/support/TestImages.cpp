/*
 * Makes small one-colour PNG bytes and pixmaps for image tests, and reads back the colour a label
 * shows. It also counts the image loader's finished answers per URL, counts the client's requests
 * still under way for a URL, and checks whether a button's drawn title reaches its sides. The PNG
 * makers fill a QImage and encode it into an in-memory buffer. ImageAnswers listens to the HTTP
 * client's activity signal and defers each count through the event loop, so a waiting test sees a
 * count only after the loader's own handler has run.
 */
#include "TestImages.h"

#include "UiDriver.h"

#include "platform/HttpClient.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLabel>

namespace testsupport {

QByteArray png(const QColor &color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray png(const QColor &color, const QSize &size)
{
    // The product is taken in 64 bits so a huge size cannot overflow int. For example, 3000 x 2000
    // is 6,000,000, above the limit, so the image is 1-bit and black whatever colour was asked.
    const bool large = qint64(size.width()) * size.height() > 4'000'000;
    QImage image(size, large ? QImage::Format_Mono : QImage::Format_RGB32);
    image.fill(large ? QColor(Qt::black) : color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QPixmap placeholder()
{
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::gray);
    return pixmap;
}

QColor shown(const QLabel &label)
{
    const QPixmap pixmap = label.pixmap();
    // Pixel (2, 2) lies inside both the 8 x 8 test images and the placeholder, so any one-colour
    // pixmap reports its colour here.
    return pixmap.isNull() ? QColor() : pixmap.toImage().pixelColor(2, 2);
}

ImageAnswers::ImageAnswers()
{
    // The loader handles the same answer directly when it arrives: the count, queued, comes after it.
    connect(&platform::HttpClient::activity(), &platform::HttpActivity::finished, this,
            [this](const QUrl &url) {
                // Queued to this object, the increment runs on a later pass of the event loop,
                // after any directly connected handler of the same signal.
                QMetaObject::invokeMethod(
                    this, [this, url] { ++m_counts[url]; }, Qt::QueuedConnection);
            });
}

bool ImageAnswers::waitFor(const QUrl &url, int count) const
{
    // The URL is captured by reference; this is sound because waitFor returns before this call
    // does.
    return UiDriver::waitFor([this, &url, count] { return this->count(url) >= count; });
}

int requestsUnderWay(const QUrl &url)
{
    const QList<platform::HttpClient::Flight> flights = platform::HttpClient::inFlight();
    return int(
        std::count_if(flights.begin(), flights.end(),
                      [&url](const platform::HttpClient::Flight &flight) { return flight.url == url; }));
}

bool titleTouchesSides(QAbstractButton *button)
{
    const QString title = button->text();
    // Two grabs are taken, with and without the title; pixels that differ are the title's ink. The
    // title is put back before the columns are compared.
    const QImage with = button->grab().toImage();
    button->setText(QString());
    const QImage without = button->grab().toImage();
    button->setText(title);
    const auto inkInColumn = [&](int x) {
        for (int y = 0; y < with.height(); ++y) {
            if (with.pixel(x, y) != without.pixel(x, y))
                return true;
        }
        return false;
    };
    // Only the first and last columns are compared. A zero-width grab has no columns and counts as
    // not touching.
    return with.width() > 0 && (inkInColumn(0) || inkInColumn(with.width() - 1));
}

} // namespace testsupport
