#pragma once

#include "support/AppHarness.h"
#include "support/Expect.h"
#include "support/UiDriver.h"

#include "broker/AgentViewController.h"

#include "platform/ScrollView.h"
#include "platform/TableView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// What the broker screens' tests share: a broker logged in on the tab "经纪人", and a finger's drag.
namespace brokertesting {

inline const QString kCas = QStringLiteral("Cas");
inline const QString kBrokerId = QStringLiteral("10002");

// Launches with a broker logged in and taps the tab "经纪人"; the broker home is then on top.
inline AgentViewController *openBrokerHome(testsupport::AppHarness &harness)
{
    if (!harness.launchAs(kBrokerId, QJsonObject{{QStringLiteral("is_ecoman"), QStringLiteral("1")}}) ||
        !harness.openTab(2))
        return nullptr;
    return harness.top<AgentViewController>();
}

// A finger drags across the scroll view in steps and holds still before it lets go: no fling.
inline void drag(platform::ScrollView *view, QPoint from, QPoint to)
{
    testsupport::UiDriver::press(view, from);
    for (int i = 1; i <= 10; ++i) {
        testsupport::UiDriver::advance(30);
        testsupport::UiDriver::moveTo(view, from + (to - from) * i / 10);
    }
    testsupport::UiDriver::advance(100);
    testsupport::UiDriver::release(view, to);
}

// A page of a paged list: rows made by row(i) for i in [first, first + count).
inline QJsonObject page(int current, int total, const QJsonArray &rows)
{
    return {{QStringLiteral("currentpage"), current},
            {QStringLiteral("totalpage"), total},
            {QStringLiteral("content"), rows}};
}

} // namespace brokertesting
