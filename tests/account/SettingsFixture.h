// What the tests of the settings list and its screens share: a launch with a logged-in user, the settings
// list opened as the "我" tab opens it, and quick reads of the screen on top.
#pragma once

#include "support/AppHarness.h"
#include "support/Expect.h"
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

inline const QString kCas = QStringLiteral("Cas");
inline const QString kUserId = QStringLiteral("1001");

// The login record the device keeps for the test user.
inline QJsonObject loginRecord()
{
    return {{"userid", kUserId},    {"phone", "13800138000"},    {"pay_pwd", "1"},
            {"is_ecoman", "0"},     {"username", "张三"},        {"address", "北京市朝阳区建国路1号"},
            {"zip_code", "100000"}, {"contacts_person", "李四"}, {"contacts_phone", "13900139000"}};
}

// The "data" of "GetUserInfo".
inline QJsonObject userInfo(int isTiecard = 1, const QString &recommender = QString())
{
    return {{"phone", "13800138000"},    {"idcard", "110101199003078888"},
            {"username", "张三"},        {"address", "北京市朝阳区建国路1号"},
            {"is_tiecard", isTiecard},   {"bank_no", "6222020200112233445"},
            {"recommender", recommender}};
}

// The buttons of a check's tip: "确定", with "取消" before it for the comparisons.
inline QStringList tipButtons(bool withCancel)
{
    return withCancel ? QStringList{QStringLiteral("取消"), QStringLiteral("确定")}
                      : QStringList{QStringLiteral("确定")};
}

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
        auto *cell = dynamic_cast<SetTableViewCell *>(list->showTable()->cellForRowAtIndexPath({0, row}));
        return cell ? cell->rightLable()->text() : QStringLiteral("<no cell>");
    }

    static bool tapRow(SetTableViewController *list, int row)
    {
        platform::TableViewCell *cell = list->showTable()->cellForRowAtIndexPath({0, row});
        return cell && testsupport::UiDriver::tap(cell);
    }

    static bool tapBack()
    {
        return testsupport::UiDriver::tap(testsupport::UiDriver::findByName(QStringLiteral("navBackButton")));
    }

    // The floating tab bar is inside the window (not moved below it).
    bool tabBarShown() const
    {
        QWidget *bar = harness->app()->tabBar();
        return platform::frame(bar).top() < platform::Screen::main().height();
    }
};

} // namespace settingstest
