/*
 * Builds the map of setting values in three layers: the built-in table, then an INI settings file,
 * then environment variables. Each layer replaces the earlier ones for the keys it sets. The
 * singleton fills the map once on first use through load(). Calling load() again rebuilds the map
 * from scratch, so values set with setValue() last only until then. The table also decides which
 * keys are secret, and defaultSigningKey() depends on its order.
 */
#include "Settings.h"

#include "Log.h"
#include "Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace platform {

namespace {

// One built-in setting; secret marks the values that isSecret() reports, so describe() masks them.
struct Default
{
    const char *key;
    const char *value;
    bool secret;
};

// Loopback defaults: a fresh checkout talks to the local sandbox and nothing else.
const Default kDefaults[] = {
    {Settings::kEndpoint, "http://127.0.0.1:8640/api", false},
    {Settings::kSigningKey, "qlx-sandbox-sign-key-0123456789a", true},
    {Settings::kShareAppKey, "5a191421c9daaaf8971264f4", true},
    {Settings::kWechatAppId, "wx0123456789abcdef", false},
    {Settings::kWechatAppSecret, "0123456789abcdef0123456789abcdef", true},
    {Settings::kQqAppId, "1104567890", false},
    {Settings::kQqAppKey, "QqSandboxKey0001", true},
    {Settings::kShareDefaultUrl, "http://127.0.0.1:8640/share", false},
    {Settings::kMerchantNumber, "000000000000000", false},
    {Settings::kAdvertServer, "http://127.0.0.1:8640", false},
    {Settings::kPrivateUploadUrl, "http://127.0.0.1:8640/upload", false},
    {Settings::kReachabilityHost, "127.0.0.1", false},
};

} // namespace

Settings::Settings()
{
    load();
}

Settings &Settings::instance()
{
    static Settings settings;
    return settings;
}

QString Settings::defaultSigningKey()
{
    // Index 1 is the signing-key row, so reordering kDefaults changes what this returns.
    return QString::fromLatin1(kDefaults[1].value);
}

QStringList Settings::keys()
{
    QStringList list;
    for (const Default &d : kDefaults)
        list << QString::fromLatin1(d.key);
    return list;
}

bool Settings::isSecret(const QString &key)
{
    for (const Default &d : kDefaults) {
        if (key == QLatin1String(d.key))
            return d.secret;
    }
    // Keys outside the table, such as extra ones from the settings file, count as secret when
    // their name contains "secret" or "key" in any case: "apiKey" and "keyboard" both do.
    return key.contains(QLatin1String("secret"), Qt::CaseInsensitive) ||
           key.contains(QLatin1String("key"), Qt::CaseInsensitive);
}

QString Settings::environmentName(const QString &key)
{
    // Each uppercase letter gets an underscore before it: "signingKey" becomes QELUX_SIGNING_KEY
    // and "endpoint" becomes QELUX_ENDPOINT.
    QString name = QStringLiteral("QELUX_");
    for (const QChar c : key) {
        if (c.isUpper())
            name += QLatin1Char('_');
        name += c.toUpper();
    }
    return name;
}

void Settings::load(const QString &configFile)
{
    // Starting from the table each time drops the values of an earlier load() or setValue().
    m_values.clear();
    for (const Default &d : kDefaults)
        m_values.insert(QString::fromLatin1(d.key), QString::fromLatin1(d.value));

    m_configFile = configFile.isEmpty() ? dataPath(QStringLiteral("qelux.conf")) : configFile;
    QString refused;
    // A file named on the command line is the person's choice; the data folder's own must be theirs.
    if (QFileInfo(m_configFile).exists() &&
        !isStoredFileReadable(m_configFile, &refused, kStoredFileMaxBytes, configFile.isEmpty())) {
        // The file is the user's own: left where it is, but never opened, since a FIFO would hold the start.
        qCWarning(lcQelux).noquote() << "settings: not reading" << m_configFile << "-" << refused
                                     << "- using the defaults";
    } else if (QFileInfo(m_configFile).exists()) {
        QSettings file(m_configFile, QSettings::IniFormat);
        if (file.status() != QSettings::NoError)
            qCWarning(lcQelux) << "settings: cannot read" << m_configFile;
        // Even after a read error, every key QSettings did read is taken, including keys the table
        // does not list.
        for (const QString &key : file.allKeys())
            m_values.insert(key, file.value(key).toString());
    } else if (!configFile.isEmpty()) {
        qCWarning(lcQelux) << "settings: no such file" << configFile << "- using the defaults";
    }

    // Only table keys are looked up in the environment, and an empty variable leaves the file or
    // default value in place.
    for (const Default &d : kDefaults) {
        const QString key = QString::fromLatin1(d.key);
        const QByteArray env = qgetenv(environmentName(key).toLatin1().constData());
        if (!env.isEmpty())
            m_values.insert(key, QString::fromUtf8(env));
    }
}

QString Settings::value(const QString &key) const
{
    // An unknown key yields an empty string.
    return m_values.value(key);
}

QString Settings::merchantNumber() const
{
    return value(QString::fromLatin1(kMerchantNumber));
}

void Settings::setValue(const QString &key, const QString &value)
{
    m_values.insert(key, value);
}

QString Settings::describe(const QString &key) const
{
    return key + QStringLiteral(" = ") + (isSecret(key) ? QStringLiteral("(set)") : value(key));
}

} // namespace platform
