#include "ImagePickerController.h"

#include "AlertView.h"
#include "Clock.h"
#include "ImageLoader.h"
#include "Log.h"
#include "PanelStyle.h"
#include "ProgressHud.h"
#include "ReducedPng.h"
#include "Screen.h"
#include "View.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QThreadPool>

namespace platform {

namespace {

QPointer<ImagePickerController> g_visible;

// A photo larger than this is refused rather than decoded: a phone's photo is far smaller.
constexpr qint64 kMaxPixels = 60'000'000;
// What reading a photo of kMaxPixels may take, in megabytes: eight bytes a pixel for one of 16 bits a
// channel. The reader's own limit, whatever the image loader's is (a PNG is read by readReducedPng).
constexpr int kReadLimitMB = int((kMaxPixels * 8 + (1 << 20) - 1) >> 20);
// A photo is handed on no larger than this on its longer side: the screens reduce it further still.
constexpr int kPickedSide = 2048;

// Screens draw, reduce and upload a photo at eight bits a channel: one of 16 would cost twice the memory
// at every step and be sent at twice the size.
QImage eightBitsAChannel(QImage image)
{
    if (image.isNull() || image.format() == QImage::Format_RGB32 ||
        image.format() == QImage::Format_ARGB32_Premultiplied)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

} // namespace

struct ImagePickerController::Read
{
    QImage image;
    bool tooLarge = false;
};

ImagePickerController::Read ImagePickerController::readPhoto(const QString &path)
{
    Read read;
    // Only a file is read: a FIFO or a device would hold the reader, and the program's end with it, for
    // ever.
    if (!QFileInfo(path).isFile())
        return read;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels) {
        read.tooLarge = true;
        return read;
    }
    if (reader.format() == "png") {
        // Qt reads a PNG of 16 bits a channel whole, at eight bytes a pixel, before it reduces it.
        read.image = readReducedPng(path, kPickedSide);
    } else {
        if (size.isValid() && qMax(size.width(), size.height()) > kPickedSide)
            reader.setScaledSize(
                size.scaled(kPickedSide, kPickedSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        const ImageReadLimit limit(kReadLimitMB);
        read.image = reader.read();
    }
    read.image = eightBitsAChannel(std::move(read.image));
    return read;
}

ImagePickerController::ImagePickerController() = default;

ImagePickerController::~ImagePickerController()
{
    // Closed while a photo was being read: the photo is dropped, and the indicator goes with the picker.
    stopReading();
}

bool ImagePickerController::isSourceTypeAvailable(SourceType type)
{
    return type != SourceType::Camera;
}

ImagePickerController *ImagePickerController::visiblePicker()
{
    return g_visible;
}

void ImagePickerController::loadView()
{
    const QRectF screen = Screen::main().bounds();
    auto *root = new QWidget;
    root->resize(screen.size().toSize());
    setBackgroundColor(root, panel::kPanelBackground);

    auto *bar = new QWidget(root);
    setBackgroundColor(bar, Qt::white);
    setFrame(bar, QRectF(0, 0, screen.width(), 64));
    auto *title = new QLabel(QStringLiteral("相册"), bar);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPixelSize(17);
    title->setFont(font);
    setFrame(title, QRectF(80, 20, screen.width() - 160, 44));
    QPushButton *cancelButton =
        panel::barButton(bar, QStringLiteral("取消"), QRectF(screen.width() - 70, 20, 60, 44));
    cancelButton->setObjectName(QStringLiteral("pickerCancel"));
    connect(cancelButton, &QPushButton::clicked, this, &ImagePickerController::cancel);
    setEscapeButton(root, cancelButton);

    QPushButton *choose =
        panel::barButton(root, QStringLiteral("选择图片"), QRectF(0, 120, screen.width(), 44));
    choose->setObjectName(QStringLiteral("pickerChoose"));
    setBackgroundColor(choose, Qt::white);
    choose->setAutoFillBackground(true);
    connect(choose, &QPushButton::clicked, this, &ImagePickerController::chooseFile);

    m_note = new QLabel(root);
    m_note->setObjectName(QStringLiteral("pickerNote"));
    m_note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_note->setWordWrap(true);
    m_note->setText(QStringLiteral("从电脑上选择一张照片"));
    setFrame(m_note, QRectF(20, 180, screen.width() - 40, 60));
    setView(root);
}

void ImagePickerController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    g_visible = this;
}

void ImagePickerController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    if (g_visible == this)
        g_visible = nullptr;
}

void ImagePickerController::chooseFile()
{
    auto *dialog = new QFileDialog(view(), QStringLiteral("选择图片"));
    // Qt's own chooser, laid over the picker inside the phone's window: a desktop's dialog would open as a
    // window of its own, of its own size, somewhere else on the screen.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowFlags(Qt::Widget);
    dialog->setSizeGripEnabled(false);
    dialog->setMinimumSize(0, 0);
    dialog->setGeometry(view()->rect());
    // As a window it would paint its own background; laid over the picker it has to say so.
    dialog->setAutoFillBackground(true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    // It holds the keyboard over the picker; its own Return and Escape choose and close it.
    setDialogButtons(dialog, nullptr, nullptr);
    const QPointer<ImagePickerController> self = this;
    connect(dialog, &QFileDialog::fileSelected, this, [self](const QString &path) {
        if (self)
            self->fileChosen(path);
    });
    // Not exec(): nothing here waits in a nested event loop.
    dialog->open();
}

void ImagePickerController::fileChosen(const QString &path)
{
    if (m_reading)
        return;
    // A photo of tens of millions of pixels takes seconds to read: the window goes on answering meanwhile,
    // its touches held by the indicator.
    m_reading = true;
    ProgressHud::show();
    const QPointer<ImagePickerController> self = this;
    QThreadPool::globalInstance()->start([self, path] {
        const Read read = readPhoto(path);
        // Handed on in the window's thread, to a picker that is still there.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, read] {
                if (self)
                    self->fileRead(read);
            },
            Qt::QueuedConnection);
    });
}

void ImagePickerController::fileRead(const Read &read)
{
    // Left meanwhile: the photo is not handed on.
    if (!m_reading)
        return;
    stopReading();
    if (read.tooLarge) {
        AlertView::showPlain(QString(), QStringLiteral("图片太大"), QStringLiteral("确定"));
        return;
    }
    pickImage(read.image);
}

void ImagePickerController::stopReading()
{
    if (!m_reading)
        return;
    m_reading = false;
    ProgressHud::hide();
}

void ImagePickerController::pickImage(const QImage &image)
{
    if (image.isNull()) {
        AlertView::showPlain(QString(), QStringLiteral("无法读取这张图片"), QStringLiteral("确定"));
        return;
    }
    qCInfo(lcQelux) << "image picker: picked" << image.width() << "x" << image.height();
    // Told on the clock's next turn, never inside the dialog's or the button's own signal: the delegate
    // dismisses the picker, which takes them with it.
    Clock::instance().schedule(0, this, [this, image] {
        if (const std::shared_ptr<ImagePickerControllerDelegate> delegate = m_delegate.lock())
            delegate->imagePickerControllerDidFinishPickingMediaWithInfo(this, PickedMedia{image, image});
    });
}

void ImagePickerController::cancel()
{
    stopReading();
    Clock::instance().schedule(0, this, [this] {
        if (const std::shared_ptr<ImagePickerControllerDelegate> delegate = m_delegate.lock())
            delegate->imagePickerControllerDidCancel(this);
        else
            dismissViewController(true);
    });
}

} // namespace platform
