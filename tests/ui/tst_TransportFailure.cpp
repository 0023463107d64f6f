// A request that never gets its answer, told once through the screen kit: with the server stopped, every
// action a person takes says so in one tip and leaves the screen as it was, with what was typed, ready for
// the same tap once the server is back.
#include "support/Demo.h"
#include "support/DemoRecords.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/LoginViewController.h"
#include "account/MyViewController.h"
#include "account/SetTableViewCell.h"
#include "account/SetTableViewController.h"
#include "app/AppDelegate.h"
#include "broker/AgentCertificationViewController.h"
#include "broker/AgentViewController.h"
#include "broker/MyClientsCell.h"
#include "broker/MyClientsViewController.h"
#include "funds/CustemConfirmView.h"
#include "funds/DepositViewController.h"
#include "funds/VerifyViewController.h"
#include "products/EnsureViewController.h"
#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/PagedList.h"
#include "ui/common/ScreenRequest.h"
#include "ui/common/Tip.h"

#include "platform/ActionSheet.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

using testsupport::expectTip;
using testsupport::kCas;
using testsupport::kGoods;
using testsupport::kOrder;
using testsupport::kPay;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

const QString kNetworkFailure = QStringLiteral("网络连接失败，请稍后重试");

// A field as the person left it.
struct Typed
{
    QPointer<QLineEdit> field;
    QString text;
};

// One action of a screen as a person takes it.
struct Case
{
    QString name;
    QString app;
    QString action;
    // Launches, opens the screen with the server up and types what the person types.
    std::function<QList<Typed>()> open;
    // The tap that sends the action.
    std::function<bool()> act;
    // What the screen still shows after the failure, beside the typed fields.
    std::function<bool()> stillThere;
    // A form field the action carries from what was typed, checked when it is sent again.
    QString sentKey;
    QString sentValue;
    // Whether the same tap is taken again once the server is back: not for a list that loads as it opens.
    bool tappedAgain = true;
    // Pictures for a person to look at: the tip as it shows, and the screen once it is tapped away.
    QString tipShot;
    QString closedShot;
};

QWidget *named(const QString &name, QWidget *root = nullptr)
{
    return UiDriver::findByName(name, root);
}

Typed typeInto(QLineEdit *field, const QString &text)
{
    if (field)
        UiDriver::clearAndType(field, text);
    return Typed{field, text};
}

// A screen that loads three things and a list as it opens, as the account screens do.
class ThreeLoads final : public BaseViewController
{
public:
    ThreeLoads()
    {
        m_list.setParams([](int page) { return QVariantMap{{QStringLiteral("p"), QString::number(page)}}; });
        m_list.setReader(PagedList::contentPage);
        m_list.setEmptyText(QStringLiteral("暂无数据"));
    }

    platform::TableView *table() const { return m_table; }

    int numberOfRowsInSection(platform::TableView *, int) override { return m_list.shownRowCount(); }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table,
                                                   const platform::IndexPath &) override
    {
        return m_list.placeholderCell(table);
    }

protected:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        TshowNavBarDefaultHUDByNavTitle(QStringLiteral("测试"), view(), true);
        m_table = getTableView(QRectF(0, 64, platform::Screen::main().width(), 300));
        m_table->setParent(view());
        m_table->show();
        m_list.attach(m_table, weakThis());
        m_one.send();
        m_two.send();
        m_three.send();
        m_list.reload();
    }

private:
    void loaded(const QJsonObject &) {}

    ScreenRequest m_one{this, QStringLiteral("Test"), QStringLiteral("One"), &ThreeLoads::loaded};
    ScreenRequest m_two{this, QStringLiteral("Test"), QStringLiteral("Two"), &ThreeLoads::loaded};
    ScreenRequest m_three{this, QStringLiteral("Test"), QStringLiteral("Three"), &ThreeLoads::loaded};
    PagedList m_list{QStringLiteral("Test"), QStringLiteral("List")};
    QPointer<platform::TableView> m_table;
};

// A screen with one action that moves money, and a button that sends it, as a payment screen has.
class OneMove final : public BaseViewController
{
public:
    int unknown = 0;
    int failures = 0;

    int truthFailures = 0;

    void markUnknownOutcome(bool on)
    {
        if (on)
            m_move.setUnknownOutcomeHandler([this] { ++unknown; });
    }

    // After an unknown outcome the screen asks "Test"/"Truth" and tells its answer as the verdict.
    void askTruthAfterUnknownOutcome()
    {
        m_move.setUnknownOutcomeHandler([this] {
            ++unknown;
            m_truth.send();
        });
        m_truth.setTruthQuery(true);
        m_truth.setFailureHandler([this] { ++truthFailures; });
    }

protected:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        TshowNavBarDefaultHUDByNavTitle(QStringLiteral("测试"), view(), true);
        auto *button = new CustomButton(view());
        button->setObjectName(QStringLiteral("moveButton"));
        button->setText(QStringLiteral("转出"));
        platform::setFrame(button, QRectF(20, 100, 200, 44));
        connect(button, &QAbstractButton::clicked, view(), [this] { m_move.send(); });
        m_move.setFailureHandler([this] { ++failures; });
    }

private:
    void moved(const QJsonObject &) {}
    void truthLoaded(const QJsonObject &) { kit::showTip(QStringLiteral("已转出")); }

    ScreenRequest m_move{this, QStringLiteral("Test"), QStringLiteral("Move"), &OneMove::moved};
    ScreenRequest m_truth{this, QStringLiteral("Test"), QStringLiteral("Truth"), &OneMove::truthLoaded};
};

QJsonObject product()
{
    return demo::product(QStringLiteral("1"), {{QStringLiteral("goods_type"), QStringLiteral("1")},
                                               {QStringLiteral("financial_period"), 90}});
}

} // namespace

Q_DECLARE_METATYPE(Case)

class tst_TransportFailure : public testsupport::ScreenTest
{
    Q_OBJECT

    // Logged out, "我" asks for the login; the person types the demo user's phone and password.
    Case loginCase()
    {
        Case c{QStringLiteral("登录"),
               kCas,
               QStringLiteral("Login"),
               [this]() -> QList<Typed> {
                   if (!launchAs({}) || !tapTab(3))
                       return {};
                   auto *login = presented<LoginViewController>();
                   if (!login)
                       return {};
                   return {typeInto(login->phoneTextField(), demo::kUser.phone),
                           typeInto(login->passWordTextField(), demo::kPassword)};
               },
               []() { return UiDriver::tap(named(QStringLiteral("loginButton"))); },
               [this]() { return presented<LoginViewController>() != nullptr; },
               QStringLiteral("phone"),
               demo::kUser.phone};
        c.tipShot = QStringLiteral("ui/failure-tip-login");
        c.closedShot = QStringLiteral("ui/failure-tip-login-closed");
        return c;
    }

    // The actions in the order their rows run.
    QList<Case> cases()
    {
        QList<Case> all{loginCase()};

        // The list opens with its values blank: the person learns why.
        all.append(Case{QStringLiteral("设置"),
                        kCas,
                        QStringLiteral("GetUserInfo"),
                        [this]() -> QList<Typed> {
                            if (!launchAs(demo::kUser.record()) || !openTab(3))
                                return {};
                            return {Typed{}};
                        },
                        [this]() {
                            push(std::make_shared<SetTableViewController>());
                            return top<SetTableViewController>() != nullptr;
                        },
                        {},
                        QStringLiteral("userid"),
                        demo::kUser.id});
        all.last().tappedAgain = false;

        all.append(Case{QStringLiteral("我: 邀请"), kCas, QStringLiteral("GetShare"),
                        [this]() -> QList<Typed> {
                            if (!launchAs(demo::kUser.record()) || !openTab(3) || !top<MyViewController>())
                                return {};
                            return {Typed{}};
                        },
                        []() { return UiDriver::tap(UiDriver::findByText(QStringLiteral("邀请"))); },
                        [this]() { return top<MyViewController>() != nullptr; }, QStringLiteral("userid"),
                        demo::kUser.id});

        all.append(Case{
            QStringLiteral("客户列表: 邀请"), kCas, QStringLiteral("Invitation"),
            [this]() -> QList<Typed> {
                server().answer(
                    kCas, QStringLiteral("GetClientList"),
                    ScriptedAnswer::ok(demo::page(
                        1, 1,
                        QJsonArray{QJsonObject{{QStringLiteral("userid"), QStringLiteral("3001")},
                                               {QStringLiteral("username"), QStringLiteral("客户一")},
                                               {QStringLiteral("phone"), QStringLiteral("13900000001")},
                                               {QStringLiteral("is_tiecard"), 1},
                                               {QStringLiteral("is_ecoman"), QStringLiteral("0")},
                                               {QStringLiteral("is_invitaiton"), QStringLiteral("0")}}})));
                if (!launchAs(demo::brokerLogin()) || !openTab(2))
                    return {};
                push(std::make_shared<MyClientsViewController>());
                return top<MyClientsViewController>() ? QList<Typed>{Typed{}} : QList<Typed>{};
            },
            [this]() {
                auto *list = top<MyClientsViewController>();
                auto *cell =
                    list ? dynamic_cast<MyClientsCell *>(list->showTableView()->cellForRowAtIndexPath({0, 0}))
                         : nullptr;
                return cell && UiDriver::tap(cell->agentInviteBtn());
            },
            [this]() {
                auto *list = top<MyClientsViewController>();
                auto *cell =
                    list ? dynamic_cast<MyClientsCell *>(list->showTableView()->cellForRowAtIndexPath({0, 0}))
                         : nullptr;
                return cell && cell->agentInviteBtn()->text() == QStringLiteral("邀请");
            },
            QStringLiteral("to_userid"), QStringLiteral("3001")});

        all.append(Case{
            QStringLiteral("确认上传"), kCas, QStringLiteral("AddAvatar"),
            [this]() -> QList<Typed> {
                if (!launchAs(demo::kUser.record()))
                    return {};
                rootNavigation()->pushViewController(std::make_shared<BaseViewController>(), false);
                auto screen = std::make_shared<AgentCertificationViewController>();
                screen->setTypeStr(QStringLiteral("显示"));
                screen->setIsInvitationStr(QStringLiteral("3"));
                push(screen);
                QWidget *cover = named(QStringLiteral("shenheShibaiView"));
                QImage photo(300, 300, QImage::Format_RGB32);
                photo.fill(Qt::blue);
                if (!UiDriver::pickPhoto(
                        cover && UiDriver::isShown(cover) ? cover : named(QStringLiteral("addBtn")), photo))
                    return {};
                return {Typed{}};
            },
            [this]() {
                // On a short screen the button lies below the fold: the person scrolls to it.
                if (auto *screen = top<AgentCertificationViewController>()) {
                    UiDriver::wheel(screen->view(), QPoint(screen->view()->width() / 2, 200), -10);
                    settle();
                }
                return UiDriver::tapText(QStringLiteral("确认上传"));
            },
            [this]() {
                auto *screen = top<AgentCertificationViewController>();
                return screen && !screen->image().isNull() && !screen->isUploading();
            },
            QStringLiteral("userid"), demo::kUser.id});

        all.append(Case{QStringLiteral("经纪人: 分享"), kCas, QStringLiteral("GetShare"),
                        [this]() -> QList<Typed> {
                            if (!launchAs(demo::brokerLogin()) || !openTab(2) || !top<AgentViewController>())
                                return {};
                            return {Typed{}};
                        },
                        []() { return UiDriver::tap(named(QStringLiteral("shareButton"))); },
                        [this]() { return top<AgentViewController>() != nullptr; }, QStringLiteral("userid"),
                        demo::kBroker.id});

        all.append(
            Case{QStringLiteral("提现"), kGoods, QStringLiteral("ConfirmInvestment"),
                 [this]() -> QList<Typed> {
                     server().answer(kCas, QStringLiteral("GetUserMoneyDetail"),
                                     ScriptedAnswer::ok(QJsonObject{
                                         {QStringLiteral("asset"), QStringLiteral("8000.00")},
                                         {QStringLiteral("asset_sum"), QStringLiteral("8000.00")}}));
                     server().answer(
                         kCas, QStringLiteral("GetWithdrawNumber"),
                         ScriptedAnswer::ok(QJsonObject{{QStringLiteral("number"), QStringLiteral("2")}}));
                     if (!launchAs(demo::kUser.record()))
                         return {};
                     push(std::make_shared<DepositViewController>());
                     auto *screen = top<DepositViewController>();
                     if (!screen)
                         return {};
                     return {typeInto(screen->codeTextField(), QStringLiteral("100"))};
                 },
                 [this]() {
                     auto *screen = top<DepositViewController>();
                     return screen && UiDriver::tap(named(QStringLiteral("loginButton"), screen->view()));
                 },
                 [this]() { return top<DepositViewController>() != nullptr; }, QStringLiteral("userid"),
                 demo::kUser.id});

        all.append(Case{QStringLiteral("确定订单"), kOrder, QStringLiteral("MakeOrder"),
                        [this]() -> QList<Typed> {
                            server().answer(kCas, QStringLiteral("GetJudgeVoucher"),
                                            ScriptedAnswer::ok(QJsonArray()));
                            if (!launchAs(demo::kUser.record()))
                                return {};
                            auto ensure = std::make_shared<EnsureViewController>();
                            ensure->setDataDict(product());
                            ensure->setJudgeString(QStringLiteral("1"));
                            push(ensure);
                            auto *screen = top<EnsureViewController>();
                            if (!screen)
                                return {};
                            return {typeInto(screen->inputMoney(), QStringLiteral("5000"))};
                        },
                        []() { return UiDriver::tap(UiDriver::findByText(QStringLiteral("确定订单"))); },
                        [this]() { return top<EnsureViewController>() != nullptr; },
                        QStringLiteral("buy_money"), QStringLiteral("5000")});

        // The card payment's SMS step: the panel stays with the code, so that nothing looks paid that is not.
        all.append(Case{QStringLiteral("付款确认: 确定"), kPay, QStringLiteral("Pay"),
                        [this]() -> QList<Typed> {
                            if (!launchAs(demo::kUser.login()))
                                return {};
                            testsupport::HostScreen *host = pushHost();
                            auto *panel = new CustemConfirmView(platform::Screen::main().bounds());
                            panel->setOrder_noStr(QStringLiteral("P20261214001"));
                            panel->setTypeCustomStr(cardpayment::Kind::Order);
                            panel->setPhoneStr(QStringLiteral("13912345678"));
                            panel->creatHUDUI();
                            panel->countdownByTimeout(30);
                            platform::addSubview(host->view(), panel);
                            return {typeInto(panel->firmTextField(), QStringLiteral("123456"))};
                        },
                        []() {
                            QWidget *panel = named(QStringLiteral("CustemConfirmView"));
                            return panel &&
                                   UiDriver::tap(UiDriver::findByText(QStringLiteral("确定"), panel));
                        },
                        []() {
                            auto *panel =
                                qobject_cast<CustemConfirmView *>(named(QStringLiteral("CustemConfirmView")));
                            return panel && !panel->isRemoved() && UiDriver::isShown(panel);
                        },
                        QStringLiteral("check_code"), QStringLiteral("123456")});
        all.last().tipShot = QStringLiteral("ui/failure-tip-payment");

        return all;
    }

    // The one tip a failure leaves: its title, text and button, and nothing stacked under it.
    static void expectOneFailureTip()
    {
        QCOMPARE(UiDriver::alertCount(), 1);
        QCOMPARE(UiDriver::alertTitle(), QStringLiteral("温馨提示"));
        QCOMPARE(UiDriver::alertMessage(), kNetworkFailure);
        QCOMPARE(UiDriver::alertButtons(), QStringList{QStringLiteral("确定")});
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
        settle();
        QCOMPARE(UiDriver::alertCount(), 0);
    }

    // A screen that asks for the truth after an unknown outcome, whose move's answer will be lost (HTTP 500).
    OneMove *openMoveWhoseAnswerIsLost()
    {
        if (!launchAs(demo::kUser.record()))
            return nullptr;
        server().answer(QStringLiteral("Test"), QStringLiteral("Move"),
                        ScriptedAnswer::ok().withStatusCode(500));
        auto screen = std::make_shared<OneMove>();
        screen->askTruthAfterUnknownOutcome();
        return push(screen);
    }

private Q_SLOTS:
    void theKitText() { QCOMPARE(kit::transportFailureText(), kNetworkFailure); }

    void aFailedActionIsToldAndTheScreenKept_data()
    {
        QTest::addColumn<Case>("c");
        for (const Case &c : cases())
            QTest::newRow(qPrintable(c.name)) << c;
    }

    void aFailedActionIsToldAndTheScreenKept()
    {
        QFETCH(Case, c);
        const QList<Typed> typed = c.open();
        QVERIFY2(!typed.isEmpty(), "the screen did not open");
        QVERIFY(!UiDriver::alert());
        server().clearRequests();

        server().setDown(true);
        QVERIFY(c.act());
        settle();
        if (!c.tipShot.isEmpty())
            shot(c.tipShot);
        expectOneFailureTip();
        if (!c.closedShot.isEmpty())
            shot(c.closedShot);
        QCOMPARE(testsupport::requestsInFlight(c.app, c.action), 0);

        // The screen as the person left it.
        for (const Typed &field : typed) {
            if (!field.field)
                continue;
            QVERIFY(UiDriver::isShown(field.field));
            QCOMPARE(field.field->text(), field.text);
        }
        if (c.stillThere)
            QVERIFY(c.stillThere());
        if (!c.tappedAgain)
            return;

        // The same tap works once the server is back, with what was typed.
        server().setDown(false);
        QVERIFY(c.act());
        QVERIFY(server().waitForRequest(c.app, c.action));
        QCOMPARE(server().requests(c.app, c.action).last().form.value(c.sentKey), c.sentValue);
    }

    // What counts as a failure on the way: no connection, a time-out, an HTTP error, an answer that is not
    // JSON.
    void everyKindOfTransportFailureIsTold_data()
    {
        QTest::addColumn<bool>("down");
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<qint64>("wait");
        QTest::newRow("no connection") << true << ScriptedAnswer::ok() << qint64(0);
        QTest::newRow("HTTP error") << false << ScriptedAnswer::ok().withStatusCode(500) << qint64(0);
        QTest::newRow("not JSON") << false
                                  << ScriptedAnswer::body("<html><body>维护中</body></html>", "text/html")
                                  << qint64(0);
        QTest::newRow("time-out") << false << ScriptedAnswer::ok().after(90000) << qint64(61000);
    }

    void everyKindOfTransportFailureIsTold()
    {
        QFETCH(bool, down);
        QFETCH(ScriptedAnswer, answer);
        QFETCH(qint64, wait);
        const Case c = loginCase();
        const QList<Typed> typed = c.open();
        QVERIFY(!typed.isEmpty());
        server().answer(kCas, QStringLiteral("Login"), answer);
        server().setDown(down);
        QVERIFY(c.act());
        if (wait > 0) {
            QVERIFY(server().waitForRequest(kCas, QStringLiteral("Login")));
            UiDriver::advance(wait);
        }
        awaitAnswers();
        expectOneFailureTip();
        QVERIFY(presented<LoginViewController>());
        for (const Typed &field : typed)
            QCOMPARE(field.field->text(), field.text);
    }

    // A refusal is the server's word: shown as it comes, not as a failure of the network.
    void aRefusalIsShownAsTheServerSaysIt()
    {
        const Case c = loginCase();
        QVERIFY(!c.open().isEmpty());
        server().answer(kCas, QStringLiteral("Login"),
                        ScriptedAnswer::refusal(1, QStringLiteral("密码错误")));
        QVERIFY(c.act());
        awaitAnswers();
        testsupport::expectTip(QStringLiteral("密码错误"));
    }

    // A screen whose loads all fail together tells it once.
    void manyFailuresTogetherShowOneTip()
    {
        QVERIFY(launchAs(demo::kUser.record()));
        server().setDown(true);
        auto screen = std::make_shared<ThreeLoads>();
        rootNavigation()->pushViewController(screen, false);
        // All four are on their way before any has failed.
        QCOMPARE(testsupport::requestsInFlight(QStringLiteral("Test"), QString()), 4);
        settle();
        expectOneFailureTip();
        QCOMPARE(UiDriver::drawnRowTexts(screen->table()),
                 QList<QStringList>{QStringList{QStringLiteral("加载失败，下拉重新加载")}});
    }

    // The same on a screen of the application.
    void aScreensFailuresTogetherShowOneTip()
    {
        QVERIFY(launchAs(demo::kUser.record()));
        server().setDown(true);
        // The payment verification asks for the balance and the card as it comes on screen.
        auto verify = std::make_shared<VerifyViewController>();
        verify->setDataDictionary(QJsonObject{{QStringLiteral("goods_name"), QStringLiteral("稳盈宝")},
                                              {QStringLiteral("real_money"), QStringLiteral("1000.00")}});
        push(verify);
        settle();
        expectOneFailureTip();

        // A tip tapped away, the next failure is told again.
        QVERIFY(tapBack());
        push(std::make_shared<VerifyViewController>());
        awaitAnswers();
        expectOneFailureTip();
    }

    // An action that moves money and loses its answer after it may have reached the server is not told
    // as failed: the person hears that the result is being asked, and the screen's own handler asks it. A
    // request that never left stays a failure, and an action that moves nothing stays as it was.
    void anActionThatMayHaveBeenDoneIsToldAsUnknown_data()
    {
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("down");
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<qint64>("wait");
        QTest::addColumn<bool>("unknown");
        QTest::newRow("HTTP error") << true << false << ScriptedAnswer::ok().withStatusCode(500) << qint64(0)
                                    << true;
        QTest::newRow("not JSON") << true << false
                                  << ScriptedAnswer::body("<html><body>维护中</body></html>", "text/html")
                                  << qint64(0) << true;
        QTest::newRow("time-out") << true << false << ScriptedAnswer::ok().after(90000) << qint64(61000)
                                  << true;
        QTest::newRow("no connection") << true << true << ScriptedAnswer::ok() << qint64(0) << false;
        QTest::newRow("unmarked action, HTTP error")
            << false << false << ScriptedAnswer::ok().withStatusCode(500) << qint64(0) << false;
    }

    void anActionThatMayHaveBeenDoneIsToldAsUnknown()
    {
        QFETCH(bool, marked);
        QFETCH(bool, down);
        QFETCH(ScriptedAnswer, answer);
        QFETCH(qint64, wait);
        QFETCH(bool, unknown);
        QVERIFY(launchAs(demo::kUser.record()));
        auto screen = std::make_shared<OneMove>();
        screen->markUnknownOutcome(marked);
        push(screen);
        server().answer(QStringLiteral("Test"), QStringLiteral("Move"), answer);
        server().setDown(down);
        QVERIFY(UiDriver::tap(named(QStringLiteral("moveButton"), screen->view())));
        if (wait > 0) {
            QVERIFY(server().waitForRequest(QStringLiteral("Test"), QStringLiteral("Move")));
            UiDriver::advance(wait);
        }
        settle();
        if (!unknown) {
            expectOneFailureTip();
            QCOMPARE(screen->failures, 1);
            QCOMPARE(screen->unknown, 0);
            return;
        }
        QCOMPARE(UiDriver::alertCount(), 1);
        QCOMPARE(UiDriver::alertMessage(), kit::unknownOutcomeText());
        QCOMPARE(UiDriver::alertMessage(),
                 QStringLiteral("网络不稳定，本次操作的结果暂未确认，正在为您查询，请勿重复操作"));
        QCOMPARE(screen->unknown, 1);
        QCOMPARE(screen->failures, 0);
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("确定")));
    }

    // One event, one notice, then the verdict: the truth's answer, in at once, waits for the notice that
    // the result is being asked to close, so that the last words read are the verdict.
    void theVerdictIsReadAfterTheNotice()
    {
        OneMove *screen = openMoveWhoseAnswerIsLost();
        QVERIFY(screen);
        server().answer(QStringLiteral("Test"), QStringLiteral("Truth"), ScriptedAnswer::ok());
        QVERIFY(tapAndSettle(named(QStringLiteral("moveButton"), screen->view())));
        QCOMPARE(server().count(QStringLiteral("Test"), QStringLiteral("Truth")), 1);
        QCOMPARE(UiDriver::alertCount(), 1);
        expectTip(kit::unknownOutcomeText());
        settle();
        QCOMPARE(UiDriver::alertCount(), 1);
        expectTip(QStringLiteral("已转出"));
    }

    // The query for the truth fails on its way (a kept-alive connection closed under it, an HTTP error, a
    // page that is not JSON): no failure tip over the notice; it is asked again and reaches the server, and
    // its answer is the verdict.
    void aTruthQueryThatFailsIsAskedAgain_data()
    {
        QTest::addColumn<ScriptedAnswer>("failure");
        QTest::newRow("connection closed under it") << ScriptedAnswer::ok().cutShort();
        QTest::newRow("HTTP error") << ScriptedAnswer::ok().withStatusCode(502);
        QTest::newRow("not JSON") << ScriptedAnswer::body("<html><body>维护中</body></html>", "text/html");
    }

    void aTruthQueryThatFailsIsAskedAgain()
    {
        QFETCH(ScriptedAnswer, failure);
        OneMove *screen = openMoveWhoseAnswerIsLost();
        QVERIFY(screen);
        server().answerOnce(QStringLiteral("Test"), QStringLiteral("Truth"), failure);
        server().answer(QStringLiteral("Test"), QStringLiteral("Truth"), ScriptedAnswer::ok());
        QVERIFY(UiDriver::tap(named(QStringLiteral("moveButton"), screen->view())));
        awaitAnswers();
        QCOMPARE(server().count(QStringLiteral("Test"), QStringLiteral("Truth")), 1);
        QCOMPARE(UiDriver::alertCount(), 1);
        QCOMPARE(UiDriver::alertMessage(), kit::unknownOutcomeText());

        settle();
        QCOMPARE(server().count(QStringLiteral("Test"), QStringLiteral("Truth")), 2);
        QCOMPARE(server().count(QStringLiteral("Test"), QStringLiteral("Move")), 1);
        expectTip(kit::unknownOutcomeText());
        settle();
        expectTip(QStringLiteral("已转出"));
        QVERIFY(!UiDriver::alert());
        QCOMPARE(screen->truthFailures, 0);
    }

    // The truth cannot be had for a while: it is asked about once a second, then the person is told, after
    // the notice, that the result is still not known; never to try again.
    void aTruthNeverHadIsToldAsStillUnknown()
    {
        OneMove *screen = openMoveWhoseAnswerIsLost();
        QVERIFY(screen);
        server().answer(QStringLiteral("Test"), QStringLiteral("Truth"),
                        ScriptedAnswer::ok().withStatusCode(502));
        QVERIFY(UiDriver::tap(named(QStringLiteral("moveButton"), screen->view())));
        awaitAnswers();
        for (qint64 waited = 0; waited <= ScreenRequest::kTruthQueryLimitMs + 1000; waited += 1000) {
            settle();
        }
        const int asked = server().count(QStringLiteral("Test"), QStringLiteral("Truth"));
        QVERIFY2(asked > 20 && asked <= 32, qPrintable(QString::number(asked)));
        QCOMPARE(screen->truthFailures, 1);
        QCOMPARE(UiDriver::alertCount(), 1);
        expectTip(kit::unknownOutcomeText());
        settle();
        expectTip(kit::stillUnknownText());
        QVERIFY(!UiDriver::alert());
        QCOMPARE(server().count(QStringLiteral("Test"), QStringLiteral("Move")), 1);
    }
};

QELUX_TEST_MAIN(tst_TransportFailure)
#include "tst_TransportFailure.moc"
