/*
 * Holds every server action and the helpers their handlers share: add wraps each handler so that
 * due::run brings the store's scheduled work up to date before the handler runs, find gives a
 * pointer into the map or null, and actions lists the keys in the map's (module, action) order.
 */
#include "ActionRegistry.h"

#include "DueWork.h"
#include "Store.h"

namespace sandbox {

QJsonObject Call::account(const QString &key) const
{
    const QString userId = param(key);
    // An empty user id never reaches the store, so a missing field yields an empty object just as
    // an unknown id does.
    return userId.isEmpty() ? QJsonObject() : store.accountById(userId);
}

QJsonObject Call::unknownUser(const QString &key, const QJsonValue &data) const
{
    return refusal(param(key).isEmpty() ? QStringLiteral("请先登录") : QStringLiteral("用户不存在"), 1, data);
}

QJsonObject refusal(const QString &msg, int status, const QJsonValue &data)
{
    return peer::envelope(status, msg, data);
}

ActionRegistry &ActionRegistry::instance()
{
    static ActionRegistry registry;
    return registry;
}

void ActionRegistry::add(const QString &module, const QString &action, Handler handler)
{
    // Whatever fell due since the last action has happened by the time this one looks.
    m_handlers.insert({module, action}, [handler = std::move(handler)](const Call &call) {
        due::run(call.store);
        return handler(call);
    });
}

const ActionRegistry::Handler *ActionRegistry::find(const QString &module, const QString &action) const
{
    auto it = m_handlers.constFind({module, action});
    return it == m_handlers.cend() ? nullptr : &it.value();
}

QStringList ActionRegistry::actions() const
{
    QStringList list;
    for (auto it = m_handlers.cbegin(); it != m_handlers.cend(); ++it)
        list << it.key().first + QLatin1Char('/') + it.key().second;
    return list;
}

} // namespace sandbox
