#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <map>

namespace platform {

struct Notification
{
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

// The process-wide notification centre. Observers are called synchronously on post, in the order they
// registered; an observer whose context object was destroyed is dropped.
class NotificationCenter final
{
public:
    using ObserverId = quint64;
    using Handler = std::function<void(const Notification &)>;

    static NotificationCenter &defaultCenter();

    ObserverId addObserver(const QString &name, QObject *context, Handler handler);
    void removeObserver(ObserverId id);
    // Every observer registered with this context.
    void removeObserver(QObject *context);
    void post(const QString &name, const QVariant &object = {}, const QVariantMap &userInfo = {});
    int observerCount(const QString &name) const;

private:
    NotificationCenter() = default;
    struct Entry
    {
        QString name;
        QPointer<QObject> context;
        bool hasContext = false;
        Handler handler;
    };
    std::map<ObserverId, Entry> m_observers;
    ObserverId m_nextId = 1;
};

} // namespace platform
