#include "Expect.h"

#include "ScriptedServer.h"
#include "UiDriver.h"

#include "core/net/QVAfnNetworkHandler.h"
#include "core/net/QVAfnNetworkItem.h"
#include "platform/Window.h"

#include <QTest>

namespace testsupport {

namespace {

bool matches(const QVAfnNetworkItem &item, const QString &app, const QString &action)
{
    const QVariantMap form = item.params();
    return (app.isEmpty() || form.value(QStringLiteral("app")).toString() == app) &&
           (action.isEmpty() || form.value(QStringLiteral("class")).toString() == action);
}

} // namespace

int requestsInFlight(const QString &app, const QString &action)
{
    int count = 0;
    for (const auto &item : QVAfnNetworkHandler::sharedInstance().networkItems()) {
        if (item && matches(*item, app, action))
            ++count;
    }
    return count;
}

void waitForIdle(int timeoutMs)
{
    UiDriver::processEvents();
    // What the server answers later as told (held, delayed on the clock) stays on its way, with the
    // indicator it may keep up: the rest is what idle waits for.
    const auto nothingRuns = [] {
        const ScriptedServer *server = ScriptedServer::current();
        const int withheld = server ? server->withheld() : 0;
        platform::Window *window = UiDriver::window();
        return requestsInFlight(QString(), QString()) <= withheld &&
               (withheld > 0 || !(window && window->isProgressVisible()));
    };
    // An answer's handler may queue the next request (a booking after its gate's answer): idle counts only
    // when it still holds once the calls queued meanwhile have run.
    const bool idle = UiDriver::waitFor(
        [&] {
            if (!nothingRuns())
                return false;
            UiDriver::processEvents();
            return nothingRuns();
        },
        timeoutMs);
    QVERIFY2(idle, "requests still in flight");
    UiDriver::processEvents();
}

void expectTip(const QString &message)
{
    QCOMPARE(UiDriver::alertTitle(), QStringLiteral("温馨提示"));
    QCOMPARE(UiDriver::alertMessage(), message);
    QCOMPARE(UiDriver::alertButtons(), QStringList{QStringLiteral("确定")});
    QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
    UiDriver::processEvents();
}

void expectNothingSent(const QString &app, const QString &action)
{
    // Sending registers at once, while its answer needs the event loop: looked at before any event runs, a
    // request from the last tap is still registered.
    const int inFlight = requestsInFlight(app, action);
    QVERIFY2(inFlight == 0, qPrintable(QStringLiteral("%1 request(s) of %2/%3 registered")
                                           .arg(inFlight)
                                           .arg(app.isEmpty() ? QStringLiteral("*") : app,
                                                action.isEmpty() ? QStringLiteral("*") : action)));
}

} // namespace testsupport
