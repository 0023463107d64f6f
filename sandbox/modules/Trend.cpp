// Module "Trend": the version check.
#include "ActionRegistry.h"
#include "Store.h"

#include <QVersionNumber>

QELUX_SANDBOX_MODULE(Trend)
{
    // "data"[0]."status" 1 when the client's "code" is older than the seed's latest version, else 0.
    registry.add(QStringLiteral("Trend"), QStringLiteral("GetVersion"), [](const sandbox::Call &call) {
        const QJsonObject latest = call.store.latestVersion();
        // Text that is not a version, such as an empty "code", gives a null version, and a null
        // version never counts as outdated.
        const QVersionNumber installed = QVersionNumber::fromString(call.param(QStringLiteral("code")));
        const QVersionNumber current =
            QVersionNumber::fromString(latest.value(QStringLiteral("code")).toString());
        // Segments compare as numbers: "1.2" against "1.10" gives 2 < 10, so status 1.
        const bool outdated = !installed.isNull() && installed < current;
        const QJsonObject row{{QStringLiteral("status"), outdated ? 1 : 0},
                              {QStringLiteral("code"), latest.value(QStringLiteral("code"))},
                              {QStringLiteral("guide_url"), latest.value(QStringLiteral("guide_url"))}};
        return peer::envelope(0, QString(), QJsonArray{row});
    });
}
