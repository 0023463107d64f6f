// The payment confirmation screen: its form, a "确认" that reports nothing while no payment stands behind
// it, the way to the trading-password reset and its back.
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/ModifyTradingPassword.h"
#include "app/AppDelegate.h"
#include "products/NotarizeViewController.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>
#include <QLineEdit>

using testsupport::UiDriver;

// init launches as user "1001" before every test; open pushes a confirmation screen with the agent
// flag set before it is shown.
class tst_NotarizeViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    NotarizeViewController *open(bool isAgent = false)
    {
        auto screen = std::make_shared<NotarizeViewController>();
        // Set before the push, so the screen has the flag when it appears.
        screen->setIsAgent(isAgent);
        push(screen);
        return top<NotarizeViewController>();
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        QVERIFY(launchAs(QJsonObject{{"userid", "1001"}}));
    }

    void form()
    {
        NotarizeViewController *screen = open();
        QVERIFY(screen);
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("付款确认"));
        const QString notice = UiDriver::textOf(UiDriver::findByName(QStringLiteral("notarizeNotice")));
        QVERIFY(notice.contains(QStringLiteral("金额将自动打入")));
        // The notice is rich text: the card name is checked inside its red-coloured markup, not as
        // plain text.
        QVERIFY(notice.contains(QStringLiteral("color:red\">招商银行(尾号1093)")));
        QCOMPARE(screen->passwordField()->placeholderText(), QStringLiteral("请输入交易密码"));
        // The field hides what is typed.
        QCOMPARE(screen->passwordField()->echoMode(), QLineEdit::Password);
        QVERIFY(UiDriver::findByText(QStringLiteral("交易密码")));
    }

    // No payment stands behind the screen: "确认" neither reports one nor sends anything, typed or not.
    void confirmReportsNothing_data()
    {
        QTest::addColumn<bool>("isAgent");
        QTest::addColumn<QString>("password");
        // One row types nothing as a user, the other types a password as a broker.
        QTest::newRow("empty field") << false << "";
        QTest::newRow("password typed, for a broker") << true << "123456";
    }

    void confirmReportsNothing()
    {
        QFETCH(bool, isAgent);
        QFETCH(QString, password);
        NotarizeViewController *screen = open(isAgent);
        QVERIFY(screen);
        UiDriver::type(screen->passwordField(), password);
        QVERIFY(UiDriver::tapText(QStringLiteral("确认")));
        // Called with no action, so no request of any kind may have gone out.
        testsupport::expectNothingSent();
        settle();
        // The confirmation stays on top with no alert.
        QCOMPARE(top(), screen);
        QVERIFY(!UiDriver::alert());
    }

    void forgottenPassword()
    {
        QVERIFY(open());
        QVERIFY(UiDriver::tapText(QStringLiteral("忘记密码")));
        settle();
        auto *reset = top<ModifyTradingPassword>();
        QVERIFY(reset);
        // The reset screen opens with an empty typeStr.
        QVERIFY(reset->typeStr().isEmpty());
    }

    void backLeavesTheTabBarAway()
    {
        // Over another pushed screen, which does not move the bar itself.
        NotarizeViewController *below = open();
        // The second open pushes a new screen, distinct from the first.
        QVERIFY(open() != below);
        QVERIFY(tapBack());
        QCOMPARE(top(), below);
        QVERIFY(tabBarAway());
    }
};

QELUX_TEST_MAIN(tst_NotarizeViewController)
#include "tst_NotarizeViewController.moc"
