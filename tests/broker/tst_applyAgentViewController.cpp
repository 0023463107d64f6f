// The broker application driven as a user who is no broker yet would: the review state on the button, the
// card question, the agreement and the certification, and the return after an upload.
#include "ApplyTesting.h"

#include "support/TestImages.h"
#include "support/TestMain.h"

#include "broker/AgentCertificationViewController.h"
#include "broker/agentAgreementViewController.h"
#include "core/model/UserModel.h"
#include "core/util/LoginState.h"
#include "funds/BangDingBankViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/ServerPage.h"

#include "platform/ImagePickerController.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/WebView.h"

#include <QLabel>
#include <QTest>

using testsupport::ScriptedAnswer;
using testsupport::UiDriver;
using namespace applytesting;

// Each test opens the broker tab as an applicant, with the page, the review state and the avatar
// answered by init unless the test scripts other answers.
class tst_applyAgentViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    int reviewRequests() { return server().count(testsupport::kCas, QStringLiteral("ConfirmEcoman")); }

    // Posting kRefresh makes the screen ask for the review state again. The tests see this as one
    // more ConfirmEcoman request per refresh.
    void refresh()
    {
        platform::NotificationCenter::defaultCenter().post(kRefresh);
        settle();
    }

    // Taps the button; the screen it opened, or null when nothing was pushed.
    platform::ViewController *tapJoin(applyAgentViewController *apply)
    {
        // When the tap pushed nothing, the top screen is still the application screen, which is
        // why the result is null.
        tapAndSettle(apply->joinButton());
        platform::ViewController *shown = top();
        return shown == apply ? nullptr : shown;
    }

    // What a tap opened, in the table's words: "agreement", the certification's state, or "" for nothing.
    static QString opened(platform::ViewController *screen)
    {
        // Reduces a screen to one word for the data table. No screen gives "", the agreement gives
        // "agreement", and a certification whose typeStr is not "显示" gives a fixed marker.
        // Otherwise the result is the certification's isInvitationStr, which the table compares
        // with "2", "3" or "4", and any other screen gives "other".
        if (!screen)
            return {};
        if (dynamic_cast<agentAgreementViewController *>(screen))
            return QStringLiteral("agreement");
        if (auto *certification = dynamic_cast<AgentCertificationViewController *>(screen)) {
            if (certification->typeStr() != QStringLiteral("显示"))
                return QStringLiteral("certification without origin");
            return certification->isInvitationStr();
        }
        return QStringLiteral("other");
    }

private Q_SLOTS:
    // Default answers for every test: an application page with a card bound (applicationPage(1)),
    // review state 1 and an accepted avatar request.
    void init()
    {
        ScreenTest::init();
        server().answer(testsupport::kSystem, QStringLiteral("GetAgreement"), applicationPage(1));
        server().answer(testsupport::kCas, QStringLiteral("ConfirmEcoman"), reviewState(1));
        server().answer(testsupport::kCas, QStringLiteral("GetUserAvatar"), ScriptedAnswer::ok());
    }

    // state is a JSON value so the same code can be sent as text or as a number. An empty title
    // means no button. opens is what the first tap shows, refreshedTitle is the button text after
    // a refresh, tapsAfterRefresh says whether that button still opens something, and broker says
    // whether the user becomes a broker.
    void reviewStates_data()
    {
        QTest::addColumn<QJsonValue>("state");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<QString>("refreshedTitle");
        QTest::addColumn<bool>("tapsAfterRefresh");
        QTest::addColumn<bool>("broker");
        QTest::newRow("0: no application")
            << QJsonValue(0) << QString() << QString() << QString() << false << false;
        QTest::newRow("1: may apply")
            << QJsonValue(QStringLiteral("1")) << QStringLiteral("加入经纪人") << QStringLiteral("agreement")
            << QStringLiteral("加入经纪人") << true << false;
        QTest::newRow("2: in review")
            << QJsonValue(QStringLiteral("2")) << QStringLiteral("已申请,请等待审核") << QStringLiteral("2")
            << QStringLiteral("已申请,请等待审核") << true << false;
        QTest::newRow("2 as a number")
            << QJsonValue(2) << QStringLiteral("已申请,请等待审核") << QStringLiteral("2")
            << QStringLiteral("已申请,请等待审核") << true << false;
        // State 3 changes its title after a refresh: only "请重新上传名片" remains.
        QTest::newRow("3: failed") << QJsonValue(QStringLiteral("3"))
                                   << QStringLiteral("审核失败,请重新上传名片") << QStringLiteral("3")
                                   << QStringLiteral("请重新上传名片") << true << false;
        // State 4 opens its certification on the first load, but after a refresh its button opens
        // nothing.
        QTest::newRow("4: not passed")
            << QJsonValue(QStringLiteral("4")) << QStringLiteral("审核未通过") << QStringLiteral("4")
            << QStringLiteral("审核未通过") << false << false;
        // State 5 opens the same certification state as "2" and also marks the user a broker.
        QTest::newRow("5: passed") << QJsonValue(QStringLiteral("5"))
                                   << QStringLiteral("审核通过,进入经纪人界面") << QStringLiteral("2")
                                   << QStringLiteral("审核通过,进入经纪人界面") << true << true;
        // A state that is not a number gives no button, just like state 0.
        QTest::newRow("abc: no number")
            << QJsonValue(QStringLiteral("abc")) << QString() << QString() << QString() << false << false;
    }

    void reviewStates()
    {
        QFETCH(QJsonValue, state);
        QFETCH(QString, title);
        QFETCH(QString, opens);
        QFETCH(QString, refreshedTitle);
        QFETCH(bool, tapsAfterRefresh);
        QFETCH(bool, broker);
        server().answer(testsupport::kCas, QStringLiteral("ConfirmEcoman"), reviewState(state));
        applyAgentViewController *apply = openTabAs<applyAgentViewController>(applicantLogin(), 2);
        QVERIFY(apply);
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("经纪人"));
        QVERIFY(!UiDriver::findByName(QStringLiteral("navBackButton")));
        QVERIFY(tabBarShown());
        // The page is asked for once, as type "5" with the user's id.
        const QList<testsupport::RecordedRequest> pages =
            server().requests(testsupport::kSystem, QStringLiteral("GetAgreement"));
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().form.value(QStringLiteral("type")), QStringLiteral("5"));
        QCOMPARE(pages.first().form.value(QStringLiteral("userid")), demo::kUser.id);
        QVERIFY(apply->bgImageView() && UiDriver::isShown(apply->bgImageView()));
        // The tab's gate asked once, the screen once.
        QCOMPARE(reviewRequests(), 2);

        // The broker flag is kept in two places, the shared user model and the stored login
        // record, and both must agree with the state.
        const QString flag = broker ? QStringLiteral("1") : QStringLiteral("0");
        QCOMPARE(UserModel::sharedModel().use_is_ecoman() == QLatin1String("1"), broker);
        QCOMPARE(util::storedLoginRecord().value(QStringLiteral("is_ecoman")).toString(), flag);

        if (title.isEmpty()) {
            QVERIFY(!apply->joinButton());
        } else {
            QVERIFY(UiDriver::isShown(apply->joinButton()));
            QCOMPARE(apply->joinButton()->text(), title);
            // The button sits 35 points from each side and 100 points above the bottom of a
            // 568-point-high screen, making it 250 by 40.
            QCOMPARE(platform::frame(apply->joinButton()), QRectF(35, 568 - 100, 320 - 70, 40));
            // After the first load every button takes taps.
            QCOMPARE(opened(tapJoin(apply)), opens);
            QVERIFY(tabBarAway());
            // Returning must bring the same application screen back to the top.
            tapBack();
            QCOMPARE(top<applyAgentViewController>(), apply);
        }

        // A refresh is the third review request, after the tab's gate and the screen's first load.
        refresh();
        QCOMPARE(reviewRequests(), 3);
        if (refreshedTitle.isEmpty()) {
            // A refresh never brings a button.
            QVERIFY(!apply->joinButton());
            return;
        }
        QCOMPARE(apply->joinButton()->text(), refreshedTitle);
        // Only whether a screen opened is compared here, not which one.
        QCOMPARE(!opened(tapJoin(apply)).isEmpty(), tapsAfterRefresh);
    }

    void refreshedStateTwoTakesTapsAgainAfterFour()
    {
        // The button exists after the default state 1. Refreshing to state 4 then blocks taps, and
        // a later refresh to 2 lets them through again, so the block from state 4 does not stay.
        applyAgentViewController *apply = openTabAs<applyAgentViewController>(applicantLogin(), 2);
        QVERIFY(apply && apply->joinButton());
        server().answer(testsupport::kCas, QStringLiteral("ConfirmEcoman"), reviewState(4));
        refresh();
        QCOMPARE(apply->joinButton()->text(), QStringLiteral("审核未通过"));
        QVERIFY(!tapJoin(apply));
        server().answer(testsupport::kCas, QStringLiteral("ConfirmEcoman"), reviewState(2));
        refresh();
        QCOMPARE(opened(tapJoin(apply)), QStringLiteral("2"));
    }

    // "刷新文字" follows a card the server took: a refused refresh shows its message, and the button says
    // the card is under review rather than offering the application or the upload again.
    void aRefusedRefreshAfterAnUploadShowsTheReview_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("1: applied through the agreement") << 1;
        QTest::newRow("3: card sent again") << 3;
    }

    void aRefusedRefreshAfterAnUploadShowsTheReview()
    {
        QFETCH(int, state);
        server().answer(testsupport::kCas, QStringLiteral("ConfirmEcoman"), reviewState(state));
        applyAgentViewController *apply = openTabAs<applyAgentViewController>(applicantLogin(), 2);
        QVERIFY(apply && apply->joinButton());
        // From now on every review request is refused, so the refresh below gets the refusal and
        // its message.
        server().answer(testsupport::kCas, QStringLiteral("ConfirmEcoman"),
                        ScriptedAnswer::refusal(2, QStringLiteral("系统繁忙")));
        refresh();
        testsupport::expectTip(QStringLiteral("系统繁忙"));
        QCOMPARE(apply->joinButton()->text(), QStringLiteral("已申请,请等待审核"));
        QCOMPARE(opened(tapJoin(apply)), QStringLiteral("2"));
    }

    void refusedStateShowsItsMessageAndNoButton()
    {
        // The one-shot state 1 serves the tab's gate. The lasting refusal answers the screen's own
        // request, which raises the tip and leaves no button.
        server().answerOnce(testsupport::kCas, QStringLiteral("ConfirmEcoman"), reviewState(1));
        server().answer(testsupport::kCas, QStringLiteral("ConfirmEcoman"),
                        ScriptedAnswer::refusal(2, QStringLiteral("系统繁忙")));
        applyAgentViewController *apply = openTabAs<applyAgentViewController>(applicantLogin(), 2);
        QVERIFY(apply);
        testsupport::expectTip(QStringLiteral("系统繁忙"));
        QVERIFY(!apply->joinButton());
    }

    void refusedPageLeavesTheScreenEmpty()
    {
        // With the page refused there is no alert, no background image, and no review request from
        // the screen.
        server().answer(testsupport::kSystem, QStringLiteral("GetAgreement"),
                        ScriptedAnswer::refusal(1, QStringLiteral("出错了")));
        applyAgentViewController *apply = openTabAs<applyAgentViewController>(applicantLogin(), 2);
        QVERIFY(apply);
        QVERIFY(!UiDriver::alert());
        QVERIFY(!apply->bgImageView());
        // Only the tab's gate asked for the review state.
        QCOMPARE(reviewRequests(), 1);
    }

    void withoutACardTheBindingIsOfferedFirst()
    {
        // applicationPage(0) is the page with no card bound, so tapping asks about binding a card
        // before anything else.
        server().answer(testsupport::kSystem, QStringLiteral("GetAgreement"), applicationPage(0));
        server().answer(testsupport::kCas, QStringLiteral("ConfirmEcoman"), reviewState(2));
        applyAgentViewController *apply = openTabAs<applyAgentViewController>(applicantLogin(), 2);
        QVERIFY(apply && apply->joinButton());

        UiDriver::tap(apply->joinButton());
        QCOMPARE(UiDriver::alertTitle(), QStringLiteral("温馨提示"));
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("您还没有绑定银行卡, 是否去绑定"));
        QCOMPARE(UiDriver::alertButtons(), (QStringList{QStringLiteral("不去"), QStringLiteral("去绑定")}));
        // Declining leaves the application on top with the tab bar shown.
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("不去")));
        settle();
        QCOMPARE(top<applyAgentViewController>(), apply);
        QVERIFY(tabBarShown());

        UiDriver::tap(apply->joinButton());
        // Accepting opens the card binding with agentBool set.
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("去绑定")));
        settle();
        auto *binding = top<BangDingBankViewController>();
        QVERIFY(binding);
        QVERIFY(binding->agentBool());
        QVERIFY(tabBarAway());
    }

    void aCardBoundMeanwhileCountsBackOnTheScreen()
    {
        server().answer(testsupport::kSystem, QStringLiteral("GetAgreement"), applicationPage(0));
        applyAgentViewController *apply = openTabAs<applyAgentViewController>(applicantLogin(), 2);
        QVERIFY(apply && apply->joinButton());
        UiDriver::tap(apply->joinButton());
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("去绑定")));
        settle();
        QVERIFY(top<BangDingBankViewController>());
        // The binding screen may raise its own alert. It is dismissed if present.
        QVERIFY(UiDriver::alert() == nullptr || UiDriver::tapAlertButton(QStringLiteral("确定")));

        // The card is bound on the way (the server's page now says so), and the user comes back.
        server().answer(testsupport::kSystem, QStringLiteral("GetAgreement"), applicationPage(1));
        tapBack();
        settle();
        QCOMPARE(top<applyAgentViewController>(), apply);
        QCOMPARE(opened(tapJoin(apply)), QStringLiteral("agreement"));
        QVERIFY(!UiDriver::alert());
    }

    void fromTheProductDetailTheScreenHasABackControl()
    {
        QVERIFY(launchAs(demo::kUser.record()));
        // Builds the screen directly, marked as coming from a product detail, and pushes it with
        // the tab bar kept. That route gives it a back control.
        auto apply = std::make_shared<applyAgentViewController>();
        apply->setWhereComes(QStringLiteral("1"));
        apply->setFromDetailVC(QStringLiteral("detailVC"));
        pushKeepingTabBar(apply);
        QVERIFY(UiDriver::isShown(UiDriver::findByName(QStringLiteral("navBackButton"))));
        QVERIFY(tabBarAway());
        auto *agreement = dynamic_cast<agentAgreementViewController *>(tapJoin(apply.get()));
        QVERIFY(agreement);
        // The origin passes on to the agreement screen.
        QCOMPARE(agreement->fromDetailVC(), QStringLiteral("detailVC"));
        tapBack();
        // Every appearance moves the tab bar away.
        QVERIFY(tabBarAway());
        // Leaving the application screen brings the tab bar back.
        tapBack();
        QVERIFY(!top<applyAgentViewController>());
        QVERIFY(tabBarShown());
    }

    void applyingThroughTheAgreementReturnsToTheApplication()
    {
        const QString agreementText = QStringLiteral("<h3>经纪人协议</h3><p>第一条 如实介绍产品</p>");
        // Type "6" requests get the agreement text. Every other GetAgreement request gets the
        // application page.
        server().answerWith(testsupport::kSystem, QStringLiteral("GetAgreement"),
                            [agreementText](const testsupport::RecordedRequest &request) {
                                if (request.form.value(QStringLiteral("type")) == QLatin1String("6"))
                                    return ScriptedAnswer::ok(QJsonArray{
                                        QJsonObject{{QStringLiteral("ecoman_agreement"), agreementText}}});
                                return applicationPage(1);
                            });
        applyAgentViewController *apply = openTabAs<applyAgentViewController>(applicantLogin(), 2);
        QVERIFY(apply && apply->joinButton());
        QCOMPARE(apply->joinButton()->text(), QStringLiteral("加入经纪人"));

        // The screen appears three times before the upload.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(dynamic_cast<agentAgreementViewController *>(tapJoin(apply)));
            tapBack();
        }
        auto *agreement = dynamic_cast<agentAgreementViewController *>(tapJoin(apply));
        QVERIFY(agreement);
        // The agreement request is type "6" and carries no user id.
        const testsupport::RecordedRequest page =
            server().requests(testsupport::kSystem, QStringLiteral("GetAgreement")).last();
        QCOMPARE(page.form.value(QStringLiteral("type")), QStringLiteral("6"));
        QVERIFY(!page.form.contains(QStringLiteral("userid")));
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("经纪人协议"));
        platform::WebView *web = agreement->showWebView();
        QVERIFY(web);
        // The web view fills the width below 64 points of navigation and leaves 108 points of the
        // 568-point height outside it.
        QCOMPARE(platform::frame(web), QRectF(0, 64, 320, 568 - 108));
        // Waits up to 20 s for the text-size script to run in the page before reading the page's
        // text.
        QVERIFY(UiDriver::waitFor(
            [web] { return web->evaluatedScripts().contains(ServerPage::textSizeScript()); }, 20000));
        QString shownText;
        // The page's text comes back through a callback, so the test waits until it is filled in.
        web->evaluateJavaScript(QStringLiteral("document.body.innerText"),
                                [&shownText](const QVariant &text) { shownText = text.toString(); });
        QVERIFY(UiDriver::waitFor([&shownText] { return !shownText.isEmpty(); }, 20000));
        QVERIFY(shownText.contains(QStringLiteral("第一条 如实介绍产品")));

        QVERIFY(UiDriver::tapText(QStringLiteral("同意")));
        QCOMPARE(UiDriver::alertTitle(), QStringLiteral("温馨提示"));
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("是否确认同意经纪人协议"));
        // Answering "否" keeps the agreement on top. Answering "是" then opens a certification with
        // empty typeStr and isInvitationStr.
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("否")));
        settle();
        QCOMPARE(top(), agreement);
        QVERIFY(UiDriver::tapText(QStringLiteral("同意")));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("是")));
        settle();
        auto *certification = top<AgentCertificationViewController>();
        QVERIFY(certification);
        QVERIFY(certification->typeStr().isEmpty());
        QVERIFY(certification->isInvitationStr().isEmpty());

        // A photo from the album.
        QImage photo(1000, 600, QImage::Format_RGB32);
        photo.fill(QColor(30, 120, 200));
        QVERIFY(UiDriver::pickPhoto(UiDriver::findByName(QStringLiteral("addBtn")), photo));
        QVERIFY(!platform::ImagePickerController::visiblePicker());
        QCOMPARE(certification->image().size(), QSize(200, 200));

        // The upload answer is held for 500 ms, and the review state that follows is 2.
        server().answer(testsupport::kCas, QStringLiteral("AddAvatar"), ScriptedAnswer::ok().after(500));
        server().answer(testsupport::kCas, QStringLiteral("ConfirmEcoman"), reviewState(2));
        const int before = reviewRequests();
        QVERIFY(UiDriver::tapText(QStringLiteral("确认上传")));
        QVERIFY(server().waitForRequest(testsupport::kCas, QStringLiteral("AddAvatar")));
        // The upload's indicator lets a second tap through: it sends nothing more.
        QVERIFY(UiDriver::tapText(QStringLiteral("确认上传")));
        QCOMPARE(testsupport::requestsInFlight(testsupport::kCas, QStringLiteral("AddAvatar")), 1);
        // Advancing 600 ms goes past the 500 ms delay, so the upload's answer arrives.
        UiDriver::advance(600);
        settle();
        QCOMPARE(server().count(testsupport::kCas, QStringLiteral("AddAvatar")), 1);
        const testsupport::RecordedRequest upload =
            server().requests(testsupport::kCas, QStringLiteral("AddAvatar")).first();
        QCOMPARE(upload.form.value(QStringLiteral("userid")), demo::kUser.id);
        // The upload is one part named "avatar", a PNG of 200 by 200, sent with the user's id.
        QCOMPARE(upload.parts.size(), 1);
        QCOMPARE(upload.parts.first().name, QStringLiteral("avatar"));
        QCOMPARE(upload.parts.first().contentType, QByteArray("image/png"));
        QCOMPARE(QImage::fromData(upload.parts.first().data, "PNG").size(), QSize(200, 200));

        // The success alert has no title and a single "确定" button.
        QCOMPARE(UiDriver::alertTitle(), QString());
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("上传成功!"));
        QCOMPARE(UiDriver::alertButtons(), QStringList{QStringLiteral("确定")});
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        QVERIFY(!UiDriver::alert());
        // One upload, one question about the review state, however often the screen appeared.
        QCOMPARE(reviewRequests(), before + 1);
        // Only one observer of kRefresh is left, however often the screen appeared. The button
        // then reports the card as under review.
        QCOMPARE(platform::NotificationCenter::defaultCenter().observerCount(kRefresh), 1);
        QCOMPARE(top<applyAgentViewController>(), apply);
        QCOMPARE(apply->joinButton()->text(), QStringLiteral("已申请,请等待审核"));
        QVERIFY(tabBarShown());
    }
};

QELUX_TEST_MAIN(tst_applyAgentViewController)
#include "tst_applyAgentViewController.moc"
