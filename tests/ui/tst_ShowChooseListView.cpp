/*
 * Tests ShowChooseListView, which dims the screen behind a back view and grows a table from a
 * given rectangle. It hands the tapped row's text, or the whole map of a dictionary row, to a
 * callback and then closes. Each slot starts with a fresh window holding one list. Time is moved
 * on by hand with UiDriver::advance, so frames and alpha can be checked partway through the
 * opening and closing. cleanup moves the clock a further second before the window goes, letting
 * any running animation finish.
 */
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "ui/common/ShowChooseListView.h"

#include "platform/View.h"
#include "platform/Window.h"

using testsupport::UiDriver;

class tst_ShowChooseListView : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::Window> m_window;
    ShowChooseListView *m_list = nullptr;

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<platform::Window>();
        m_window->makeKeyAndVisible();
        // The list is made 10 by 10, yet once added it fills the whole 320 by 568 window, as the
        // first slot checks.
        m_list = new ShowChooseListView(QRectF(0, 0, 10, 10));
        platform::addSubview(m_window.get(), m_list);
        UiDriver::processEvents();
    }

    void cleanup()
    {
        UiDriver::advance(1000);
        m_window.reset();
    }

    void aTextListDropsDownAndHandsOverTheChoice()
    {
        QCOMPARE(platform::frame(m_list), QRectF(0, 0, 320, 568));
        m_list->resetWithSourceArray({"一年期", "两年期", "三年期", "五年期", "十年期"});
        QStringList chosen;
        // The height of 999 is not used; once open, the table is 100 high.
        m_list->showWithRect(QRectF(20, 100, 200, 999), [&](const QString &item) { chosen << item; });
        UiDriver::advance(130);
        // At 130 ms the dimming has reached 0.3 while the table has barely started to grow.
        QCOMPARE(platform::alpha(m_list->backView()), 0.3);
        QVERIFY(platform::frame(m_list->showTabelView()).height() < 10);
        UiDriver::advance(250);
        QCOMPARE(platform::frame(m_list->showTabelView()), QRectF(20, 100, 200, 100));
        // Five rows of 30 points scroll in 100.
        QCOMPARE(m_list->showTabelView()->contentSize().height(), 150.0);
        QVERIFY(UiDriver::screenshot(QStringLiteral("screenshots/choose_list.png"), m_window.get()));

        QVERIFY(UiDriver::findByText(QStringLiteral("两年期"), m_list));
        // Taps row 1 of section 0, the second item.
        QVERIFY(UiDriver::tap(m_list->showTabelView()->cellForRowAtIndexPath({0, 1})));
        QCOMPARE(chosen, QStringList{"两年期"});
        UiDriver::advance(220);
        // By 220 ms into closing, the table has shrunk to no height, but the list stays visible
        // until 120 ms more have passed.
        QCOMPARE(platform::frame(m_list->showTabelView()), QRectF(20, 100, 200, 0));
        QVERIFY(!m_list->isHidden());
        UiDriver::advance(120);
        QVERIFY(m_list->isHidden());
        QCOMPARE(platform::alpha(m_list->backView()), 0.0);
    }

    void aDictionaryListShowsTitlesAndHandsOverTheItem()
    {
        const QVariantList items{QVariantMap{{"name", "工商银行"}, {"code", "ICBC"}},
                                 QVariantMap{{"name", "招商银行"}, {"code", "CMB"}}};
        m_list->resetWithDictSourceArray(items, QStringLiteral("name"));
        QVariantMap chosen;
        m_list->showWithRect(QRectF(10, 50, 300, 20), [&](const QVariantMap &item) { chosen = item; });
        UiDriver::advance(400);
        // The given height of 20 does not set the table's height, which ends at 200.
        QCOMPARE(platform::frame(m_list->showTabelView()), QRectF(10, 50, 300, 200));
        QVERIFY(UiDriver::findByText(QStringLiteral("招商银行"), m_list));
        QVERIFY(UiDriver::tap(m_list->showTabelView()->cellForRowAtIndexPath({0, 1})));
        // The callback receives the whole map, so the code, which is never shown as a title, still
        // comes through.
        QCOMPARE(chosen.value("code").toString(), QStringLiteral("CMB"));
    }

    void aTapOnTheDimmedAreaClosesWithoutAChoice()
    {
        m_list->resetWithSourceArray({"一年期"});
        bool chosen = false;
        m_list->showWithRect(QRectF(20, 100, 200, 30), [&](const QString &) { chosen = true; });
        UiDriver::advance(400);
        // The point (160, 450) lies well below the open table, on the dimmed area only.
        QVERIFY(UiDriver::tap(m_list->backView(), QPoint(160, 450)));
        UiDriver::advance(400);
        QVERIFY(m_list->isHidden());
        QVERIFY(!chosen);
    }
};

QELUX_TEST_MAIN(tst_ShowChooseListView)
#include "tst_ShowChooseListView.moc"
