#pragma once

#include "support/Demo.h"
#include "support/DemoRecords.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/UiDriver.h"

#include "broker/AgentViewController.h"

#include "platform/ScrollView.h"
#include "platform/TableView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// What the broker screens' tests share: the broker's login and the pages of its lists.
namespace brokertesting {

// The names every test of the broker screens uses.
using testsupport::RecordedRequest;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

using testsupport::kCas;

using demo::brokerLogin;

// A page of a paged list.
using demo::page;

// The base of the tests of the lists the broker home opens.
class BrokerTest : public testsupport::ScreenTest
{
protected:
    // The list that the broker home's row (" 我的佣金", " 客户交易", " 我的客户") opens, once it has loaded;
    // null when the home or the list did not come.
    template<class List> List *openBrokerList(const QString &row)
    {
        if (!openTabAs<AgentViewController>(brokerLogin(), 2) || !testsupport::UiDriver::tapText(row))
            return nullptr;
        settle();
        return top<List>();
    }
};

} // namespace brokertesting
