#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace platform {
class AlertViewDelegate;
}

// Whether the installed build is the current one, asked of the server each time the application becomes
// active. Nothing is remembered between two checks.
namespace versioncheck {

// The client's short version string, fixed by the build.
QString installedVersion();

// Sends module "Trend", action "GetVersion" with "code" (the installed version) and "status" "2", with the
// progress indicator. When the answer has "status" 0 and its "data"[0]."status" is 1, hands "guide_url" to
// onOutdated (the app delegate keeps it) and shows the alert "温馨提示" /
// "您目前不是最新的版本，请升级最新的版本" with the single button "确定". The tap goes to alertDelegate when
// one is given; without one the button itself opens the download page in the system (http and https pages
// only). A refusal shows the server's "msg" under "温馨提示"; a transport failure shows nothing.
void run(std::function<void(const QString &downloadUrl)> onOutdated = {},
         std::weak_ptr<platform::AlertViewDelegate> alertDelegate = {});

} // namespace versioncheck
