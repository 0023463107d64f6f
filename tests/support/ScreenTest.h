#pragma once

#include "AppHarness.h"
#include "Demo.h"

#include "ui/common/BaseViewController.h"

#include <QJsonObject>
#include <QObject>

#include <memory>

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
//             server().answer(testsupport::kCas, "GetUserMoneyDetail", ScriptedAnswer::ok(figures()));
//             QVERIFY(launchAs(demo::kUser.record()));
//             QVERIFY(openTab(3));
//             QVERIFY(top<MyViewController>());
//             shot(QStringLiteral("account/me"));
//         }
//     };
//
// A test that sets up more for each function declares its own init() and cleanup() slots, which call
// ScreenTest::init() (before anything that needs the harness) and ScreenTest::cleanup().
//
// A test that runs on other screens than QELUX_DEVICE's names the profile first thing, before the launch;
// the next function starts on QELUX_DEVICE's again:
//
//     void screens_data()
//     {
//         QTest::addColumn<QString>("device");
//         QTest::newRow("320x480") << QStringLiteral("320x480");
//     }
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
class ScreenTest : public QObject
{
    Q_OBJECT

protected Q_SLOTS:
    // A new run: the device profile, then the harness (and its scripted server; nothing launched yet).
    void init();
    // The run ends: the application goes to the background and its window closes.
    void cleanup();

protected:
    ScriptedServer &server() { return m_harness->server(); }

    // A launch on a device that keeps this login ("userid" names the user; logged out when the record is
    // empty), whose requests at the start have all been answered.
    bool launchAs(const QJsonObject &record);
    // Taps the tab bar's button (0 home, 1 "理财", 2 "经纪人", 3 "我") and lets what it opens load; false
    // when the tap did not reach the button or the tab is not the selected one after it.
    bool openTab(int index);
    // Both: the screen the tab shows on top, when it is a T.
    template<class T> T *openTabAs(const QJsonObject &record, int index)
    {
        return launchAs(record) && openTab(index) ? top<T>() : nullptr;
    }
    // Pushes the screen on the root navigation as its opener does (the tab bar slides away) and lets it load.
    template<class T> T *push(std::shared_ptr<T> screen, bool animated = true)
    {
        return m_harness->push(std::move(screen), animated);
    }
    // The screen on top of the root navigation, and the one presented over the application (the login).
    template<class T> T *top() const { return m_harness->top<T>(); }
    template<class T> T *presented() const { return m_harness->presented<T>(); }
    bool tabBarShown() const { return tabBarShown(*m_harness); }
    bool tabBarAway() const { return tabBarAway(*m_harness); }

    // Ends the run init() began (with what its server was told) and starts a new one on the screen profile
    // named (320x480, 414x736, ...); nothing launched yet. False when there is no such profile.
    bool useDevice(const QString &profile);
    // A bare screen with a bar of this title, pushed at once (the tab bar away), for a panel to be laid
    // over as the screens that raise it lay it.
    HostScreen *pushHost(const QString &title = QStringLiteral("支付验证"));

    std::unique_ptr<AppHarness> m_harness;

public:
    // Taps the top-most back button "navBackButton" and lets the pop end; false when the tap did not reach
    // it.
    static bool tapBack();

    // The floating tab bar as a person sees it: shown when the whole bar rests on the bottom edge, away
    // when none of it is on screen; both false while it slides.
    static bool tabBarShown(const AppHarness &harness);
    static bool tabBarAway(const AppHarness &harness);

    // The profile every run starts on: QELUX_DEVICE (320x480, 375x667, ...) or 320x568.
    static QString deviceProfile();
    // A picture of the window as it stands (the clock does not move), for a person to look at:
    // screenshots/<name>-<width>x<height>.png under the test's working folder.
    static void shot(const QString &name);
};

} // namespace testsupport
