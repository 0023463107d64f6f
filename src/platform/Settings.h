#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {

// Values that the phone build fixed at build time: the API endpoint, the signing key, the share kit's keys
// and ids, the merchant number and the other addresses. Read from a settings file (qelux.conf in the data
// folder, or the file given with --config) with environment overrides (QELUX_ENDPOINT for "endpoint",
// QELUX_SIGNING_KEY for "signingKey": QELUX_ and the key in upper snake case). Built-in defaults point at
// the sandbox on loopback. Secret values are never logged or shown: use describe() for logs.
class Settings final
{
public:
    static Settings &instance();

    static constexpr const char *kEndpoint = "endpoint";
    static constexpr const char *kSigningKey = "signingKey";
    static constexpr const char *kShareAppKey = "shareAppKey";
    static constexpr const char *kWechatAppId = "wechatAppId";
    static constexpr const char *kWechatAppSecret = "wechatAppSecret";
    static constexpr const char *kQqAppId = "qqAppId";
    static constexpr const char *kQqAppKey = "qqAppKey";
    static constexpr const char *kShareDefaultUrl = "shareDefaultUrl";
    static constexpr const char *kMerchantNumber = "merchantNumber";
    static constexpr const char *kAdvertServer = "advertServer";
    static constexpr const char *kPrivateUploadUrl = "privateUploadUrl";
    static constexpr const char *kReachabilityHost = "reachabilityHost";

    QString value(const QString &key) const;
    // The merchant number every card payment's request carries ("merchant_id").
    QString merchantNumber() const;
    void setValue(const QString &key, const QString &value);
    static bool isSecret(const QString &key);
    // "key = value" for logs, with secrets masked.
    QString describe(const QString &key) const;

    // Reads the settings file (an empty path means qelux.conf in the data folder) and the environment again.
    void load(const QString &configFile = {});
    QString configFile() const { return m_configFile; }
    static QString environmentName(const QString &key);
    static QStringList keys();

    // The default signing key, shared with the sandbox so that the two agree out of the box.
    static QString defaultSigningKey();

private:
    Settings();
    QString m_configFile;
    QHash<QString, QString> m_values;
};

} // namespace platform
