// What the tests of the payment panels and the card screens share: a logged-in user and a screen to lay a
// panel over.
#pragma once

#include "support/AppHarness.h"
#include "support/Expect.h"
#include "support/UiDriver.h"

#include "ui/common/BaseViewController.h"
#include "ui/common/Shell.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

namespace fundstesting {

inline const QString kPay = QStringLiteral("Pay");
inline const QString kCas = QStringLiteral("Cas");
inline const QString kUserId = QStringLiteral("1001");
inline const QString kUserPhone = QStringLiteral("13800138000");
inline const QString kGivenUp = QStringLiteral("请求数据失败，请重新请求，或者联系客服");

// The screen a panel is laid over in these tests.
class HostScreen final : public BaseViewController
{
public:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        TshowNavBarDefaultHUDByNavTitle(QStringLiteral("支付验证"), view(), true);
    }
};

// The user's bound card as "MyBankcard" answers it.
inline QJsonObject card(const QString &bankName = QStringLiteral("招商银行"),
                        const QString &bankNo = QStringLiteral("1234"))
{
    return {{"bank_name", bankName},
            {"bank_no", bankNo},
            {"link", "/logo/cmb.png"},
            {"phonebankcard", "13912345678"},
            {"quota", "单笔5万，单日5万"},
            {"quotaone", "5"},
            {"quotaday", "5"},
            {"quotamonth", "100"},
            {"quotanum", "30"}};
}

// The phone size of a hand-run look at the screens (QELUX_DEVICE, as for the client), else the default.
inline void useDeviceOfTheRun()
{
    const QString device = qEnvironmentVariable("QELUX_DEVICE");
    if (!device.isEmpty())
        platform::Screen::main().setProfile(device);
}

// A picture of the window for a person to look at, named for the phone size.
inline void shot(const QString &name)
{
    const QSizeF size(platform::Screen::main().width(), platform::Screen::main().height());
    testsupport::UiDriver::screenshot(
        QStringLiteral("screenshots/funds/%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height()));
}

// Launches with the user logged in (its record holds the phone and "bank_id") and the home tab on screen.
inline bool launchLoggedIn(testsupport::AppHarness &harness)
{
    useDeviceOfTheRun();
    testsupport::AppHarness::storeLogin(kUserId, QJsonObject{{"userid", kUserId},
                                                             {"phone", kUserPhone},
                                                             {"pay_pwd", "1"},
                                                             {"bank_id", "0"},
                                                             {"is_ecoman", "0"}});
    return harness.launch();
}

// A logged-in run with a bare screen pushed on the root navigation: what the panels lie over.
inline std::shared_ptr<HostScreen> openHost(testsupport::AppHarness &harness)
{
    if (!launchLoggedIn(harness))
        return nullptr;
    auto host = std::make_shared<HostScreen>();
    shell::tabBarAnimateHide();
    harness.rootNavigation()->pushViewController(host, false);
    testsupport::AppHarness::settle();
    return host;
}

inline QRectF screenBounds()
{
    return QRectF(0, 0, platform::Screen::main().width(), platform::Screen::main().height());
}

} // namespace fundstesting
