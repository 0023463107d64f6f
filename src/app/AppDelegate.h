#pragma once

#include "TabBarView.h"

#include "ui/common/ScreenRequest.h"
#include "ui/common/Shell.h"

#include "platform/AlertView.h"
#include "platform/Application.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <memory>

namespace platform {
class NavigationController;
class Window;
} // namespace platform
class BaseQVNavigationController;
class HomeViewController;
class FinancialViewController;
class AgentViewController;
class applyAgentViewController;
class MyViewController;
class QLabel;

// Every window of the client, its refusals at start included, carries the client's logo: the window
// manager shows it in the task bar and the window switcher, small and on panels light or dark, so it is the
// logo's mark on a square of its own, not the wide white artwork of the login screen.
void useLogoAsWindowIcon();

// The application's delegate and the shell: it owns the window, the root navigation and the floating tab
// bar, and screens reach them through the Shell interface it registers at launch.
class AppDelegate final : public QObject,
                          public platform::ApplicationDelegate,
                          public Shell,
                          public platform::AlertViewDelegate,
                          public TabBarViewDelegate,
                          public std::enable_shared_from_this<AppDelegate>
{
    Q_OBJECT
public:
    AppDelegate();
    ~AppDelegate() override;

    // The delegate of the shared application, or null when another object is (or none).
    static AppDelegate *appDelegate();

    // Life cycle.
    bool didFinishLaunching() override;
    void didBecomeActive() override;
    bool openURL(const QUrl &url, const QString &sourceApplication) override;

    // The launch steps, in their order.
    void showRootViewControllerHUD();
    void showTabBarHUD();
    void getInfoData();
    void showGuideHUD();
    void setupShareKit();

    // Asks the server whether this build is current; runs at every activation.
    void UpdateVersion();
    // The outdated alert's button opens the download page.
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;

    // The tab switch, with the login and broker gates.
    void tabBarViewDidSelectAtIndex(TabBarView *tabBarView, int index) override;
    // The bar slides out below the window, or back, in 0.25 s; or jumps there at once.
    void tabBarAnimateHide() override;
    void tabBarAnimateShow() override;
    void tabBarAnimateHidden() override;
    void tabBarAnimateShowW() override;

    std::shared_ptr<platform::NavigationController> rootNavigation() const override;
    void selectTab(int index) override;
    void presentLogin(LoginBlock block, bool isHome = false) override;

    platform::Window *window() const { return m_window.get(); }
    std::shared_ptr<BaseQVNavigationController> baseQVNavigationController() const { return m_navigation; }
    TabBarView *tabBar() const { return m_tabBar; }
    bool isTabScreen(const platform::ViewController *screen) const override;
    int tabBarSelectedIndex() const override { return m_tabBarSelectedIndex; }
    void tabScreenShown(int index) override;
    void setTabBarSelectedIndex(int index) { m_tabBarSelectedIndex = index; }

    std::shared_ptr<HomeViewController> homeViewController() const { return m_homeViewController; }
    std::shared_ptr<FinancialViewController> financialViewController() const
    {
        return m_financialViewController;
    }
    std::shared_ptr<AgentViewController> agentViewController() const { return m_agentViewController; }
    std::shared_ptr<::applyAgentViewController> applyAgentViewController() const
    {
        return m_applyAgentViewController;
    }
    std::shared_ptr<MyViewController> myViewController() const { return m_myViewController; }

    QString versionUrlStr() const { return m_versionUrlStr; }
    void setVersionUrlStr(const QString &url) { m_versionUrlStr = url; }
    QString whereDataFrom() const { return m_whereDataFrom; }
    void setWhereDataFrom(const QString &text) { m_whereDataFrom = text; }

    // Operations nothing in the client calls.
    void showWatermarkHUD();
    void startRealTimeNetworkStatus();
    void reachabilityChanged(bool reachable);
    void gpsLocate();

private:
    void showTab(int index);
    void confirmEcomanAnswered(const QJsonObject &answer);
    // Whether the person still looks at what they looked at when they chose the broker tab: no other tab
    // chosen since, no screen pushed or presented over it.
    bool stillOnBrokerChoice() const;
    // The broker check ended without opening the tab: the highlight goes back to the tab shown.
    // Lights the tab whose screen is shown.
    void keepShownTabLit();
    void leaveBrokerChoice();
    void moveTabBar(bool shown, bool animated);

    std::unique_ptr<platform::Window> m_window;
    std::shared_ptr<BaseQVNavigationController> m_navigation;
    QPointer<TabBarView> m_tabBar;
    int m_tabBarSelectedIndex = -1;
    std::shared_ptr<HomeViewController> m_homeViewController;
    std::shared_ptr<FinancialViewController> m_financialViewController;
    std::shared_ptr<AgentViewController> m_agentViewController;
    std::shared_ptr<::applyAgentViewController> m_applyAgentViewController;
    std::shared_ptr<MyViewController> m_myViewController;
    QString m_versionUrlStr;
    QString m_whereDataFrom;
    QPointer<QLabel> m_watermark;
    bool m_reachability = false;
    // Whether a user who is not a broker when last heard has been approved since; asked quietly on the tab.
    ScreenRequest m_confirmEcoman{this, QStringLiteral("Cas"), QStringLiteral("ConfirmEcoman"),
                                  &AppDelegate::confirmEcomanAnswered};
    QString m_confirmEcomanUserId;
    // The broker tab chosen while its check runs, and the screen shown then; a choice left since opens
    // nothing when the answer comes.
    bool m_brokerChoiceOpen = false;
    std::weak_ptr<platform::ViewController> m_brokerChoiceScreen;
};
