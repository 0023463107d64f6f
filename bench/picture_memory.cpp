// The home banner full, with as many pictures as it shows, from an in-process peer, each under a URL of its
// own so that no cache shares them: the peak and the final resident memory of banners of 640 x 320 pixels
// (the baseline), of 4000 x 4000 (under the pixel limit, decoded at the banner's size) and of 5600 x 5600
// (over it, refused). Each runs in a child process of its own, so that its figures are its own. Goal: every
// run under 150 MB.
//
// picture_memory                     runs the three and compares them
// picture_memory --picture FILE      runs one: the banner shows FILE on every page, one line of figures

#include "Measure.h"

#include "peer/HttpPeer.h"
#include "products/BannerView.h"

#include "platform/Window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

// The banner asks for no more pictures than it has pages: a longer list would never be served whole.
constexpr int kBanners = BannerView::kMostPictures;

int runBanner(const QString &path)
{
    bench::logOnlyFaults();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray picture = file.readAll();
    int served = 0;
    peer::Server server([&](const peer::Request &, const peer::Server::Reply &reply) {
        ++served;
        reply(peer::Response::raw(picture, "image/png"));
    });
    if (!server.listenOnLoopback())
        return 1;
    const double before = bench::residentMegabytes("VmRSS:");

    platform::Window window;
    window.makeKeyAndVisible();
    auto *banner = new BannerView(QRectF(0, 64, 320, 160), &window);
    QStringList urls;
    for (int i = 0; i < kBanners; ++i)
        urls << server.url(QStringLiteral("/banner/%1.png").arg(i)).toString();
    banner->setBanImageArray(urls);
    banner->show();
    if (!bench::waitUntil([&] { return served >= kBanners; }))
        return 1;
    // The last answers are decoded once they are in: on until a second passes with nothing new.
    qint64 quiet = 0;
    QElapsedTimer still;
    still.start();
    while (still.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (served != quiet) {
            quiet = served;
            still.restart();
        }
    }
    // What the pages hold, by size: the pictures, or the placeholder where one was refused.
    QMap<QString, int> held;
    for (QLabel *page : banner->findChildren<QLabel *>()) {
        if (page->objectName().startsWith(QLatin1String("bannerPage")))
            ++held[QStringLiteral("%1x%2").arg(page->pixmap().width()).arg(page->pixmap().height())];
    }
    QStringList pages;
    for (auto it = held.begin(); it != held.end(); ++it)
        pages << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    std::printf("served=%d pages=%s before_mb=%.1f peak_mb=%.1f end_mb=%.1f\n", served,
                qPrintable(pages.join(QLatin1Char(','))), before, bench::residentMegabytes("VmHWM:"),
                bench::residentMegabytes("VmRSS:"));
    return 0;
}

bool writePicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, width / 2, height / 2), QColor(230, 90, 40));
    painter.end();
    return image.save(path, "PNG");
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessNamed();
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("QELUX_HOME"))
        qputenv("QELUX_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const QString picture = bench::caseArgument(app.arguments(), QStringLiteral("--picture"));
    if (!picture.isEmpty())
        return runBanner(picture);

    QTemporaryDir dir;
    const QList<QSize> sizes{{640, 320}, {4000, 4000}, {5600, 5600}};
    QTextStream out(stdout);
    for (const QSize &size : sizes) {
        const QString path = dir.filePath(QStringLiteral("%1x%2.png").arg(size.width()).arg(size.height()));
        if (!writePicture(path, size.width(), size.height())) {
            std::fprintf(stderr, "picture_memory: cannot write %s\n", qPrintable(path));
            return 1;
        }
        // A fresh data folder each time: no run finds another's pictures in the disk cache.
        QDir(home.path()).removeRecursively();
        QDir().mkpath(home.path());
        const QString line = bench::runChild(app.applicationFilePath(), {QStringLiteral("--picture"), path});
        if (line.isEmpty()) {
            std::fprintf(stderr, "picture_memory: the run of %s failed\n", qPrintable(path));
            return 1;
        }
        out << QStringLiteral("%1 banners of %2 x %3 (%4 KB): %5\n")
                   .arg(kBanners)
                   .arg(size.width())
                   .arg(size.height())
                   .arg(QFileInfo(path).size() / 1024)
                   .arg(line);
    }
    return 0;
}
