/*
 * Tests the application's launch: the shell it builds, the window icon, how the first screen is
 * drawn, what it loads and cleans up, and the one-time guide. Further tests cover restoring the
 * login from stored defaults without any request, the version check and its prompt on every
 * activation, and the share kit's setup and URL handling. init() removes the guide and login keys
 * from the stored defaults and writes them to disk before each test, so one launch's state never
 * carries into the next. Launches go through ScreenTest against a scripted server whose recorded
 * requests the tests inspect.
 */
#include "support/Expect.h"
#include "support/ProcessMaps.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/LoginViewController.h"
#include "account/MyViewController.h"
#include "app/AppDelegate.h"
#include "app/BaseQVNavigationController.h"
#include "app/GuideView.h"
#include "core/model/UserModel.h"
#include "products/HomeViewController.h"

#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Settings.h"
#include "platform/ShareKit.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QStyle>
#include <QWindow>

#include <cmath>

using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

// What is on disk, not what the process holds in memory.
QJsonObject storedDefaults()
{
    // A missing or unreadable file gives an empty object, and so does a file that is not valid
    // JSON, because fromJson then yields a null document.
    QFile file(platform::UserDefaults::standard().filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

GuideView *visibleGuide()
{
    // Null when no widget is named "guideView" or when that widget is not a GuideView, which the
    // tests treat as the guide being gone.
    return qobject_cast<GuideView *>(UiDriver::findByName(QStringLiteral("guideView")));
}

// The widget a tap at the centre of the view would reach.
QWidget *hitAt(QWidget *view)
{
    QWidget *top = view->window();
    // childAt returns the deepest widget at that point, so anything lying over the view is
    // returned in its place. For the tab bar at (0,518,320,50), the point probed is (160,543).
    return top->childAt(view->mapTo(top, view->rect().center()));
}

} // namespace

class tst_AppDelegate : public testsupport::ScreenTest
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        platform::UserDefaults &defaults = platform::UserDefaults::standard();
        for (const QString &key :
             {QStringLiteral("showGuide"), QStringLiteral("MYUSERID"), QStringLiteral("MYINFO")})
            defaults.remove(key);
        // Written to disk before the base init, so the launch that follows reads the keys as
        // absent.
        defaults.synchronize();
        ScreenTest::init();
    }

    // The shown window carries the client's logo, for the window manager to show in its place.
    // The window's icon as a panel shows it, 48 pixels square on a light panel and on a dark one: a square
    // of its own, most of which stands out from either panel (at the contrast a shape needs to be seen).
    void windowCarriesTheLogo_data()
    {
        QTest::addColumn<QColor>("panel");
        // The light and dark panels bracket the backgrounds a window manager may draw the icon on.
        QTest::newRow("light panel") << QColor(Qt::white);
        QTest::newRow("pale grey panel") << QColor(240, 240, 240);
        QTest::newRow("dark panel") << QColor(32, 32, 32);
        QTest::newRow("black panel") << QColor(Qt::black);
    }

    void windowCarriesTheLogo()
    {
        QFETCH(QColor, panel);
        QVERIFY(launch());
        QWindow *shown = UiDriver::window()->windowHandle();
        QVERIFY(shown && shown->isVisible());
        const QIcon icon = shown->icon();
        QVERIFY(!icon.isNull());
        const int side = 48;
        QImage drawn = icon.pixmap(QSize(side, side), 1.0).toImage();
        // With a ratio of 1.0 the size comparison counts device pixels, exactly 48 by 48.
        drawn.setDevicePixelRatio(1.0);
        QCOMPARE(drawn.size(), QSize(side, side));

        // An opaque image filled with the panel colour, so the icon's transparent pixels take the
        // panel colour when the icon is drawn over it.
        QImage onPanel(drawn.size(), QImage::Format_RGB32);
        onPanel.fill(panel);
        {
            QPainter painter(&onPanel);
            painter.drawImage(0, 0, drawn);
        }
        // Relative luminance and the contrast of two, as accessibility guidelines measure them.
        const auto luminance = [](const QColor &colour) {
            const auto linear = [](double c) {
                // Linearises an sRGB channel: below the 0.03928 threshold the curve is a straight
                // line, above it a power of 2.4.
                return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
                   0.0722 * linear(colour.blueF());
        };
        const double panelLuminance = luminance(panel);
        int standingOut = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const double l = luminance(onPanel.pixelColor(x, y));
                // The lighter luminance plus 0.05, divided by the darker plus 0.05. White on black
                // gives 1.05 / 0.05 = 21, and identical colours give 1.
                const double contrast = (qMax(l, panelLuminance) + 0.05) / (qMin(l, panelLuminance) + 0.05);
                if (contrast >= 3.0)
                    ++standingOut;
            }
        }
        const double share = double(standingOut) / (side * side);
        // Of the 48 × 48 = 2304 pixels, at least 1152 must reach a contrast of 3.0 against the
        // panel.
        QVERIFY2(share >= 0.5, qPrintable(QStringLiteral("%1 of the icon stands out").arg(share)));
    }

    void launchBuildsTheShell()
    {
        QVERIFY(launch());
        AppDelegate *app = AppDelegate::appDelegate();
        QVERIFY(app);
        QCOMPARE(app, this->app());
        QCOMPARE(platform::Application::shared().keyWindow(), app->window());
        QVERIFY(app->window()->isVisible());
        // The idle timer is disabled once launch has finished.
        QVERIFY(platform::Application::shared().isIdleTimerDisabled());

        // The first home screen is the bottom of the root stack, with tab 0 shown and highlighted.
        auto nav = app->baseQVNavigationController();
        // Only the home screen is on the root stack, with no bar shown above it.
        QCOMPARE(nav->viewControllers().size(), size_t(1));
        QCOMPARE(nav->topViewController(),
                 static_cast<platform::ViewController *>(app->homeViewController().get()));
        QVERIFY(nav->isNavigationBarHidden());
        QCOMPARE(app->tabBarSelectedIndex(), 0);
        QCOMPARE(app->tabBar()->highlightedIndex(), 0);
        // The bar fills the bottom 50 points of the 568-point-high screen: 518 + 50 = 568.
        QCOMPARE(platform::frame(app->tabBar()), QRectF(0, 518, 320, 50));
        QCOMPARE(app->tabBar()->parentWidget(), nav->view());
        QVERIFY(UiDriver::findByText(QStringLiteral("Qelux")));

        UiDriver::screenshot(QStringLiteral("screenshots/home-with-tab-bar.png"));
    }

    // The first screen's colours come from palettes: one style sheet on it would bring the style-sheet style
    // (its parser, its rules for the widget) into every start.
    void firstScreenIsDrawnWithoutTheStyleSheetStyle()
    {
        QVERIFY(launch());
        QWidget *window = AppDelegate::appDelegate()->window();
        QVERIFY(
            UiDriver::waitFor([&] { return AppDelegate::appDelegate()->window()->hasDrawnFirstFrame(); }));
        const QList<QWidget *> widgets = window->findChildren<QWidget *>();
        // More than 20 widgets, so an almost empty tree cannot pass the check trivially.
        QVERIFY(widgets.size() > 20);
        for (QWidget *widget : widgets) {
            QVERIFY2(widget->styleSheet().isEmpty(), qPrintable(widget->objectName()));
            // Checks the style actually in use as well as each widget's own sheet, since a sheet
            // set on an ancestor also switches the style.
            QVERIFY2(qstrcmp(widget->style()->metaObject()->className(), "QStyleSheetStyle") != 0,
                     qPrintable(widget->objectName()));
        }
    }

    // libqrencode is for the broker's invitation code: the launch does not load it.
    void launchLeavesTheQrEncoderUnloaded()
    {
        QVERIFY(launch());
        QVERIFY(
            UiDriver::waitFor([&] { return AppDelegate::appDelegate()->window()->hasDrawnFirstFrame(); }));
        // Checked once the first frame is up, so anything loaded during startup would already be
        // mapped.
        QVERIFY(!testsupport::isMapped("libqrencode"));
    }

    // What killed writes left beside the stored files goes with the launch, once its first frame is up.
    void launchRemovesStaleTemporaries()
    {
        const QDir dir(testsupport::dataDir());
        const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
        // Named like the stored files plus a random suffix, each holding a truncated "{" and dated
        // an hour back.
        const QStringList stale{QStringLiteral("defaults.json.aB3dE9"),
                                QStringLiteral("keychain.json.Zz99zz")};
        for (const QString &name : stale) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{");
            file.flush();
            QVERIFY(file.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        }
        QVERIFY(launch());
        for (const QString &name : stale)
            QVERIFY2(UiDriver::waitFor([&] { return !QFile::exists(dir.filePath(name)); }), qPrintable(name));
        QVERIFY(platform::Application::shared().hasDrawnFirstFrame());
    }

    void firstLaunchShowsTheGuideOnce()
    {
        // guideSeen false starts without the guide flag, so this launch counts as the first.
        QVERIFY(launch({.guideSeen = false}));
        GuideView *guide = visibleGuide();
        QVERIFY(guide);
        // Stored on disk before anyone sees the first page.
        QCOMPARE(storedDefaults().value(QStringLiteral("showGuide")), QJsonValue(true));
        // The guide covers the whole 320 × 568 screen.
        QCOMPARE(platform::frame(guide), QRectF(0, 0, 320, 568));
        // The guide lies over the tab bar.
        QWidget *bar = app()->tabBar();
        // A tap at the centre of the tab bar lands inside the guide, not on the bar.
        QVERIFY(guide->isAncestorOf(hitAt(bar)));
        UiDriver::screenshot(QStringLiteral("screenshots/guide.png"));

        // A tap on the first page only stays on the guide.
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("guidePage1"))));
        // Even a full second after the tap, the guide is still there.
        UiDriver::advance(1000);
        QVERIFY(visibleGuide());

        // With 320-point pages, an offset of 640 puts the guide on page 2, the one that holds the
        // enter button.
        guide->setContentOffset(QPointF(640, 0));
        QCOMPARE(guide->currentPage(), 2);
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("guideEnterButton"))));
        UiDriver::advance(150);
        QVERIFY(visibleGuide());
        // 150 ms after the tap the guide is fading: still present with a partial alpha. By 350 ms
        // it is gone.
        QVERIFY(platform::alpha(guide) > 0.1 && platform::alpha(guide) < 0.9);
        UiDriver::advance(200);
        QVERIFY(!visibleGuide());
        // The bar beneath takes taps again.
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("tabButton1"))));
        QCOMPARE(app()->tabBarSelectedIndex(), 1);

        // A later launch, whatever the first did, shows no guide.
        QVERIFY(launch({.guideSeen = false}));
        QVERIFY(!visibleGuide());
    }

    void guideIsNotShownAgainAfterARunThatEndedOnIt()
    {
        QVERIFY(launch({.guideSeen = false}));
        QVERIFY(visibleGuide());
        // Ends the run while the guide is still showing; the flag was already on disk, so the next
        // launch skips it.
        end();
        QVERIFY(launch({.guideSeen = false}));
        QVERIFY(!visibleGuide());
    }

    void loginStateIsRestoredWithoutARequest_data()
    {
        QTest::addColumn<QJsonValue>("userId");
        QTest::addColumn<QJsonValue>("record");
        QTest::addColumn<bool>("restored");

        const QJsonObject full{{"userid", "1001"},
                               {"parent_id", "7"},
                               {"bank_id", "1"},
                               {"username", "张三"},
                               {"idcard", "110101199001011234"},
                               {"pay_pwd", ""},
                               {"asset", "1,250.00"},
                               {"phone", "13800138000"},
                               {"is_buy", "1"},
                               {"ictime", "1420070400"},
                               {"user_code", "QX1001"},
                               {"is_ecoman", "0"},
                               {"user_remark", "备注"},
                               {"contacts_person", "李四"},
                               {"contacts_phone", "13900139000"},
                               {"zip_code", "100000"},
                               {"address", "北京"}};
        QTest::newRow("logged in") << QJsonValue("1001") << QJsonValue(full) << true;
        // An id made only of spaces counts as no login, just as an empty id does.
        QTest::newRow("id of spaces") << QJsonValue("   ") << QJsonValue(full) << false;
        QTest::newRow("empty id") << QJsonValue("") << QJsonValue(full) << false;
        QTest::newRow("no stored record") << QJsonValue("1001") << QJsonValue(QJsonValue::Undefined) << false;
    }

    void loginStateIsRestoredWithoutARequest()
    {
        QFETCH(QJsonValue, userId);
        QFETCH(QJsonValue, record);
        QFETCH(bool, restored);
        platform::UserDefaults &defaults = platform::UserDefaults::standard();
        defaults.setValue(QStringLiteral("MYUSERID"), userId);
        if (!record.isUndefined())
            defaults.setValue(QStringLiteral("MYINFO"), record);
        defaults.synchronize();
        // What an earlier run in this process left must not pass for a restore.
        UserModel::sharedModel().setUse_id(QStringLiteral("stale"));
        if (record.isUndefined())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the stored login had no user record.*"));

        QVERIFY(launch());
        // The version check, and the home screen's own loads; nothing that logs in again.
        for (const testsupport::RecordedRequest &request : server().requests())
            QVERIFY2(request.action == QLatin1String("GetVersion") ||
                         request.app == QLatin1String("Advert") ||
                         request.action == QLatin1String("GetHotGoods") ||
                         request.action == QLatin1String("GetNewNews"),
                     qPrintable(request.action));
        // Exactly one version check is made per launch.
        QCOMPARE(server().count(testsupport::kTrend, QStringLiteral("GetVersion")), 1);
        const UserModel &user = UserModel::sharedModel();
        if (!restored) {
            // A null id also shows that the "stale" id set above was cleared, not left in place.
            QVERIFY(user.use_id().isNull());
            return;
        }
        const QJsonObject r = record.toObject();
        const QList<QPair<QString, QString>> thirteen{{user.use_id(), "userid"},
                                                      {user.use_parent_id(), "parent_id"},
                                                      {user.use_bank_id(), "bank_id"},
                                                      {user.use_username(), "username"},
                                                      {user.use_idcard(), "idcard"},
                                                      {user.use_pay_pwd(), "pay_pwd"},
                                                      {user.use_asset(), "asset"},
                                                      {user.use_phone(), "phone"},
                                                      {user.use_is_buy(), "is_buy"},
                                                      {user.use_ictime(), "ictime"},
                                                      {user.use_user_code(), "user_code"},
                                                      {user.use_is_ecoman(), "is_ecoman"},
                                                      {user.use_user_remark(), "user_remark"}};
        for (const auto &[value, key] : thirteen) {
            QCOMPARE(value, r.value(key).toString());
            // Null only when the key is absent. The empty "pay_pwd" must give an empty but
            // non-null string.
            QCOMPARE(value.isNull(), !r.contains(key));
        }
        // The contact fields come from a login only.
        QVERIFY(user.use_contacts_person().isNull());
        QVERIFY(user.use_address().isNull());
        // Scale is not part of the record either, so it stays at zero.
        QCOMPARE(user.use_scale(), 0.0f);
    }

    // A login answer whose user record holds 200,000-character values: the next start still reads what the
    // login stored, never a value cut short, and the person is still logged in.
    void loginWithHugeValuesIsReadAtTheNextStart()
    {
        const QString huge(200000, QChar(0x4e2d));
        QJsonObject record{{"userid", "1001"}, {"is_ecoman", "0"}, {"pay_pwd", ""}};
        for (const char *key :
             {"parent_id", "bank_id", "username", "idcard", "asset", "phone", "is_buy", "ictime", "user_code",
              "user_remark", "contacts_person", "contacts_phone", "zip_code", "address"})
            record.insert(key, huge);
        server().answer(testsupport::kCas, QStringLiteral("Login"), ScriptedAnswer::ok(QJsonArray{record}));
        // Starts with an empty login, so opening tab 3 presents the login screen.
        QVERIFY(launchAs({}));
        QVERIFY(tapTab(3));
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        UiDriver::clearAndType(login->phoneTextField(), QStringLiteral("13800138000"));
        UiDriver::clearAndType(login->passWordTextField(), QStringLiteral("qelux123"));
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("loginButton"))));
        QVERIFY(top<MyViewController>());
        QVERIFY(QFileInfo(platform::UserDefaults::standard().filePath()).size() < 1024 * 1024);

        end();
        QVERIFY(launch());
        QVERIFY(
            QDir(testsupport::dataDir()).entryList({QStringLiteral("defaults.json.corrupt-*")}).isEmpty());
        QCOMPARE(UserModel::sharedModel().use_id(), QStringLiteral("1001"));
        // The id survives the restart while the oversized username does not, and the person stays
        // logged in.
        QVERIFY(UserModel::sharedModel().use_username().isNull());
        // "我" opens without a login.
        QVERIFY(tapTab(3));
        QVERIFY(!presented<LoginViewController>());
        QVERIFY(top<MyViewController>());
    }

    void outdatedVersionAsksAtEveryActivation()
    {
        const QString page = QStringLiteral("https://download.example.com/qelux");
        server().answer(testsupport::kTrend, QStringLiteral("GetVersion"),
                        ScriptedAnswer::ok(QJsonArray{QJsonObject{{QStringLiteral("status"), 1},
                                                                  {QStringLiteral("guide_url"), page}}}));
        QVERIFY(launch({.guideSeen = false}));
        const auto request = server().requests(testsupport::kTrend, QStringLiteral("GetVersion")).last();
        // The client reports status "2" and a non-empty code with its version request.
        QCOMPARE(request.form.value(QStringLiteral("status")), QStringLiteral("2"));
        QVERIFY(!request.form.value(QStringLiteral("code")).isEmpty());

        // Over the guide.
        QVERIFY(visibleGuide());
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("您目前不是最新的版本，请升级最新的版本"));
        QCOMPARE(app()->versionUrlStr(), page);
        const int opened = int(platform::Application::shared().openedURLs().size());
        // Confirming opens exactly one URL, the page taken from the answer.
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        QCOMPARE(platform::Application::shared().openedURLs().size(), opened + 1);
        QCOMPARE(platform::Application::shared().openedURLs().last(), QUrl(page));

        // Back from the download page: asked again.
        platform::Application::shared().enterBackground();
        platform::Application::shared().enterForeground();
        // Returning to the foreground triggers a second version check, and its answer raises the
        // alert again.
        QVERIFY(server().waitForRequest(testsupport::kTrend, QStringLiteral("GetVersion"), 2));
        QVERIFY(UiDriver::waitFor([] { return UiDriver::alert() != nullptr; }));
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("您目前不是最新的版本，请升级最新的版本"));
    }

    void shareKitIsSetUpFromTheSettings()
    {
        QVERIFY(launch());
        platform::ShareKit &kit = platform::ShareKit::shared();
        QVERIFY(kit.hasAppKey());
        QVERIFY(kit.isLogOn());
        QCOMPARE(kit.wechatAppId(), platform::Settings::instance().value(platform::Settings::kWechatAppId));
        QCOMPARE(kit.qqAppId(), platform::Settings::instance().value(platform::Settings::kQqAppId));
        // The share kit is set up with these four platforms hidden.
        QCOMPARE(kit.hiddenPlatforms(), QStringList({"qq", "qzone", "wxsession", "wxtimeline"}));
    }

    void urlsHandedBackGoToTheShareKit_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("handled");
        const QString wechat = platform::Settings::instance().value(platform::Settings::kWechatAppId);
        const QString qq = platform::Settings::instance().value(platform::Settings::kQqAppId);
        // A URL whose scheme is the configured WeChat app id is handled, as is one whose scheme is
        // "tencent" followed by the QQ app id.
        QTest::newRow("back from WeChat") << wechat + QStringLiteral("://platformId=wechat") << true;
        QTest::newRow("back from QQ")
            << QStringLiteral("tencent") + qq + QStringLiteral("://response?x=1") << true;
        QTest::newRow("a web page") << QStringLiteral("https://example.com/") << false;
        QTest::newRow("another app") << QStringLiteral("wx99999999://oauth") << false;
        // A URL with no scheme goes unhandled, just like a web page or an unconfigured app's
        // scheme.
        QTest::newRow("no scheme") << QStringLiteral("nothing at all") << false;
    }

    void urlsHandedBackGoToTheShareKit()
    {
        QFETCH(QString, url);
        QFETCH(bool, handled);
        QVERIFY(launch());
        QCOMPARE(platform::Application::shared().handleOpenURL(QUrl(url), QStringLiteral("com.tencent.xin")),
                 handled);
    }

    void returningFromAShareChecksTheVersionAgain()
    {
        QVERIFY(launch());
        // Baseline count, so the check below expects exactly one more after the return.
        const int checks = server().count(testsupport::kTrend, QStringLiteral("GetVersion"));
        platform::Application::shared().enterBackground();
        const QString wechat = platform::Settings::instance().value(platform::Settings::kWechatAppId);
        // The URL is handed back while the app is still in the background, as it is when returning
        // from a share.
        QVERIFY(platform::Application::shared().handleOpenURL(QUrl(wechat + QStringLiteral("://back"))));
        platform::Application::shared().enterForeground();
        QVERIFY(server().waitForRequest(testsupport::kTrend, QStringLiteral("GetVersion"), checks + 1));
    }
};

QELUX_TEST_MAIN(tst_AppDelegate)
#include "tst_AppDelegate.moc"
