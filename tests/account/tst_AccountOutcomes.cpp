// The account actions on a bad day, against the sandbox: the answer to an action that changes the account
// is lost after the server acted on it. The person is told once that the result is not confirmed, never
// that it failed; where the server can tell, its truth is shown; where it cannot (a new password), the
// person is told how to tell. Nothing sends the action again by itself.
#include "support/Expect.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "support/SandboxRun.h"

#include "account/ForgetPassWordViewController.h"
#include "account/LoginViewController.h"
#include "account/ModifyLoginPassword.h"
#include "account/ModifyLoginPasswordiView.h"
#include "account/ModifyReferenceVC.h"
#include "account/ModifyReferenceView.h"
#include "account/ModifyTradingPassword.h"
#include "account/ModifyTradingPasswordiView.h"
#include "account/MyViewController.h"
#include "account/NewTradingPasswordViewController.h"
#include "account/RegisterTWOViewController.h"
#include "account/RegisterViewController.h"
#include "account/SetTableViewCell.h"
#include "account/SetTableViewController.h"
#include "account/XiugaiLoginPassWordView.h"
#include "broker/MyClientsCell.h"
#include "broker/MyClientsViewController.h"
#include "core/util/LoginState.h"
#include "core/util/StringHelpers.h"
#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"
#include "ui/common/LostAnswer.h"
#include "ui/common/ScreenRequest.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QLineEdit>

using sandbox::SandboxServer;
using testsupport::UiDriver;

namespace {

// Typed as the new login password by ResetPassword, ForgotPassword and Signup, then compared with
// the password the sandbox stored.
const QString kNewPassword = QStringLiteral("changed99");
// The sandbox keeps this new trading password as its MD5 hash, which is what the checks compare
// against.
const QString kNewPayPassword = QStringLiteral("654321");
// The number the sign-up registers. It is later expected in the login form and in the stored login
// record.
const QString kNewPhone = QStringLiteral("13700001111");
// The "then" text for the password actions that cannot be queried, wrapped by
// LostAnswer::unqueriedText into the single alert.
const QString kLoginPasswordMayHaveChanged = QStringLiteral("新登录密码可能已生效，请先用新密码登录");
const QString kTradingPasswordMayHaveChanged = QStringLiteral("新交易密码可能已生效，下次支付请先用新密码");

} // namespace

// m_loginNavigation is set only by openLogin and is cleared in cleanup. While it is set, the
// screens of an action are read from the login's navigation instead of through top.
class tst_AccountOutcomes : public testsupport::SandboxRun
{
    Q_OBJECT

    platform::NavigationController *m_loginNavigation = nullptr;

    // Null when no login was opened or when the login's top screen is not a T.
    template<class T> T *inLogin() const
    {
        return m_loginNavigation ? dynamic_cast<T *>(m_loginNavigation->topViewController()) : nullptr;
    }

    // The login, presented by the tab "我" of a device without a user.
    bool openLogin()
    {
        // An empty record launches a device with no user, so tapping tab 3 ("我") presents the
        // login.
        if (!launchAs({}) || !tapTab(3))
            return false;
        auto *login = presented<LoginViewController>();
        // Kept so that typedAction and the test bodies can find ForgetPassWord, Register and Login
        // screens in the login's own stack.
        m_loginNavigation = login ? login->navigationController() : nullptr;
        return m_loginNavigation != nullptr;
    }

    // Reads the sandbox's stored account, so checks see what the server did rather than what a
    // screen shows.
    QJsonObject account(const QString &userId) { return store().accountById(userId); }

    MyClientsCell *clientRow(MyClientsViewController *clients, int row)
    {
        return dynamic_cast<MyClientsCell *>(clients->showTableView()->cellForRowAtIndexPath({0, row}));
    }

    // Returns an empty string for a missing cell, so a comparison with an expected value fails
    // rather than crashes.
    static QString settingsRow(SetTableViewController *list, int row)
    {
        auto *cell = dynamic_cast<SetTableViewCell *>(list->showTable()->cellForRowAtIndexPath({0, row}));
        return cell ? cell->rightLable()->text() : QString();
    }

    // Opens the action's screen as a person would and fills it in; the button that sends the action.
    QWidget *typedAction(const QString &action)
    {
        // Each branch returns null as soon as a step fails, so the test's QVERIFY(confirm) stops
        // at once. The returned widget is not tapped here.
        if (action == QLatin1String("ResetPassword")) {
            if (!launchAs(demo::kUser.login()))
                return nullptr;
            auto *screen = push(std::make_shared<ModifyLoginPassword>());
            // The current demo password goes into the first field and kNewPassword into the
            // second.
            UiDriver::type(screen->modifyLoginPasswordView()->userName()->textField(), demo::kPassword);
            UiDriver::type(screen->modifyLoginPasswordView()->userPw()->textField(), kNewPassword);
            return screen->modifyLoginPasswordView()->enter();
        }
        if (action == QLatin1String("ResetPaypwd")) {
            if (!launchAs(demo::kUser.login()))
                return nullptr;
            auto *screen = push(std::make_shared<NewTradingPasswordViewController>());
            ModifyLoginPasswordiView *form = screen->modifyLoginPasswordView();
            // The old trading password is typed once and the new one twice, into the two
            // confirmation fields.
            UiDriver::type(form->oldTradingPass()->textField(), QStringLiteral("123456"));
            UiDriver::type(form->xinTradingPass1()->textField(), kNewPayPassword);
            UiDriver::type(form->xinTradingPass2()->textField(), kNewPayPassword);
            return form->trading();
        }
        if (action == QLatin1String("ForgotPaypwd")) {
            if (!launchAs(demo::kUser.login()))
                return nullptr;
            auto *screen = push(std::make_shared<ModifyTradingPassword>());
            ModifyTradingPasswordiView *form = screen->modifyTradingPasswordiView();
            // The code is requested before any answer is lost, because loseAnswers runs only after
            // typedAction returns. Requests made while filling in a form are therefore answered
            // normally.
            if (!tapAndSettle(form->VerificationCodeBtn()))
                return nullptr;
            UiDriver::type(form->xinTradingPass()->textField(), kNewPayPassword);
            UiDriver::type(form->determineTradingPass()->textField(), kNewPayPassword);
            UiDriver::type(form->VerificationCode()->textField(), QStringLiteral("123456"));
            return form->tradingBtn();
        }
        if (action == QLatin1String("ForgotPassword")) {
            if (!openLogin() || !tapAndSettle(UiDriver::findByText(QStringLiteral("忘记密码?"))))
                return nullptr;
            auto *screen = inLogin<ForgetPassWordViewController>();
            if (!screen)
                return nullptr;
            UiDriver::type(screen->phoneTextField(), demo::kUser.phone);
            if (!tapAndSettle(screen->codeButton()))
                return nullptr;
            UiDriver::type(screen->codeTextField(), QStringLiteral("123456"));
            UiDriver::type(screen->newPassWordTextField(), kNewPassword);
            // The search is limited to this screen's view, so another "确定" elsewhere is not picked
            // up.
            return UiDriver::findByText(QStringLiteral("确定"), screen->view());
        }
        if (action == QLatin1String("Signup")) {
            if (!openLogin() || !tapAndSettle(UiDriver::findByText(QStringLiteral("免费注册"))))
                return nullptr;
            auto *step1 = inLogin<RegisterViewController>();
            if (!step1)
                return nullptr;
            UiDriver::type(step1->phoneTextField(), kNewPhone);
            if (!tapAndSettle(step1->codeButton()))
                return nullptr;
            UiDriver::type(step1->codeTextField(), QStringLiteral("123456"));
            // Step 1's "下一步" pushes step 2 in the login's navigation, which inLogin then finds.
            if (!tapAndSettle(UiDriver::findByText(QStringLiteral("下一步"))))
                return nullptr;
            auto *step2 = inLogin<RegisterTWOViewController>();
            if (!step2)
                return nullptr;
            UiDriver::type(step2->passWordTextField(), kNewPassword);
            return UiDriver::findByText(QStringLiteral("注册完成"), step2->view());
        }
        if (action == QLatin1String("UpdateRecommender")) {
            if (!launchAs(demo::kNewcomer.login()))
                return nullptr;
            // The newcomer's settings list. Row 6 opens the recommender editor, where kInReview's
            // phone is typed.
            SetTableViewController *list = push(std::make_shared<SetTableViewController>());
            settle();
            if (!list || !tapAndSettle(list->showTable()->cellForRowAtIndexPath({0, 6})))
                return nullptr;
            auto *editor = top<ModifyReferenceVC>();
            if (!editor)
                return nullptr;
            UiDriver::type(editor->modifyReferenceView()->ReferenceV()->textField(), demo::kInReview.phone);
            return editor->modifyReferenceView()->trading();
        }
        // Any other action string is taken as the broker's invitation.
        if (!launchAs(demo::kBroker.login()))
            return nullptr;
        MyClientsViewController *clients = push(std::make_shared<MyClientsViewController>());
        settle();
        MyClientsCell *invitable = clients ? clientRow(clients, 6) : nullptr;
        // Row 6 must still offer "邀请"; a row that is already invited cannot test a lost
        // invitation.
        if (!invitable || invitable->agentInviteBtn()->text() != QStringLiteral("邀请"))
            return nullptr;
        return invitable->agentInviteBtn();
    }

private Q_SLOTS:
    void cleanup()
    {
        SandboxRun::cleanup();
        // Cleared so that a later data row does not read the navigation of an earlier run's login.
        m_loginNavigation = nullptr;
    }

    // Each account action, its answer lost after the sandbox acted: one notice that the result is not
    // confirmed, then the server's truth or how to tell it, and no refusal of a second request.
    void aLostAnswerIsToldNotRepeated_data()
    {
        QTest::addColumn<QString>("action");
        // Held answers after the deadline, ServerError returns an HTTP error, and NotJson returns
        // a body that is not JSON.
        QTest::addColumn<SandboxServer::Loss>("loss");
        // What follows the lost-answer notice: the server's truth for the queried actions, or the
        // hint for the ones that cannot be queried.
        QTest::addColumn<QString>("then");
        QTest::newRow("登录密码修改, answer after the deadline")
            << "ResetPassword" << SandboxServer::Loss::Held << kLoginPasswordMayHaveChanged;
        QTest::newRow("登录密码修改, HTTP error")
            << "ResetPassword" << SandboxServer::Loss::ServerError << kLoginPasswordMayHaveChanged;
        QTest::newRow("交易密码修改")
            << "ResetPaypwd" << SandboxServer::Loss::Held << kTradingPasswordMayHaveChanged;
        QTest::newRow("交易密码重置")
            << "ForgotPaypwd" << SandboxServer::Loss::NotJson << kTradingPasswordMayHaveChanged;
        QTest::newRow("忘记登录密码")
            << "ForgotPassword" << SandboxServer::Loss::Held << kLoginPasswordMayHaveChanged;
        QTest::newRow("注册") << "Signup" << SandboxServer::Loss::Held
                              << QStringLiteral("该手机号可能已注册成功，请先用刚设的密码登录");
        QTest::newRow("推荐人") << "UpdateRecommender" << SandboxServer::Loss::Held
                                << QStringLiteral("修改成功");
        QTest::newRow("邀请, answer after the deadline")
            << "Invitation" << SandboxServer::Loss::Held << QStringLiteral("邀请成功!");
        QTest::newRow("邀请, HTTP error")
            << "Invitation" << SandboxServer::Loss::ServerError << QStringLiteral("邀请成功!");
    }

    void aLostAnswerIsToldNotRepeated()
    {
        QFETCH(QString, action);
        QFETCH(SandboxServer::Loss, loss);
        QFETCH(QString, then);
        QWidget *confirm = typedAction(action);
        QVERIFY(confirm);
        const QStringList before = readTips();
        // No tip may come from filling in the form, so the tips read later belong only to the
        // outcome.
        QVERIFY2(before.isEmpty(), qPrintable(before.join(QLatin1Char('|'))));
        // Captured before the tap so the test can later check that the person stays on the same
        // screen.
        platform::ViewController *screen =
            m_loginNavigation ? m_loginNavigation->topViewController() : top<platform::ViewController>();

        // Only the next answer to this action is lost; any later request would be answered.
        loseAnswers(testsupport::kCas, action, 1, loss);
        QVERIFY(UiDriver::tap(confirm));
        int sentAgain = -1;
        // At the moment the first alert shows, the requests still in flight for the action are
        // counted. Zero means nothing was resent on its own.
        QVERIFY(runUntil([&] {
            if (UiDriver::alertCount() == 0)
                return false;
            sentAgain = testsupport::requestsInFlight(testsupport::kCas, action);
            return true;
        }));
        QCOMPARE(sentAgain, 0);
        // Where the server can be asked, a notice promises the query and the truth follows; where it cannot
        // (a new password, a sign-up), one alert says so at once, and no notice promises a query.
        const bool queried =
            action == QLatin1String("UpdateRecommender") || action == QLatin1String("Invitation");
        QCOMPARE(UiDriver::alertMessage(),
                 queried ? kit::unknownOutcomeText() : kit::LostAnswer::unqueriedText(then));
        settle();
        shot(QStringLiteral("account/unknown-outcome-") + action);
        // The first settle gives the notice; the second gives the truth, if there is one. Queried
        // actions end with two entries and the others with one.
        QStringList told{readTip()};
        // Checked after each settle, so neither the notice nor the truth triggers a resend.
        testsupport::expectNothingSent(testsupport::kCas, action);
        settle();
        shot(QStringLiteral("account/unknown-outcome-then-") + action);
        told += readTips();
        testsupport::expectNothingSent(testsupport::kCas, action);
        QCOMPARE(told, queried ? (QStringList{kit::unknownOutcomeText(), then})
                               : QStringList{kit::LostAnswer::unqueriedText(then)});
        settle();
        // After one more settle, no alert is left open.
        QVERIFY2(!UiDriver::alert(), qPrintable(UiDriver::alertMessage()));

        // What the server did, and what the screens show of it.
        if (action == QLatin1String("ResetPassword")) {
            // The sandbox did change the password even though its answer was lost.
            QCOMPARE(account(demo::kUser.id).value(QStringLiteral("password")).toString(), kNewPassword);
            auto *change = top<ModifyLoginPassword>();
            QCOMPARE(change, screen);
            // The screen stays the same, and both typed fields are emptied.
            QCOMPARE(change->modifyLoginPasswordView()->userName()->text(), QString());
            QCOMPARE(change->modifyLoginPasswordView()->userPw()->text(), QString());
        } else if (action == QLatin1String("ResetPaypwd") || action == QLatin1String("ForgotPaypwd")) {
            // The stored trading password is the MD5 of the new one, whichever of the two screens
            // sent it.
            QCOMPARE(account(demo::kUser.id).value(QStringLiteral("pay_password")).toString(),
                     util::md5(kNewPayPassword));
            QCOMPARE(top<platform::ViewController>(), screen);
            // The passwords typed (and the code) are put away.
            for (const QLineEdit *field : screen->view()->findChildren<QLineEdit *>())
                QVERIFY2(field->text().isEmpty(), qPrintable(field->text()));
        } else if (action == QLatin1String("ForgotPassword")) {
            QCOMPARE(account(demo::kUser.id).value(QStringLiteral("password")).toString(), kNewPassword);
            auto *forgotten = inLogin<ForgetPassWordViewController>();
            QCOMPARE(forgotten, screen);
            // The phone number stays filled in; the code and the new password are cleared.
            QCOMPARE(forgotten->phoneTextField()->text(), demo::kUser.phone);
            QCOMPARE(forgotten->codeTextField()->text(), QString());
            QCOMPARE(forgotten->newPassWordTextField()->text(), QString());
        } else if (action == QLatin1String("Signup")) {
            // The login has the number and the password: its "登录" tells.
            auto *login = inLogin<LoginViewController>();
            QVERIFY(login);
            // The login form is filled with the new number and password, so tapping "登录" shows
            // whether the sign-up took effect.
            QCOMPARE(login->phoneTextField()->text(), kNewPhone);
            QCOMPARE(login->passWordTextField()->text(), kNewPassword);
            QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("登录"))));
            QVERIFY(top<MyViewController>());
            // Logging in stored a record whose phone is the new number.
            QCOMPARE(util::storedLoginRecord().value(QStringLiteral("phone")).toString(), kNewPhone);
        } else if (action == QLatin1String("UpdateRecommender")) {
            auto *list = top<SetTableViewController>();
            QVERIFY(list);
            // Row 6 shows the recommender read back by the query, in masked form, and the sandbox
            // holds kInReview's phone.
            QCOMPARE(settingsRow(list, 6), QStringLiteral("138****8005"));
            QCOMPARE(account(demo::kNewcomer.id).value(QStringLiteral("recommender")).toString(),
                     demo::kInReview.phone);
        } else {
            auto *clients = top<MyClientsViewController>();
            QVERIFY(clients);
            // The queried client list now marks the client as "已邀请".
            QCOMPARE(clientRow(clients, 6)->agentInviteBtn()->text(), QStringLiteral("已邀请"));
        }
    }

    // The server refused the action and the refusal was lost: its truth says so, and the screen shows the
    // server's values, not the ones the action would have made.
    void aLostRefusalIsToldAsNotDone_data()
    {
        QTest::addColumn<QString>("action");
        // Names the sandbox change, made before the tap, that makes the server refuse the action.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("then");
        QTest::newRow("推荐人, no such user")
            << "UpdateRecommender"
            << "no such referrer" << QStringList{QStringLiteral("推荐人未修改成功，请重新修改")};
        QTest::newRow("邀请, card gone meanwhile")
            << "Invitation"
            << "card gone" << QStringList{QStringLiteral("邀请未成功，请重新邀请")};
        QTest::newRow("邀请, client gone meanwhile") << "Invitation"
                                                     << "client gone" << QStringList{};
    }

    void aLostRefusalIsToldAsNotDone()
    {
        QFETCH(QString, action);
        QFETCH(QString, change);
        QFETCH(QStringList, then);
        QWidget *confirm = typedAction(action);
        QVERIFY(confirm);
        QString client;
        if (change == QLatin1String("no such referrer")) {
            // The typed referrer is replaced with a number the row describes as having no such
            // user.
            UiDriver::clearAndType(top<ModifyReferenceVC>()->modifyReferenceView()->ReferenceV()->textField(),
                                   QStringLiteral("13912345678"));
        } else {
            // The client's id is read from row 6 before the store is changed.
            client =
                clientRow(top<MyClientsViewController>(), 6)->clientCellDict().value("userid").toString();
            // A reference, so edits go straight into the sandbox's table. The record is a copy, so
            // replace writes it back.
            QJsonArray &clients = store().table(QStringLiteral("broker_clients"));
            for (qsizetype i = 0; i < clients.size(); ++i) {
                QJsonObject record = clients.at(i).toObject();
                if (record.value(QStringLiteral("userid")).toString() != client)
                    continue;
                // "card gone" clears the client's card flag; otherwise the client is moved under
                // demo::kUser by parent_id.
                if (change == QLatin1String("card gone"))
                    record.insert(QStringLiteral("is_tiecard"), QStringLiteral("0"));
                else
                    record.insert(QStringLiteral("parent_id"), demo::kUser.id);
                clients.replace(i, record);
            }
        }
        loseAnswers(testsupport::kCas, action, 1, SandboxServer::Loss::Held);
        QVERIFY(UiDriver::tap(confirm));
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        QStringList told = readTips();
        settle();
        told += readTips();
        // The notice comes first, followed by the refusal's own tip, if the row has one.
        QCOMPARE(told, QStringList{kit::unknownOutcomeText()} + then);
        settle();
        if (action == QLatin1String("UpdateRecommender")) {
            QVERIFY(top<ModifyReferenceVC>());
            // The editor stays open, and the sandbox's recommender is still empty.
            QCOMPARE(account(demo::kNewcomer.id).value(QStringLiteral("recommender")).toString(), QString());
            return;
        }
        auto *clients = top<MyClientsViewController>();
        QVERIFY(clients);
        if (change == QLatin1String("card gone")) {
            MyClientsCell *row = clientRow(clients, 6);
            // The row is back to "邀请". Tapping it again now gives the no-card tip, which shows the
            // row holds the refreshed card state.
            QCOMPARE(row->agentInviteBtn()->text(), QStringLiteral("邀请"));
            QVERIFY(UiDriver::tap(row->agentInviteBtn()));
            testsupport::expectTip(QStringLiteral("该用户未绑卡，无法邀请加入经纪人"));
            return;
        }
        // Page 1 again: the list as the server has it now.
        QCOMPARE(clients->clientDataArray().size(), 20);
        for (const QJsonValue &row : clients->clientDataArray())
            QVERIFY(row.toObject().value(QStringLiteral("userid")).toString() != client);
    }

    // While the truth has not come either, the same tap asks for it again rather than acting anew.
    void theSameTapAsksForTheTruthAgain_data()
    {
        QTest::addColumn<QString>("action");
        // The query that recovers the truth for the action.
        QTest::addColumn<QString>("truth");
        QTest::addColumn<QString>("then");
        QTest::newRow("推荐人") << "UpdateRecommender"
                                << "GetUserInfo" << QStringLiteral("修改成功");
        QTest::newRow("邀请") << "Invitation"
                              << "GetClientList" << QStringLiteral("邀请成功!");
    }

    void theSameTapAsksForTheTruthAgain()
    {
        QFETCH(QString, action);
        QFETCH(QString, truth);
        QFETCH(QString, then);
        QWidget *confirm = typedAction(action);
        QVERIFY(confirm);
        loseAnswers(testsupport::kCas, action, 1, SandboxServer::Loss::ServerError);
        // The truth cannot be had while it is asked by itself: the person is told it is still not known.
        loseAnswers(testsupport::kCas, truth, 1000, SandboxServer::Loss::ServerError);
        QVERIFY(UiDriver::tap(confirm));
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        // One settle for each 1000 ms of the limit plus 2000 ms: a 10000 ms limit gives 13
        // settles.
        for (qint64 waited = 0; waited <= ScreenRequest::kTruthQueryLimitMs + 2000; waited += 1000)
            settle();
        const QStringList first = readTips();
        QCOMPARE(first, (QStringList{kit::unknownOutcomeText(), kit::stillUnknownText()}));

        // A count of 0 ends the losses, so the next truth query is answered.
        loseAnswers(testsupport::kCas, truth, 0);
        QVERIFY(UiDriver::tap(confirm));
        // The second tap asks only for the truth; the action itself is not sent again.
        testsupport::expectNothingSent(testsupport::kCas, action);
        settle();
        const QStringList told = readTips();
        // Only the truth's text is told; no second notice.
        QVERIFY2(told == QStringList{then}, qPrintable(told.join(QLatin1Char('|'))));
        settle();
        if (action == QLatin1String("UpdateRecommender")) {
            auto *list = top<SetTableViewController>();
            QVERIFY(list);
            QCOMPARE(settingsRow(list, 6), QStringLiteral("138****8005"));
        } else {
            auto *clients = top<MyClientsViewController>();
            QVERIFY(clients);
            QCOMPARE(clientRow(clients, 6)->agentInviteBtn()->text(), QStringLiteral("已邀请"));
        }
    }

    // The truth after a lost referrer change or invitation fails on its way: as every truth query, it is
    // asked again by itself, with no word of a failure, and its answer is the verdict the row then shows.
    void aTruthThatFailsIsAskedAgainByItself_data() { theSameTapAsksForTheTruthAgain_data(); }

    void aTruthThatFailsIsAskedAgainByItself()
    {
        QFETCH(QString, action);
        QFETCH(QString, truth);
        QFETCH(QString, then);
        QWidget *confirm = typedAction(action);
        QVERIFY(confirm);
        loseAnswers(testsupport::kCas, action, 1, SandboxServer::Loss::ServerError);
        // Two truth queries fail, and the test expects a later one, asked on its own, to be
        // answered.
        loseAnswers(testsupport::kCas, truth, 2, SandboxServer::Loss::ServerError);
        QVERIFY(UiDriver::tap(confirm));
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        for (int second = 0; second < 4; ++second)
            settle();
        // Four settles: the notice and then the truth, with no tip about the failed queries in
        // between.
        QCOMPARE(readTips(), (QStringList{kit::unknownOutcomeText(), then}));
        testsupport::expectNothingSent(testsupport::kCas, action);
        if (action == QLatin1String("UpdateRecommender")) {
            auto *list = top<SetTableViewController>();
            QVERIFY(list);
            QCOMPARE(settingsRow(list, 6), QStringLiteral("138****8005"));
        } else {
            auto *clients = top<MyClientsViewController>();
            QVERIFY(clients);
            QCOMPARE(clientRow(clients, 6)->agentInviteBtn()->text(), QStringLiteral("已邀请"));
        }
    }
};

QELUX_TEST_MAIN(tst_AccountOutcomes)
#include "tst_AccountOutcomes.moc"
