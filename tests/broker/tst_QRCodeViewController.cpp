// The invitation QR code: the lines above it, the code's look, and that what is shown scans back to the
// invitation link (read with zbar, as a phone's camera would).
#include "ApplyTesting.h"

#include "support/SandboxTesting.h"
#include "support/TestMain.h"

#include "ActionRegistry.h"

#include "account/LoginViewController.h"
#include "account/MyViewController.h"
#include "broker/QRCodeViewController.h"
#include "ui/common/Style.h"

#include "platform/Settings.h"

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <zbar.h>

using testsupport::ScriptedAnswer;
using testsupport::UiDriver;
using namespace applytesting;
using namespace zbar;

namespace {

// What a scanner reads in the image laid over the screen's grey; empty when it finds no code.
QString scan(const QImage &code)
{
    // A 40-pixel grey margin on each side stands in for the screen around the code and gives the
    // scanner the quiet zone it needs to find a QR code.
    QImage canvas(code.width() + 80, code.height() + 80, QImage::Format_ARGB32);
    canvas.fill(style::backgroundGrey());
    {
        QPainter painter(&canvas);
        painter.drawImage(40, 40, code);
    }
    const QImage grey = canvas.convertToFormat(QImage::Format_Grayscale8);
    // Rows are copied width bytes at a time, because scan lines are padded to multiples of 4 and
    // Y800 wants packed rows. A 250-wide code gives 330 pixels per row but 332 bytes per scan
    // line.
    QByteArray pixels;
    for (int y = 0; y < grey.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(grey.constScanLine(y)), grey.width());

    zbar_image_scanner_t *scanner = zbar_image_scanner_create();
    // Every symbology is switched off and QR alone switched back on, so no other barcode type can
    // be reported.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t *image = zbar_image_create();
    // Y800 is 8-bit grey, one byte per pixel, which matches pixels.
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, unsigned(grey.width()), unsigned(grey.height()));
    // Without a cleanup handler, zbar leaves the bytes to pixels, which outlives the image because
    // the image is destroyed before returning.
    zbar_image_set_data(image, pixels.constData(), unsigned(pixels.size()), nullptr);
    QString text;
    // A positive result means at least one symbol was found, and only the first is read. The data
    // is taken by its length and decoded as UTF-8, so Chinese in the link comes back intact.
    if (zbar_scan_image(scanner, image) > 0) {
        const zbar_symbol_t *symbol = zbar_image_first_symbol(image);
        text = QString::fromUtf8(zbar_symbol_get_data(symbol), int(zbar_symbol_get_data_length(symbol)));
    }
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return text;
}

// The label's text in runs of one colour, as it is drawn.
QList<QPair<QString, QColor>> colourRuns(const QLabel *label)
{
    QTextDocument document;
    // The default style sheet is cleared, so only the label's own markup gives colours.
    document.setDefaultStyleSheet(QString());
    document.setHtml(label->text());
    QList<QPair<QString, QColor>> runs;
    // Each fragment is a run of one format. A label of "A<font color=…>B</font>" gives ("A",
    // invalid colour) and ("B", that colour); an invalid QColor marks text with no foreground of
    // its own.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QColor colour = fragment.charFormat().hasProperty(QTextFormat::ForegroundBrush)
                                      ? fragment.charFormat().foreground().color()
                                      : QColor();
            runs.append({fragment.text(), colour});
        }
    }
    return runs;
}

} // namespace

class tst_QRCodeViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    QRCodeViewController *open(const ScriptedAnswer &answer)
    {
        // Every GetErCode request gets the given answer. The screen is pushed only after launching
        // as the demo user, and a failed launch returns null so the caller's QVERIFY fails.
        server().answer(testsupport::kCas, QStringLiteral("GetErCode"), answer);
        if (!launchAs(demo::kUser.record()))
            return nullptr;
        pushKeepingTabBar(std::make_shared<QRCodeViewController>());
        return top<QRCodeViewController>();
    }

private Q_SLOTS:
    void codeScansBackToTheLink_data()
    {
        QTest::addColumn<QString>("link");
        // A short link, and a long one with Chinese repeated 12 times, which tests both the code's
        // capacity and UTF-8 through the scanner.
        QTest::newRow("short") << QStringLiteral("http://127.0.0.1/d?i=QX1");
        QTest::newRow("long with Chinese")
            << QStringLiteral("https://qelux.example/download?invite=QX10001&from=二维码邀请&note=") +
                   QString(QStringLiteral("稳健理财一起来")).repeated(12);
    }

    void codeScansBackToTheLink()
    {
        QFETCH(QString, link);
        QRCodeViewController *screen = open(ScriptedAnswer::ok(QJsonObject{
            {QStringLiteral("user_code"), QStringLiteral("QX10001")}, {QStringLiteral("link_url"), link}}));
        QVERIFY(screen);
        const QList<testsupport::RecordedRequest> sent =
            server().requests(testsupport::kCas, QStringLiteral("GetErCode"));
        // Opening the screen sends exactly one GetErCode request, carrying the user's id.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().form.value(QStringLiteral("userid")), demo::kUser.id);
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("二维码"));
        QVERIFY(UiDriver::findByText(QStringLiteral("欢迎您的朋友加入Qelux")));
        QVERIFY(UiDriver::findByText(QStringLiteral("扫描如下二维码加入Qelux")));

        const QImage code = screen->codeImage();
        // The code image is square and 250 pixels wide, within 2 pixels.
        QVERIFY(qAbs(code.width() - 250) <= 2);
        QCOMPARE(code.width(), code.height());
        QCOMPARE(scan(code), link);
        // Dark modules near-black and opaque, light ones clear: nothing else.
        int dark = 0;
        // Each pixel must be fully clear or exactly qRgba(15, 15, 15, 255), and at least one must
        // be dark.
        for (int y = 0; y < code.height(); ++y) {
            for (int x = 0; x < code.width(); ++x) {
                const QRgb pixel = code.pixel(x, y);
                if (qAlpha(pixel) == 0)
                    continue;
                QCOMPARE(pixel, qRgba(15, 15, 15, 255));
                ++dark;
            }
        }
        QVERIFY(dark > 0);
        QWidget *view = screen->codeImageView();
        QVERIFY(view && UiDriver::isShown(view));
        // 320 × 186 / 320 = 186 points square, centred at x 160, and 10 points below the code
        // label.
        const double side = 320.0 * 186 / 320;
        QCOMPARE(platform::frame(view).size(), QSizeF(side, side));
        QCOMPARE(platform::frame(view).center().x(), 160.0);
        QCOMPARE(platform::frame(view).top(), platform::frame(screen->codeLabel()).bottom() + 10);
        // What the screen shows scans too.
        QCOMPARE(scan(view->grab().toImage()), link);
    }

    void codeIsBlueUpToItsColon_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("blue");
        QTest::addColumn<QString>("after");
        QTest::newRow("plain") << QStringLiteral("QX10001") << QStringLiteral("QX10001") << QString();
        QTest::newRow("with a colon")
            << QStringLiteral("AB:CD") << QStringLiteral("AB") << QStringLiteral(":CD");
    }

    void codeIsBlueUpToItsColon()
    {
        QFETCH(QString, code);
        QFETCH(QString, blue);
        QFETCH(QString, after);
        QRCodeViewController *screen = open(
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("user_code"), code},
                                           {QStringLiteral("link_url"), QStringLiteral("http://a.b/c")}}));
        QVERIFY(screen);
        const auto runs = colourRuns(screen->codeLabel());
        // The runs are the prefix "您的推荐码:" in another colour, then the code up to its first colon
        // in brand blue, then the rest. For "AB:CD", that gives "AB" in blue and ":CD" after it.
        QVERIFY(runs.size() >= 2);
        QCOMPARE(runs.at(0).first, QStringLiteral("您的推荐码:"));
        QVERIFY(runs.at(0).second.rgb() != style::brandBlue().rgb());
        QCOMPARE(runs.at(1).first, blue);
        QCOMPARE(runs.at(1).second.rgb(), style::brandBlue().rgb());
        // A missing third run maps to an empty QString, which equals the "plain" row's after.
        QCOMPARE(runs.size() > 2 ? runs.at(2).first : QString(), after);
    }

    void answerWithoutALinkShowsNoCode_data()
    {
        // Each row becomes the data of a successful answer: no link, a null link, data that is not
        // an object, and a link of 14 + 4000 = 4014 characters, beyond what one QR code can hold.
        QTest::addColumn<QJsonValue>("data");
        QTest::newRow("no link") << QJsonValue(
            QJsonObject{{QStringLiteral("user_code"), QStringLiteral("QX1")}});
        QTest::newRow("null link") << QJsonValue(
            QJsonObject{{QStringLiteral("user_code"), QStringLiteral("QX1")},
                        {QStringLiteral("link_url"), QJsonValue::Null}});
        QTest::newRow("data is a list") << QJsonValue(QJsonArray{1, 2});
        QTest::newRow("data is text") << QJsonValue(QStringLiteral("oops"));
        QTest::newRow("link too long for a code") << QJsonValue(
            QJsonObject{{QStringLiteral("user_code"), QStringLiteral("QX1")},
                        {QStringLiteral("link_url"),
                         QString(QStringLiteral("http://a.b/?q=") + QString(4000, QLatin1Char('x')))}});
    }

    void answerWithoutALinkShowsNoCode()
    {
        QFETCH(QJsonValue, data);
        QRCodeViewController *screen = open(ScriptedAnswer::ok(data));
        QVERIFY(screen);
        QVERIFY(screen->codeLabel());
        // The label still exists, but there is no code view, no image and no "null" text.
        QVERIFY(!UiDriver::findByName(QStringLiteral("codeImageView")));
        QVERIFY(!screen->codeLabel()->text().contains(QStringLiteral("null")));
        QVERIFY(screen->codeImage().isNull());
    }

    void refusalShowsItsMessageAndNothingElse()
    {
        QRCodeViewController *screen = open(ScriptedAnswer::refusal(1, QStringLiteral("用户不存在")));
        QVERIFY(screen);
        testsupport::expectTip(QStringLiteral("用户不存在"));
        // On a refusal, the tip shows the server's message, and neither the code label nor the
        // welcome line appears.
        QVERIFY(!screen->codeLabel());
        QVERIFY(!UiDriver::findByText(QStringLiteral("欢迎您的朋友加入Qelux")));
    }

    void sandboxCodeScans()
    {
        // A real sandbox server runs for this test. The scanned link must equal its endpoint
        // resolved with the invite path, so the code is built from the link the server returns.
        const std::unique_ptr<sandbox::SandboxServer> sandbox = testsupport::startSandbox();
        QVERIFY(sandbox);
        QVERIFY(launchAs(demo::kUser.record()));
        pushKeepingTabBar(std::make_shared<QRCodeViewController>());
        auto *screen = top<QRCodeViewController>();
        QVERIFY(screen);
        QVERIFY(screen->codeLabel()->text().contains(QStringLiteral("QX10001")));
        const QString link = scan(screen->codeImageView()->grab().toImage());
        QCOMPARE(link,
                 sandbox->endpoint().resolved(QUrl(QStringLiteral("/download?invite=QX10001"))).toString());
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included at the end
// of the file.
QELUX_TEST_MAIN(tst_QRCodeViewController)
#include "tst_QRCodeViewController.moc"
