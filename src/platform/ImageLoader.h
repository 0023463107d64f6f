#pragma once

#include <QObject>
#include <QPixmap>
#include <QUrl>

#include <memory>

class QAbstractButton;
class QLabel;

namespace platform {

// Loads images from URLs into labels and buttons, with a memory cache and a disk cache in the data folder.
// The placeholder shows until the image has arrived, and stays when it cannot be loaded. A view that was
// given another URL in the meantime keeps the newer one: a late answer for a reused view is dropped.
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
