#pragma once

#include "support/Demo.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/UiDriver.h"

#include "app/AppDelegate.h"
#include "app/TabBarView.h"
#include "broker/applyAgentViewController.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QJsonArray>
#include <QJsonObject>

// What the tests of the broker application share: a user who is no broker yet, and the answers about the
// application.
namespace applytesting {

inline const QString kRefresh = QStringLiteral("刷新文字");

// The login the device keeps for the applicant: the tab "经纪人" opens the application.
inline QJsonObject applicantLogin()
{
    return demo::kUser.record({{QStringLiteral("is_ecoman"), QStringLiteral("0")}});
}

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

} // namespace applytesting
