// The base of the tests of the settings list's screens: the test user logged in on the "我" tab, and the
// list pushed over it.
#pragma once

#include "SettingsFixture.h"

namespace settingstest {

class SettingsTest : public testsupport::ScreenTest
{
protected:
    // A run whose device holds the login (record) and whose "我" tab is on screen.
    void launchLoggedIn(const QJsonObject &record = loginRecord())
    {
        QVERIFY(launchAs(record));
        QVERIFY(openTab(3));
        QCOMPARE(m_harness->app()->tabBarSelectedIndex(), 3);
    }

    // The "我" tab's row "设置": the bar slides away and the list is pushed; its account answers.
    SetTableViewController *openSettings() { return push(std::make_shared<SetTableViewController>()); }
};

} // namespace settingstest
