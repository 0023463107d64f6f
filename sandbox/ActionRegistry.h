#pragma once

#include "peer/HttpPeer.h"

#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace sandbox {

class Store;

// What an action handler gets: the request (its form, its file parts) and the one store of the sandbox.
struct Call
{
    const peer::Request &request;
    Store &store;

    // A text field of the form, "" when it is missing.
    QString param(const QString &key) const { return request.form.value(key); }
};

// Every server action the sandbox answers: (module, action) -> a handler returning the answer (the envelope,
// as a rule peer::envelope(0, "", data)). Each module registers its actions from a file of its own,
// sandbox/modules/<Module>.cpp:
//
//     QELUX_SANDBOX_MODULE(Trend)
//     {
//         registry.add("Trend", "GetVersion", [](const sandbox::Call &call) { ... });
//     }
class ActionRegistry final
{
public:
    using Handler = std::function<QJsonObject(const Call &call)>;

    // The registry that the module files fill when the program starts.
    static ActionRegistry &instance();

    void add(const QString &module, const QString &action, Handler handler);
    const Handler *find(const QString &module, const QString &action) const;
    // "Module/Action", sorted.
    QStringList actions() const;

private:
    QMap<QPair<QString, QString>, Handler> m_handlers;
};

// Registers a module's actions once, before main runs.
struct ModuleRegistration
{
    explicit ModuleRegistration(void (*registerActions)(ActionRegistry &registry))
    {
        registerActions(ActionRegistry::instance());
    }
};

} // namespace sandbox

#define QELUX_SANDBOX_MODULE(Module)                                                                         \
    static void qeluxRegister##Module(sandbox::ActionRegistry &registry);                                    \
    static const sandbox::ModuleRegistration qeluxRegistration##Module(&qeluxRegister##Module);              \
    static void qeluxRegister##Module(sandbox::ActionRegistry &registry)
