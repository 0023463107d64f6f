#pragma once

#include "ScreenTest.h"

#include "SandboxServer.h"
#include "SandboxTesting.h"

#include <QStringList>
#include <QWidget>

#include <functional>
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
    // The next answers of the action are lost after the sandbox has acted on them (the connection or the
    // client's deadline ends the wait).
    void loseAnswers(const QString &app, const QString &action, int count = 1,
                     sandbox::SandboxServer::Loss loss = sandbox::SandboxServer::Loss::Held)
    {
        m_sandbox->loseAnswers(app, action, count, loss);
    }
    // The run's sandbox started anew from the demo seed as `adjust` changes it, the client pointed at it;
    // false when it did not start.
    bool reseed(const std::function<void(QJsonObject &seed)> &adjust);
    bool hasSandbox() const { return m_sandbox != nullptr; }
    // How many of those answers are still to be lost.
    int answersToLose(const QString &app, const QString &action) const
    {
        return m_sandbox->answersToLose(app, action);
    }
    // An order of this user, not yet paid, put straight into the sandbox's orders (an investment earning
    // interest once paid); its number.
    QString addOrder(const QString &userId, const QString &money);
    // The order's "pay_status" as the sandbox holds it; empty when there is no such order.
    QString payStatus(const QString &orderNo);

    // tapAndSettle() on the visible widget inside root with this object name (text).
    static bool tapNamed(QWidget *root, const QString &name);
    static bool tapTextAndSettle(QWidget *root, const QString &text);
    // Moves the clock on a quarter of a second at a time until the condition holds, then lets the rest end:
    // a lost answer ends at the client's deadline, and the bank takes a few seconds over a card payment.
    // False when it did not hold within deadlineMs of real time.
    static bool runUntil(const std::function<bool()> &condition, int deadlineMs = 60000);
    // The tip on top, read and tapped away.
    static QString readTip();
    // The tips a person reads, top first, each tapped away (a tap while a screen slides in waits for it).
    static QStringList readTips();

    // One step of a walk through the screens, as a person takes it, and what it started let end: an object
    // name or "text:" and a text (the first such element that shows whole and uncovered, a list scrolled to
    // its end first where it is not), "row:" and a row's place among those a list draws, or "wait:" and
    // milliseconds. False when the step reached nothing.
    static bool takeStep(const QString &step);

    // The seed of long product names (20 characters and more), large amounts (12,345,678.90), quota texts
    // of as many digits, fifty adverts, and message titles that run long or over two lines
    // (tests/support/seeds/long-names.json, which `qelux-sandbox --seed` takes too).
    static QJsonObject longNamesSeed();

private:
    std::unique_ptr<sandbox::SandboxServer> m_sandbox;
};

} // namespace testsupport
