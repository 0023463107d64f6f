// What the tests of the settings list and its screens share: the test user's login record, the
// tips' buttons, the list's rows as drawn, and the base of the tests: the test user logged in on the "我"
// tab, and the list pushed over it.
#pragma once

#include "support/DemoRecords.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/UiDriver.h"

#include "account/SetTableViewCell.h"
#include "account/SetTableViewController.h"
#include "app/AppDelegate.h"

#include "ui/common/CustomButton.h"
#include "ui/common/Shell.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace settingstest {

// The names every test of the settings screens uses.
using testsupport::expectNothingSent;
using testsupport::expectTip;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

using testsupport::kCas;

// The login record the device keeps for the test user.
inline QJsonObject loginRecord()
{
    return demo::kUser.login({{"pay_pwd", "1"},
                              {"is_ecoman", "0"},
                              {"username", demo::kUser.name},
                              {"address", "北京市朝阳区建国路1号"},
                              {"zip_code", "100000"},
                              {"contacts_person", "李四"},
                              {"contacts_phone", "13900139000"}});
}

// The buttons of a check's tip: "确定", with "取消" before it for the comparisons.
inline QStringList tipButtons(bool withCancel)
{
    return withCancel ? QStringList{QStringLiteral("取消"), QStringLiteral("确定")}
                      : QStringList{QStringLiteral("确定")};
}

// The value a row of the list shows on its right.
inline QString rowValue(SetTableViewController *list, int row)
{
    auto *cell = dynamic_cast<SetTableViewCell *>(list->showTable()->cellForRowAtIndexPath({0, row}));
    return cell ? cell->rightLable()->text() : QStringLiteral("<no cell>");
}

inline bool tapRow(SetTableViewController *list, int row)
{
    platform::TableViewCell *cell = list->showTable()->cellForRowAtIndexPath({0, row});
    return cell && testsupport::UiDriver::tap(cell);
}

// The tap, and what it opens loaded.
inline bool openRow(SetTableViewController *list, int row)
{
    const bool tapped = tapRow(list, row);
    testsupport::ScreenTest::settle();
    return tapped;
}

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
