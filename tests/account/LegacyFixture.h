#pragma once

// The set-up of the settings tests that have not moved onto testsupport::ScreenTest yet (the password
// screens, changed on other branches meanwhile). It goes with the last of them; new tests derive from
// ScreenTest.
#include "SettingsFixture.h"

namespace settingstest {

class Fixture
{
public:
    std::unique_ptr<testsupport::AppHarness> harness;

    // Scripts may come before the launch.
    testsupport::ScriptedServer &server()
    {
        if (!harness)
            harness = std::make_unique<testsupport::AppHarness>();
        return harness->server();
    }

    // A run whose device holds the login (record) and whose "我" tab is on screen.
    void launchLoggedIn(const QJsonObject &record = loginRecord())
    {
        if (!harness)
            harness = std::make_unique<testsupport::AppHarness>();
        QVERIFY(harness->launchAs(kUserId, record));
        QVERIFY(harness->openTab(3));
        QCOMPARE(harness->app()->tabBarSelectedIndex(), 3);
    }

    // The "我" tab's row "设置": the bar slides away and the list is pushed; its account answers.
    SetTableViewController *openSettings()
    {
        harness->push(std::make_shared<SetTableViewController>());
        return harness->top<SetTableViewController>();
    }

    static QString rowValue(SetTableViewController *list, int row)
    {
        return settingstest::rowValue(list, row);
    }
    static bool tapRow(SetTableViewController *list, int row) { return settingstest::tapRow(list, row); }

    static bool tapBack()
    {
        return testsupport::UiDriver::tap(testsupport::UiDriver::findByName(QStringLiteral("navBackButton")));
    }

    // Some of the bar on screen, as these tests have always read it.
    bool tabBarShown() const { return !testsupport::ScreenTest::tabBarAway(*harness); }
};

} // namespace settingstest
