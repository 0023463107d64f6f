// The broker application against the sandbox server, as a person trying the client would walk it: the demo
// user applies with a card photo from a file, the user in review sees the card on file, the refused one
// the reason.
#include "ApplyTesting.h"

#include "support/TestImages.h"
#include "support/TestMain.h"

#include "ActionRegistry.h"
#include "Store.h"
#include "support/SandboxRun.h"

#include "account/LoginViewController.h"
#include "broker/AgentCertificationViewController.h"
#include "broker/agentAgreementViewController.h"
#include "ui/common/Tip.h"

#include "platform/ImageLoader.h"
#include "platform/ImagePickerController.h"
#include "platform/Settings.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using sandbox::SandboxServer;
using testsupport::UiDriver;
using namespace applytesting;

namespace {

// The review runs, but nothing ties it to this upload.
const QString kReviewRunning =
    QStringLiteral("您的经纪人申请已在审核中，无法确认是否为本次上传的名片，请在经纪人申请页查看审核状态");

} // namespace

class tst_BrokerApplySandbox : public testsupport::SandboxRun
{
    Q_OBJECT

    // Logged out, the tab "经纪人" asks for the login; the tab opens after it.
    applyAgentViewController *logInFromTheBrokerTab(const QString &phone)
    {
        if (!launchAs({}) || !tapTab(2))
            return nullptr;
        auto *login = presented<LoginViewController>();
        if (!login)
            return nullptr;
        UiDriver::clearAndType(login->phoneTextField(), phone);
        UiDriver::clearAndType(login->passWordTextField(), demo::kPassword);
        UiDriver::tapText(QStringLiteral("登录"));
        settle();
        return tapTab(2) ? top<applyAgentViewController>() : nullptr;
    }

    AgentCertificationViewController *tapJoin(applyAgentViewController *apply)
    {
        tapAndSettle(apply->joinButton());
        return top<AgentCertificationViewController>();
    }

    // "确认上传", scrolled to first on a short screen as a person would.
    bool tapUpload()
    {
        if (auto *screen = top<AgentCertificationViewController>()) {
            UiDriver::wheel(screen->view(), QPoint(screen->view()->width() / 2, 200), -10);
            settle();
        }
        return UiDriver::tapText(QStringLiteral("确认上传"));
    }

    static bool storedCardShown()
    {
        auto *card = static_cast<QLabel *>(UiDriver::findByName(QStringLiteral("storedCard")));
        return UiDriver::waitFor([card] { return card && !card->pixmap().isNull(); });
    }

private Q_SLOTS:
    void demoUserAppliesWithACardFromAFile()
    {
        applyAgentViewController *apply = logInFromTheBrokerTab(demo::kUser.phone);
        QVERIFY(apply);
        QVERIFY(apply->joinButton());
        QCOMPARE(apply->joinButton()->text(), QStringLiteral("加入经纪人"));
        UiDriver::screenshot(QStringLiteral("screenshots/broker/apply-sandbox.png"));

        tapAndSettle(apply->joinButton());
        QVERIFY(top<agentAgreementViewController>());
        QVERIFY(UiDriver::tapText(QStringLiteral("同意")));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("是")));
        settle();
        auto *certification = top<AgentCertificationViewController>();
        QVERIFY(certification);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("card.jpg"));
        QImage photo(1200, 700, QImage::Format_RGB32);
        photo.fill(QColor(240, 235, 220));
        QVERIFY(photo.save(path, "JPEG"));
        // The person types the file's path into the album's chooser and confirms it.
        QVERIFY(UiDriver::choosePhotoFile(UiDriver::findByName(QStringLiteral("addBtn")), path));
        QVERIFY(!platform::ImagePickerController::visiblePicker());
        QCOMPARE(certification->image().size(), QSize(200, 200));
        UiDriver::screenshot(QStringLiteral("screenshots/broker/certification-photo.png"));

        QVERIFY(UiDriver::tapText(QStringLiteral("确认上传")));
        awaitAnswers();
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("上传成功!"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        QCOMPARE(top<applyAgentViewController>(), apply);
        QCOMPARE(apply->joinButton()->text(), QStringLiteral("已申请,请等待审核"));

        // The card now on file comes back on the certification.
        QVERIFY(tapJoin(apply));
        QVERIFY(storedCardShown());
        QVERIFY(UiDriver::isShown(UiDriver::findByText(QStringLiteral("审核中"))));
    }

    // A card sent again is served at the address of the one before (from another phone here, while the
    // first is in review): "审核中" shows the card the server holds now, not the copy kept of the first,
    // whether that copy is still in memory or only on disk (a client started again).
    void aCardSentAgainShowsInReview_data()
    {
        QTest::addColumn<bool>("restarted");
        QTest::newRow("copy in memory") << false;
        QTest::newRow("copy on disk only") << true;
    }

    void aCardSentAgainShowsInReview()
    {
        QFETCH(bool, restarted);
        applyAgentViewController *apply = logInFromTheBrokerTab(demo::kUser.phone);
        QVERIFY(apply && apply->joinButton());
        tapAndSettle(apply->joinButton());
        QVERIFY(UiDriver::tapText(QStringLiteral("同意")));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("是")));
        settle();
        QImage first(300, 300, QImage::Format_RGB32);
        first.fill(QColor(200, 40, 40));
        QVERIFY(UiDriver::pickPhoto(UiDriver::findByName(QStringLiteral("addBtn")), first));
        QVERIFY(tapUpload());
        awaitAnswers();
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        QCOMPARE(apply->joinButton()->text(), QStringLiteral("已申请,请等待审核"));
        QVERIFY(tapJoin(apply));
        QVERIFY(storedCardShown());
        const auto shownCard = [] {
            return testsupport::shown(
                *static_cast<QLabel *>(UiDriver::findByName(QStringLiteral("storedCard"))));
        };
        QVERIFY(UiDriver::waitFor([&] { return shownCard() == QColor(200, 40, 40); }));
        QVERIFY(tapBack());

        const QByteArray png = testsupport::png(QColor(40, 40, 200), QSize(200, 200));
        peer::Request upload;
        upload.form = {{QStringLiteral("userid"), demo::kUser.id}};
        upload.parts = {peer::Part{QStringLiteral("avatar"), QStringLiteral("card.png"), "image/png", png}};
        const QJsonObject taken = (*sandbox::ActionRegistry::instance().find(
            testsupport::kCas, QStringLiteral("AddAvatar")))(sandbox::Call{upload, store()});
        QCOMPARE(taken.value(QStringLiteral("status")).toInt(), 0);
        if (restarted)
            platform::ImageLoader::shared().clearMemoryCache();

        QVERIFY(tapJoin(apply));
        QVERIFY(UiDriver::isShown(UiDriver::findByText(QStringLiteral("审核中"))));
        QVERIFY(UiDriver::waitFor([&] { return shownCard() == QColor(40, 40, 200); }));
    }

    void userInReviewSeesTheStoredCard()
    {
        applyAgentViewController *apply = logInFromTheBrokerTab(demo::kInReview.phone);
        QVERIFY(apply && apply->joinButton());
        QCOMPARE(apply->joinButton()->text(), QStringLiteral("已申请,请等待审核"));
        AgentCertificationViewController *certification = tapJoin(apply);
        QVERIFY(certification);
        QCOMPARE(certification->isInvitationStr(), QStringLiteral("2"));
        QVERIFY(storedCardShown());
        QVERIFY(!UiDriver::isShown(UiDriver::findByName(QStringLiteral("LogOutBtn"))));
    }

    void refusedUserSeesTheReason()
    {
        applyAgentViewController *apply = logInFromTheBrokerTab(demo::kRefused.phone);
        QVERIFY(apply && apply->joinButton());
        QCOMPARE(apply->joinButton()->text(), QStringLiteral("审核失败,请重新上传名片"));
        AgentCertificationViewController *certification = tapJoin(apply);
        QVERIFY(certification);
        QVERIFY(storedCardShown());
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("warningLB"))),
                 QStringLiteral("审核失败原因:名片照片模糊,请重新拍摄清晰的实物名片"));
        UiDriver::screenshot(QStringLiteral("screenshots/broker/certification-reason.png"));
    }

    // The card arrives ("上传成功!") but the review state asked after it does not: the application knows
    // the card is under review all the same. It invites no second application, whose upload would take
    // the place of the card under review.
    void anUploadWhoseRefreshFailsShowsTheReview_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<SandboxServer::Loss>("loss");
        QTest::newRow("first application, HTTP error")
            << demo::kUser.phone << SandboxServer::Loss::ServerError;
        QTest::newRow("first application, answer not JSON")
            << demo::kUser.phone << SandboxServer::Loss::NotJson;
        QTest::newRow("card sent again, HTTP error")
            << demo::kRefused.phone << SandboxServer::Loss::ServerError;
    }

    void anUploadWhoseRefreshFailsShowsTheReview()
    {
        QFETCH(QString, phone);
        QFETCH(SandboxServer::Loss, loss);
        applyAgentViewController *apply = logInFromTheBrokerTab(phone);
        QVERIFY(apply && apply->joinButton());
        tapAndSettle(apply->joinButton());
        if (top<agentAgreementViewController>()) {
            QVERIFY(UiDriver::tapText(QStringLiteral("同意")));
            QVERIFY(UiDriver::tapAlertButton(QStringLiteral("是")));
            settle();
        }
        QVERIFY(top<AgentCertificationViewController>());
        QImage photo(300, 300, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QWidget *cardArea = UiDriver::findByName(QStringLiteral("shenheShibaiView"));
        if (!UiDriver::isShown(cardArea))
            cardArea = UiDriver::findByName(QStringLiteral("addBtn"));
        QVERIFY(UiDriver::pickPhoto(cardArea, photo));
        QVERIFY(tapUpload());
        awaitAnswers();
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("上传成功!"));

        loseAnswers(testsupport::kCas, QStringLiteral("ConfirmEcoman"), 1, loss);
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        QCOMPARE(readTips(), QStringList{kit::transportFailureText()});
        QCOMPARE(top<applyAgentViewController>(), apply);
        QCOMPARE(apply->joinButton()->text(), QStringLiteral("已申请,请等待审核"));

        // The button opens the card under review, with nothing to pick or upload.
        AgentCertificationViewController *certification = tapJoin(apply);
        QVERIFY(certification);
        QCOMPARE(certification->isInvitationStr(), QStringLiteral("2"));
        QVERIFY(UiDriver::isShown(UiDriver::findByText(QStringLiteral("审核中"))));
        QVERIFY(!UiDriver::isShown(UiDriver::findByName(QStringLiteral("LogOutBtn"))));
        QVERIFY(storedCardShown());
    }

    // The refused user uploads a new card whose answer is lost after the sandbox took it, and taps back
    // meanwhile: back waits for the upload, the person hears that its result is being asked, the review
    // state shows the card arrived, and the application reads so; never the refusal again.
    void aLostUploadIsAskedForAndBackWaits_data()
    {
        QTest::addColumn<SandboxServer::Loss>("loss");
        QTest::addColumn<bool>("back");
        QTest::newRow("answer after the deadline, back tapped") << SandboxServer::Loss::Held << true;
        QTest::newRow("HTTP error") << SandboxServer::Loss::ServerError << false;
    }

    void aLostUploadIsAskedForAndBackWaits()
    {
        QFETCH(SandboxServer::Loss, loss);
        QFETCH(bool, back);
        applyAgentViewController *apply = logInFromTheBrokerTab(demo::kRefused.phone);
        QVERIFY(apply && apply->joinButton());
        QCOMPARE(apply->joinButton()->text(), QStringLiteral("审核失败,请重新上传名片"));
        AgentCertificationViewController *certification = tapJoin(apply);
        QVERIFY(certification);
        QImage photo(300, 300, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        QVERIFY(UiDriver::pickPhoto(UiDriver::findByName(QStringLiteral("shenheShibaiView")), photo));

        loseAnswers(testsupport::kCas, QStringLiteral("AddAvatar"), 1, loss);
        QVERIFY(tapUpload());
        if (back) {
            QVERIFY(testsupport::ScreenTest::tapBack());
            // The upload is still on its way: only the time a pop takes passes.
            UiDriver::advance(1000);
            QCOMPARE(top<AgentCertificationViewController>(), certification);
        }

        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        QCOMPARE(UiDriver::alertMessage(), kit::unknownOutcomeText());
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        // A review running may be another device's upload: it is told as what the review state shows.
        QCOMPARE(UiDriver::alertMessage(), kReviewRunning);
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        QCOMPARE(top<applyAgentViewController>(), apply);
        QCOMPARE(apply->joinButton()->text(), QStringLiteral("已申请,请等待审核"));
    }

    // While the truth has not come either, "确认上传" asks for it again rather than uploading anew.
    void theSameTapAsksForTheUploadAgain()
    {
        applyAgentViewController *apply = logInFromTheBrokerTab(demo::kRefused.phone);
        QVERIFY(apply && apply->joinButton());
        AgentCertificationViewController *certification = tapJoin(apply);
        QVERIFY(certification);
        QImage photo(300, 300, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        QVERIFY(UiDriver::pickPhoto(UiDriver::findByName(QStringLiteral("shenheShibaiView")), photo));
        loseAnswers(testsupport::kCas, QStringLiteral("AddAvatar"), 1, SandboxServer::Loss::ServerError);
        // The review state that tells the truth cannot be had for a while.
        loseAnswers(testsupport::kCas, QStringLiteral("ConfirmEcoman"), 1000,
                    SandboxServer::Loss::ServerError);
        QVERIFY(tapUpload());
        settle();
        while (UiDriver::alertCount() > 0) {
            UiDriver::tapAlertButton(0);
            settle();
        }
        QCOMPARE(top<AgentCertificationViewController>(), certification);

        awaitAnswers();
        QVERIFY(tapUpload());
        testsupport::expectNothingSent(testsupport::kCas, QStringLiteral("AddAvatar"));
        loseAnswers(testsupport::kCas, QStringLiteral("ConfirmEcoman"), 0);
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        QCOMPARE(UiDriver::alertMessage(), kReviewRunning);
    }

    void actionsRefuseWhatTheyCannotUse()
    {
        sandbox::Store &state = store();
        const auto call = [&state](const QString &action, const peer::Form &form,
                                   QList<peer::Part> parts = {}) {
            peer::Request request;
            request.form = form;
            request.parts = std::move(parts);
            return (*sandbox::ActionRegistry::instance().find(testsupport::kCas, action))(
                sandbox::Call{request, state});
        };
        const peer::Form applicant{{QStringLiteral("userid"), demo::kUser.id}};
        QCOMPARE(call(QStringLiteral("AddAvatar"), applicant).value(QStringLiteral("status")).toInt(), 1);
        QCOMPARE(
            call(QStringLiteral("AddAvatar"), applicant,
                 {peer::Part{QStringLiteral("avatar"), QStringLiteral("x.png"), "image/png", "not a png"}})
                .value(QStringLiteral("status"))
                .toInt(),
            1);
        // A broker has no application to upload for.
        const QByteArray png = testsupport::png(Qt::white, QSize(200, 200));
        QCOMPARE(call(QStringLiteral("AddAvatar"), {{QStringLiteral("userid"), demo::kBroker.id}},
                      {peer::Part{QStringLiteral("avatar"), QStringLiteral("x.png"), "image/png", png}})
                     .value(QStringLiteral("status"))
                     .toInt(),
                 1);
        QCOMPARE(call(QStringLiteral("GetErCode"), {{QStringLiteral("userid"), QStringLiteral("99999")}})
                     .value(QStringLiteral("status"))
                     .toInt(),
                 1);
        const QJsonObject code =
            call(QStringLiteral("GetErCode"), applicant).value(QStringLiteral("data")).toObject();
        QCOMPARE(code.value(QStringLiteral("user_code")).toString(), QStringLiteral("QX10001"));
        QVERIFY(code.value(QStringLiteral("link_url"))
                    .toString()
                    .endsWith(QStringLiteral("/download?invite=QX10001")));
    }
};

QELUX_TEST_MAIN(tst_BrokerApplySandbox)
#include "tst_BrokerApplySandbox.moc"
