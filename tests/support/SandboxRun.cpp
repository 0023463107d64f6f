#include "SandboxRun.h"

#include "Expect.h"
#include "SandboxTesting.h"

#include <QTest>

namespace testsupport {

void SandboxRun::init()
{
    ScreenTest::init();
    m_sandbox = startSandbox();
    QVERIFY2(m_sandbox, "the sandbox did not start");
}

void SandboxRun::cleanup()
{
    // Requests sent as the last screen appeared are answered in this run, not the next.
    if (m_harness && m_harness->window())
        waitForIdle();
    ScreenTest::cleanup();
    m_sandbox.reset();
}

} // namespace testsupport
