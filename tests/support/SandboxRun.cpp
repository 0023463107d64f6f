/*
 * Test fixture that runs the client against an in-process sandbox. init() lets ScreenTest set up
 * the harness first and then starts a fresh sandbox that takes over the client's endpoint, and
 * cleanup() tears them down in the reverse order. The other methods are helpers built on UiDriver:
 * they seed and query the sandbox's store, read alerts away, and move through screens the way a
 * person would. Most of them call settle() after acting, so whatever the action started has ended
 * before the test checks anything.
 */
#include "SandboxRun.h"

#include "Expect.h"
#include "SandboxTesting.h"

#include "UiDriver.h"

#include "platform/AlertView.h"
#include "platform/Settings.h"
#include "platform/TableView.h"
#include "platform/Window.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <QTest>

namespace testsupport {

namespace {

// The first such element that shows whole and uncovered, as a person picks it.
QWidget *reachable(const QString &step)
{
    // For a "text:" step, the five characters of the prefix are dropped and the rest is matched as
    // text; any other step is taken as an object name.
    const bool byText = step.startsWith(QLatin1String("text:"));
    QList<QWidget *> all;
    if (byText) {
        all = UiDriver::findAllByText(step.mid(5));
    } else {
        for (QWidget *w : UiDriver::window()->findChildren<QWidget *>(step))
            all << w;
    }
    for (QWidget *w : all) {
        // A widget that is hidden, or whose shown part is smaller than its full size (for example
        // clipped by a scroll view), is skipped.
        if (!UiDriver::isShown(w) || UiDriver::shownRect(w).size() != w->size())
            continue;
        QWidget *top = w->window();
        // A widget counts as uncovered only if its own centre point hits it or one of its
        // children; nothing else is tested.
        QWidget *hit = top->childAt(w->mapTo(top, w->rect().center()));
        if (hit == w || w->isAncestorOf(hit))
            return w;
    }
    return nullptr;
}

} // namespace

void SandboxRun::init()
{
    ScreenTest::init();
    // This runs after ScreenTest::init(), so the sandbox's endpoint replaces the one the harness's
    // scripted server set when it was made.
    m_sandbox = startSandbox();
    QVERIFY2(m_sandbox, "the sandbox did not start");
}

void SandboxRun::cleanup()
{
    // Requests sent as the last screen appeared are answered in this run, not the next.
    if (window())
        waitForIdle();
    // The client ends while the sandbox is still up to answer its last requests; the sandbox goes
    // last.
    ScreenTest::cleanup();
    m_sandbox.reset();
}

bool SandboxRun::reseed(const std::function<void(QJsonObject &seed)> &adjust)
{
    // The old sandbox is destroyed before the new one starts. If the start fails, m_sandbox stays
    // null and hasSandbox() reports false.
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
    // Order numbers are "T" followed by the store's next id from the "test_orders" counter;
    // pay_status "0" marks the order as unpaid.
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
    // Scans the orders in table order and returns the status of the first one with a matching
    // number.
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
            // The clock moves on 250 ms before each check, so simulated time passes while the
            // deadline is measured in real time.
            UiDriver::advance(250);
            return condition();
        },
        deadlineMs);
    // Settles whether or not the condition held.
    settle();
    return held;
}

QString SandboxRun::readTip()
{
    const QString message = UiDriver::alertMessage();
    // Taps the first button; when the alert has none, value(0) gives an empty name.
    UiDriver::tapAlertButton(UiDriver::alertButtons().value(0));
    AppHarness::settle();
    return message;
}

QStringList SandboxRun::readTips()
{
    QStringList tips;
    const platform::AlertView *last = nullptr;
    // At most 20 taps, so an alert that never goes away cannot hang the test. When a tap leaves
    // the same alert on top (for example while a screen slides in), its message is not read a
    // second time.
    for (int taps = 0; UiDriver::alertCount() > 0 && taps < 20; ++taps) {
        if (UiDriver::alert() != last)
            tips << UiDriver::alertMessage();
        last = UiDriver::alert();
        UiDriver::tapAlertButton(UiDriver::alertButtons().value(0));
        AppHarness::settle();
    }
    return tips;
}

bool SandboxRun::takeStep(const QString &step)
{
    if (step.startsWith(QLatin1String("wait:"))) {
        // A suffix that is not a number gives 0 ms.
        UiDriver::advance(step.mid(5).toLongLong());
        return true;
    }
    if (step.startsWith(QLatin1String("row:"))) {
        // A row of the list that shows, by its place from the top.
        for (auto *table : UiDriver::window()->findChildren<platform::TableView *>()) {
            const auto rows = UiDriver::drawnRows(table);
            // The index counts rows from the top of those drawn, so "row:2" taps the third drawn
            // row of the first shown table that has that many.
            const int at = step.mid(4).toInt();
            if (UiDriver::isShown(table) && at < rows.size()) {
                const bool reached = UiDriver::tap(rows.at(at));
                settle();
                return reached;
            }
        }
        return false;
    }
    QWidget *target = reachable(step);
    if (!target) {
        // Below the list's visible part or under the tab bar: the list scrolled to its end.
        for (auto *table : UiDriver::window()->findChildren<platform::TableView *>()) {
            // Every shown list is scrolled to its end, and events are then processed so the layout
            // is updated before the second search.
            if (UiDriver::isShown(table))
                table->setContentOffset(table->maximumContentOffset());
        }
        UiDriver::processEvents();
        target = reachable(step);
    }
    // When nothing was found, this returns false without tapping, but still settles.
    const bool reached = target && UiDriver::tap(target);
    settle();
    return reached;
}

QJsonObject SandboxRun::longNamesSeed()
{
    QFile file(QStringLiteral(QELUX_TEST_SEEDS_DIR "/long-names.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // An unreadable file, or text that is not a JSON object, gives an empty object.
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace testsupport
