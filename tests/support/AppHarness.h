#pragma once

#include "ScriptedServer.h"

#include "platform/ViewController.h"

#include <QJsonObject>

#include <memory>

class AppDelegate;
namespace platform {
class Window;
class NavigationController;
} // namespace platform

namespace testsupport {

// Starts the client as a user would, against a scripted server: AppDelegate becomes the application's
// delegate, launches (window key and visible, home screen, tab bar, the guide on a first launch) and
// becomes active, which sends the version check. launch() returns once that check has been answered, so
// the progress indicator no longer covers the window.
//
// Against the sandbox (SandboxTesting.h points the client at it) the launch does not wait for that check,
// which the scripted server never sees.
//
//     AppHarness harness;
//     QVERIFY(harness.launchAs("1001", QJsonObject{{"is_ecoman", "1"}}));
//     QVERIFY(harness.openTab(3));
//     QVERIFY(harness.top<MyViewController>());
class AppHarness final
{
public:
    struct Options
    {
        // Marks the guide as seen before the launch, as on every launch after the first.
        bool guideSeen = true;
        // Waits for the version check's answer (the progress indicator blocks touches until then), when
        // the client talks to the scripted server.
        bool awaitVersionCheck = true;
    };

    AppHarness();
    // Ends the run: the delegate and its window go.
    ~AppHarness();

    ScriptedServer &server() { return m_server; }

    // A launch as a new process would do it: user defaults read again from disk, the user model empty.
    bool launch();
    bool launch(const Options &options);
    // A launch on a device that holds the login of `userId` (none when empty; "userid" is added to its
    // record), whose requests at the start have all been answered. What screen tests start from.
    bool launchAs(const QString &userId, QJsonObject record = {});
    // Taps the tab bar's button `index` (0 home, 1 "理财", 2 "经纪人", 3 "我") and lets what it opens load;
    // false when the tap did not reach the button.
    bool openTab(int index);
    // Pushes the screen on the root navigation as its opener does (the tab bar slides out of sight) and
    // lets it load; the screen.
    template<class T> T *push(std::shared_ptr<T> screen, bool animated = true)
    {
        pushScreen(screen, animated, true);
        return screen.get();
    }
    // The same push leaving the tab bar where it is, as a screen that keeps the bar pushes.
    template<class T> T *pushKeepingTabBar(std::shared_ptr<T> screen, bool animated = true)
    {
        pushScreen(screen, animated, false);
        return screen.get();
    }
    // Ends this run (the application goes to the background and its window closes).
    void end();

    AppDelegate *app() const { return m_app.get(); }
    platform::Window *window() const;
    std::shared_ptr<platform::NavigationController> rootNavigation() const;

    // The screen on top of the root navigation, and what it presents on top of that, if anything.
    platform::ViewController *topViewController() const;
    template<class T> T *top() const { return dynamic_cast<T *>(topViewController()); }
    // The screen presented over the application (the login, inside its navigation), if any.
    platform::ViewController *presentedViewController() const;
    template<class T> T *presented() const { return dynamic_cast<T *>(presentedViewController()); }

    // Lets every running transition, bar move and fade end (virtual time).
    static void settle();

    // The stored login state a successful login leaves ("MYUSERID", "MYINFO"), written to disk so that
    // the next launch reads it. An empty id removes both.
    static void storeLogin(const QString &userId, const QJsonObject &record = {});

private:
    void pushScreen(const std::shared_ptr<platform::ViewController> &screen, bool animated, bool hideTabBar);

    ScriptedServer m_server;
    std::shared_ptr<AppDelegate> m_app;
};

} // namespace testsupport
