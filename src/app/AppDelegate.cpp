/*
 * Starts the app: the window, the root navigation, the bottom tab bar, the first-run guide and the
 * sharing setup. The tab bar's choices rebuild the chosen tab's screen at the root of the
 * navigation stack. m_tabBarSelectedIndex names the tab that is lit. For a user recorded as not a
 * broker, the broker tab (2) asks the server through m_confirmEcoman. The answer is used only
 * while m_brokerChoiceOpen holds, the screen recorded in m_brokerChoiceScreen is still on top, and
 * the user is the one in m_confirmEcomanUserId. The file also slides the tab bar, runs the version
 * check, and can show a watermark, watch reachability and locate by GPS.
 */
#include "AppDelegate.h"

#include "BaseQVNavigationController.h"
#include "GuideView.h"

#include "account/LoginViewController.h"
#include "account/MyViewController.h"
#include "broker/AgentViewController.h"
#include "broker/applyAgentViewController.h"
#include "products/FinancialViewController.h"
#include "products/HomeViewController.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "core/model/UserModel.h"
#include "core/net/ResponseEnvelope.h"
#include "core/net/VersionCheck.h"
#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/GPSLocationManager.h"
#include "core/util/JsonReaders.h"
#include "core/util/KeyChain.h"
#include "core/util/LoginState.h"
#include "platform/Animation.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/ShareKit.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>

namespace {

// The bar is this tall at the window's bottom edge; moveTabBar keeps the height from its frame.
constexpr double kTabBarHeight = 50;
const QString kShowGuideKey = QStringLiteral("showGuide");

bool storedUserIdIsBlank()
{
    // A blank stored id means no login.
    return !util::isLoggedIn();
}

} // namespace

AppDelegate::AppDelegate()
{
    // A failed check is told, as a refusal is, only while the person still waits on this tab choice.
    m_confirmEcoman.setShowHUD(false);
    m_confirmEcoman.setQuietFailure(true);
    m_confirmEcoman.setRefusalHandler([this](const QJsonObject &answer) {
        // If the user changed or the person has moved on, the refusal is dropped, and
        // leaveBrokerChoice restores the lit tab.
        if (util::storedUserId() != m_confirmEcomanUserId || !stillOnBrokerChoice()) {
            leaveBrokerChoice();
            return;
        }
        // The choice is closed before the tip, so a later answer cannot act on it.
        m_brokerChoiceOpen = false;
        kit::showTip(envelope::message(answer));
        // The screen shown is still the last tab's: so is the lit tab. The same tap asks again.
        keepShownTabLit();
    });
    m_confirmEcoman.setFailureHandler([this] {
        // A transport failure is told only while the person still waits on the broker tab;
        // otherwise it is dropped the same way.
        if (!stillOnBrokerChoice()) {
            leaveBrokerChoice();
            return;
        }
        kit::showTransportFailure();
        m_brokerChoiceOpen = false;
        keepShownTabLit();
    });
}

void useLogoAsWindowIcon()
{
    QGuiApplication::setWindowIcon(QIcon(imageNamed(QStringLiteral("windowIcon"))));
}

AppDelegate::~AppDelegate()
{
    if (m_tabBar)
        m_tabBar->setDelegate(nullptr);
}

AppDelegate *AppDelegate::appDelegate()
{
    return dynamic_cast<AppDelegate *>(platform::Application::shared().delegate());
}

bool AppDelegate::didFinishLaunching()
{
    // Set first, so shell functions used by screens, such as rootNavigation and tabBarAnimateShow,
    // reach this delegate.
    Shell::setCurrent(weak_from_this().lock());
    if (util::forgetLoginWithoutRecord())
        qCWarning(lcQelux) << "the stored login had no user record: starting logged out";

    useLogoAsWindowIcon();
    m_window = std::make_unique<platform::Window>();
    platform::setBackgroundColor(m_window.get(), Qt::white);
    m_window->makeKeyAndVisible();

    // The screen must not dim or lock while someone follows a payment or reads a product.
    platform::Application::shared().setIdleTimerDisabled(true);
    // What killed writes left in the data folder waits until the first frame is up.
    platform::Application::shared().afterFirstFrame([] {
        platform::UserDefaults::standard().removeStaleFiles();
        KeyChain::removeStaleFiles();
    });

    // Order matters: the tab bar is added to the navigation made just before, and it shows tab 0
    // at once. The guide comes after, so it lies above both.
    showRootViewControllerHUD();
    showTabBarHUD();
    if (!storedUserIdIsBlank())
        getInfoData();
    showGuideHUD();
    setupShareKit();
    return true;
}

void AppDelegate::didBecomeActive()
{
    UpdateVersion();
}

bool AppDelegate::openURL(const QUrl &url, const QString &sourceApplication)
{
    Q_UNUSED(sourceApplication);
    return platform::ShareKit::shared().handleOpenURL(url);
}

void AppDelegate::showRootViewControllerHUD()
{
    m_navigation = std::make_shared<BaseQVNavigationController>();
    m_window->setRootViewController(m_navigation);
}

void AppDelegate::showTabBarHUD()
{
    const double w = m_window->width();
    const double h = m_window->height();
    auto *bar = new TabBarView(QRectF(0, h - kTabBarHeight, w, kTabBarHeight));
    platform::setBackgroundColor(bar, Qt::white);
    bar->setDelegate(this);
    m_tabBar = bar;
    m_navigation->addFloatingView(bar);
    // -1 matches no tab, so the choice of tab 0 on the next line is not taken as a repeat, and the
    // home screen is built.
    m_tabBarSelectedIndex = -1;
    tabBarViewDidSelectAtIndex(bar, 0);
}

void AppDelegate::getInfoData()
{
    // From what the last login stored; no request.
    UserModel::sharedModel().restoreFromStoredLogin();
}

void AppDelegate::showGuideHUD()
{
    platform::UserDefaults &defaults = platform::UserDefaults::standard();
    // True means the guide has been shown before.
    if (defaults.boolValue(kShowGuideKey))
        return;
    // Stored before the guide shows: a run that ends on the guide does not show it again.
    defaults.setBool(kShowGuideKey, true);
    defaults.synchronize();
    auto *guide = new GuideView(platform::bounds(m_window.get()));
    platform::addSubview(m_window.get(), guide);
    m_window->restack();
}

void AppDelegate::setupShareKit()
{
    const platform::Settings &settings = platform::Settings::instance();
    platform::ShareKit &kit = platform::ShareKit::shared();
    kit.setAppKey(settings.value(QString::fromLatin1(platform::Settings::kShareAppKey)));
    kit.openLog(true);
    kit.setWXAppId(settings.value(QString::fromLatin1(platform::Settings::kWechatAppId)),
                   settings.value(QString::fromLatin1(platform::Settings::kWechatAppSecret)), QString());
    kit.setQQWithAppId(settings.value(QString::fromLatin1(platform::Settings::kQqAppId)),
                       settings.value(QString::fromLatin1(platform::Settings::kQqAppKey)),
                       settings.value(QString::fromLatin1(platform::Settings::kShareDefaultUrl)));
    // These sharing targets are hidden when their apps are not installed.
    kit.hideNotInstallPlatforms({QStringLiteral("qq"), QStringLiteral("qzone"), QStringLiteral("wxsession"),
                                 QStringLiteral("wxtimeline")});
}

void AppDelegate::UpdateVersion()
{
    // The check may answer after the delegate is gone; a weak handle makes that answer do nothing.
    std::weak_ptr<AppDelegate> self = weak_from_this();
    versioncheck::run(
        [self](const QString &downloadUrl) {
            if (auto app = self.lock())
                app->setVersionUrlStr(downloadUrl);
        },
        std::weak_ptr<platform::AlertViewDelegate>(self));
}

void AppDelegate::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    Q_UNUSED(alertView);
    Q_UNUSED(buttonIndex);
    // Any button opens the download address that the version check stored.
    platform::Application::shared().openURL(QUrl(m_versionUrlStr));
}

std::shared_ptr<platform::NavigationController> AppDelegate::rootNavigation() const
{
    return m_navigation;
}

bool AppDelegate::isTabScreen(const platform::ViewController *screen) const
{
    // By class: the root of the stack may be an earlier instance of a tab's screen. The broker tab
    // shows the application to a user who is not a broker yet.
    return dynamic_cast<const HomeViewController *>(screen) ||
           dynamic_cast<const FinancialViewController *>(screen) ||
           dynamic_cast<const AgentViewController *>(screen) ||
           dynamic_cast<const MyViewController *>(screen) ||
           dynamic_cast<const ::applyAgentViewController *>(screen);
}

void AppDelegate::selectTab(int index)
{
    if (m_tabBar)
        m_tabBar->tabbarDidSelectAtIndex(index);
}

void AppDelegate::presentLogin(LoginBlock block, bool isHome)
{
    if (!m_navigation)
        return;
    auto login = std::make_shared<LoginViewController>();
    // The login always gets a block from its presenter, one that does nothing when nothing follows.
    login->setBlock(block ? std::move(block) : [](const QJsonValue &) {});
    login->setIsHome(isHome);
    auto nav = std::make_shared<platform::NavigationController>(login);
    m_navigation->presentViewController(nav, true);
}

void AppDelegate::showTab(int index)
{
    // Each choice pops to the root without animation and pushes a new instance, so a tab always
    // opens on a fresh screen.
    m_navigation->popToRootViewController(false);
    m_tabBarSelectedIndex = index;
    std::shared_ptr<platform::ViewController> screen;
    switch (index) {
    case 0:
        m_homeViewController = std::make_shared<HomeViewController>();
        screen = m_homeViewController;
        break;
    case 1:
        m_financialViewController = std::make_shared<FinancialViewController>();
        screen = m_financialViewController;
        break;
    case 3:
        m_myViewController = std::make_shared<MyViewController>();
        screen = m_myViewController;
        break;
    default:
        return;
    }
    m_navigation->pushViewController(screen, false);
}

void AppDelegate::tabBarViewDidSelectAtIndex(TabBarView *tabBarView, int index)
{
    Q_UNUSED(tabBarView);
    // Only tabs 0 to 3 exist.
    if (index < 0 || index > 3)
        return;
    // Another tab chosen while the broker check runs: its answer is no longer wanted.
    if (index != 2)
        m_brokerChoiceOpen = false;
    // A tap on the lit tab does nothing. A second tap on tab 2 during a check passes here only
    // while tab 2 is not yet lit.
    if (index == m_tabBarSelectedIndex)
        return;
    switch (index) {
    case 0:
    case 1:
        showTab(index);
        return;
    case 2: {
        // With no login, the login opens with nothing to follow, and the lit tab stays as it was.
        if (storedUserIdIsBlank()) {
            presentLogin({});
            return;
        }
        // "1" opens the broker screen directly, and "0" asks the server. Any other value does
        // nothing.
        const QString isEcoman = UserModel::sharedModel().use_is_ecoman();
        if (isEcoman == QLatin1String("1")) {
            m_navigation->popToRootViewController(false);
            m_tabBarSelectedIndex = 2;
            m_agentViewController = std::make_shared<AgentViewController>();
            m_navigation->pushViewController(m_agentViewController, false);
        } else if (isEcoman == QLatin1String("0")) {
            // Not a broker when last heard: the server may have approved the application since.
            const QString userId = util::storedUserId();
            // The user id is recorded only when the request was sent. isInFlight is true for a new
            // request and for one already running, so a repeat tap re-opens the choice for the
            // current screen.
            if (m_confirmEcoman.send({{QStringLiteral("userid"), userId}}))
                m_confirmEcomanUserId = userId;
            // A second tap while it runs chooses the tab again: the answer serves this choice.
            if (m_confirmEcoman.isInFlight()) {
                m_brokerChoiceOpen = true;
                m_brokerChoiceScreen = m_navigation->topViewControllerShared();
            }
        }
        return;
    }
    case 3: {
        if (storedUserIdIsBlank()) {
            std::weak_ptr<AppDelegate> self = weak_from_this();
            // After a successful login, the "my" tab opens, if the delegate still exists.
            presentLogin([self](const QJsonValue &) {
                if (auto app = self.lock())
                    app->showTab(3);
            });
            return;
        }
        showTab(3);
        return;
    }
    default:
        return;
    }
}

void AppDelegate::confirmEcomanAnswered(const QJsonObject &answer)
{
    // An answer about a user who has logged out (or was replaced) in the meantime opens nothing and
    // records nothing.
    if (util::storedUserId() != m_confirmEcomanUserId) {
        // A user change drops the answer and closes the choice.
        leaveBrokerChoice();
        return;
    }
    // The person has chosen another tab or opened another screen since: what they look at now stays.
    // The answer is still worth remembering for a broker.
    const qint64 isEcoman = json::integer(json::object(envelope::data(answer)), QStringLiteral("is_ecoman"));
    if (!stillOnBrokerChoice()) {
        if (isEcoman != 0) {
            // Both CMManager and the user model get "1", so the next tap on tab 2 opens the broker
            // screen without asking.
            CMManager::sharedCMManager().getDict(QStringLiteral("is_ecoman"), QStringLiteral("1"));
            UserModel::sharedModel().setUse_is_ecoman(QStringLiteral("1"));
        }
        leaveBrokerChoice();
        return;
    }
    m_brokerChoiceOpen = false;
    // The answer shows its screen in the same way showTab does: pop to the root, then push a new
    // agent screen for a broker or a new application screen otherwise.
    m_navigation->popToRootViewController(false);
    m_tabBarSelectedIndex = 2;
    if (isEcoman != 0) {
        m_agentViewController = std::make_shared<AgentViewController>();
        m_navigation->pushViewController(m_agentViewController, false);
        CMManager::sharedCMManager().getDict(QStringLiteral("is_ecoman"), QStringLiteral("1"));
        UserModel::sharedModel().setUse_is_ecoman(QStringLiteral("1"));
    } else {
        m_applyAgentViewController = std::make_shared<::applyAgentViewController>();
        m_navigation->pushViewController(m_applyAgentViewController, false);
    }
}

bool AppDelegate::stillOnBrokerChoice() const
{
    // The choice still stands only if it is open, nothing is presented over the stack (such as a
    // login), and the top screen is the one recorded when the request went out.
    return m_brokerChoiceOpen && m_navigation && !m_navigation->presentedViewController() &&
           m_navigation->topViewControllerShared() == m_brokerChoiceScreen.lock();
}

void AppDelegate::tabScreenShown(int index)
{
    // Indices outside 0 to 3 are ignored.
    if (index < 0 || index > 3)
        return;
    // A broker check still running was for the tab left behind.
    m_brokerChoiceOpen = false;
    m_tabBarSelectedIndex = index;
    keepShownTabLit();
}

void AppDelegate::keepShownTabLit()
{
    if (m_tabBar)
        m_tabBar->highlight(m_tabBarSelectedIndex);
}

void AppDelegate::leaveBrokerChoice()
{
    // A choice another tab has replaced keeps that tab's highlight.
    if (m_brokerChoiceOpen && m_tabBar)
        m_tabBar->highlight(m_tabBarSelectedIndex);
    m_brokerChoiceOpen = false;
}

void AppDelegate::moveTabBar(bool shown, bool animated)
{
    if (!m_tabBar || !m_window)
        return;
    QRectF frame = platform::frame(m_tabBar);
    // Shown puts the bar's bottom at the window's bottom, and hidden puts its top at the window's
    // height, just out of sight. Example: window 667 tall, bar 50 tall gives top 617 shown, 667
    // hidden.
    frame.moveTop(shown ? m_window->height() - frame.height() : m_window->height());
    if (animated) {
        platform::animateFrame(m_tabBar, frame, style::kTabBarMoveSeconds);
    } else {
        // A frame animation still running is cancelled first; otherwise it would move the bar
        // after the frame set here.
        platform::Animation::cancelAll(m_tabBar, QStringLiteral("frame"));
        platform::setFrame(m_tabBar, frame);
    }
}

void AppDelegate::tabBarAnimateHide()
{
    moveTabBar(false, true);
}

void AppDelegate::tabBarAnimateShow()
{
    moveTabBar(true, true);
}

void AppDelegate::tabBarAnimateHidden()
{
    moveTabBar(false, false);
}

void AppDelegate::tabBarAnimateShowW()
{
    moveTabBar(true, false);
}

void AppDelegate::showWatermarkHUD()
{
    if (!m_window)
        return;
    // The label is a 20-point strip across the window's bottom edge.
    QLabel *label = util::makeLabel(m_window.get(), QRectF(0, m_window->height() - 20, m_window->width(), 20),
                                    QString(), {.size = 10, .alignment = Qt::AlignCenter});
    label->setObjectName(QStringLiteral("watermark"));
    // Alpha 191 of 255 leaves the white about three quarters opaque.
    platform::setBackgroundColor(label, QColor(255, 255, 255, 191));
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<span style=\"color:black\">Qelux </span>"
                                  "<span style=\"color:red; font-size:12px\">测试版</span>"));
    auto *shadow = new QGraphicsDropShadowEffect(label);
    shadow->setOffset(0, -3);
    shadow->setBlurRadius(3);
    shadow->setColor(QColor(0, 0, 0, 128));
    label->setGraphicsEffect(shadow);
    // The label takes no input, so taps reach what lies below it.
    platform::setUserInteractionEnabled(label, false);
    label->show();
    label->raise();
    m_watermark = label;
}

void AppDelegate::startRealTimeNetworkStatus()
{
    std::weak_ptr<AppDelegate> self = weak_from_this();
    // The host to watch comes from the settings. The callback holds the delegate weakly, so a
    // change reported after the delegate is gone does nothing.
    platform::HttpClient::startMonitoring(
        platform::Settings::instance().value(QString::fromLatin1(platform::Settings::kReachabilityHost)),
        [self](bool reachable) {
            if (auto app = self.lock())
                app->reachabilityChanged(reachable);
        });
}

void AppDelegate::reachabilityChanged(bool reachable)
{
    m_reachability = reachable;
    qCInfo(lcQelux, "网络状态值: %ld", long(reachable ? 1 : 0));
}

void AppDelegate::gpsLocate()
{
    GPSLocationManager &gps = GPSLocationManager::sharedGPSLocationManager();
    // A failure is given an empty callback and does nothing.
    gps.addGpsFailureCallback([] {});
    gps.addGpsSuccessCallback([](double longitude, double latitude) {
        GPSLocationManager &located = GPSLocationManager::sharedGPSLocationManager();
        // Location stops after the first fix, so the success callback runs once for each start.
        located.stopGPSLocation();
        qCInfo(lcQelux, "定位成功，经度:%f, 纬度:%f", longitude, latitude);
        located.gpsLocationInfoByLong(longitude, latitude, [](const Placemark &placemark) {
            qCInfo(lcQelux).noquote() << "写法一，当前地理位置信息:" << placemark.name;
            // The place's name is used when the place has no locality.
            QString city = placemark.locality.isEmpty() ? placemark.name : placemark.locality;
            qCInfo(lcQelux).noquote() << "city =" << city;
            // chop removes the last three characters, which are the three of "市辖区" when the name
            // ends with it.
            if (city.contains(QStringLiteral("市辖区")))
                city.chop(3);
        });
    });
    gps.startGPSLocation();
}
