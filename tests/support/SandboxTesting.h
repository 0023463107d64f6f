#pragma once

// For tests that walk the client against the sandbox in the same process; they link qelux_sandbox_core.
#include "SandboxServer.h"
#include "Store.h"

#include "platform/Settings.h"

#include <QJsonObject>
#include <QMetaType>

#include <functional>
#include <memory>

namespace testsupport {

// A sandbox on a free local port with the checked-in seed, and the client's endpoint pointed at it (the
// harness's scripted server stands by). Null when the seed cannot be read or no port can be had. A test may
// change the seed first (adjust), for data the demo does not hold.
inline std::unique_ptr<sandbox::SandboxServer>
startSandbox(const std::function<void(QJsonObject &seed)> &adjust = {})
{
    sandbox::Store seeded;
    if (!seeded.load(sandbox::Store::defaultSeedPath()))
        return nullptr;
    if (adjust) {
        QJsonObject seed = seeded.seed();
        adjust(seed);
        seeded.setSeed(seed);
    }
    auto server =
        std::make_unique<sandbox::SandboxServer>(seeded, sandbox::SandboxServer::signingKeyFromEnvironment());
    if (!server->listen(0))
        return nullptr;
    platform::Settings::instance().setValue(QString::fromLatin1(platform::Settings::kEndpoint),
                                            server->endpoint().toString());
    return server;
}

} // namespace testsupport

// How a lost answer is lost, as a column of a test's table.
Q_DECLARE_METATYPE(sandbox::SandboxServer::Loss)
