#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QUrl>

#include <memory>

class QAbstractButton;
class QLabel;

namespace platform {

// QImageReader's allocation limit is one for the whole process: a reader that needs a limit of its own sets
// it for its read with this and puts the one before back, so that no reader's limit holds for another. A
// reader on another thread waits until the one before has put the limit back.
class ImageReadLimit final
{
public:
    explicit ImageReadLimit(int megabytes);
    ~ImageReadLimit();
    ImageReadLimit(const ImageReadLimit &) = delete;
    ImageReadLimit &operator=(const ImageReadLimit &) = delete;

private:
    int m_before = 0;
};

// Loads images from URLs into labels and buttons, with a memory cache and a disk cache in the data folder.
// The placeholder shows until the image has arrived, and stays when it cannot be loaded. A view that was
// given another URL in the meantime keeps the newer one: a late answer for a reused view is dropped. A
// picture is decoded no larger than the views waiting for it show it, and one whose header claims more than
// kMaxPixels is refused: a few hundred kilobytes of PNG can claim a gigabyte of pixels. A server may put new
// bytes at an address it used before: a cached picture that came with validators ("ETag", "Last-Modified")
// shows at once, and the server is asked with them whether it changed; new bytes then take its place.
class ImageLoader final : public QObject
{
    Q_OBJECT
public:
    enum Option { NoOptions = 0, RetryFailed = 1, LowPriority = 2 };
    Q_DECLARE_FLAGS(Options, Option)

    static ImageLoader &shared();

    void loadInto(QLabel *view, const QUrl &url, const QPixmap &placeholder, Options options = NoOptions);
    void loadInto(QAbstractButton *button, const QUrl &url, const QPixmap &placeholder,
                  Options options = NoOptions);

    static constexpr qint64 kMaxPixels = 4096 * 4096;

    // Decodes a picture just large enough to cover `bound` (device pixels; aspect kept, never enlarged; an
    // empty bound: its own size). Gives a null image, with the reason in *why, for bytes that are no
    // picture and for a picture whose header claims more than kMaxPixels. *reduced tells whether the image
    // is smaller than the picture.
    static QImage decode(const QByteArray &bytes, const QSize &bound, QString *why = nullptr,
                         bool *reduced = nullptr);

    void clearMemoryCache();
    void clearDiskCache();

private:
    explicit ImageLoader(QObject *parent = nullptr);
    ~ImageLoader() override;
    void load(QWidget *view, const QUrl &url, const QPixmap &placeholder, Options options);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
