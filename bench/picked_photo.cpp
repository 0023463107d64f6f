// A photo chosen in the picture picker's file chooser and reduced to the business card, as a person picks
// one: the peak and the final resident memory of a small photo (the baseline) against photos as large as the
// picker takes, of 8 and of 16 bits a channel, and a JPEG. Each runs in a child process
// of its own, so that its figures are its own. Goal: every pick under 300 MB.
//
// picked_photo                     runs them all and compares them
// picked_photo --photo FILE        runs one: picks FILE, one line of figures

#include "Measure.h"

#include "broker/AgentCertificationViewController.h"

#include "platform/ImagePickerController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

class Receiver final : public platform::ImagePickerControllerDelegate
{
public:
    QImage card;
    QSize picked;
    bool done = false;

    void imagePickerControllerDidFinishPickingMediaWithInfo(platform::ImagePickerController *,
                                                            const platform::PickedMedia &info) override
    {
        picked = info.editedImage.size();
        card = AgentCertificationViewController::reducedCard(info.editedImage);
        done = true;
    }
    void imagePickerControllerDidCancel(platform::ImagePickerController *) override { done = true; }
};

int runPick(const QString &path)
{
    auto picker = std::make_shared<platform::ImagePickerController>();
    auto receiver = std::make_shared<Receiver>();
    picker->setDelegate(receiver);
    QWidget *view = picker->view();
    view->show();
    QCoreApplication::processEvents();
    const double before = bench::residentMegabytes("VmRSS:");

    auto *choose = view->findChild<QPushButton *>(QStringLiteral("pickerChoose"));
    if (!choose)
        return 1;
    choose->click();
    auto *dialog = view->findChild<QFileDialog *>();
    auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!name)
        return 1;
    name->setText(path);
    QElapsedTimer timer;
    timer.start();
    QMetaObject::invokeMethod(dialog, "accept");
    if (!bench::waitUntil([&] { return receiver->done; }))
        return 1;
    std::printf("picked=%dx%d card=%dx%d ms=%lld before_mb=%.1f peak_mb=%.1f end_mb=%.1f\n",
                receiver->picked.width(), receiver->picked.height(), receiver->card.width(),
                receiver->card.height(), timer.elapsed(), before, bench::residentMegabytes("VmHWM:"),
                bench::residentMegabytes("VmRSS:"));
    return 0;
}

// A smooth picture, one band of it at a time: the writer holds the file's pixels once.
QImage gradient(const QSize &size, QImage::Format format)
{
    QImage image(size, format);
    if (image.isNull())
        return image;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const quint16 r = quint16(65535.0 * x / size.width());
            const quint16 g = quint16(65535.0 * y / size.height());
            const quint16 b = quint16(65535.0 * (x + y) / (size.width() + size.height()));
            if (format == QImage::Format_RGBX64)
                reinterpret_cast<QRgba64 *>(image.scanLine(y))[x] = QRgba64::fromRgba64(r, g, b, 65535);
            else
                reinterpret_cast<QRgb *>(image.scanLine(y))[x] = qRgb(r >> 8, g >> 8, b >> 8);
        }
    }
    return image;
}

struct Photo
{
    QString name;
    QSize size;
    QImage::Format format;
    const char *type;
};

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessNamed();
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("QELUX_HOME"))
        qputenv("QELUX_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const QString picked = bench::caseArgument(app.arguments(), QStringLiteral("--photo"));
    if (!picked.isEmpty())
        return runPick(picked);

    // Up to the picker's bound of 60 million pixels.
    const QList<Photo> photos{
        {QStringLiteral("640x480.png"), {640, 480}, QImage::Format_RGB32, "PNG"},
        {QStringLiteral("8000x7500.png"), {8000, 7500}, QImage::Format_RGB32, "PNG"},
        {QStringLiteral("4000x4000-16.png"), {4000, 4000}, QImage::Format_RGBX64, "PNG"},
        {QStringLiteral("7700x7700-16.png"), {7700, 7700}, QImage::Format_RGBX64, "PNG"},
        {QStringLiteral("8000x7500.jpg"), {8000, 7500}, QImage::Format_RGB32, "JPEG"},
    };
    QTemporaryDir dir;
    QTextStream out(stdout);
    double baseline = 0;
    for (const Photo &photo : photos) {
        const QString path = dir.filePath(photo.name);
        {
            const QImage image = gradient(photo.size, photo.format);
            if (image.isNull() || !image.save(path, photo.type, 50)) {
                std::fprintf(stderr, "picked_photo: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
        const QString line = bench::runChild(app.applicationFilePath(), {QStringLiteral("--photo"), path});
        if (line.isEmpty()) {
            std::fprintf(stderr, "picked_photo: the pick of %s failed\n", qPrintable(path));
            return 1;
        }
        const double peak = bench::figures(line).value(QStringLiteral("peak_mb")).toDouble();
        if (baseline == 0)
            baseline = peak;
        out << QStringLiteral("%1 (%2 KB): %3 peak/baseline=%4\n")
                   .arg(photo.name)
                   .arg(QFileInfo(path).size() / 1024)
                   .arg(line)
                   .arg(baseline > 0 ? peak / baseline : 0, 0, 'f', 2);
        out.flush();
    }
    return 0;
}
