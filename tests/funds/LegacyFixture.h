#pragma once

// The set-up of the money tests that have not moved onto testsupport::ScreenTest yet (the sheet and income
// tests, changed on other branches meanwhile). It goes with the last of them; new tests derive from
// ScreenTest.
#include "FundsFixture.h"

namespace fundstest {

// A picture of the window, under the build's screenshots/funds/ with the device in the name.
inline void shot(const QString &name)
{
    testsupport::ScreenTest::shot(QStringLiteral("funds/") + name);
}

struct Fixture
{
    std::unique_ptr<AppHarness> harness;

    testsupport::ScriptedServer &server() { return harness->server(); }

    void start()
    {
        platform::Screen::main().setProfile(testsupport::ScreenTest::deviceProfile());
        harness = std::make_unique<AppHarness>();
    }

    bool launch() { return harness->launchAs(kUserId, login()); }

    template<class T> T *push(std::shared_ptr<T> screen) { return harness->push(std::move(screen)); }
    template<class T> T *top() const { return harness->top<T>(); }

    // The picture once every transition has ended.
    static void shot(const QString &name)
    {
        AppHarness::settle();
        fundstest::shot(name);
    }
};

// A logged-in run (the payer) with a bare screen pushed on the root navigation: what the panels lie over.
inline std::shared_ptr<HostScreen> openHost(AppHarness &harness)
{
    platform::Screen::main().setProfile(testsupport::ScreenTest::deviceProfile());
    if (!harness.launchAs(kUserId, payerLogin()))
        return nullptr;
    auto host = std::make_shared<HostScreen>();
    harness.push(host, false);
    return host;
}

} // namespace fundstest
