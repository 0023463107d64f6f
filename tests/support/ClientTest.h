#pragma once

#include "AppHarness.h"

#include <QJsonObject>
#include <QObject>

#include <memory>

class AppDelegate;
namespace platform {
class NavigationController;
class ViewController;
class Window;
} // namespace platform

namespace testsupport {

// The one way a test reaches the client it runs: the harness stays inside, and the test starts, drives and
// reads the client through these steps. ScreenTest gives each test function a client of its own;
// X11PageRun one for the whole program.
class ClientTest : public QObject
{
    Q_OBJECT

protected:
    // The scripted server the client talks to (unless a test points it at the sandbox).
    ScriptedServer &server() { return m_harness->server(); }

    // What a launch waits for and marks first.
    using LaunchOptions = AppHarness::Options;
    // The stored login state a successful login leaves, written to disk for the next launch to read; an
    // empty id removes it.
    static void storeLogin(const QString &userId, const QJsonObject &record = {})
    {
        AppHarness::storeLogin(userId, record);
    }

    // A launch as a new process does it: user defaults read again from disk, the user model empty; true once
    // the version check has been answered (AppHarness::Options says what else).
    bool launch(const LaunchOptions &options = {});
    // A launch on a device that keeps this login ("userid" names the user; logged out when the record is
    // empty), whose requests at the start have all been answered.
    bool launchAs(const QJsonObject &record);
    // The application goes to the background and its window closes, as when a person ends it; a launch
    // starts it again.
    void end();

    // Taps the tab bar's button (0 home, 1 "理财", 2 "经纪人", 3 "我") and lets what it opens load; false
    // when the tap did not reach the button. What a tab that asks for the login first is opened with.
    bool tapTab(int index);
    // The same tap, false also when the tab is not the selected one after it.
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
    // The same push leaving the tab bar as it is (what a test of a screen over the bar starts from).
    template<class T> T *pushKeepingTabBar(std::shared_ptr<T> screen, bool animated = true)
    {
        return m_harness->pushKeepingTabBar(std::move(screen), animated);
    }

    // The screen on top of the root navigation, and the one presented over the application (the login,
    // inside its navigation): null when there is none or it is not a T.
    template<class T = platform::ViewController> T *top() const { return m_harness->top<T>(); }
    template<class T = platform::ViewController> T *presented() const { return m_harness->presented<T>(); }

public:
    // Lets what the last step started end: every request the server answers now is answered (one it holds
    // or delays stays on its way), the clock moves on past every slide, fade and short delay, and what
    // those answers started ends too.
    static void settle();
    // Waits until every request the server answers now is answered, the clock standing still: what counts
    // time (a code button's countdown, a result asked once a second) reads as the answers left it.
    static void awaitAnswers();

protected:
    // The floating tab bar as a person sees it: shown when the whole bar rests on the bottom edge, away
    // when none of it is on screen; both false while it slides.
    bool tabBarShown() const;
    bool tabBarAway() const;

    // What the client is made of, for what a person sees of it: the application (its tab bar, its home),
    // its window and the navigation its screens are pushed on. Null when there is no client.
    AppDelegate *app() const;
    platform::Window *window() const;
    std::shared_ptr<platform::NavigationController> rootNavigation() const;

    // A client of its own (and its scripted server; nothing launched yet), and its end.
    void startClient();
    void endClient();
    bool hasClient() const { return m_harness != nullptr; }

private:
    std::unique_ptr<AppHarness> m_harness;
};

} // namespace testsupport
