#include "ActionRegistry.h"

#include "DueWork.h"

namespace sandbox {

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
