// What each field takes, typed and pasted through the window as a person does it: the length and the
// characters its placeholder or its check states, whatever the keyboard sends. A number pasted as people
// copy it keeps its digits.
#include "support/Demo.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/ContactViewController.h"
#include "account/ForgetPassWordViewController.h"
#include "account/ModifyLoginPassword.h"
#include "account/ModifyTradingPassword.h"
#include "account/NewTradingPasswordViewController.h"
#include "account/RegisterTWOViewController.h"
#include "account/RegisterViewController.h"
#include "account/ShezhiJiaoyiViewController.h"
#include "broker/MessagesViewController.h"
#include "funds/BangDingBankViewController.h"
#include "funds/CustemConfirmView.h"
#include "funds/CustomYUEView.h"
#include "funds/DepositViewController.h"
#include "funds/RechargeViewController.h"
#include "products/EnsureViewController.h"
#include "products/FinancialDetailViewController.h"
#include "products/NotarizeViewController.h"

#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using testsupport::AppHarness;
using testsupport::kCas;
using testsupport::kGoods;
using testsupport::kSystem;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

const QString kPastedPhone = QStringLiteral("+86 139-1234-5678");

QJsonObject product()
{
    return {{QStringLiteral("goods_id"), QStringLiteral("7")},
            {QStringLiteral("goods_name"), QStringLiteral("稳盈宝 90天")},
            {QStringLiteral("goods_pattern"), QStringLiteral("0")},
            {QStringLiteral("yield"), 8.5},
            {QStringLiteral("low_pay"), 1000},
            {QStringLiteral("high_pay"), 50000},
            {QStringLiteral("increasing_pay"), 100},
            {QStringLiteral("spare_fee"), QStringLiteral("20000.00")},
            {QStringLiteral("end_time"), QStringLiteral("2016-01-01")},
            {QStringLiteral("is_now"), 1}};
}

QJsonObject card()
{
    return {{QStringLiteral("bank_name"), QStringLiteral("招商银行")},
            {QStringLiteral("bank_no"), QStringLiteral("1234")},
            {QStringLiteral("phonebankcard"), QStringLiteral("13912345678")},
            {QStringLiteral("quota"), QStringLiteral("单笔5万，单日5万")}};
}

} // namespace

class tst_FieldInput : public testsupport::ScreenTest
{
    Q_OBJECT

    void launchLoggedIn()
    {
        server().answer(kCas, QStringLiteral("MyBankcard"), ScriptedAnswer::ok(QJsonArray{card()}));
        server().answer(
            kCas, QStringLiteral("GetUserMoneyDetail"),
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("asset"), QStringLiteral("1280.50")},
                                           {QStringLiteral("asset_sum"), QStringLiteral("1280.50")}}));
        server().answer(kCas, QStringLiteral("GetJudgeVoucher"), ScriptedAnswer::ok(QJsonArray{}));
        server().answer(kGoods, QStringLiteral("GetGoodsDetail"), ScriptedAnswer::ok(product()));
        server().answer(kSystem, QStringLiteral("GetAgreement"),
                        ScriptedAnswer::ok(QJsonArray{QJsonObject{
                            {QStringLiteral("note_generalize"), QStringLiteral("<p>邀请</p>")}}}));
        QVERIFY(launchAs(demo::kUser.record({{QStringLiteral("phone"), demo::kUser.phone},
                                             {QStringLiteral("pay_pwd"), QStringLiteral("1")},
                                             {QStringLiteral("bank_id"), QStringLiteral("1")},
                                             {QStringLiteral("is_ecoman"), QStringLiteral("1")}})));
    }

    // Pushed at once, the tab bar away, as a screen opened from anywhere; what its loading raised is up.
    void show(std::shared_ptr<platform::ViewController> screen)
    {
        push(std::move(screen), false);
        AppHarness::settle();
    }

    // A panel over a bare screen, as the payment screens lay it.
    template<class Panel> void showPanel()
    {
        testsupport::HostScreen *host = pushHost();
        const QRectF bounds(0, 0, platform::Screen::main().width(), platform::Screen::main().height());
        auto *panel = new Panel(bounds);
        panel->creatHUDUI();
        platform::addSubview(host->view(), panel);
        AppHarness::settle();
    }

    // Opens the screen the way its opener does, as far as its field needs.
    void open(const QString &screen)
    {
        if (screen == QLatin1String("login")) {
            QVERIFY(launchAs({}));
            // The tab stays where it was: the login is presented over it.
            QVERIFY(m_harness->openTab(3));
            AppHarness::settle();
            return;
        }
        launchLoggedIn();
        if (screen == QLatin1String("registration"))
            show(std::make_shared<RegisterViewController>());
        else if (screen == QLatin1String("registration step 2"))
            show(std::make_shared<RegisterTWOViewController>());
        else if (screen == QLatin1String("forgotten password"))
            show(std::make_shared<ForgetPassWordViewController>());
        else if (screen == QLatin1String("login-password change"))
            show(std::make_shared<ModifyLoginPassword>());
        else if (screen == QLatin1String("trading-password set"))
            show(std::make_shared<ShezhiJiaoyiViewController>());
        else if (screen == QLatin1String("trading-password change"))
            show(std::make_shared<NewTradingPasswordViewController>());
        else if (screen == QLatin1String("trading-password reset"))
            show(std::make_shared<ModifyTradingPassword>());
        else if (screen == QLatin1String("contact"))
            show(std::make_shared<ContactViewController>());
        else if (screen == QLatin1String("SMS promotion"))
            show(std::make_shared<MessagesViewController>());
        else if (screen == QLatin1String("bank card binding"))
            show(std::make_shared<BangDingBankViewController>());
        else if (screen == QLatin1String("top-up"))
            show(std::make_shared<RechargeViewController>());
        else if (screen == QLatin1String("withdrawal"))
            show(std::make_shared<DepositViewController>());
        else if (screen == QLatin1String("order confirmation")) {
            auto ensure = std::make_shared<EnsureViewController>();
            ensure->setDataDict(product());
            ensure->setJudgeString(QStringLiteral("0"));
            show(ensure);
        } else if (screen == QLatin1String("reservation")) {
            auto detail = std::make_shared<FinancialDetailViewController>();
            detail->setJudgeString(QStringLiteral("3"));
            detail->setGoodsID(QStringLiteral("7"));
            detail->setGoodsStatus(QStringLiteral("1"));
            detail->setGoodsname(QStringLiteral("稳盈宝"));
            detail->setLow_payStr(QStringLiteral("1000"));
            detail->setIncreasing_pay(QStringLiteral("100"));
            show(detail);
        } else if (screen == QLatin1String("payment confirmation"))
            show(std::make_shared<NotarizeViewController>());
        else if (screen == QLatin1String("trading-password sheet"))
            showPanel<CustomYUEView>();
        else if (screen == QLatin1String("SMS payment panel"))
            showPanel<CustemConfirmView>();
        else
            QFAIL(qPrintable(QStringLiteral("no way to %1").arg(screen)));
    }

    // The field a person finds by its placeholder: shown, the top-most of that placeholder.
    static QLineEdit *fieldWithPlaceholder(const QString &placeholder)
    {
        QLineEdit *found = nullptr;
        for (QLineEdit *field : UiDriver::window()->findChildren<QLineEdit *>()) {
            if (field->placeholderText() == placeholder && UiDriver::isShown(field))
                found = field;
        }
        return found;
    }

    // Clicks into the field, as a person does before typing or pasting.
    static QLineEdit *clickInto(const QString &placeholder)
    {
        QLineEdit *field = fieldWithPlaceholder(placeholder);
        if (!field || !UiDriver::tap(field))
            return nullptr;
        AppHarness::settle();
        return UiDriver::focusWidget() == field ? field : nullptr;
    }

    static void paste(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(UiDriver::window()->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        UiDriver::processEvents();
    }

private Q_SLOTS:
    void typedKeysKeepToTheField_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");

        const QString phone = QStringLiteral("139-1234 567890");
        const QString phoneShown = QStringLiteral("13912345678");
        const QString code = QStringLiteral("12a345 67");
        const QString codeShown = QStringLiteral("123456");
        const QString loginPassword = QStringLiteral("abcd1234efgh5678XY");
        const QString loginPasswordShown = QStringLiteral("abcd1234efgh5678");
        const QString amount = QStringLiteral("1234567890.125");
        const QString amountShown = QStringLiteral("123456789.12");
        const QString sixToSixteen = QStringLiteral("6-16位,同时包含数字和字母两种");
        const QString sixToSixteenWide = QStringLiteral("6-16位，同时包含数字和字母两种");

        QTest::newRow("login phone") << "login"
                                     << "请输入您的手机号码" << phone << phoneShown;
        QTest::newRow("login password") << "login"
                                        << "请输入密码" << loginPassword << loginPasswordShown;
        QTest::newRow("registration phone") << "registration"
                                            << "请输入您的手机号" << phone << phoneShown;
        QTest::newRow("registration code") << "registration"
                                           << "请输入验证码" << code << codeShown;
        QTest::newRow("registration password")
            << "registration step 2" << sixToSixteen << loginPassword << loginPasswordShown;
        QTest::newRow("forgotten-password phone") << "forgotten password"
                                                  << "请输入您的手机号" << phone << phoneShown;
        QTest::newRow("forgotten-password code") << "forgotten password"
                                                 << "请输入验证码" << code << codeShown;
        QTest::newRow("reset new login password")
            << "forgotten password" << sixToSixteenWide << loginPassword << loginPasswordShown;
        QTest::newRow("old login password") << "login-password change"
                                            << "请输入旧密码" << loginPassword << loginPasswordShown;
        QTest::newRow("new login password")
            << "login-password change" << sixToSixteen << loginPassword << loginPasswordShown;
        QTest::newRow("trading password set") << "trading-password set"
                                              << "请设置6位纯数字密码" << code << codeShown;
        QTest::newRow("trading password set again") << "trading-password set"
                                                    << "请再次输入密码" << code << codeShown;
        QTest::newRow("old trading password") << "trading-password change"
                                              << "请输入旧密码" << code << codeShown;
        QTest::newRow("new trading password") << "trading-password change"
                                              << "请输入6位纯数字密码" << code << codeShown;
        QTest::newRow("reset trading password") << "trading-password reset"
                                                << "请正确设置6位纯数字密码" << code << codeShown;
        QTest::newRow("reset code") << "trading-password reset"
                                    << "请输入验证码" << code << codeShown;
        QTest::newRow("contact phone") << "contact"
                                       << "联系电话" << phone << phoneShown;
        QTest::newRow("SMS number") << "SMS promotion"
                                    << " 请输入好友手机号" << phone << phoneShown;
        QTest::newRow("bank's phone") << "bank card binding"
                                      << "请输入银行预留手机号" << phone << phoneShown;
        QTest::newRow("top-up amount") << "top-up"
                                       << "100元起" << amount << amountShown;
        QTest::newRow("withdrawal amount") << "withdrawal"
                                           << "2元起" << amount << amountShown;
        QTest::newRow("order amount") << "order confirmation"
                                      << "100元递增，50000元最高" << amount << amountShown;
        QTest::newRow("reservation amount")
            << "reservation"
            << "1000元起投,100元递增" << amount << QStringLiteral("123456789");
        QTest::newRow("order trading password") << "payment confirmation"
                                                << "请输入交易密码" << code << codeShown;
        QTest::newRow("trading-password sheet") << "trading-password sheet"
                                                << "请输入交易密码    " << code << codeShown;
        QTest::newRow("SMS payment code") << "SMS payment panel"
                                          << "请输入短信校验码    " << code << codeShown;
    }

    void typedKeysKeepToTheField()
    {
        QFETCH(QString, screen);
        QFETCH(QString, placeholder);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        open(screen);
        QLineEdit *field = clickInto(placeholder);
        QVERIFY2(field, qPrintable(placeholder));
        UiDriver::typeKeys(typed);
        QCOMPARE(field->text(), shown);
    }

    void pastedTextKeepsWhatTheFieldUses_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        const QString phone = QStringLiteral("13912345678");
        QTest::newRow("login phone") << "login"
                                     << "请输入您的手机号码" << kPastedPhone << phone;
        QTest::newRow("registration phone") << "registration"
                                            << "请输入您的手机号" << kPastedPhone << phone;
        QTest::newRow("contact phone") << "contact"
                                       << "联系电话" << kPastedPhone << phone;
        QTest::newRow("SMS number") << "SMS promotion"
                                    << " 请输入好友手机号" << kPastedPhone << phone;
        QTest::newRow("bank's phone") << "bank card binding"
                                      << "请输入银行预留手机号" << kPastedPhone << phone;
        QTest::newRow("phone without the country code")
            << "login"
            << "请输入您的手机号码" << QStringLiteral("139 1234 5678") << phone;
        QTest::newRow("code from the SMS")
            << "registration"
            << "请输入验证码" << QStringLiteral("验证码：123 456") << QStringLiteral("123456");
        QTest::newRow("amount as written")
            << "top-up"
            << "100元起" << QStringLiteral("¥1,000.50 元") << QStringLiteral("1000.50");
        QTest::newRow("whole amount with zero cents")
            << "reservation"
            << "1000元起投,100元递增" << QStringLiteral("2,000.00") << QStringLiteral("2000");
        // Too long for the field: refused whole, never cut to some other number.
        QTest::newRow("twelve digits") << "login"
                                       << "请输入您的手机号码" << QStringLiteral("139123456789") << QString();
        QTest::newRow("password of 17") << "login"
                                        << "请输入密码" << QStringLiteral("abcd1234efgh5678X") << QString();
    }

    void pastedTextKeepsWhatTheFieldUses()
    {
        QFETCH(QString, screen);
        QFETCH(QString, placeholder);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        open(screen);
        QLineEdit *field = clickInto(placeholder);
        QVERIFY2(field, qPrintable(placeholder));
        paste(pasted);
        QCOMPARE(field->text(), shown);
    }

    void pasteFromTheFieldsMenuKeepsTheDigits()
    {
        open(QStringLiteral("contact"));
        QLineEdit *field = clickInto(QStringLiteral("联系电话"));
        QVERIFY(field);
        QGuiApplication::clipboard()->setText(kPastedPhone);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, field->rect().center(),
                                    field->mapToGlobal(field->rect().center()));
        QApplication::sendEvent(field, &menuEvent);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // The menu's paste, as a person reads it: the entry that names the paste keys.
        const QString keys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction *pasteAction = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text().endsWith(keys))
                pasteAction = action;
        }
        QVERIFY(pasteAction);
        pasteAction->trigger();
        menu->close();
        UiDriver::processEvents();
        QCOMPARE(field->text(), QStringLiteral("13912345678"));
    }

    void programTextIsKept()
    {
        // What the server stored shows as it is, even where the field would not take it typed.
        open(QStringLiteral("contact"));
        QLineEdit *field = fieldWithPlaceholder(QStringLiteral("联系电话"));
        QVERIFY(field);
        field->setText(QStringLiteral("021-6123 4567"));
        QCOMPARE(field->text(), QStringLiteral("021-6123 4567"));
    }
};

QELUX_TEST_MAIN(tst_FieldInput)
#include "tst_FieldInput.moc"
