// The business-card certification as an applicant meets it: the review state handed over, the stored card
// and the reason of a failed review, the photo choice and the upload, and the way back.
#include "ApplyTesting.h"

#include "support/DeviceRows.h"
#include "support/TestImages.h"
#include "support/TestMain.h"

#include "broker/AgentCertificationViewController.h"

#include "platform/ActionSheet.h"
#include "platform/ImagePickerController.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHud.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <cmath>

#include <sys/stat.h>

using testsupport::ScriptedAnswer;
using testsupport::UiDriver;
using namespace applytesting;

namespace {

// A smooth photo-like picture: a colour that changes in every direction, as light on a card does.
QRgba64 gradientAt(int x, int y, const QSize &size)
{
    const double u = double(x) / size.width();
    const double v = double(y) / size.height();
    const auto channel = [](double level) { return quint16(qBound(0.0, level, 1.0) * 65535 + 0.5); };
    return QRgba64::fromRgba64(channel(0.12 + 0.78 * u), channel(0.16 + 0.7 * v),
                               channel(0.5 + 0.39 * std::sin(6.2832 * (u + v))), 65535);
}

QImage gradient(const QSize &size, QImage::Format format)
{
    QImage image(size, QImage::Format_RGBX64);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgba64 *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = gradientAt(x, y, size);
    }
    return image.convertToFormat(format);
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendBigEndian(QByteArray &out, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char(value >> shift));
}

// The picture as an interlaced PNG of 16 bits a channel, which Qt does not write: seven passes of rows,
// each row unfiltered.
QByteArray interlacedPng(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGBX64);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&png](const char *type, const QByteArray &data) {
        appendBigEndian(png, quint32(data.size()));
        const QByteArray typed = QByteArray(type, 4) + data;
        png += typed;
        appendBigEndian(png, crc32(typed));
    };
    QByteArray header;
    appendBigEndian(header, quint32(image.width()));
    appendBigEndian(header, quint32(image.height()));
    header += QByteArray("\x10\x02\x00\x00\x01", 5);
    chunk("IHDR", header);
    const int startX[] = {0, 4, 0, 2, 0, 1, 0};
    const int startY[] = {0, 0, 4, 0, 2, 0, 1};
    const int stepX[] = {8, 8, 4, 4, 2, 2, 1};
    const int stepY[] = {8, 8, 8, 4, 4, 2, 2};
    QByteArray rows;
    for (int pass = 0; pass < 7; ++pass) {
        if (startX[pass] >= image.width() || startY[pass] >= image.height())
            continue;
        for (int y = startY[pass]; y < image.height(); y += stepY[pass]) {
            rows.append('\0');
            const auto *line = reinterpret_cast<const QRgba64 *>(image.constScanLine(y));
            for (int x = startX[pass]; x < image.width(); x += stepX[pass]) {
                for (const quint16 level : {line[x].red(), line[x].green(), line[x].blue()}) {
                    rows.append(char(level >> 8));
                    rows.append(char(level & 0xff));
                }
            }
        }
    }
    // qCompress puts the length before the zlib stream that the chunk holds.
    chunk("IDAT", qCompress(rows).mid(4));
    chunk("IEND", {});
    return png;
}

// How many colours the picture holds.
int colours(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        seen.unite(QSet<QRgb>(line, line + image.width()));
    }
    return int(seen.size());
}

// The mean difference of two pictures of one size, per channel, in levels of 255.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            total +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return total / (3.0 * left.width() * left.height());
}

constexpr QSize kGradientSize(2400, 1800);
// What the card area shows of it, drawn at the area's size: about 53,000 colours; a flattened card, 2,800.
constexpr int kPreviewColours = 30000;

} // namespace

class tst_AgentCertificationViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    QUrl cardUrl() { return server().url(QStringLiteral("/card.png")); }

    // Opens the screen over a plain one, as the application would with the state (or as the agreement
    // would, with no origin).
    AgentCertificationViewController *open(const QString &typeStr, const QString &state)
    {
        if (!launchAs(demo::kUser.record()))
            return nullptr;
        rootNavigation()->pushViewController(std::make_shared<BaseViewController>(), false);
        auto screen = std::make_shared<AgentCertificationViewController>();
        screen->setTypeStr(typeStr);
        screen->setIsInvitationStr(state);
        pushKeepingTabBar(screen);
        return top<AgentCertificationViewController>();
    }

    static QWidget *named(const char *name) { return UiDriver::findByName(QString::fromLatin1(name)); }

    // From the card's picture when the review refused one, from the add button otherwise.
    static bool pick(const QImage &photo)
    {
        QWidget *cover = named("shenheShibaiView");
        return UiDriver::pickPhoto(cover && UiDriver::isShown(cover) ? cover : named("addBtn"), photo);
    }

    // Chooses the file in the album's file chooser, as a person would.
    static bool chooseFile(const QString &path) { return UiDriver::choosePhotoFile(named("addBtn"), path); }

    // Opens the album from the card area and chooses one of the test's photos in its file chooser, leaving
    // its read to run: the picker.
    platform::ImagePickerController *startChoosing(const char *file)
    {
        if (!UiDriver::tap(named("addBtn")) || !UiDriver::tapSheetButton(QStringLiteral("相册")))
            return nullptr;
        settle();
        platform::ImagePickerController *picker = platform::ImagePickerController::visiblePicker();
        if (!picker || !UiDriver::tap(named("pickerChoose")))
            return nullptr;
        auto *dialog = picker->view()->findChild<QFileDialog *>();
        auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name)
            return nullptr;
        name->setText(m_photos.filePath(QString::fromLatin1(file)));
        QMetaObject::invokeMethod(dialog, "accept");
        return picker;
    }

    // Photos of the sizes phones take, made once: one colour each, so the files stay small.
    QTemporaryDir m_photos;

    static bool savePhoto(const QString &path, const QSize &size, QImage::Format format)
    {
        QImage photo(size, format);
        if (photo.isNull())
            return false;
        photo.fill(QColor(40, 180, 90));
        // Quick to write, and still small: one colour compresses at any level.
        return photo.save(path, "PNG", 80);
    }

    // The user's card photo and the reason it was refused, as every run's server has them.
    void serveCard()
    {
        server().serve(QStringLiteral("/card.png"),
                       ScriptedAnswer::body(testsupport::png(Qt::red), "image/png"));
        server().answer(
            testsupport::kCas, QStringLiteral("GetUserAvatar"),
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("avatar"), cardUrl().toString()},
                                           {QStringLiteral("remarks"), QStringLiteral("名片模糊")}}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(savePhoto(m_photos.filePath(QStringLiteral("4032x3024.png")), QSize(4032, 3024),
                          QImage::Format_RGB888));
        QVERIFY(savePhoto(m_photos.filePath(QStringLiteral("6000x4500.png")), QSize(6000, 4500),
                          QImage::Format_RGB888));
        QVERIFY(savePhoto(m_photos.filePath(QStringLiteral("8000x6000.png")), QSize(8000, 6000),
                          QImage::Format_RGB888));
        QVERIFY(savePhoto(m_photos.filePath(QStringLiteral("4000x4000-16.png")), QSize(4000, 4000),
                          QImage::Format_RGBX64));
        QFile deep(m_photos.filePath(QStringLiteral("4000x4000-16.png")));
        QVERIFY(deep.open(QIODevice::ReadOnly));
        // The bit depth in the PNG's header.
        QCOMPARE(int(deep.read(25).at(24)), 16);
        const QImage smooth = gradient(kGradientSize, QImage::Format_RGB32);
        QVERIFY(smooth.save(m_photos.filePath(QStringLiteral("gradient-8.png")), "PNG", 10));
        QVERIFY(smooth.save(m_photos.filePath(QStringLiteral("gradient.jpg")), "JPEG", 95));
        const QImage deepSmooth = gradient(kGradientSize, QImage::Format_RGBX64);
        QVERIFY(deepSmooth.save(m_photos.filePath(QStringLiteral("gradient-16.png")), "PNG", 10));
        QFile interlaced(m_photos.filePath(QStringLiteral("gradient-16-interlaced.png")));
        QVERIFY(interlaced.open(QIODevice::WriteOnly));
        QVERIFY(interlaced.write(interlacedPng(deepSmooth)) > 0);
        interlaced.close();
        // What Qt reads of the hand-written file is the picture.
        QCOMPARE(QImage(interlaced.fileName()).convertToFormat(QImage::Format_RGBX64), deepSmooth);
        // Refused by its header: one bit a pixel is enough.
        QVERIFY(savePhoto(m_photos.filePath(QStringLiteral("9000x7000.png")), QSize(9000, 7000),
                          QImage::Format_Mono));
        QCOMPARE(::mkfifo(QFile::encodeName(m_photos.filePath(QStringLiteral("fifo.png"))).constData(), 0600),
                 0);
    }

    void init()
    {
        ScreenTest::init();
        serveCard();
    }

    // A reason of several lines shows whole: the label grows, and the tips and the button move below it.
    void aLongReasonShowsWhole()
    {
        const QString reason =
            QStringLiteral("名片照片模糊,请重新拍摄清晰的实物名片,并确认名片上的手机号码与注册手机号码一致");
        server().answer(testsupport::kCas, QStringLiteral("GetUserAvatar"),
                        ScriptedAnswer::ok(QJsonObject{{QStringLiteral("remarks"), reason}}));
        AgentCertificationViewController *screen = open(QStringLiteral("显示"), QStringLiteral("3"));
        QVERIFY(screen);
        auto *label = static_cast<QLabel *>(named("warningLB"));
        QCOMPARE(label->text(), QStringLiteral("审核失败原因:") + reason);
        const QRectF frame = platform::frame(label);
        QVERIFY(frame.height() >= label->heightForWidth(int(frame.width())));
        QVERIFY(frame.height() > 20);
        QCOMPARE(platform::frame(named("tipsHeading")).top(), frame.bottom() + 10);
        QVERIFY(platform::frame(named("LogOutBtn")).top() > platform::frame(named("tipsHeading")).bottom());
    }

    void reviewStateDecidesWhatShows_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<QString>("reviewText");
        QTest::addColumn<bool>("reupload");
        QTest::addColumn<bool>("reason");
        QTest::addColumn<bool>("upload");
        QTest::newRow("2: in review")
            << QStringLiteral("2") << false << QStringLiteral("审核中") << false << false << false;
        QTest::newRow("3: upload again") << QStringLiteral("3") << false << QString() << true << true << true;
        QTest::newRow("4: not passed")
            << QStringLiteral("4") << false << QStringLiteral("审核失败") << false << true << false;
        QTest::newRow("none: from the agreement") << QString() << true << QString() << false << false << true;
        QTest::newRow("other") << QStringLiteral("5") << true << QString() << false << false << true;
    }

    void reviewStateDecidesWhatShows()
    {
        QFETCH(QString, state);
        QFETCH(bool, plus);
        QFETCH(QString, reviewText);
        QFETCH(bool, reupload);
        QFETCH(bool, reason);
        QFETCH(bool, upload);
        testsupport::ImageAnswers answers;
        AgentCertificationViewController *screen = open(QStringLiteral("显示"), state);
        QVERIFY(screen);
        QCOMPARE(UiDriver::textOf(named("navTitle")), QStringLiteral("经纪人认证"));
        const QList<testsupport::RecordedRequest> sent =
            server().requests(testsupport::kCas, QStringLiteral("GetUserAvatar"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().form.value(QStringLiteral("userid")), demo::kUser.id);

        QCOMPARE(UiDriver::isShown(named("jiaImageView")), plus);
        QCOMPARE(UiDriver::isShown(named("shangchuanLB")), plus);
        QCOMPARE(UiDriver::isShown(named("shenhezhongView")), !reviewText.isEmpty());
        if (!reviewText.isEmpty())
            QCOMPARE(UiDriver::textOf(named("shenhezhongLabel")), reviewText);
        QCOMPARE(UiDriver::isShown(named("shenheShibaiView")), reupload);
        QCOMPARE(UiDriver::isShown(named("LogOutBtn")), upload);
        QCOMPARE(bool(named("warningLB")), reason);
        if (reason)
            QCOMPARE(UiDriver::textOf(named("warningLB")), QStringLiteral("审核失败原因:名片模糊"));
        else
            QVERIFY(UiDriver::findAllByText(QStringLiteral("审核失败原因:名片模糊")).isEmpty());
        // The tips come below the reason where there is one.
        const double cardBottom = platform::frame(named("addBtn")).bottom();
        QCOMPARE(platform::frame(named("tipsHeading")).top(), reason ? cardBottom + 40 : cardBottom + 15);

        // The stored card shows on the card area.
        QVERIFY(answers.waitFor(cardUrl()));
        UiDriver::processEvents();
        QCOMPARE(testsupport::shown(*static_cast<QLabel *>(named("storedCard"))), QColor(Qt::red));

        // In review or refused, the card area takes no tap: nothing to pick.
        UiDriver::tap(named("addBtn"));
        QCOMPARE(UiDriver::actionSheet() != nullptr, reviewText.isEmpty());
    }

    // Photos as phones take them, chosen from a file after the stored card (a server picture) was decoded,
    // are taken and reduced; one over 60 million pixels is refused as too large, and nothing is taken.
    void photosFromAPhoneAreTaken_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("4032 x 3024") << QStringLiteral("4032x3024.png") << QString();
        QTest::newRow("6000 x 4500") << QStringLiteral("6000x4500.png") << QString();
        QTest::newRow("8000 x 6000") << QStringLiteral("8000x6000.png") << QString();
        QTest::newRow("4000 x 4000, 16 bits a channel") << QStringLiteral("4000x4000-16.png") << QString();
        QTest::newRow("9000 x 7000") << QStringLiteral("9000x7000.png") << QStringLiteral("图片太大");
        // No file at all: nothing would ever come to read, and the reader would wait for ever.
        QTest::newRow("a FIFO") << QStringLiteral("fifo.png") << QStringLiteral("无法读取这张图片");
    }

    void photosFromAPhoneAreTaken()
    {
        QFETCH(QString, file);
        QFETCH(QString, refusal);
        const QString path = m_photos.filePath(file);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        testsupport::ImageAnswers answers;
        AgentCertificationViewController *screen = open(QString(), QString());
        QVERIFY(screen);
        QVERIFY(answers.waitFor(cardUrl()));
        UiDriver::processEvents();
        QCOMPARE(testsupport::shown(*static_cast<QLabel *>(named("storedCard"))), QColor(Qt::red));

        QVERIFY(chooseFile(path));

        if (!refusal.isEmpty()) {
            QCOMPARE(UiDriver::alertMessage(), refusal);
            QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
            QVERIFY(platform::ImagePickerController::visiblePicker());
            QVERIFY(screen->image().isNull());
            return;
        }
        QVERIFY2(!UiDriver::alert(), qPrintable(UiDriver::alertMessage()));
        QVERIFY(!platform::ImagePickerController::visiblePicker());
        QCOMPARE(screen->image().size(), QSize(200, 200));
        // The photo's own colour, not a placeholder's.
        QCOMPARE(screen->image().pixelColor(100, 100).green() > 150, true);
    }

    // A photo of tens of millions of pixels takes seconds to read: the file is read off the window's thread.
    // As the chooser closes the window is back, the indicator up over it and the photo still on its way;
    // once read, the photo comes to the card and the indicator goes.
    void aLargePhotoIsReadWhileTheWindowGoesOn_data() { testsupport::addDeviceRows(); }

    void aLargePhotoIsReadWhileTheWindowGoesOn()
    {
        QFETCH(QString, device);
        QVERIFY(useDevice(device));
        AgentCertificationViewController *screen = open(QString(), QString());
        QVERIFY(screen);
        const QPointer<platform::ImagePickerController> picker = startChoosing("8000x6000.png");
        QVERIFY(picker);
        QVERIFY(platform::ProgressHud::isVisible());
        QCOMPARE(platform::ImagePickerController::visiblePicker(), picker.data());
        QVERIFY(screen->image().isNull());
        UiDriver::screenshot(QStringLiteral("screenshots/broker/photo-being-read-%1.png").arg(device));

        QVERIFY(UiDriver::waitFor([&] { return !picker || !picker->isReading(); }, 120000));
        UiDriver::advance(1000);
        QVERIFY2(!UiDriver::alert(), qPrintable(UiDriver::alertMessage()));
        QVERIFY(!platform::ProgressHud::isVisible());
        QVERIFY(!platform::ImagePickerController::visiblePicker());
        QCOMPARE(screen->image().size(), QSize(200, 200));
        QCOMPARE(screen->image().pixelColor(100, 100).green() > 150, true);
    }

    // The picker or the whole window closed while a photo is read: the photo read late is dropped, and the
    // indicator goes with the picker.
    void aPhotoReadAfterThePickerClosedIsDropped_data()
    {
        QTest::addColumn<bool>("clientEnds");
        QTest::newRow("the picker is left") << false;
        QTest::newRow("the client ends") << true;
    }

    void aPhotoReadAfterThePickerClosedIsDropped()
    {
        QFETCH(bool, clientEnds);
        const QPointer<AgentCertificationViewController> screen = open(QString(), QString());
        QVERIFY(screen);
        const QPointer<platform::ImagePickerController> picker = startChoosing("6000x4500.png");
        QVERIFY(picker);
        QVERIFY(platform::ProgressHud::isVisible());
        if (clientEnds) {
            endClient();
            QVERIFY(!picker);
        } else {
            picker->cancel();
            QVERIFY(!platform::ProgressHud::isVisible());
        }
        // The read ends, and what it hands back finds nothing to act on, the picker on its way out or gone.
        QThreadPool::globalInstance()->waitForDone();
        UiDriver::processEvents();
        UiDriver::advance(1000);
        if (clientEnds)
            return;
        QVERIFY(screen);
        QVERIFY(screen->image().isNull());
        QVERIFY(!platform::ProgressHud::isVisible());
        QVERIFY(!platform::ImagePickerController::visiblePicker());
        QCOMPARE(top(), screen.data());
    }

    // A photo is reduced to the card as a picture tool would reduce it, averaged, not flattened into bands:
    // its colours stay on the card area and in the upload, a PNG of eight bits a channel in full colour.
    void photoKeepsItsColours_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("PNG, 8 bits a channel") << QStringLiteral("gradient-8.png");
        QTest::newRow("PNG, 16 bits a channel") << QStringLiteral("gradient-16.png");
        QTest::newRow("PNG, 16 bits a channel, interlaced") << QStringLiteral("gradient-16-interlaced.png");
        QTest::newRow("JPEG") << QStringLiteral("gradient.jpg");
    }

    void photoKeepsItsColours()
    {
        QFETCH(QString, file);
        server().answer(testsupport::kCas, QStringLiteral("AddAvatar"), ScriptedAnswer::ok(QJsonObject{}));
        QVERIFY(open(QString(), QString()));
        QVERIFY(chooseFile(m_photos.filePath(file)));
        QVERIFY2(!UiDriver::alert(), qPrintable(UiDriver::alertMessage()));
        QVERIFY(!platform::ImagePickerController::visiblePicker());
        const QImage reference = gradient(kGradientSize, QImage::Format_RGB32)
                                     .scaled(200, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        // The card area shows the photo in its shades.
        const QImage preview = named("addBtn")->grab().toImage();
        QVERIFY2(colours(preview) > kPreviewColours, qPrintable(QString::number(colours(preview))));

        QVERIFY(UiDriver::tapText(QStringLiteral("确认上传")));
        QVERIFY(server().waitForRequest(testsupport::kCas, QStringLiteral("AddAvatar")));
        const QList<peer::Part> parts =
            server().requests(testsupport::kCas, QStringLiteral("AddAvatar")).last().parts;
        QCOMPARE(parts.size(), 1);
        const QByteArray png = parts.first().data;
        QCOMPARE(parts.first().contentType, QByteArray("image/png"));
        // Its header: 8 bits a channel, in red, green and blue (with or without alpha), no palette.
        QVERIFY(png.startsWith("\x89PNG"));
        QCOMPARE(int(quint8(png.at(24))), 8);
        QVERIFY2(png.at(25) == 2 || png.at(25) == 6, qPrintable(QString::number(png.at(25))));
        const QImage sent = QImage::fromData(png, "PNG");
        QCOMPARE(sent.size(), QSize(200, 200));
        QVERIFY2(colours(sent) > 30000, qPrintable(QString::number(colours(sent))));
        // And it is the photo, each pixel where it belongs.
        const double off = meanDifference(sent, reference);
        QVERIFY2(off < 1.5, qPrintable(QString::number(off)));
        settle();
    }

    void uploadWithoutAPhotoAsksForOne()
    {
        AgentCertificationViewController *screen = open(QString(), QString());
        QVERIFY(screen);
        QVERIFY(UiDriver::tapText(QStringLiteral("确认上传")));
        testsupport::expectNothingSent(testsupport::kCas, QStringLiteral("AddAvatar"));
        testsupport::expectTip(QStringLiteral("请选择上传名片"));
    }

    void pictureChooserOpensInsideTheScreenInChinese_data() { testsupport::addDeviceRows(); }

    void pictureChooserOpensInsideTheScreenInChinese()
    {
        QFETCH(QString, device);
        QVERIFY(useDevice(device));
        serveCard();
        QVERIFY(open(QString(), QString()));
        QVERIFY(UiDriver::tap(named("addBtn")));
        QVERIFY(UiDriver::tapSheetButton(QStringLiteral("相册")));
        settle();
        QVERIFY(UiDriver::tap(named("pickerChoose")));
        UiDriver::processEvents();
        const QPointer<QFileDialog> dialog = UiDriver::window()->findChild<QFileDialog *>();
        QVERIFY(dialog);
        QVERIFY(UiDriver::isShown(dialog));
        // Drawn in the phone's window, over the whole picker.
        QVERIFY(!dialog->isWindow());
        QCOMPARE(dialog->window(), static_cast<QWidget *>(UiDriver::window()));
        const QRect inWindow(dialog->mapTo(UiDriver::window(), QPoint(0, 0)), dialog->size());
        QVERIFY(UiDriver::window()->rect().contains(inWindow));
        UiDriver::screenshot(QStringLiteral("screenshots/broker/picture-chooser-%1.png").arg(device));
        // Its own words in Chinese.
        QStringList shown;
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (UiDriver::isShown(button) && !button->text().isEmpty())
                shown << button->text();
        }
        QVERIFY2(shown.contains(QStringLiteral("取消")), qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY2(!shown.contains(QStringLiteral("Cancel")), qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("取消"), dialog)));
        UiDriver::processEvents();
        QVERIFY(!dialog || !UiDriver::isShown(dialog));
        QVERIFY(platform::ImagePickerController::visiblePicker());
    }

    void sheetOffersTheAlbumAndTheCamera()
    {
        AgentCertificationViewController *screen = open(QString(), QString());
        QVERIFY(screen);
        QVERIFY(UiDriver::tap(named("addBtn")));
        platform::ActionSheet *sheet = UiDriver::actionSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->title(), QString());
        QCOMPARE(sheet->buttonTitles(),
                 (QStringList{QStringLiteral("相册"), QStringLiteral("拍照"), QStringLiteral("取消")}));
        // There is no camera here.
        QVERIFY(UiDriver::tapSheetButton(QStringLiteral("拍照")));
        settle();
        QVERIFY(!platform::ImagePickerController::visiblePicker());
        QCOMPARE(top(), screen);
        QVERIFY(UiDriver::tap(named("addBtn")));
        QVERIFY(UiDriver::tapSheetButton(QStringLiteral("取消")));
        settle();
        QVERIFY(!platform::ImagePickerController::visiblePicker());
        QVERIFY(UiDriver::tap(named("addBtn")));
        QVERIFY(UiDriver::tapSheetButton(QStringLiteral("相册")));
        settle();
        QVERIFY(platform::ImagePickerController::visiblePicker());
        QVERIFY(tapAndSettle(named("pickerCancel")));
        QVERIFY(!platform::ImagePickerController::visiblePicker());
        QVERIFY(screen->image().isNull());
    }

    void anyPhotoBecomesTwoHundredPixelsSquare_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(1000, 600);
        QTest::newRow("tall") << QSize(90, 1600);
        QTest::newRow("tiny") << QSize(1, 1);
    }

    void anyPhotoBecomesTwoHundredPixelsSquare()
    {
        QFETCH(QSize, size);
        QImage photo(size, QImage::Format_RGB32);
        photo.fill(QColor(200, 40, 40));
        const QImage card = AgentCertificationViewController::reducedCard(photo);
        QCOMPARE(card.size(), QSize(200, 200));
        // Stretched, not cropped or boxed: the photo covers every corner as it covers the middle.
        const QRgb middle = card.pixel(100, 100);
        QCOMPARE(qAlpha(middle), 255);
        for (const QPoint corner : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 199), QPoint(199, 199)})
            QCOMPARE(card.pixel(corner), middle);
    }

    void pickedPhotoReplacesTheReuploadCover()
    {
        AgentCertificationViewController *screen = open(QStringLiteral("显示"), QStringLiteral("3"));
        QVERIFY(screen);
        QVERIFY(UiDriver::isShown(named("shenheShibaiView")));
        QImage photo(640, 400, QImage::Format_RGB32);
        photo.fill(Qt::green);
        QVERIFY(pick(photo));
        QVERIFY(!UiDriver::isShown(named("shenheShibaiView")));
        QVERIFY(!UiDriver::isShown(named("storedCard")));
        QCOMPARE(screen->image().size(), QSize(200, 200));
    }

    void refusedUploadShowsItsMessageAndKeepsThePhoto()
    {
        AgentCertificationViewController *screen = open(QStringLiteral("显示"), QStringLiteral("3"));
        QVERIFY(screen);
        QImage photo(300, 300, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        QVERIFY(pick(photo));
        server().answer(testsupport::kCas, QStringLiteral("AddAvatar"),
                        ScriptedAnswer::refusal(1, QStringLiteral("名片图片无法识别")));
        QVERIFY(UiDriver::tapText(QStringLiteral("确认上传")));
        settle();
        testsupport::expectTip(QStringLiteral("名片图片无法识别"));
        QCOMPARE(top(), screen);
        QVERIFY(!screen->image().isNull());
        QVERIFY(!screen->isUploading());
    }

    void uploadFromTheApplicationPopsOneScreen()
    {
        AgentCertificationViewController *screen = open(QStringLiteral("显示"), QStringLiteral("3"));
        QVERIFY(screen);
        shell::tabBarAnimateHidden();
        QImage photo(300, 300, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        QVERIFY(pick(photo));
        int refreshes = 0;
        QObject context;
        platform::NotificationCenter::defaultCenter().addObserver(
            kRefresh, &context, [&](const platform::Notification &) { ++refreshes; });
        QVERIFY(UiDriver::tapText(QStringLiteral("确认上传")));
        settle();
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        QCOMPARE(refreshes, 1);
        QVERIFY(!top<AgentCertificationViewController>());
        QVERIFY(top<BaseViewController>());
        QVERIFY(tabBarShown());
    }

    void uploadKeepsTheTabBarOffAnApplicationOfAProductDetail()
    {
        server().answer(testsupport::kSystem, QStringLiteral("GetAgreement"), applicationPage(1));
        server().answer(testsupport::kCas, QStringLiteral("ConfirmEcoman"), reviewState(3));
        QVERIFY(launchAs(applicantLogin()));
        auto apply = std::make_shared<applyAgentViewController>();
        apply->setWhereComes(QStringLiteral("1"));
        apply->setFromDetailVC(QStringLiteral("detailVC"));
        QVERIFY(push(apply));
        settle();
        QVERIFY(tapAndSettle(apply->joinButton()));
        AgentCertificationViewController *screen = top<AgentCertificationViewController>();
        QVERIFY(screen);
        QCOMPARE(screen->typeStr(), QStringLiteral("显示"));
        QImage photo(300, 300, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        QVERIFY(pick(photo));
        QVERIFY(UiDriver::tapText(QStringLiteral("确认上传")));
        settle();
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        QCOMPARE(top<applyAgentViewController>(), apply.get());
        QVERIFY(tabBarAway());
    }

    void backMovesTheTabBarByTheOrigin_data()
    {
        QTest::addColumn<QString>("typeStr");
        QTest::addColumn<bool>("shown");
        QTest::newRow("from the application") << QStringLiteral("显示") << true;
        QTest::newRow("from the agreement") << QString() << false;
    }

    void backMovesTheTabBarByTheOrigin()
    {
        QFETCH(QString, typeStr);
        QFETCH(bool, shown);
        QVERIFY(open(typeStr, QString()));
        if (shown)
            shell::tabBarAnimateHidden();
        else
            shell::tabBarAnimateShowW();
        tapBack();
        QVERIFY(!top<AgentCertificationViewController>());
        QCOMPARE(tabBarShown(), shown);
        QCOMPARE(tabBarAway(), !shown);
    }
};

QELUX_TEST_MAIN(tst_AgentCertificationViewController)
#include "tst_AgentCertificationViewController.moc"
