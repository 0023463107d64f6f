// Whether a host can be reached, watched from inside the HTTP module: Qt Network loads with the module.

#include "HttpTransport.h"

#include <QHostInfo>
#include <QLoggingCategory>
#include <QNetworkInformation>

namespace {
// The program's own category, by name: the module does not link the program's log.
Q_LOGGING_CATEGORY(lcQelux, "qelux", QtDebugMsg)
} // namespace

extern "C" Q_DECL_EXPORT void
qelux_start_network_monitoring(const QString &host, const std::function<void(bool reachable)> &statusBlock)
{
    if (!QNetworkInformation::loadDefaultBackend() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        qCInfo(lcQelux) << "network monitoring: no backend on this system";
        return;
    }
    QNetworkInformation *info = QNetworkInformation::instance();
    auto report = [host, statusBlock, info](QNetworkInformation::Reachability reachability) {
        if (!statusBlock)
            return;
        if (reachability != QNetworkInformation::Reachability::Online &&
            reachability != QNetworkInformation::Reachability::Site) {
            statusBlock(reachability == QNetworkInformation::Reachability::Local &&
                        platform::isLoopbackHost(host));
            return;
        }
        QHostInfo::lookupHost(host, info, [statusBlock](const QHostInfo &hostInfo) {
            statusBlock(!hostInfo.addresses().isEmpty());
        });
    };
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, info, report);
    report(info->reachability());
}
