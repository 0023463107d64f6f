/*
 * Asks for the user's referral data with the stored user id when the view loads, and builds the
 * screen from the first answer only. The screen holds two fixed captions and the referral-code
 * line and, when the answer's "link_url" yields a QR code, a square code view with a thin shadow.
 * The image is made by three static steps in this order: encode the link at one pixel per module
 * with a quiet zone, scale it up by nearest neighbour to fit 250 pixels, then recolour it with
 * dark pixels opaque and all others transparent. m_built keeps later answers from building a
 * second copy.
 */
#include "QRCodeViewController.h"

#include "BrokerStyle.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/ControlFactory.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "platform/QrEncoder.h"
#include "platform/Screen.h"
#include "ui/common/Style.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

// The QR image, stretched to the view's square block by block: smoothing would blur the modules.
class QRImageView final : public QWidget
{
public:
    // The image is held by value and painted from that copy each time.
    QRImageView(QWidget *parent, QImage image) : QWidget(parent), m_image(std::move(image)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // The image is stretched to the whole widget rect() with no aspect handling; the frame set
        // in createUI is square, so the code stays square.
        painter.drawImage(QRectF(rect()), m_image);
    }

private:
    QImage m_image;
};

} // namespace

QRCodeViewController::QRCodeViewController() = default;

void QRCodeViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("二维码"), view(), true);
    requestData();
}

void QRCodeViewController::requestData()
{
    getErCode();
}

void QRCodeViewController::getErCode()
{
    m_erCode.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void QRCodeViewController::erCodeLoaded(const QJsonObject &answer)
{
    // Once the content exists, a later answer changes nothing: not the labels, and not m_dataDict.
    if (m_built)
        return;
    const QJsonValue data = envelope::data(answer);
    // When "data" is not an object, m_dataDict is left as it was, but createUI still runs, so the
    // captions appear anyway.
    if (data.isObject())
        m_dataDict = data.toObject();
    createUI();
}

void QRCodeViewController::createUI()
{
    // Set first, so the guard in erCodeLoaded also holds when building stops early because there
    // is no code image.
    m_built = true;
    const double w = platform::Screen::main().width();

    QLabel *welcome = util::makeLabel(
        view(), QString(), {.size = 15, .color = style::brandBlue(), .alignment = Qt::AlignCenter});
    welcome->setText(QStringLiteral("欢迎您的朋友加入Qelux"));
    platform::setFrame(welcome, QRectF(0, 94, w, 30));
    welcome->show();

    QLabel *scan = util::makeLabel(view(), QString(),
                                   {.size = 13, .color = style::darkGrey(), .alignment = Qt::AlignCenter});
    scan->setText(QStringLiteral("扫描如下二维码加入Qelux"));
    platform::setFrame(scan, QRectF(0, platform::frame(welcome).bottom() + 10, w, 20));
    scan->show();

    m_codeLabel = util::makeLabel(view(), QString(),
                                  {.size = 13, .color = style::darkGrey(), .alignment = Qt::AlignCenter});
    m_codeLabel->setObjectName(QStringLiteral("codeLabel"));
    broker::setAmountLine(m_codeLabel, QStringLiteral("您的推荐码:"),
                          json::shownText(m_dataDict, QStringLiteral("user_code")));
    platform::setFrame(m_codeLabel, QRectF(0, platform::frame(scan).bottom(), w, 20));
    m_codeLabel->show();

    // Worked example: a 21-module code plus 2 × 4 quiet-zone modules gives a 29-pixel image. It is
    // scaled by 250/29 to about 250 pixels a side, with each module a block of 8 or 9 pixels, and
    // then recoloured.
    m_codeImage = imageBlackToTransparent(
        createNonInterpolatedUIImageFormCIImage(
            createQRForString(json::text(m_dataDict, QStringLiteral("link_url"))), 250),
        15, 15, 15);
    // Without a link (or with one too long for a code) there is nothing to scan: no code rather than an
    // empty frame or the code of a made-up text.
    if (m_codeImage.isNull())
        return;
    // On a 320-wide screen the code is 186 points square, centred with 67 points on each side.
    const double side = w * 186 / 320;
    m_codeImageView = new QRImageView(view(), m_codeImage);
    m_codeImageView->setObjectName(QStringLiteral("codeImageView"));
    platform::setFrame(m_codeImageView,
                       QRectF((w - side) / 2, platform::frame(m_codeLabel).bottom() + 10, side, side));
    auto *shadow = new QGraphicsDropShadowEffect(m_codeImageView);
    // A 30%-black shadow, half a point down with a 1-point blur: only a faint edge around the
    // code.
    shadow->setColor(QColor(0, 0, 0, qRound(0.3 * 255)));
    shadow->setOffset(0, 0.5);
    shadow->setBlurRadius(1);
    m_codeImageView->setGraphicsEffect(shadow);
    m_codeImageView->show();
}

QImage QRCodeViewController::createQRForString(const QString &message)
{
    // The message is encoded as UTF-8 bytes, so non-ASCII links encode as they are sent.
    const platform::QrModules code = platform::encodeQr(message.toUtf8());
    if (code.isNull())
        return {};
    const int modules = code.width;
    const int side = modules + 2 * kQuietZoneModules;
    QImage image(side, side, QImage::Format_Grayscale8);
    // The whole square starts white, so the quiet zone and the light modules need no writes; only
    // dark modules are set to 0.
    image.fill(255);
    for (int y = 0; y < modules; ++y) {
        uchar *row = image.scanLine(y + kQuietZoneModules);
        for (int x = 0; x < modules; ++x) {
            // The module flags are row-major, module (x, y) at index y × modules + x; both axes
            // are shifted by the quiet zone.
            if (code.dark[y * modules + x])
                row[x + kQuietZoneModules] = 0;
        }
    }
    return image;
}

QImage QRCodeViewController::createNonInterpolatedUIImageFormCIImage(const QImage &image, double size)
{
    if (image.isNull() || size <= 0)
        return {};
    // The smaller ratio keeps the aspect; for the square images made here both ratios are equal.
    const double scale = std::min(size / image.width(), size / image.height());
    // Truncation example: a 40-pixel image with size 250 gives scale 6.25 and a width of exactly
    // 250. Source pixel 0 covers output pixels 0–6 and pixel 1 covers 7–12, so blocks are 6 or 7
    // pixels wide.
    const int width = int(image.width() * scale);
    const int height = int(image.height() * scale);
    // A tiny size gives an empty result rather than a zero-sized image; for example, size 0.5 on a
    // 29-pixel image makes the width 0.
    if (width <= 0 || height <= 0)
        return {};
    // Converted to one byte per pixel, so a source pixel is read by plain indexing.
    const QImage source = image.convertToFormat(QImage::Format_Grayscale8);
    QImage bitmap(width, height, QImage::Format_Grayscale8);
    // Nearest neighbour: every pixel takes the module it falls on.
    for (int y = 0; y < height; ++y) {
        // The min clamps against rounding putting the last output row one past the source's last
        // row; the same holds for columns below.
        const uchar *in = source.constScanLine(std::min(int(y / scale), source.height() - 1));
        uchar *out = bitmap.scanLine(y);
        for (int x = 0; x < width; ++x)
            out[x] = in[std::min(int(x / scale), source.width() - 1)];
    }
    return bitmap;
}

QImage QRCodeViewController::imageBlackToTransparent(const QImage &image, double red, double green,
                                                     double blue)
{
    if (image.isNull())
        return {};
    // RGB32 lets each pixel be read as one QRgb, whatever the input format.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const int width = source.width();
    const int height = source.height();
    // Non-premultiplied ARGB, so transparent pixels keep their original red, green and blue
    // values.
    QImage result(width, height, QImage::Format_ARGB32);
    // The three channels are truncated to int; createUI passes 15 for each.
    const QRgb dark = qRgba(int(red), int(green), int(blue), 255);
    for (int y = 0; y < height; ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Red in the highest byte, then green and blue: dark means below 0x99 in red first.
            const quint32 value =
                (quint32(qRed(in[x])) << 24) | (quint32(qGreen(in[x])) << 16) | (quint32(qBlue(in[x])) << 8);
            // Worked examples: (0x98, 0xFF, 0xFF) packs to 0x98FFFF00, below the bound, so it
            // becomes dark; (0x99, 0x99, 0x99) packs to exactly the bound, so it becomes
            // transparent. The pipeline's grey 0 becomes dark and its grey 255 becomes
            // transparent.
            out[x] = value < 0x99999900u ? dark : qRgba(qRed(in[x]), qGreen(in[x]), qBlue(in[x]), 0);
        }
    }
    return result;
}
