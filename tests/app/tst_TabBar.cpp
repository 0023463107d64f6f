#include "support/Demo.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/LoginViewController.h"
#include "account/MyViewController.h"
#include "app/AppDelegate.h"
#include "app/BaseQVNavigationController.h"
#include "broker/AgentViewController.h"
#include "broker/applyAgentViewController.h"
#include "core/model/UserModel.h"
#include "core/net/QVAfnNetworkHandler.h"
#include "core/util/LoginState.h"
#include "products/FinancialViewController.h"
#include "products/HomeViewController.h"
#include "ui/common/CustomButton.h"

#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QLabel>

using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

using testsupport::kCas;
const QString kConfirmEcoman = QStringLiteral("ConfirmEcoman");

QWidget *tabButton(int index)
{
    return UiDriver::findByName(QStringLiteral("tabButton%1").arg(index));
}

// Whether the title is drawn in the brand blue: its glyphs' solid pixels carry the pen's colour.
bool drawnInBlue(QLabel *title)
{
    const QImage image = title->grab().toImage();
    const QColor blue = QColor::fromRgbF(0.24f, 0.67f, 0.93f);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - blue.red()) <= 6 && qAbs(c.green() - blue.green()) <= 6 &&
                qAbs(c.blue() - blue.blue()) <= 6)
                return true;
        }
    }
    return false;
}

// What the bar shows as highlighted: the selected button, the blue title and the selected icon.
int shownHighlight(TabBarView *bar)
{
    int found = -1;
    for (int i = 0; i < 4; ++i) {
        auto *button = qobject_cast<CustomButton *>(platform::viewWithTag(bar, 10 + i));
        auto *title = qobject_cast<QLabel *>(platform::viewWithTag(bar, 1000 + i));
        const bool blue = drawnInBlue(title);
        if (button->isSelected() != blue)
            return -2;
        if (button->isSelected())
            found = found == -1 ? i : -3;
    }
    return found;
}

// The demo user's stored login, with the broker flag it holds (none when undefined).
QJsonObject userRecord(const QJsonValue &isEcoman)
{
    QJsonObject more;
    if (!isEcoman.isUndefined())
        more.insert(QStringLiteral("is_ecoman"), isEcoman);
    return demo::kUser.login(more);
}

} // namespace

class tst_TabBar : public testsupport::ScreenTest
{
    Q_OBJECT

    size_t stackSize() const { return rootNavigation()->viewControllers().size(); }

private Q_SLOTS:
    void switchingReplacesTheTabScreen()
    {
        QVERIFY(launchAs({}));
        auto firstHome = app()->homeViewController();

        QVERIFY(UiDriver::tap(tabButton(1)));
        QVERIFY(top<FinancialViewController>());
        // The product list loads its first page behind the progress indicator.
        settle();
        QCOMPARE(app()->tabBarSelectedIndex(), 1);
        QCOMPARE(shownHighlight(app()->tabBar()), 1);
        QCOMPARE(stackSize(), size_t(2));

        // Reselecting redraws the highlight and nothing else.
        auto financial = app()->financialViewController();
        QVERIFY(UiDriver::tap(tabButton(1)));
        QCOMPARE(app()->financialViewController(), financial);
        QCOMPARE(top(), static_cast<platform::ViewController *>(financial.get()));
        QCOMPARE(shownHighlight(app()->tabBar()), 1);

        // Home again: a new home screen over the first, which stays at the bottom.
        QVERIFY(UiDriver::tap(tabButton(0)));
        QCOMPARE(stackSize(), size_t(2));
        QVERIFY(app()->homeViewController() != firstHome);
        QCOMPARE(rootNavigation()->viewControllers().front(),
                 std::static_pointer_cast<platform::ViewController>(firstHome));
        QCOMPARE(top(), static_cast<platform::ViewController *>(app()->homeViewController().get()));
        QCOMPARE(shownHighlight(app()->tabBar()), 0);

        // The bar floats over every screen pushed since.
        QWidget *window = app()->window();
        QWidget *hit = window->childAt(tabButton(2)->mapTo(window, tabButton(2)->rect().center()));
        QVERIFY(app()->tabBar()->isAncestorOf(hit));
    }

    void selectingFromCodeActsAsATap()
    {
        QVERIFY(launchAs(userRecord(QStringLiteral("1"))));
        app()->tabBar()->tabbarDidSelectAtIndex(3);
        QVERIFY(top<MyViewController>());
        QCOMPARE(app()->tabBarSelectedIndex(), 3);
        QCOMPARE(shownHighlight(app()->tabBar()), 3);
        // Out of range changes nothing.
        app()->tabBar()->tabbarDidSelectAtIndex(7);
        QCOMPARE(shownHighlight(app()->tabBar()), 3);
        QVERIFY(top<MyViewController>());
    }

    void meNeedsALogin()
    {
        QVERIFY(launchAs({}));
        QVERIFY(tapAndSettle(tabButton(3)));
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        QVERIFY(login->block());
        // Highlighted before the gate decided; nothing switched.
        QCOMPARE(shownHighlight(app()->tabBar()), 3);
        QCOMPARE(app()->tabBarSelectedIndex(), 0);
        QVERIFY(top<HomeViewController>());
        shot(QStringLiteral("app/login-for-me"));

        // A successful login stores the user and runs the block: the "我" screen comes.
        storeLogin(demo::kUser.id, userRecord(QStringLiteral("0")));
        login->block()(QJsonValue(QStringLiteral("0")));
        QVERIFY(top<MyViewController>());
        QCOMPARE(app()->tabBarSelectedIndex(), 3);
        QCOMPARE(shownHighlight(app()->tabBar()), 3);
    }

    void leavingTheLoginPutsTheHighlightBack()
    {
        QVERIFY(launchAs({}));
        QVERIFY(openTab(1));
        QVERIFY(tapAndSettle(tabButton(2)));
        QVERIFY(presented<LoginViewController>());
        QCOMPARE(shownHighlight(app()->tabBar()), 2);

        QVERIFY(tapBack());
        QVERIFY(!presented<LoginViewController>());
        QCOMPARE(shownHighlight(app()->tabBar()), 1);
        QVERIFY(top<FinancialViewController>());
    }

    void brokerTabLoggedOutNeedsASecondTap()
    {
        QVERIFY(launchAs({}));
        QVERIFY(tapAndSettle(tabButton(2)));
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        storeLogin(demo::kUser.id, userRecord(QStringLiteral("1")));
        login->block()(QJsonValue(QStringLiteral("1")));
        testsupport::expectNothingSent(kCas, kConfirmEcoman);
        QVERIFY(top<HomeViewController>());
        QCOMPARE(app()->tabBarSelectedIndex(), 0);
        QCOMPARE(server().count(kCas, kConfirmEcoman), 0);
    }

    // A run killed halfway through a login left the user id without its record: the next start is logged
    // out, so the broker tab asks for a login instead of doing nothing.
    void loginLeftHalfWrittenStartsLoggedOut()
    {
        platform::UserDefaults &defaults = platform::UserDefaults::standard();
        defaults.setString(util::kMyUserIdKey, demo::kUser.id);
        defaults.remove(util::kMyInfoKey);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the stored login had no user record.*"));
        // Not a login the fixture writes: launched on what the device holds.
        QVERIFY(launch());
        QVERIFY(tapAndSettle(tabButton(2)));
        QVERIFY(presented<LoginViewController>());
        testsupport::expectNothingSent(kCas, kConfirmEcoman);
        defaults.reload();
        QVERIFY(!defaults.contains(util::kMyUserIdKey));
    }

    void brokerCheckAnswers_data()
    {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("alert");

        QTest::newRow("a broker") << ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_ecoman"), 1}})
                                  << QStringLiteral("AgentViewController") << QString();
        QTest::newRow("a broker, flag as text")
            << ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_ecoman"), QStringLiteral("2")}})
            << QStringLiteral("AgentViewController") << QString();
        QTest::newRow("not a broker") << ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_ecoman"), 0}})
                                      << QStringLiteral("applyAgentViewController") << QString();
        QTest::newRow("no flag in the answer")
            << ScriptedAnswer::ok(QJsonObject{}) << QStringLiteral("applyAgentViewController") << QString();
        QTest::newRow("refused") << ScriptedAnswer::refusal(1, QStringLiteral("用户不存在"))
                                 << QStringLiteral("HomeViewController") << QStringLiteral("用户不存在");
        QTest::newRow("status missing")
            << ScriptedAnswer(QJsonObject{{QStringLiteral("msg"), QStringLiteral("系统繁忙")}})
            << QStringLiteral("HomeViewController") << QStringLiteral("系统繁忙");
        QTest::newRow("server error")
            << ScriptedAnswer::ok().withStatusCode(500) << QStringLiteral("HomeViewController")
            << QStringLiteral("网络连接失败，请稍后重试");
    }

    void brokerCheckAnswers()
    {
        QFETCH(ScriptedAnswer, answer);
        QFETCH(QString, screen);
        QFETCH(QString, alert);
        server().answer(kCas, kConfirmEcoman, answer);
        QVERIFY(launchAs(userRecord(QStringLiteral("0"))));

        QVERIFY(UiDriver::tap(tabButton(2)));
        // Asked quietly: no progress indicator.
        QVERIFY(!app()->window()->isProgressVisible());
        QVERIFY(server().waitForRequest(kCas, kConfirmEcoman));
        QCOMPARE(server().requests(kCas, kConfirmEcoman).last().form.value(QStringLiteral("userid")),
                 demo::kUser.id);
        // Until the answer (or the failure) has been handled.
        awaitAnswers();
        QCOMPARE(QString::fromLatin1(top()->metaObject()->className()), screen);
        QCOMPARE(UiDriver::alertMessage(), alert);
        if (!alert.isEmpty())
            QCOMPARE(UiDriver::alertTitle(), QStringLiteral("温馨提示"));
        QCOMPARE(app()->tabBarSelectedIndex(), screen == QLatin1String("HomeViewController") ? 0 : 2);
        // The lit tab is the tab whose screen is shown, whether or not the tapped one opened.
        QCOMPARE(shownHighlight(app()->tabBar()), app()->tabBarSelectedIndex());
        if (screen == QLatin1String("HomeViewController")) {
            // The same tap asks again.
            QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
            UiDriver::processEvents();
            server().answer(kCas, kConfirmEcoman,
                            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_ecoman"), 0}}));
            QVERIFY(UiDriver::tap(tabButton(2)));
            QVERIFY(server().waitForRequest(kCas, kConfirmEcoman, 2));
            settle();
            QVERIFY(top<applyAgentViewController>());
            QCOMPARE(shownHighlight(app()->tabBar()), 2);
            return;
        }

        if (auto *apply = top<applyAgentViewController>())
            QVERIFY(!UiDriver::findByName(QStringLiteral("navBackButton"), apply->view()));

        // A broker is remembered, in memory and in the stored record: the next visit asks nobody.
        const bool broker = screen == QLatin1String("AgentViewController");
        const QString flag = broker ? QStringLiteral("1") : QStringLiteral("0");
        QCOMPARE(UserModel::sharedModel().use_is_ecoman(), flag);
        QCOMPARE(util::storedLoginRecord().value(QStringLiteral("is_ecoman")).toString(), flag);
        if (broker) {
            QVERIFY(UiDriver::tap(tabButton(0)));
            QVERIFY(UiDriver::tap(tabButton(2)));
            QVERIFY(top<AgentViewController>());
            QCOMPARE(server().count(kCas, kConfirmEcoman), 1);
        }
    }

    void aSecondTapWhileTheBrokerCheckRunsAsksNothing()
    {
        server().answer(kCas, kConfirmEcoman,
                        ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_ecoman"), 0}}).after(1000));
        QVERIFY(launchAs(userRecord(QStringLiteral("0"))));
        QVERIFY(UiDriver::tap(tabButton(2)));
        QVERIFY(UiDriver::tap(tabButton(2)));
        QCOMPARE(testsupport::requestsInFlight(kCas, kConfirmEcoman), 1);
        QVERIFY(server().waitForRequest(kCas, kConfirmEcoman));
        UiDriver::advance(1000);
        settle();
        QCOMPARE(server().count(kCas, kConfirmEcoman), 1);
        QVERIFY(top<applyAgentViewController>());
    }

    // The answer comes after the person has chosen another tab: what they chose stays. A broker is still
    // remembered, for the next visit.
    void lateBrokerAnswer_data()
    {
        QTest::addColumn<bool>("logOutMeanwhile");
        QTest::addColumn<QString>("screen");
        QTest::newRow("another tab meanwhile") << false << QStringLiteral("FinancialViewController");
        QTest::newRow("logged out meanwhile") << true << QStringLiteral("FinancialViewController");
    }

    void lateBrokerAnswer()
    {
        QFETCH(bool, logOutMeanwhile);
        QFETCH(QString, screen);
        server().answer(kCas, kConfirmEcoman,
                        ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_ecoman"), 1}}).after(2000));
        QVERIFY(launchAs(userRecord(QStringLiteral("0"))));
        QVERIFY(UiDriver::tap(tabButton(2)));
        QVERIFY(server().waitForRequest(kCas, kConfirmEcoman));
        QVERIFY(UiDriver::tap(tabButton(1)));
        if (logOutMeanwhile)
            storeLogin(QString());

        UiDriver::advance(2000);
        awaitAnswers();
        QCOMPARE(QString::fromLatin1(top()->metaObject()->className()), screen);
        QCOMPARE(util::storedLoginRecord().value(QStringLiteral("is_ecoman")).toString(),
                 logOutMeanwhile ? QString() : QStringLiteral("1"));
        QCOMPARE(shownHighlight(app()->tabBar()), 1);
        QCOMPARE(app()->tabBarSelectedIndex(), 1);
    }

    // A person who is not a broker taps "经纪人", whose check answers late, and meanwhile moves on: the
    // answer opens nothing over what they opened since, and the bar highlights the tab of the screen shown.
    // One who waits on the screen they tapped it from gets the broker tab when the answer comes.
    void lateBrokerAnswerActsOnlyOnWhatIsStillShown_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("highlight");
        const ScriptedAnswer notBroker = ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_ecoman"), 0}});
        const ScriptedAnswer broker = ScriptedAnswer::ok(QJsonObject{{QStringLiteral("is_ecoman"), 1}});
        const ScriptedAnswer refused = ScriptedAnswer::refusal(1, QStringLiteral("用户不存在"));
        QTest::newRow("理财, not a broker")
            << QStringLiteral("理财") << notBroker << QStringLiteral("FinancialViewController") << 1;
        QTest::newRow("理财, a broker")
            << QStringLiteral("理财") << broker << QStringLiteral("FinancialViewController") << 1;
        QTest::newRow("理财, refused")
            << QStringLiteral("理财") << refused << QStringLiteral("FinancialViewController") << 1;
        // A check that failed on its way is told only to a person who still waits on it.
        QTest::newRow("理财, failed") << QStringLiteral("理财") << ScriptedAnswer::ok().withStatusCode(500)
                                      << QStringLiteral("FinancialViewController") << 1;
        QTest::newRow("立即购买, failed")
            << QStringLiteral("立即购买") << ScriptedAnswer::ok().withStatusCode(500)
            << QStringLiteral("FinancialDetailViewController") << 0;
        QTest::newRow("立即购买, not a broker") << QStringLiteral("立即购买") << notBroker
                                                << QStringLiteral("FinancialDetailViewController") << 0;
        QTest::newRow("立即购买, refused")
            << QStringLiteral("立即购买") << refused << QStringLiteral("FinancialDetailViewController") << 0;
        QTest::newRow("首页 again") << QStringLiteral("首页") << notBroker
                                    << QStringLiteral("HomeViewController") << 0;
        QTest::newRow("waits, not a broker")
            << QString() << notBroker << QStringLiteral("applyAgentViewController") << 2;
        QTest::newRow("waits, a broker") << QString() << broker << QStringLiteral("AgentViewController") << 2;
    }

    void lateBrokerAnswerActsOnlyOnWhatIsStillShown()
    {
        QFETCH(QString, meanwhile);
        QFETCH(ScriptedAnswer, answer);
        QFETCH(QString, screen);
        QFETCH(int, highlight);
        server().answer(kCas, kConfirmEcoman, answer);
        // The home's featured product, which "立即购买" opens.
        server().answer(
            testsupport::kGoods, QStringLiteral("GetHotGoods"),
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("goods_id"), QStringLiteral("7")},
                                           {QStringLiteral("goods_name"), QStringLiteral("稳盈30天")}}));
        QVERIFY(launchAs(userRecord(QStringLiteral("0"))));
        server().hold(kCas, kConfirmEcoman);

        QVERIFY(UiDriver::tap(tabButton(2)));
        QVERIFY(server().waitForRequest(kCas, kConfirmEcoman));
        QCOMPARE(shownHighlight(app()->tabBar()), 2);
        const auto onlyTheCheckRuns = [] {
            return QVAfnNetworkHandler::sharedInstance().networkItems().size() == 1 &&
                   !AppDelegate::appDelegate()->window()->isProgressVisible();
        };
        if (meanwhile == QStringLiteral("理财")) {
            QVERIFY(UiDriver::tap(tabButton(1)));
        } else if (meanwhile == QStringLiteral("首页")) {
            QVERIFY(UiDriver::tap(tabButton(0)));
        } else if (meanwhile == QStringLiteral("立即购买")) {
            QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("homeBuyButton"))));
        }
        QVERIFY(UiDriver::waitFor(onlyTheCheckRuns));
        const std::vector<std::shared_ptr<platform::ViewController>> before =
            rootNavigation()->viewControllers();

        server().release(kCas, kConfirmEcoman);
        QVERIFY(UiDriver::waitFor([] { return testsupport::requestsInFlight(kCas, kConfirmEcoman) == 0; }));
        UiDriver::processEvents();
        settle();

        QCOMPARE(QString::fromLatin1(top()->metaObject()->className()), screen);
        QCOMPARE(shownHighlight(app()->tabBar()), highlight);
        if (!meanwhile.isEmpty()) {
            // Nothing popped, nothing pushed, nothing said.
            QCOMPARE(rootNavigation()->viewControllers(), before);
            QVERIFY(!UiDriver::alert());
            QCOMPARE(app()->tabBarSelectedIndex(), highlight);
        }
        if (meanwhile == QStringLiteral("立即购买")) {
            // Back from the product, the home screen under its own highlight.
            QVERIFY(tapBack());
            QVERIFY(top<HomeViewController>());
            QCOMPARE(shownHighlight(app()->tabBar()), 0);
        }
        shot(
            QStringLiteral("app/late-broker-answer-%1")
                .arg(QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    }

    void storedBrokerFlagDecides_data()
    {
        QTest::addColumn<QJsonValue>("flag");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a broker") << QJsonValue(QStringLiteral("1")) << true;
        QTest::newRow("a broker, as a number") << QJsonValue(1) << true;
        QTest::newRow("another value") << QJsonValue(QStringLiteral("2")) << false;
        QTest::newRow("no flag in the record") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
    }

    void storedBrokerFlagDecides()
    {
        QFETCH(QJsonValue, flag);
        QFETCH(bool, opens);
        QVERIFY(launchAs(userRecord(flag)));
        QVERIFY(UiDriver::tap(tabButton(2)));
        testsupport::expectNothingSent(kCas, kConfirmEcoman);
        UiDriver::processEvents();
        QCOMPARE(top<AgentViewController>() != nullptr, opens);
        QCOMPARE(app()->tabBarSelectedIndex(), opens ? 2 : 0);
        QCOMPARE(shownHighlight(app()->tabBar()), 2);
        QVERIFY(!UiDriver::alert());
        QCOMPARE(server().count(kCas, kConfirmEcoman), 0);
    }

    void barMoves_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<bool>("startsShown");
        QTest::addColumn<bool>("animated");
        QTest::addColumn<bool>("endsShown");
        QTest::newRow("hide") << "tabBarAnimateHide" << true << true << false;
        QTest::newRow("show") << "tabBarAnimateShow" << false << true << true;
        QTest::newRow("hidden at once") << "tabBarAnimateHidden" << true << false << false;
        QTest::newRow("shown at once") << "tabBarAnimateShowW" << false << false << true;
        QTest::newRow("show when shown") << "tabBarAnimateShow" << true << true << true;
    }

    void barMoves()
    {
        QFETCH(QString, move);
        QFETCH(bool, startsShown);
        QFETCH(bool, animated);
        QFETCH(bool, endsShown);
        // On the bottom edge of the device's screen, or just below it.
        const platform::Screen &screen = platform::Screen::main();
        const int endY = int(screen.height()) - (endsShown ? 50 : 0);
        QVERIFY(launchAs({}));
        TabBarView *bar = app()->tabBar();
        if (!startsShown)
            app()->tabBarAnimateHidden();
        const int startY = bar->y();
        QVERIFY(startsShown ? tabBarShown() : tabBarAway());

        const QHash<QString, void (AppDelegate::*)()> moves{
            {QStringLiteral("tabBarAnimateHide"), &AppDelegate::tabBarAnimateHide},
            {QStringLiteral("tabBarAnimateShow"), &AppDelegate::tabBarAnimateShow},
            {QStringLiteral("tabBarAnimateHidden"), &AppDelegate::tabBarAnimateHidden},
            {QStringLiteral("tabBarAnimateShowW"), &AppDelegate::tabBarAnimateShowW},
        };
        (app()->*moves.value(move))();
        if (animated && startY != endY) {
            QCOMPARE(bar->y(), startY);
            UiDriver::advance(125);
            QVERIFY(bar->y() != startY && bar->y() != endY);
            // Halfway, neither resting on the edge nor out of sight.
            QVERIFY(!tabBarShown() && !tabBarAway());
            UiDriver::advance(155);
        }
        QCOMPARE(bar->y(), endY);
        QVERIFY(endsShown ? tabBarShown() : tabBarAway());
        QCOMPARE(bar->x(), 0);
        QCOMPARE(bar->size(), QSize(int(screen.width()), 50));
    }
};

QELUX_TEST_MAIN(tst_TabBar)
#include "tst_TabBar.moc"
