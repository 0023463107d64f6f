#pragma once

#include "support/AppHarness.h"
#include "support/Expect.h"
#include "support/UiDriver.h"

#include "app/AppDelegate.h"
#include "app/TabBarView.h"
#include "broker/applyAgentViewController.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QJsonArray>
#include <QJsonObject>

// What the tests of the broker application share: a user who is no broker yet on the tab "经纪人".
namespace applytesting {

inline const QString kApplicantId = QStringLiteral("10001");
inline const QString kRefresh = QStringLiteral("刷新文字");

// The review state that "Cas"/"ConfirmEcoman" answers, to the tab's gate and to the application.
inline testsupport::ScriptedAnswer reviewState(const QJsonValue &state)
{
    return testsupport::ScriptedAnswer::ok(
        QJsonObject{{QStringLiteral("is_ecoman"), 0}, {QStringLiteral("is_invitaiton"), state}});
}

// The application's page record (type 5).
inline testsupport::ScriptedAnswer applicationPage(const QJsonValue &isTiecard, const QString &image = {})
{
    return testsupport::ScriptedAnswer::ok(QJsonArray{
        QJsonObject{{QStringLiteral("ecoman_image"), image}, {QStringLiteral("is_tiecard"), isTiecard}}});
}

// Launches with the applicant logged in and taps the tab "经纪人"; the application is then on top.
inline applyAgentViewController *openApplication(testsupport::AppHarness &harness)
{
    if (!harness.launchAs(kApplicantId, QJsonObject{{QStringLiteral("is_ecoman"), QStringLiteral("0")}}) ||
        !harness.openTab(2))
        return nullptr;
    return harness.top<applyAgentViewController>();
}

inline bool tabBarShown(const testsupport::AppHarness &harness)
{
    return platform::frame(harness.app()->tabBar()).top() <= platform::Screen::main().height() - 50;
}

inline bool tabBarAway(const testsupport::AppHarness &harness)
{
    return platform::frame(harness.app()->tabBar()).top() >= platform::Screen::main().height();
}

inline void tapBack()
{
    testsupport::UiDriver::tap(testsupport::UiDriver::findByName(QStringLiteral("navBackButton")));
    testsupport::AppHarness::settle();
}

} // namespace applytesting
