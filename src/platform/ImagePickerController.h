#pragma once

#include "ViewController.h"

#include <QImage>
#include <QPointer>

#include <memory>

class QLabel;

namespace platform {

class ImagePickerController;

// What a picker hands back: the photo as it was taken or chosen, and the photo after the picker's own
// editing (the same photo here: the stand-in has no editing step).
struct PickedMedia
{
    QImage originalImage;
    QImage editedImage;
};

class ImagePickerControllerDelegate
{
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController *picker,
                                                                    const PickedMedia &info) = 0;
    virtual void imagePickerControllerDidCancel(ImagePickerController *picker) = 0;
};

// Stand-in for the platform's photo picker, presented as a screen. There is no camera here: the camera is
// never available as a source. The album is a file on the computer, chosen in a file dialog ("选择图片");
// a test hands its image to pickImage() as the dialog would. The picker does not dismiss itself: its
// delegate does, as it would with the platform's picker.
class ImagePickerController final : public ViewController
{
    Q_OBJECT
public:
    enum class SourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

    ImagePickerController();
    ~ImagePickerController() override;

    static bool isSourceTypeAvailable(SourceType type);

    SourceType sourceType() const { return m_sourceType; }
    void setSourceType(SourceType type) { m_sourceType = type; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allowsEditing) { m_allowsEditing = allowsEditing; }
    // Held weakly.
    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate)
    {
        m_delegate = std::move(delegate);
    }

    // The user has chosen this image: the delegate gets it (a null image is refused with a message).
    void pickImage(const QImage &image);
    // The user has left without a choice.
    void cancel();
    // Opens the file dialog, as the screen's "选择图片" does.
    void chooseFile();
    // A chosen file is being read: off the window's thread, with the progress indicator up until the photo
    // is handed on (or refused).
    bool isReading() const { return m_reading; }

    // The picker on screen, if any: what tests hand their image to.
    static ImagePickerController *visiblePicker();

protected:
    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    struct Read;
    // Runs off the window's thread: it touches no widget and nothing of a picker.
    static Read readPhoto(const QString &path);
    void fileChosen(const QString &path);
    void fileRead(const Read &read);
    void stopReading();

    SourceType m_sourceType = SourceType::PhotoLibrary;
    bool m_allowsEditing = false;
    std::weak_ptr<ImagePickerControllerDelegate> m_delegate;
    QPointer<QLabel> m_note;
    bool m_reading = false;
};

} // namespace platform
