#pragma once

#include <QString>

// The checks that screen tests share. Each records a test failure through QTest, as QVERIFY would.
namespace testsupport {

// Waits on the real event loop until no request is registered with the client and no progress indicator
// shows, then lets queued events run.
void waitForIdle(int timeoutMs = 5000);

// The visible alert is the tip "温馨提示" with this message and the single button "确定"; taps it away.
void expectTip(const QString &message);

// No request of this action (or none at all, without one) is registered with the client: looked up in the
// client, so a request still on its way counts as sent.
void expectNothingSent(const QString &app = QString(), const QString &action = QString());
// The number of requests of this action registered with the client now.
int requestsInFlight(const QString &app, const QString &action);

} // namespace testsupport
