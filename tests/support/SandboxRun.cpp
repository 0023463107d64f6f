#include "SandboxRun.h"

#include "Expect.h"
#include "SandboxTesting.h"

#include "platform/Settings.h"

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
    if (window())
        waitForIdle();
    ScreenTest::cleanup();
    m_sandbox.reset();
}

bool SandboxRun::useDevice(const QString &profile)
{
    const bool known = ScreenTest::useDevice(profile);
    // The new run's scripted server took the client's endpoint when it was made.
    if (m_sandbox)
        platform::Settings::instance().setValue(QString::fromLatin1(platform::Settings::kEndpoint),
                                                m_sandbox->endpoint().toString());
    return known;
}

} // namespace testsupport
