/*
 * Passes a test's launch, tab, push and end steps to the AppHarness it owns, and adds stricter
 * checks. openTab also requires the tab to be selected after the tap. The tab bar queries compare
 * the bar's frame with the screen height. startClient replaces the harness and endClient destroys
 * it, which ends any running client. Steps that use the harness directly need startClient first,
 * while app, window and rootNavigation return null without one.
 */
#include "ClientTest.h"

#include "Expect.h"
#include "UiDriver.h"

#include "app/AppDelegate.h"
#include "app/TabBarView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

namespace testsupport {

bool ClientTest::launch(const LaunchOptions &options)
{
    return m_harness->launch(options);
}

bool ClientTest::launchAs(const QJsonObject &record)
{
    // The user id is read from the record's "userid"; with none, the empty id logs out.
    return m_harness->launchAs(record.value(QStringLiteral("userid")).toString(), record);
}

void ClientTest::end()
{
    m_harness->end();
}

bool ClientTest::tapTab(int index)
{
    return m_harness->openTab(index);
}

bool ClientTest::openTab(int index)
{
    return tapTab(index) && app()->tabBarSelectedIndex() == index;
}

void ClientTest::settle()
{
    // Waiting before the clock moves lets pending answers start their transitions; waiting after
    // catches what those transitions began.
    waitForIdle();
    AppHarness::settle();
    waitForIdle();
}

void ClientTest::awaitAnswers()
{
    waitForIdle();
}

bool ClientTest::tabBarShown() const
{
    const QWidget *bar = app()->tabBar();
    // Resting whole on the bottom edge, where a person's thumb finds it: a bar still sliding in hides part
    // of its buttons.
    return UiDriver::isShown(bar) &&
           qFuzzyCompare(platform::frame(bar).bottom(), platform::Screen::main().height());
}

bool ClientTest::tabBarAway() const
{
    const QWidget *bar = app()->tabBar();
    return !UiDriver::isShown(bar) || platform::frame(bar).top() >= platform::Screen::main().height();
}

AppDelegate *ClientTest::app() const
{
    return m_harness ? m_harness->app() : nullptr;
}

platform::Window *ClientTest::window() const
{
    return m_harness ? m_harness->window() : nullptr;
}

std::shared_ptr<platform::NavigationController> ClientTest::rootNavigation() const
{
    return m_harness ? m_harness->rootNavigation() : nullptr;
}

void ClientTest::startClient()
{
    // Resetting first destroys the old harness and ends its client before the new one is made.
    m_harness.reset();
    m_harness = std::make_unique<AppHarness>();
}

void ClientTest::endClient()
{
    m_harness.reset();
}

} // namespace testsupport
