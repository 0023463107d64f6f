/*
 * Keeps the defaults as one in-memory JSON object loaded from defaults.json in the data folder and
 * written back whole by synchronize() after each change. reload() sorts the stored file into
 * missing, unreadable, refused or read. A file that does not parse as an object is renamed by
 * moveAside(); when even that fails, or the file is unreadable, m_keepFile blocks every later
 * write. Writes go through QSaveFile, and removeStaleTemporaries() deletes the temporary copies
 * that interrupted writes leave behind.
 */
#include "UserDefaults.h"

#include "Clock.h"
#include "Log.h"
#include "Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>

namespace platform {

UserDefaults::UserDefaults()
{
    reload();
}

UserDefaults &UserDefaults::standard()
{
    static UserDefaults defaults;
    return defaults;
}

void UserDefaults::reload()
{
    m_path = dataPath(QStringLiteral("defaults.json"));
    // Cleared first, so no reload keeps values from before.
    m_values = {};
    m_keepFile = false;
    // Only warns; loading goes on whatever the folder's mode.
    reportOpenFolder(dataDir());
    QByteArray bytes;
    QString refused;
    switch (readStoredFile(m_path, &bytes, &refused)) {
    case StoredFile::Missing:
        return;
    case StoredFile::Unreadable:
        qCWarning(lcQelux).noquote() << "user defaults: cannot read" << m_path << "-" << refused;
        // Kept in place and never overwritten: this run starts empty and stays in memory.
        m_keepFile = true;
        return;
    // Falls through to be moved aside, with the reason readStoredFile gave.
    case StoredFile::Refused:
        break;
    case StoredFile::Read: {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error == QJsonParseError::NoError && document.isObject()) {
            m_values = document.object();
            return;
        }
        // Valid JSON holding an array or a scalar is refused as well.
        refused = error.error == QJsonParseError::NoError ? QStringLiteral("it holds no JSON object")
                                                          : error.errorString();
        break;
    }
    }
    QString why;
    const QString aside = moveAside(m_path, &why);
    if (!aside.isEmpty()) {
        qCWarning(lcQelux).noquote() << "user defaults: the stored file was unreadable and was moved to"
                                     << aside << "- starting with empty defaults (" + refused + ")";
        return;
    }
    m_keepFile = true;
    qCWarning(lcQelux).noquote() << "user defaults: the stored file" << m_path
                                 << "is unreadable and cannot be moved aside (" + why +
                                        "): it is left as it is, and this run's defaults are not written";
}

QString UserDefaults::string(const QString &key) const
{
    const QJsonValue v = m_values.value(key);
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

bool UserDefaults::boolValue(const QString &key) const
{
    const QJsonValue v = m_values.value(key);
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString())
        return v.toString().toInt() != 0 ||
               v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return false;
}

void UserDefaults::setValue(const QString &key, const QJsonValue &value)
{
    // A null or undefined value deletes the key; every call rewrites the whole store.
    if (value.isUndefined() || value.isNull())
        m_values.remove(key);
    else
        m_values.insert(key, value);
    synchronize();
}

void UserDefaults::setValues(const QJsonObject &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isNull() || it.value().isUndefined())
            m_values.remove(it.key());
        else
            m_values.insert(it.key(), it.value());
    }
    synchronize();
}

void UserDefaults::remove(const QString &key)
{
    // An absent key returns without a write.
    if (!m_values.contains(key))
        return;
    m_values.remove(key);
    synchronize();
}

int UserDefaults::removeStaleFiles() const
{
    return removeStaleTemporaries(m_path);
}

bool UserDefaults::synchronize()
{
    // Leaves alone a file that reload() could neither read nor move.
    if (m_keepFile)
        return false;
    const QByteArray bytes = QJsonDocument(m_values).toJson(QJsonDocument::Compact);
    // The next start reads no more than this: a larger file would be moved aside there, and everything
    // in it lost. The last file that fits stays.
    if (bytes.size() > kStoredFileMaxBytes) {
        qCWarning(lcQelux).noquote() << "user defaults: not written:" << bytes.size()
                                     << "bytes, more than the" << kStoredFileMaxBytes
                                     << "a stored file may hold; the file on disk stays as it was";
        return false;
    }
    // QSaveFile writes to a temporary beside the file and renames it only on commit, so an
    // interrupted write leaves the old file whole.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcQelux) << "user defaults: cannot write" << m_path << file.errorString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(bytes);
    if (!file.commit()) {
        qCWarning(lcQelux) << "user defaults: cannot write" << m_path << file.errorString();
        return false;
    }
    return true;
}

QString moveAside(const QString &path, QString *error)
{
    // The time comes from Clock::instance(); when the name exists, the loop tries -2, -3 and so on
    // until one is free.
    const QString stem = path + QStringLiteral(".corrupt-") +
                         Clock::instance().currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString aside = stem;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    QFile file(path);
    if (!file.rename(aside)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return aside;
}

namespace {

// QSaveFile's temporary copies end in a dot and six letters or digits.
bool isTemporarySuffix(QStringView suffix)
{
    // Exactly a dot plus six ASCII letters or digits: ".a1B2c3" passes, while ".tmp" or a
    // ".corrupt-" suffix does not.
    if (suffix.size() != 7 || suffix.front() != QLatin1Char('.'))
        return false;
    return std::all_of(suffix.begin() + 1, suffix.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    });
}

} // namespace

int removeStaleTemporaries(const QString &path)
{
    const QFileInfo info(path);
    // Files changed within the last minute may belong to a write still running and are kept.
    const QDateTime minuteAgo = QDateTime::currentDateTime().addSecs(-60);
    int removed = 0;
    // Matched by hand: a name filter would be compiled into a regular expression.
    const QFileInfoList siblings = info.dir().entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &sibling : siblings) {
        const QString name = sibling.fileName();
        if (!name.startsWith(info.fileName()) ||
            !isTemporarySuffix(QStringView(name).mid(info.fileName().size())) ||
            sibling.lastModified() > minuteAgo)
            continue;
        // A file that cannot be removed is skipped without notice and not counted.
        if (QFile::remove(sibling.filePath())) {
            ++removed;
            qCInfo(lcQelux) << "removed" << sibling.filePath() << "left by an interrupted write";
        }
    }
    return removed;
}

void reportOpenFolder(const QString &folder)
{
    const QFileDevice::Permissions open =
        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    const int p = int(QFileInfo(folder).permissions());
    // Write access for group or others alone does not trigger the warning; only read or enter
    // rights do.
    if (!(p & open))
        return;
    // Qt keeps owner, user, group and other flags in 4-bit groups; this packs owner (bits 12-14),
    // group (4-6) and other (0-2) into a Unix mode, so owner rwx plus group read and enter prints
    // "750".
    const int mode = ((p >> 12) & 7) * 64 + ((p >> 4) & 7) * 8 + (p & 7);
    qCWarning(lcQelux).noquote()
        << QStringLiteral(
               "data folder %1 can be read by other users (mode %2): the files in it are owner-only, "
               "but not their names nor the image cache; chmod 700 closes it")
               .arg(folder)
               .arg(mode, 3, 8, QLatin1Char('0'));
}

} // namespace platform
