#include "SandboxRun.h"

#include "Expect.h"
#include "SandboxTesting.h"

#include "UiDriver.h"

#include "platform/AlertView.h"
#include "platform/Settings.h"

#include <QJsonArray>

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

bool SandboxRun::reseed(const std::function<void(QJsonObject &seed)> &adjust)
{
    m_sandbox.reset();
    m_sandbox = startSandbox(adjust);
    return m_sandbox != nullptr;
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

QString SandboxRun::addOrder(const QString &userId, const QString &money)
{
    const QString orderNo = QStringLiteral("T") + store().nextId(QStringLiteral("test_orders"));
    store()
        .table(QStringLiteral("orders"))
        .append(QJsonObject{{"order_no", orderNo},
                            {"userid", userId},
                            {"real_money", money},
                            {"pay_status", "0"},
                            {"order_status", "2"},
                            {"goods_name", "稳盈30天"}});
    return orderNo;
}

QString SandboxRun::payStatus(const QString &orderNo)
{
    for (const QJsonValue &order : store().table(QStringLiteral("orders"))) {
        if (order.toObject().value(QStringLiteral("order_no")).toString() == orderNo)
            return order.toObject().value(QStringLiteral("pay_status")).toString();
    }
    return QString();
}

bool SandboxRun::tapNamed(QWidget *root, const QString &name)
{
    return tapAndSettle(UiDriver::findByName(name, root));
}

bool SandboxRun::tapTextAndSettle(QWidget *root, const QString &text)
{
    return tapAndSettle(UiDriver::findByText(text, root));
}

bool SandboxRun::runUntil(const std::function<bool()> &condition, int deadlineMs)
{
    const bool held = UiDriver::waitFor(
        [&] {
            UiDriver::advance(250);
            return condition();
        },
        deadlineMs);
    settle();
    return held;
}

QString SandboxRun::readTip()
{
    const QString message = UiDriver::alertMessage();
    UiDriver::tapAlertButton(UiDriver::alertButtons().value(0));
    AppHarness::settle();
    return message;
}

QStringList SandboxRun::readTips()
{
    QStringList tips;
    const platform::AlertView *last = nullptr;
    for (int taps = 0; UiDriver::alertCount() > 0 && taps < 20; ++taps) {
        if (UiDriver::alert() != last)
            tips << UiDriver::alertMessage();
        last = UiDriver::alert();
        UiDriver::tapAlertButton(UiDriver::alertButtons().value(0));
        AppHarness::settle();
    }
    return tips;
}

} // namespace testsupport
