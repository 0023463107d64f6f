#pragma once

#include "ClientTest.h"
#include "Demo.h"

#include "ui/common/BaseViewController.h"

namespace testsupport {

// A plain screen with only its navigation bar: what a test lays a panel or a view over.
class HostScreen final : public BaseViewController
{
public:
    explicit HostScreen(const QString &title) : m_title(title) {}

protected:
    void viewDidLoad() override;

private:
    QString m_title;
};

// The base of a screen test: every test function gets a client of its own against a scripted server, made
// before it on the screen profile of QELUX_DEVICE (320x568 unless set) and ended after it; and the steps
// and looks that screen tests share.
//
//     class tst_MyViewController : public testsupport::ScreenTest
//     {
//         Q_OBJECT
//     private Q_SLOTS:
//         void figuresShow()
//         {
//             server().answer(kCas, kMoneyDetail, ScriptedAnswer::ok(demo::meFigures()));
//             QVERIFY(launchAs(demo::kUser.record()));
//             QVERIFY(openTab(3));
//             QVERIFY(top<MyViewController>());
//             shot(QStringLiteral("account/me"));
//         }
//     };
//
// A test that sets up more for each function declares its own init() and cleanup() slots, which call
// ScreenTest::init() (before anything that needs the harness) and ScreenTest::cleanup(). The fixture's
// cleanup already brings a server the test took down back up and lets the client settle.
//
// A test that runs on other screens than QELUX_DEVICE's names the profile first thing, before the launch;
// the next function starts on QELUX_DEVICE's again:
//
//     void screens_data() { testsupport::addDeviceRows(); } // DeviceRows.h: 320x480 and 414x736
//     void screens()
//     {
//         QFETCH(QString, device);
//         QVERIFY(useDevice(device));
//         QVERIFY(launchAs(demo::kUser.record()));
//         ...
//     }
//
// A panel that lies over another screen (a payment panel, a sheet) is tested over a bare one:
//
//     HostScreen *host = pushHost();
//     platform::addSubview(host->view(), panel);
class ScreenTest : public ClientTest
{
    Q_OBJECT

protected Q_SLOTS:
    // A new run: the device profile, then the harness (and its scripted server; nothing launched yet).
    void init();
    // The run ends: the application goes to the background and its window closes.
    void cleanup();

protected:
    // Ends the run init() began (with what its server was told) and starts a new one on the screen profile
    // named (320x480, 414x736, ...); nothing launched yet. False when there is no such profile.
    bool useDevice(const QString &profile);
    // A bare screen with a bar of this title, pushed at once (the tab bar away), for a panel to be laid
    // over as the screens that raise it lay it.
    HostScreen *pushHost(const QString &title = QStringLiteral("支付验证"));

public:
    // Taps the widget as a person does and lets what the tap starts end (settle()); false when the tap did
    // not reach it.
    static bool tapAndSettle(QWidget *widget);
    // Taps the top-most back button "navBackButton" and lets the pop end; false when the tap did not reach
    // it.
    static bool tapBack();

    // The profile every run starts on: QELUX_DEVICE (320x480, 375x667, ...) or 320x568.
    static QString deviceProfile();
    // A picture of the window as it stands (the clock does not move), for a person to look at:
    // screenshots/<name>-<width>x<height>.png under the test's working folder.
    static void shot(const QString &name);
    // The window once what the last step started has ended, kept in the gallery (TestMain's galleryFolder)
    // as <name>-<width>x<height>.png; false when it could not be saved.
    static bool galleryShot(const QString &name);
};

} // namespace testsupport
