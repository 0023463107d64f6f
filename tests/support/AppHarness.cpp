/*
 * Launches the client as a fresh process, drives its tabs and navigation, and ends it for tests.
 * Each launch first ends any run, reloads user defaults and clears the user model. It then
 * installs a new AppDelegate on the shared application and waits for the window to become active.
 * Against the scripted server it also waits for the GetVersion answer. Tab and push steps act
 * through the UI or the root navigation, then advance virtual time and wait for idle. The
 * destructor and each launch call end(), so one delegate is installed at a time.
 */
#include "AppHarness.h"

#include "Demo.h"
#include "Expect.h"
#include "UiDriver.h"

#include "app/AppDelegate.h"
#include "app/BaseQVNavigationController.h"
#include "core/model/UserModel.h"
#include "platform/Application.h"
#include "platform/NavigationController.h"
#include "platform/Settings.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "ui/common/Shell.h"

#include <QTest>

namespace testsupport {

namespace {
// The shared application launches once per process; later runs start their delegate by hand.
bool launchedOnce = false;
} // namespace

AppHarness::AppHarness() = default;

AppHarness::~AppHarness()
{
    end();
}

bool AppHarness::launch()
{
    return launch(Options());
}

bool AppHarness::launch(const Options &options)
{
    // Detaches the previous delegate before a new one is installed.
    end();
    platform::UserDefaults &defaults = platform::UserDefaults::standard();
    defaults.reload();
    if (options.guideSeen) {
        defaults.setBool(QStringLiteral("showGuide"), true);
        defaults.synchronize();
    }
    // A new process starts with an empty user model.
    UserModel::sharedModel().clear();

    // Counted before the delegate exists, so the wait below asks for one request more than the
    // server had seen: 2 seen before means it waits for the 3rd.
    const int versionChecks = m_server.count(kTrend, QStringLiteral("GetVersion"));
    m_app = std::make_shared<AppDelegate>();
    platform::Application &application = platform::Application::shared();
    application.setDelegate(m_app);
    if (!launchedOnce) {
        launchedOnce = true;
        application.launch();
    } else {
        // The application has already launched once, so the delegate's launch step and activation
        // are called directly.
        m_app->didFinishLaunching();
        application.becomeActive();
    }
    UiDriver::processEvents();
    // On a real display the window takes the keys once the window system has made it active, a while
    // after it shows: until then a click focuses no field.
    if (platform::Window *shown = window();
        shown && shown->isVisible() && !QTest::qWaitForWindowActive(shown))
        return false;
    // The version-check wait applies only when the stored endpoint setting equals the scripted
    // server's endpoint; with any other endpoint, or the option off, launch returns true here.
    const bool scripted =
        platform::Settings::instance().value(QString::fromLatin1(platform::Settings::kEndpoint)) ==
        m_server.endpoint().toString();
    if (!options.awaitVersionCheck || !scripted)
        return true;
    if (!m_server.waitForRequest(kTrend, QStringLiteral("GetVersion"), versionChecks + 1))
        return false;
    // The check's indicator does not show while the home screen's own loads are in flight, so the answer
    // itself is waited for.
    if (!UiDriver::waitFor([] { return requestsInFlight(kTrend, QStringLiteral("GetVersion")) == 0; }))
        return false;
    UiDriver::processEvents();
    platform::Window *win = window();
    // A window that is gone counts as done; otherwise this waits until its progress indicator
    // hides.
    return UiDriver::waitFor([win] { return !win || !win->isProgressVisible(); });
}

bool AppHarness::launchAs(const QString &userId, QJsonObject record)
{
    // A "userid" already in the record is kept; only a missing one is filled from userId.
    if (!userId.isEmpty() && !record.contains(QStringLiteral("userid")))
        record.insert(QStringLiteral("userid"), userId);
    // An empty id passes an empty record, and storeLogin then removes both stored keys.
    storeLogin(userId, userId.isEmpty() ? QJsonObject() : record);
    if (!launch())
        return false;
    waitForIdle();
    return true;
}

bool AppHarness::openTab(int index)
{
    // Finds the button by object name: index 3 looks for "tabButton3". A failed tap returns before
    // any waiting.
    if (!UiDriver::tap(UiDriver::findByName(QStringLiteral("tabButton%1").arg(index))))
        return false;
    settle();
    waitForIdle();
    return true;
}

void AppHarness::pushScreen(const std::shared_ptr<platform::ViewController> &screen, bool animated,
                            bool hideTabBar)
{
    if (hideTabBar)
        shell::tabBarAnimateHide();
    rootNavigation()->pushViewController(screen, animated);
    // The clock moves past the push and the tab bar slide before the wait for the screen's
    // requests.
    settle();
    waitForIdle();
}

void AppHarness::end()
{
    // With no delegate there is no run, so end does nothing; this lets the destructor and launch
    // call it unconditionally.
    if (!m_app)
        return;
    platform::Application &application = platform::Application::shared();
    application.enterBackground();
    application.setDelegate(nullptr);
    m_app.reset();
    UiDriver::processEvents();
}

platform::Window *AppHarness::window() const
{
    return m_app ? m_app->window() : nullptr;
}

std::shared_ptr<platform::NavigationController> AppHarness::rootNavigation() const
{
    return m_app ? m_app->baseQVNavigationController() : nullptr;
}

platform::ViewController *AppHarness::topViewController() const
{
    auto nav = rootNavigation();
    return nav ? nav->topViewController() : nullptr;
}

platform::ViewController *AppHarness::presentedViewController() const
{
    auto nav = rootNavigation();
    if (!nav)
        return nullptr;
    std::shared_ptr<platform::ViewController> presented = nav->presentedViewController();
    // A presentation wrapped in its own navigation controller yields that controller's top screen,
    // not the wrapper.
    if (auto *inner = dynamic_cast<platform::NavigationController *>(presented.get()))
        return inner->topViewController();
    return presented.get();
}

void AppHarness::settle()
{
    // Moves the driver's virtual clock 1000 ms forward in one step.
    UiDriver::advance(1000);
}

void AppHarness::storeLogin(const QString &userId, const QJsonObject &record)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standard();
    if (userId.isEmpty()) {
        defaults.remove(QStringLiteral("MYUSERID"));
        defaults.remove(QStringLiteral("MYINFO"));
    } else {
        defaults.setString(QStringLiteral("MYUSERID"), userId);
        defaults.setValue(QStringLiteral("MYINFO"), record);
    }
    // Written to disk so that the next launch's reload reads it.
    defaults.synchronize();
}

} // namespace testsupport
