/*
 * Asks the server whether the installed build is current. When the answer says it is outdated, the
 * code passes on the download address and shows an upgrade alert. Nothing is kept between runs.
 */
#include "VersionCheck.h"

#include "QVAfnNetworkAPI.h"
#include "ResponseEnvelope.h"

#include "core/util/JsonReaders.h"
// AlertView.h returns a QPointer<QWidget> inline and needs the full QWidget first.
#include "platform/AlertView.h"
#include "platform/Application.h"
#include <QWidget>

#include <QUrl>

namespace versioncheck {

QString installedVersion()
{
    // QELUX_VERSION comes from the build, so the value cannot change at run time.
    return QStringLiteral(QELUX_VERSION);
}

void run(std::function<void(const QString &downloadUrl)> onOutdated,
         std::weak_ptr<platform::AlertViewDelegate> alertDelegate)
{
    const QVariantMap params{{QStringLiteral("code"), installedVersion()},
                             {QStringLiteral("status"), QStringLiteral("2")}};
    // There is no failure block, so a transport failure ends silently; the indicator is requested.
    QVAfnNetworkAPI::baseHomePageAdByAppName(
        QStringLiteral("Trend"), QStringLiteral("GetVersion"), params,
        [onOutdated = std::move(onOutdated),
         alertDelegate = std::move(alertDelegate)](const QJsonObject &answer) {
            if (!envelope::isSuccess(answer)) {
                platform::AlertView::showPlain(QStringLiteral("温馨提示"), envelope::message(answer),
                                               QStringLiteral("确定"));
                return;
            }
            const QJsonArray data = json::list(envelope::data(answer));
            // An empty list, or a first entry whose "status" is anything but 1, means the build is
            // current and nothing is shown.
            if (data.isEmpty() || json::integer(json::object(data.first()), QStringLiteral("status")) != 1)
                return;
            const QString url = json::text(json::object(data.first()), QStringLiteral("guide_url"));
            if (onOutdated)
                onOutdated(url);
            auto alert = platform::AlertView::create(QStringLiteral("温馨提示"),
                                                     QStringLiteral("您目前不是最新的版本，请升级最新的版本"),
                                                     alertDelegate, QStringLiteral("确定"));
            // With a live delegate the tap goes to it; with none, or one already gone, the button
            // opens the URL itself.
            if (alertDelegate.expired())
                alert->setCompletion([url](int) { platform::Application::shared().openURL(QUrl(url)); });
            alert->show();
        },
        {}, true);
}

} // namespace versioncheck
