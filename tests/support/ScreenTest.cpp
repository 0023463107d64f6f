#include "ScreenTest.h"

#include "UiDriver.h"

#include "app/AppDelegate.h"
#include "app/TabBarView.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QTest>

namespace testsupport {

void ScreenTest::init()
{
    // A test that moved to another profile leaves it with its run.
    QVERIFY2(platform::Screen::main().setProfile(deviceProfile()),
             qPrintable(QStringLiteral("no screen profile %1").arg(deviceProfile())));
    m_harness.reset();
    m_harness = std::make_unique<AppHarness>();
}

void ScreenTest::cleanup()
{
    // What still moves (a list's refresh view fading out, an alert) ends before the screens go.
    if (m_harness && m_harness->window())
        AppHarness::settle();
    m_harness.reset();
    platform::Screen::main().setProfile(deviceProfile());
}

bool ScreenTest::useDevice(const QString &profile)
{
    // One screen from a run's start to its end: the run init() began ends before the screen changes.
    m_harness.reset();
    const bool known = platform::Screen::main().setProfile(profile);
    m_harness = std::make_unique<AppHarness>();
    return known;
}

HostScreen *ScreenTest::pushHost(const QString &title)
{
    HostScreen *host = push(std::make_shared<HostScreen>(title), false);
    AppHarness::settle();
    return host;
}

bool ScreenTest::launchAs(const QJsonObject &record)
{
    return m_harness->launchAs(record.value(QStringLiteral("userid")).toString(), record);
}

bool ScreenTest::openTab(int index)
{
    return m_harness->openTab(index) && m_harness->app()->tabBarSelectedIndex() == index;
}

bool ScreenTest::tapBack()
{
    const bool reached = UiDriver::tap(UiDriver::findByName(QStringLiteral("navBackButton")));
    AppHarness::settle();
    return reached;
}

bool ScreenTest::tabBarShown(const AppHarness &harness)
{
    const QWidget *bar = harness.app()->tabBar();
    // Resting whole on the bottom edge, where a person's thumb finds it: a bar still sliding in hides part
    // of its buttons.
    return UiDriver::isShown(bar) &&
           qFuzzyCompare(platform::frame(bar).bottom(), platform::Screen::main().height());
}

bool ScreenTest::tabBarAway(const AppHarness &harness)
{
    const QWidget *bar = harness.app()->tabBar();
    return !UiDriver::isShown(bar) || platform::frame(bar).top() >= platform::Screen::main().height();
}

QString ScreenTest::deviceProfile()
{
    const QString device = qEnvironmentVariable("QELUX_DEVICE");
    return device.isEmpty() ? QStringLiteral("320x568") : device;
}

void ScreenTest::shot(const QString &name)
{
    const QSizeF size = platform::Screen::main().bounds().size();
    UiDriver::screenshot(
        QStringLiteral("screenshots/%1-%2x%3.png").arg(name).arg(int(size.width())).arg(int(size.height())));
}

void HostScreen::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(m_title, view(), true);
}

} // namespace testsupport
