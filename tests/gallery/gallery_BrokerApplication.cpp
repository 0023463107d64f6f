// Draws the broker application's screens at every phone size into the gallery folder ($QELUX_GALLERY_DIR,
// else screens/ beside the program): the application, the certification with a photo and with a reason,
// the QR code and the SMS promotion, against a scripted server. Run by scripts/gallery.
#include "support/Demo.h"
#include "support/DeviceRows.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "broker/AgentCertificationViewController.h"
#include "broker/MessagesViewController.h"
#include "broker/QRCodeViewController.h"
#include "broker/applyAgentViewController.h"

#include "platform/ImagePickerController.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/WebView.h"

#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

// A business card as a phone would photograph it.
QImage cardPhoto()
{
    // A 1000 by 600 picture with a light background and blue text in two sizes. Handing it to the
    // picker gives the certification screen a real photo to show.
    QImage photo(1000, 600, QImage::Format_RGB32);
    photo.fill(QColor(246, 243, 236));
    QPainter painter(&photo);
    painter.setPen(QColor(40, 60, 110));
    QFont font = painter.font();
    font.setPixelSize(64);
    painter.setFont(font);
    painter.drawText(QRect(60, 120, 880, 100), QStringLiteral("张三  理财经理"));
    font.setPixelSize(40);
    painter.setFont(font);
    painter.drawText(QRect(60, 300, 880, 60), QStringLiteral("电话 138 0013 8000"));
    return photo;
}

} // namespace

class gallery_BrokerApplication : public testsupport::ScreenTest
{
    Q_OBJECT

private Q_SLOTS:
    void screens_data() { testsupport::addDeviceRows(testsupport::kPhones); }

    // For each phone in the device rows, this scripts the answers, launches as a non-broker user,
    // and takes each screen's picture in turn.
    void screens()
    {
        QFETCH(QString, device);
        QVERIFY(useDevice(device));
        testsupport::ScriptedServer &server = this->server();
        // The avatar image path is answered with an empty 404 body, so the screen's request for it
        // gets an answer but no image.
        server.serve(QStringLiteral("/ecoman.png"), ScriptedAnswer::body(QByteArray(), "image/png", 404));
        // GetAgreement answers by its "type" field: type 8 gets the promotion text under
        // note_generalize, and any other type gets is_tiecard 1.
        server.answerWith(
            testsupport::kSystem, QStringLiteral("GetAgreement"),
            [](const testsupport::RecordedRequest &request) {
                const QString type = request.form.value(QStringLiteral("type"));
                if (type == QLatin1String("8"))
                    return ScriptedAnswer::ok(QJsonArray{QJsonObject{
                        {QStringLiteral("note_generalize"),
                         QStringLiteral("<p>我在 Qelux 理财，稳健安心。注册时填写我的邀请码 QX10001，"
                                        "一起来赚收益吧！</p>")}}});
                return ScriptedAnswer::ok(QJsonArray{QJsonObject{{QStringLiteral("is_tiecard"), 1}}});
            });
        // The broker check answers is_ecoman 0 and is_invitaiton "1", key spellings as they stand.
        server.answer(
            testsupport::kCas, QStringLiteral("ConfirmEcoman"),
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_ecoman"), 0},
                                           {QStringLiteral("is_invitaiton"), QStringLiteral("1")}}));
        // The remarks text is what the certification can show as the reason for a refusal.
        server.answer(
            testsupport::kCas, QStringLiteral("GetUserAvatar"),
            ScriptedAnswer::ok(QJsonObject{
                {QStringLiteral("remarks"), QStringLiteral("名片照片模糊,请重新拍摄清晰的实物名片")}}));
        // The QR-code screen gets the user code and a download link that carries it.
        server.answer(testsupport::kCas, QStringLiteral("GetErCode"),
                      ScriptedAnswer::ok(
                          QJsonObject{{QStringLiteral("user_code"), QStringLiteral("QX10001")},
                                      {QStringLiteral("link_url"),
                                       QStringLiteral("http://127.0.0.1:8640/download?invite=QX10001")}}));
        // The login record is overridden to is_ecoman "0", and tab 2 is the one that then shows
        // the broker application.
        QVERIFY(launchAs(demo::kUser.record({{QStringLiteral("is_ecoman"), QStringLiteral("0")}})));
        QVERIFY(tapTab(2));
        QVERIFY(galleryShot(QStringLiteral("broker-application")));

        auto fresh = std::make_shared<AgentCertificationViewController>();
        // Pushed without animation and with the tab bar kept, so the picture is taken at once and
        // includes the tab bar.
        pushKeepingTabBar(fresh, false);
        QVERIFY(galleryShot(QStringLiteral("certification")));
        // The add button raises a sheet; choosing 相册 must leave a visible picker before the
        // picker's picture is taken.
        UiDriver::tap(UiDriver::findByName(QStringLiteral("addBtn")));
        UiDriver::tapSheetButton(QStringLiteral("相册"));
        settle();
        QVERIFY(platform::ImagePickerController::visiblePicker());
        QVERIFY(galleryShot(QStringLiteral("image-picker")));
        // Picks the card photo as the chosen image, so the next picture shows the form with it.
        platform::ImagePickerController::visiblePicker()->pickImage(cardPhoto());
        QVERIFY(galleryShot(QStringLiteral("certification-photo")));

        auto refused = std::make_shared<AgentCertificationViewController>();
        // typeStr "显示" combined with IsInvitationStr "3" gives the variant whose picture is saved
        // as the reason.
        refused->setTypeStr(QStringLiteral("显示"));
        refused->setIsInvitationStr(QStringLiteral("3"));
        pushKeepingTabBar(refused, false);
        QVERIFY(galleryShot(QStringLiteral("certification-reason")));

        auto review = std::make_shared<AgentCertificationViewController>();
        review->setTypeStr(QStringLiteral("显示"));
        // The same typeStr with IsInvitationStr "2" gives the variant saved as the review.
        review->setIsInvitationStr(QStringLiteral("2"));
        pushKeepingTabBar(review, false);
        QVERIFY(galleryShot(QStringLiteral("certification-review")));

        pushKeepingTabBar(std::make_shared<QRCodeViewController>(), false);
        QVERIFY(galleryShot(QStringLiteral("qr-code")));

        auto messages = std::make_shared<MessagesViewController>();
        pushKeepingTabBar(messages, false);
        platform::WebView *web = messages->showWebView();
        // Waits up to 20000 ms for the web view to have run a script, then 500 ms more; the
        // condition that is never true makes the second wait a plain pause.
        UiDriver::waitFor([web] { return web && !web->evaluatedScripts().isEmpty(); }, 20000);
        UiDriver::waitFor([] { return false; }, 500);
        UiDriver::type(messages->showTextField(), QStringLiteral("13900139000"));
        QVERIFY(galleryShot(QStringLiteral("sms-promotion")));
        // Tapping the send button after typing a number opens the composer for the last picture.
        UiDriver::tap(messages->showButton());
        settle();
        QVERIFY(galleryShot(QStringLiteral("sms-composer")));
    }
};

// Builds the test program around this class.
QELUX_TEST_MAIN(gallery_BrokerApplication)
#include "gallery_BrokerApplication.moc"
