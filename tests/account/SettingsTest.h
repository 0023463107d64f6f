// The base of the tests of the settings list's screens: the test user logged in on the "我" tab, and the
// list pushed over it.
#pragma once

#include "SettingsFixture.h"

namespace settingstest {

class SettingsTest : public testsupport::ScreenTest
{
protected:
    // A run whose device holds the login (record) and whose "我" tab is on screen; false when the launch
    // or the tab failed.
    [[nodiscard]] bool launchLoggedIn(const QJsonObject &record = loginRecord())
    {
        return launchAs(record) && openTab(3);
    }

    // The "我" tab's row "设置": the bar slides away and the list is pushed; its account answers.
    SetTableViewController *openSettings() { return push(std::make_shared<SetTableViewController>()); }
};

} // namespace settingstest
