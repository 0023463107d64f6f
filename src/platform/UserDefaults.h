#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace platform {

// The user-defaults store: one JSON object in the data folder, written atomically with owner-only access
// on every change, so what was set survives a crash. A corrupt file is moved aside and reported; the
// client then starts with empty defaults.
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
    // Writes the store now; true when it is on disk.
    bool synchronize();

    QString filePath() const { return m_path; }
    // Reads the store again from the data folder, as a new launch would.
    void reload();

private:
    UserDefaults();
    QString m_path;
    QJsonObject m_values;
};

} // namespace platform
