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

// What the broker screens' tests share: a broker logged in on the tab "经纪人", and a finger's pulls.
namespace brokertesting {

inline const QString kCas = QStringLiteral("Cas");
inline const QString kBrokerId = QStringLiteral("10002");

// Stores a broker's login, launches and taps the tab "经纪人"; the broker home is then on top.
inline AgentViewController *openBrokerHome(testsupport::AppHarness &harness)
{
    testsupport::AppHarness::storeLogin(kBrokerId,
                                        QJsonObject{{QStringLiteral("userid"), kBrokerId},
                                                    {QStringLiteral("is_ecoman"), QStringLiteral("1")}});
    if (!harness.launch())
        return nullptr;
    testsupport::UiDriver::tap(testsupport::UiDriver::findByName(QStringLiteral("tabButton2")));
    testsupport::AppHarness::settle();
    testsupport::waitForIdle();
    return harness.top<AgentViewController>();
}

// A finger drags across the scroll view in steps and lets go.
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

// Pulls the list down from its top past the header.
inline void pullDown(platform::ScrollView *table)
{
    table->setContentOffset(table->minimumContentOffset());
    const int x = table->width() / 2;
    drag(table, QPoint(x, 40), QPoint(x, 40 + 360));
}

// Scrolls the list to its end and pulls it up past the footer.
inline void pullUp(platform::ScrollView *table)
{
    table->setContentOffset(table->maximumContentOffset());
    const int x = table->width() / 2;
    drag(table, QPoint(x, table->height() - 20), QPoint(x, table->height() - 20 - 360));
}

// A page of a paged list: rows made by row(i) for i in [first, first + count).
inline QJsonObject page(int current, int total, const QJsonArray &rows)
{
    return {{QStringLiteral("currentpage"), current},
            {QStringLiteral("totalpage"), total},
            {QStringLiteral("content"), rows}};
}

} // namespace brokertesting
