/*
 * Drives the client through its UI in a desktop window to check three things: focus changes and
 * alerts leave screens and text fields alone, and only a minimize-and-restore triggers a version
 * check. Each test launches the app through the ScreenTest fixture. It then uses UiDriver to tap,
 * type and press keys, and reads back frames, focus, alert state and the requests the test server
 * recorded. initTestCase runs first so the keyboard and the application state tracking are in
 * place for every test.
 */
#include "support/DeviceRows.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/LoginViewController.h"
#include "app/AppDelegate.h"
#include "core/net/QVAfnNetworkHandler.h"

#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Keyboard.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QLineEdit>

using testsupport::kTrend;
using testsupport::UiDriver;

namespace {

// Request name counted and awaited on the kTrend service in the version-check test.
const QString kGetVersion = QStringLiteral("GetVersion");

// Another window takes the keyboard focus for a while, as the desktop reports it, then gives it back.
void focusElsewhereAndBack(platform::Window *window)
{
    // applicationStateChanged is a QGuiApplication signal, so the core instance is cast to emit it
    // directly as the platform would. The active window is cleared between the inactive and active
    // states so the round trip looks like a real switch to another window.
    auto *gui = static_cast<QGuiApplication *>(QCoreApplication::instance());
    Q_EMIT gui->applicationStateChanged(Qt::ApplicationInactive);
    QApplication::setActiveWindow(nullptr);
    UiDriver::processEvents();
    QApplication::setActiveWindow(window);
    Q_EMIT gui->applicationStateChanged(Qt::ApplicationActive);
    UiDriver::processEvents();
}

bool anyFieldFocused()
{
    // Only a focused QLineEdit counts as a field, so focus on a button or on nothing returns
    // false.
    return qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr;
}

} // namespace

// The client as it runs on a desktop: it follows its window, not the keyboard focus, and no screen is
// lifted for a keyboard nobody asked for.
class tst_DesktopFit : public testsupport::ScreenTest
{
    Q_OBJECT

    LoginViewController *login() const { return presented<LoginViewController>(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The keyboard must exist before Keyboard::isVisible is queried. Following the system
        // state lets Application react to the state signals and window changes the tests cause.
        platform::Keyboard::install();
        platform::Application::shared().followSystemState();
    }

    // One row per phone device, so the whole check repeats for each.
    void theLoginOpensAndStaysAtRest_data() { testsupport::addDeviceRows(testsupport::kPhones); }

    void theLoginOpensAndStaysAtRest()
    {
        QFETCH(QString, device);
        QVERIFY(useDevice(device));
        QVERIFY(launchAs({}));
        shot(QStringLiteral("desktop-home"));
        QVERIFY(tapTab(3));
        QVERIFY(login());
        QWidget *form = login()->view();
        // A top-left at the origin means the form was not moved up for a keyboard.
        QCOMPARE(platform::frame(form).topLeft(), QPointF(0, 0));
        QVERIFY(!anyFieldFocused());

        // The window back in front after another one had the focus: still nothing edited.
        focusElsewhereAndBack(window());
        settle();
        QVERIFY(!anyFieldFocused());
        QVERIFY(!platform::Keyboard::isVisible());
        QCOMPARE(platform::frame(form).topLeft(), QPointF(0, 0));

        // A tip closing hands the focus to no field either.
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton"))));
        // Tapping login with the phone field empty raises this tip, and its text is compared
        // exactly.
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("手机号不能为空"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        QVERIFY(!anyFieldFocused());
        QCOMPARE(platform::frame(form).topLeft(), QPointF(0, 0));
        shot(QStringLiteral("desktop-login"));
    }

    // pressed is the index the completion should receive. Escape picks the cancel button at 0.
    // Enter picks the first other button, which is 1 when a cancel holds 0, else 0, or the cancel
    // when it stands alone. With no cancel, Escape answers nothing, so -1 is expected.
    void enterAndEscapeAnswerTheAlert_data()
    {
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<int>("pressed");
        const QStringList none;
        const QStringList one{QStringLiteral("去绑定")};
        const QStringList two{QStringLiteral("好"), QStringLiteral("再看看")};
        QTest::newRow("tip, Enter") << QStringLiteral("确定") << none << true << 0;
        QTest::newRow("tip, Escape") << QStringLiteral("确定") << none << false << 0;
        QTest::newRow("question, Enter") << QStringLiteral("不去") << one << true << 1;
        QTest::newRow("question, Escape") << QStringLiteral("不去") << one << false << 0;
        QTest::newRow("no cancel, Enter") << QString() << two << true << 0;
        QTest::newRow("no cancel, Escape stays") << QString() << two << false << -1;
    }

    // The keys go to the alert, not to the field under it that has the focus.
    void enterAndEscapeAnswerTheAlert()
    {
        QFETCH(QString, cancel);
        QFETCH(QStringList, others);
        QFETCH(bool, enter);
        QFETCH(int, pressed);
        QVERIFY(launchAs({}));
        QVERIFY(tapTab(3));
        QWidget *phone = UiDriver::findByName(QStringLiteral("phoneTextField"));
        QVERIFY(phone);
        UiDriver::type(phone, QStringLiteral("138"));
        QVERIFY(phone->hasFocus());

        // Stays -1 unless the completion runs, which is how the rows that answer nothing are told
        // apart.
        int answered = -1;
        auto alert = platform::AlertView::create(QStringLiteral("温馨提示"), QStringLiteral("是否继续"), {},
                                                 cancel, others);
        alert->setCompletion([&answered](int index) { answered = index; });
        alert->show();
        UiDriver::processEvents();
        QVERIFY(UiDriver::alert());
        if (enter)
            UiDriver::pressEnter();
        else
            UiDriver::pressEscape();
        QCOMPARE(answered, pressed);
        // The alert is still shown exactly when no answer came. That one is closed by tapping
        // button 0 so it does not outlive the row.
        QCOMPARE(UiDriver::alert() != nullptr, pressed < 0);
        if (pressed < 0)
            QVERIFY(UiDriver::tapAlertButton(0));
        // The field keeps its three digits, so neither key reached it, and no Login request went
        // to kCas.
        QCOMPARE(UiDriver::textOf(phone), QStringLiteral("138"));
        testsupport::expectNothingSent(testsupport::kCas, QStringLiteral("Login"));
    }

    // The version check runs when the app comes back from the background, not when the window gets the
    // keyboard focus back.
    void onlyAReturnFromTheBackgroundChecksTheVersion()
    {
        QVERIFY(launchAs({}));
        platform::Window *window = this->window();
        // Baseline count, so requests made before this point are ignored; the restore below must
        // raise it by one.
        const int checks = server().count(kTrend, kGetVersion);

        focusElsewhereAndBack(window);
        // After a focus round trip no request is queued and no progress shows, while the app stays
        // active.
        QVERIFY(QVAfnNetworkHandler::sharedInstance().networkItems().isEmpty());
        QVERIFY(!window->isProgressVisible());
        QVERIFY(platform::Application::shared().isActive());

        window->showMinimized();
        UiDriver::processEvents();
        // Minimizing alone puts the app in the background without a request. Restoring it must
        // start exactly one, which the server then receives.
        QVERIFY(platform::Application::shared().isInBackground());
        QVERIFY(QVAfnNetworkHandler::sharedInstance().networkItems().isEmpty());
        window->showNormal();
        UiDriver::processEvents();
        QCOMPARE(QVAfnNetworkHandler::sharedInstance().networkItems().size(), 1);
        QVERIFY(server().waitForRequest(kTrend, kGetVersion, checks + 1));
        // The progress indicator must clear once the check completes.
        QVERIFY(UiDriver::waitFor([window] { return !window->isProgressVisible(); }));
    }
};

QELUX_TEST_MAIN(tst_DesktopFit)
#include "tst_DesktopFit.moc"
