#pragma once

#include "peer/HttpPeer.h"

#include <QJsonArray>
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
    // The account the call names by its user id (the form's "userid", or "member_id" in module "Pay"); empty
    // when it names none.
    QJsonObject account(const QString &key = QStringLiteral("userid")) const;
    // The answer to a call whose user id names no account: "请先登录" when it names nobody, "用户不存在" when
    // it names someone the sandbox does not know.
    QJsonObject unknownUser(const QString &key = QStringLiteral("userid"),
                            const QJsonValue &data = QJsonArray()) const;
};

// The answer that refuses an action: `status` (1 unless the action tells several refusals apart), the
// person's message, and `data`.
QJsonObject refusal(const QString &msg, int status = 1, const QJsonValue &data = QJsonArray());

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
