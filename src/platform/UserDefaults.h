#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace platform {

// The user-defaults store: one JSON object in the data folder, written atomically with owner-only access
// on every change, so what was set survives a crash. A corrupt file is moved aside under a name of its own
// and reported, and the client starts with empty defaults; when it cannot be moved, it is left as it is and
// the defaults of that run stay in memory. Loading reports a data folder that other users can read; what
// killed writes left goes with removeStaleFiles(), which the launch runs once its first frame is drawn.
class UserDefaults final
{
public:
    static UserDefaults &standard();

    QJsonValue value(const QString &key) const { return m_values.value(key); }
    bool contains(const QString &key) const { return m_values.contains(key); }
    QString string(const QString &key) const;
    bool boolValue(const QString &key) const;
    QJsonObject object(const QString &key) const { return m_values.value(key).toObject(); }

    void setValue(const QString &key, const QJsonValue &value);
    void setString(const QString &key, const QString &value) { setValue(key, value); }
    void setBool(const QString &key, bool value) { setValue(key, value); }
    void remove(const QString &key);
    // Sets several keys in one write, so that no crash can leave some of them set and others not; a null
    // value removes its key.
    void setValues(const QJsonObject &changes);
    // Writes the store now; true when it is on disk. A store larger than a stored file may be
    // (kStoredFileMaxBytes) is not written: the file on disk stays as it was.
    bool synchronize();

    QString filePath() const { return m_path; }
    // Reads the store again from the data folder, as a new launch would.
    void reload();
    // Removes what killed writes of the store left; returns how many went.
    int removeStaleFiles() const;

private:
    UserDefaults();
    QString m_path;
    QJsonObject m_values;
    // The file on disk could not be read nor moved aside: it is not overwritten.
    bool m_keepFile = false;
};

// The stored files of the data folder (the defaults, the keychain) share these.

// Moves a file that cannot be read aside, to path.corrupt-yyyyMMddHHmmss (then -2, -3, ... when that name
// is taken). Returns the new path, or an empty text with the reason in *error when the file stays.
QString moveAside(const QString &path, QString *error = nullptr);
// Removes the temporary copies (path.XXXXXX) that writes killed before their end left beside the file,
// when they are older than a minute (a running write is younger). Returns how many went.
int removeStaleTemporaries(const QString &path);
// Logs a warning when other users can read or enter the folder.
void reportOpenFolder(const QString &folder);

} // namespace platform
