#include "TestImages.h"

#include "UiDriver.h"

#include "platform/HttpClient.h"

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

QPixmap placeholder()
{
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::gray);
    return pixmap;
}

QColor shown(const QLabel &label)
{
    const QPixmap pixmap = label.pixmap();
    return pixmap.isNull() ? QColor() : pixmap.toImage().pixelColor(2, 2);
}

ImageAnswers::ImageAnswers()
{
    // The loader handles the same answer directly when it arrives: the count, queued, comes after it.
    connect(&platform::HttpClient::activity(), &platform::HttpActivity::finished, this,
            [this](const QUrl &url) {
                QMetaObject::invokeMethod(
                    this, [this, url] { ++m_counts[url]; }, Qt::QueuedConnection);
            });
}

bool ImageAnswers::waitFor(const QUrl &url, int count) const
{
    return UiDriver::waitFor([this, &url, count] { return this->count(url) >= count; });
}

int requestsUnderWay(const QUrl &url)
{
    const QList<platform::HttpClient::Flight> flights = platform::HttpClient::inFlight();
    return int(
        std::count_if(flights.begin(), flights.end(),
                      [&url](const platform::HttpClient::Flight &flight) { return flight.url == url; }));
}

} // namespace testsupport
