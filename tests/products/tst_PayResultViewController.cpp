// The purchase-success page: its texts and where "返回" leads, decided by the screens beneath it.
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/MyViewController.h"
#include "app/AppDelegate.h"
#include "products/FinancialDetailViewController.h"
#include "products/HomeViewController.h"
#include "products/PayResultViewController.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

using testsupport::UiDriver;

class tst_PayResultViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    // The road's last screens: a product detail, then the success page, the tab bar out of sight.
    void buyUpToTheResult()
    {
        auto detail = std::make_shared<FinancialDetailViewController>();
        detail->setGoodsStatus(QStringLiteral("2"));
        // The detail slides in whole before the purchase goes on: a push during a slide is dropped.
        push(detail);
        push(std::make_shared<PayResultViewController>());
        QVERIFY(top<PayResultViewController>());
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        QVERIFY(launchAs(QJsonObject{{"userid", "1001"}}));
    }

    void texts()
    {
        buyUpToTheResult();
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("navTitle"))),
                 QStringLiteral("购买提示"));
        QVERIFY(UiDriver::findByText(QStringLiteral("购买成功")));
        QVERIFY(UiDriver::findByText(QStringLiteral("如有问题，请咨询客服电话400-8052-731")));
        QWidget *image = UiDriver::findByName(QStringLiteral("payResultImage"));
        QVERIFY(image);
        QCOMPARE(platform::frame(image), QRectF(133, 104, 54, 54));
        QWidget *back = UiDriver::findByText(QStringLiteral("返回"));
        QVERIFY(back);
        QCOMPARE(platform::frame(back).width(), 260.0);
        QCOMPARE(platform::frame(back).left(), 30.0);
    }

    // Bought from the product list: "返回" opens the "我" tab.
    void fromTheProductList()
    {
        QVERIFY(tapTab(1));
        buyUpToTheResult();
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("返回"))));
        QVERIFY(top<MyViewController>());
        QCOMPARE(app()->tabBarSelectedIndex(), 3);
        QCOMPARE(rootNavigation()->viewControllers().size(), size_t(2));
        QVERIFY(tabBarShown());
    }

    // Bought from the home tab, or with no product list beneath (opened from an order, or the home tab
    // chosen again from another tab): back to the first home screen, the root.
    void toTheFirstHome_data()
    {
        QTest::addColumn<QList<int>>("tabs");
        QTest::newRow("from the home tab") << QList<int>{};
        QTest::newRow("home chosen again") << QList<int>{3, 0};
    }

    void toTheFirstHome()
    {
        QFETCH(QList<int>, tabs);
        for (int tab : tabs)
            QVERIFY(tapTab(tab));
        buyUpToTheResult();
        platform::ViewController *root = rootNavigation()->viewControllers().front().get();
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("返回"))));
        QCOMPARE(top(), root);
        QVERIFY(top<HomeViewController>());
        QCOMPARE(rootNavigation()->viewControllers().size(), size_t(1));
        QVERIFY(tabBarShown());
    }
};

QELUX_TEST_MAIN(tst_PayResultViewController)
#include "tst_PayResultViewController.moc"
