#pragma once

#include "ScreenTest.h"

#include "SandboxServer.h"

#include <memory>

namespace testsupport {

// The base of a test that walks the client against the sandbox in the same process: every test function
// gets a sandbox of its own on a free local port with the checked-in seed, the client's endpoint pointed at
// it, and a client of its own (ScreenTest). After the function, what is still on its way lands and what is
// still moving ends before the client and the sandbox go.
//
//     class tst_AccountSandbox : public testsupport::SandboxRun
//     {
//         Q_OBJECT
//     private Q_SLOTS:
//         void demoUserLogsIn()
//         {
//             QVERIFY(launchAs({}));
//             ... log in as demo::kUser.phone with demo::kPassword ...
//             QCOMPARE(UserModel::sharedModel().use_id(), demo::kUser.id);
//         }
//     };
//
// Its test programs link qelux_sandbox_run and qelux_sandbox_core.
class SandboxRun : public ScreenTest
{
    Q_OBJECT

protected Q_SLOTS:
    void init();
    void cleanup();

protected:
    // ScreenTest::useDevice, the new run's client pointed at this run's sandbox as init() pointed the first.
    bool useDevice(const QString &profile);

    // The sandbox's state, as its actions leave it.
    sandbox::Store &store() { return m_sandbox->store(); }

    std::unique_ptr<sandbox::SandboxServer> m_sandbox;
};

} // namespace testsupport
