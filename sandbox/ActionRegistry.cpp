#include "ActionRegistry.h"

namespace sandbox {

ActionRegistry &ActionRegistry::instance()
{
    static ActionRegistry registry;
    return registry;
}

void ActionRegistry::add(const QString &module, const QString &action, Handler handler)
{
    m_handlers.insert({module, action}, std::move(handler));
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
