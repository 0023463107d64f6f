#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/ScreenRequest.h"

#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>

// "二维码": the user's referral code and a QR code of the invitation link, for a friend to scan. The code
// is made here, scaled up without smoothing and recoloured: dark modules near-black, light ones clear, so
// the screen's grey shows through.
class QRCodeViewController final : public BaseViewController
{
    Q_OBJECT
public:
    QRCodeViewController();

    // The answer's "data"; empty until a successful answer, or when "data" is no object.
    QJsonObject dataDict() const { return m_dataDict; }
    QLabel *codeLabel() const { return m_codeLabel; }
    // Null until the content is built, and when the answer carries no link.
    QWidget *codeImageView() const { return m_codeImageView; }
    // The recoloured QR image; null without a link.
    QImage codeImage() const { return m_codeImage; }

    void requestData();
    void getErCode();
    void createUI();

    // The light margin around the modules, in modules: what scanners expect to find.
    static constexpr int kQuietZoneModules = 4;
    // The code's message at error-correction level M, one pixel per module (dark 0, light 255, 8-bit
    // grey) with the quiet zone; null for a message that cannot be encoded (empty, or too long).
    static QImage createQRForString(const QString &message);
    // Scaled up by the largest factor that keeps it within size x size pixels (the sides truncated to
    // whole pixels), each module a block of equal pixels: no smoothing.
    static QImage createNonInterpolatedUIImageFormCIImage(const QImage &image, double size);
    // Pixels darker than 0x99 in every channel become opaque (red, green, blue); all others transparent.
    static QImage imageBlackToTransparent(const QImage &image, double red, double green, double blue);

protected:
    void viewDidLoad() override;

private:
    void erCodeLoaded(const QJsonObject &answer);

    QJsonObject m_dataDict;
    QImage m_codeImage;
    QPointer<QLabel> m_codeLabel;
    QPointer<QWidget> m_codeImageView;
    bool m_built = false;

    ScreenRequest m_erCode{this, QStringLiteral("Cas"), QStringLiteral("GetErCode"),
                           &QRCodeViewController::erCodeLoaded};
};
