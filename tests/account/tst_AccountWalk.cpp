// "我" and its settings walked as a person walks them: a double-click on a row that opens a screen opens
// it once, and one back is back on the list, with the tab bar where it belongs.
#include "SettingsTest.h"

#include "support/DemoRecords.h"
#include "support/TestMain.h"

#include "account/MyViewController.h"

#include "platform/Window.h"

#include <QJsonObject>

using testsupport::kCas;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

class tst_AccountWalk : public testsupport::ScreenTest
{
    Q_OBJECT

    int depth() const { return int(rootNavigation()->viewControllers().size()); }

    // The row's title as drawn, brought on screen as a person scrolls to it.
    QWidget *shownRow(platform::TableView *table, const QString &title)
    {
        QWidget *row = UiDriver::findByText(title, table);
        if (!row || UiDriver::shownRect(row).height() < row->height()) {
            table->setContentOffset(table->maximumContentOffset());
            UiDriver::processEvents();
            row = UiDriver::findByText(title, table);
        }
        return row;
    }

    // One back, as a person makes it once the screen has settled: a message it shows is read first.
    // False when the screen still waits for an answer the script does not give (nothing to go back from).
    bool canGoBack()
    {
        if (UiDriver::alert()) {
            UiDriver::tapAlertButton(0);
            settle();
        }
        return !window()->isProgressVisible();
    }

    void backTo(const char *screen)
    {
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"), top()->view())));
        QVERIFY2(top()->inherits(screen), top()->metaObject()->className());
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        server().answer(kCas, QStringLiteral("GetUserMoneyDetail"), ScriptedAnswer::ok(demo::meFigures()));
        server().answer(kCas, QStringLiteral("GetUserInfo"), ScriptedAnswer::ok(demo::userInfo()));
    }
    void aDoubleClickOnARowOfMeOpensOnce_data()
    {
        QTest::addColumn<QString>("title");
        for (const char *title : {"总资产", "我的理财", "代金券", "银行卡", "二维码", "设置", "更多"})
            QTest::newRow(title) << QString::fromUtf8(title);
    }

    void aDoubleClickOnARowOfMeOpensOnce()
    {
        QFETCH(QString, title);
        QVERIFY(launchAs(settingstest::loginRecord()));
        QVERIFY(openTab(3));
        auto *me = top<MyViewController>();
        QVERIFY(me);
        const int before = depth();
        QWidget *row = shownRow(me->showTableView(), title);
        QVERIFY(row);
        QVERIFY(UiDriver::doubleClick(row));
        settle();
        QCOMPARE(depth(), before + 1);
        QVERIFY(tabBarAway());
        if (!canGoBack())
            return;
        backTo("MyViewController");
        QCOMPARE(depth(), before);
        QVERIFY(tabBarShown());
    }

    void aDoubleClickOnASettingsRowOpensOnce_data()
    {
        QTest::addColumn<QString>("title");
        for (const char *title : {"登录密码", "交易密码", "常用联系方式", "绑定银行卡", "推荐人"})
            QTest::newRow(title) << QString::fromUtf8(title);
    }

    void aDoubleClickOnASettingsRowOpensOnce()
    {
        QFETCH(QString, title);
        QVERIFY(launchAs(settingstest::loginRecord()));
        QVERIFY(openTab(3));
        SetTableViewController *list = push(std::make_shared<SetTableViewController>());
        QVERIFY(list);
        const int before = depth();
        QWidget *row = shownRow(list->showTable(), title);
        QVERIFY(row);
        QVERIFY(UiDriver::doubleClick(row));
        settle();
        QCOMPARE(depth(), before + 1);
        if (!canGoBack())
            return;
        backTo("SetTableViewController");
        QCOMPARE(depth(), before);
        QVERIFY(tabBarAway());
    }
};

QELUX_TEST_MAIN(tst_AccountWalk)
#include "tst_AccountWalk.moc"
