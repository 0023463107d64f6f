// The keyboard as a desktop person uses it, through the client's own screens: what is typed while a dialog
// is up stays out of the form beneath, Return submits a form, Escape closes what a cancel or back closes,
// and one click presents one screen.
#include "support/DemoRecords.h"
#include "support/DeviceRows.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/ContactViewController.h"
#include "account/ForgetPassWordViewController.h"
#include "account/LoginViewController.h"
#include "account/ModifyLoginPassword.h"
#include "account/ModifyReferenceVC.h"
#include "account/ModifyTradingPassword.h"
#include "account/MoreViewController.h"
#include "account/MyViewController.h"
#include "account/NewTradingPasswordViewController.h"
#include "account/RegisterViewController.h"
#include "account/ShezhiJiaoyiViewController.h"
#include "account/XiugaiLoginPassWordView.h"
#include "app/AppDelegate.h"
#include "broker/AgentCertificationViewController.h"
#include "broker/MessagesViewController.h"
#include "core/model/UserModel.h"
#include "core/util/LoginState.h"
#include "funds/AffirmPayView.h"
#include "funds/BangDingBankViewController.h"
#include "funds/CustemConfirmView.h"
#include "funds/DepositViewController.h"
#include "funds/RechargeViewController.h"
#include "products/EnsureViewController.h"
#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"
#include "ui/common/Shell.h"

#include "platform/ActionSheet.h"
#include "platform/ImagePickerController.h"
#include "platform/MessageComposeViewController.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "platform/WebView.h"
#include "platform/Window.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>

using testsupport::expectTip;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

using testsupport::kCas;
using testsupport::kPay;
using Composer = platform::MessageComposeViewController;

QJsonObject loginRecord()
{
    return demo::payerLogin({{"username", demo::kUser.name}});
}

bool inside(const QWidget *outer, const QWidget *inner)
{
    return outer && inner && (outer == inner || outer->isAncestorOf(inner));
}

QLineEdit *field(const QString &name)
{
    return qobject_cast<QLineEdit *>(UiDriver::findByName(name));
}

} // namespace

class tst_KeysWalk : public testsupport::ScreenTest
{
    Q_OBJECT

    // The login as the tab "我" presents it to a person logged out.
    LoginViewController *openLogin()
    {
        // Logged out, the tab presents the login and stays unselected.
        if (!launchAs({}) || !tapTab(3))
            return nullptr;
        settle();
        return presented<LoginViewController>();
    }

    // The order confirmation of a product bought from 1,000 yuan, with no voucher; the account may pay.
    std::shared_ptr<EnsureViewController> orderConfirmation()
    {
        server().answer(kCas, QStringLiteral("GetJudgeVoucher"), ScriptedAnswer::ok(QJsonArray{}));
        auto screen = std::make_shared<EnsureViewController>();
        screen->setDataDict(demo::product(QStringLiteral("0"), {{QStringLiteral("financial_period"), 90}}));
        screen->setJudgeString(QStringLiteral("0"));
        return screen;
    }

    // The SMS promotion with its page shown.
    MessagesViewController *openMessages()
    {
        server().answer(testsupport::kSystem, QStringLiteral("GetAgreement"),
                        ScriptedAnswer::ok(QJsonArray{QJsonObject{
                            {QStringLiteral("note_generalize"), QStringLiteral("<p>邀请您加入</p>")}}}));
        if (!launchAs(loginRecord()))
            return nullptr;
        return push(std::make_shared<MessagesViewController>());
    }

    // The dialog of each kind up over a form whose field the person was typing in; that field.
    struct Opened
    {
        QPointer<QLineEdit> field;
        QPointer<QWidget> dialog;
        QString typed;
    };

    Opened openDialogOverForm(const QString &kind)
    {
        Opened opened;
        if (kind == QLatin1String("alert")) {
            // The login's check, with the phone typed and the password left empty.
            if (!openLogin())
                return {};
            opened.field = field(QStringLiteral("phoneTextField"));
            opened.typed = demo::kUser.phone;
            UiDriver::type(opened.field, opened.typed);
            UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton")));
            if (UiDriver::alertMessage() != QStringLiteral("密码不能为空"))
                return {};
            opened.dialog = UiDriver::alert()->widget();
        } else if (kind == QLatin1String("SMS panel")) {
            // The card binding's code, over the form's phone.
            server().answer(
                kPay, QStringLiteral("Debit"),
                ScriptedAnswer::ok(QJsonObject{{"order_no", "B1"}, {"bank_name", "中国工商银行"}}));
            if (!launchAs(loginRecord()))
                return {};
            auto *form = push(std::make_shared<BangDingBankViewController>());
            if (!form)
                return {};
            form->oneTextfield()->insert(QStringLiteral("张三"));
            UiDriver::type(form->twoTextfield(), QStringLiteral("110101199003078888"));
            form->setBankSelectStr(QStringLiteral("中国工商银行"));
            UiDriver::type(form->fourTextfield(), QStringLiteral("6222020200112233445"));
            opened.field = form->phoneTextField();
            opened.typed = demo::kUser.phone;
            UiDriver::type(opened.field, opened.typed);
            // "确认" scrolled up to the top of the form, clear of the bar over the keyboard, the phone still
            // typed in.
            auto *scroll = form->view()->findChild<platform::ScrollView *>(QStringLiteral("bigScrollView"));
            auto *confirm = form->view()->findChild<QWidget *>(QStringLiteral("confirmButton"));
            if (scroll && confirm)
                scroll->setContentOffset(
                    QPointF(0, std::min(confirm->mapTo(scroll->contentView(), QPoint(0, 0)).y() - 10.0,
                                        scroll->maximumContentOffset().y())));
            UiDriver::tap(confirm);
            awaitAnswers();
            opened.dialog =
                form->view()->findChild<CustemConfirmView *>(QString(), Qt::FindDirectChildrenOnly);
        } else if (kind == QLatin1String("password sheet")) {
            // The withdrawal's trading password, over the amount.
            server().answer(kCas, QStringLiteral("GetUserMoneyDetail"),
                            ScriptedAnswer::ok(QJsonObject{{"asset", "100.00"}, {"asset_sum", "100.00"}}));
            server().answer(kCas, QStringLiteral("GetWithdrawNumber"),
                            ScriptedAnswer::ok(QJsonObject{{"number", "2"}}));
            server().answer(testsupport::kGoods, QStringLiteral("ConfirmInvestment"),
                            ScriptedAnswer::ok(QJsonObject{{"is_tiecard", 1}, {"is_pay_pwd", 1}}));
            server().answer(kCas, QStringLiteral("MyBankcard"),
                            ScriptedAnswer::ok(
                                QJsonArray{QJsonObject{{"bank_name", "中国工商银行"}, {"bank_no", "3445"}}}));
            if (!launchAs(loginRecord()))
                return {};
            auto screen = std::make_shared<DepositViewController>();
            screen->setTypeBackStr(QStringLiteral("账户余额界面"));
            if (!push(screen))
                return {};
            opened.field = screen->codeTextField();
            opened.typed = QStringLiteral("50");
            UiDriver::type(opened.field, opened.typed);
            UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton"), screen->view()));
            awaitAnswers();
            opened.dialog = screen->view()->findChild<AffirmPayView *>();
        } else if (kind == QLatin1String("SMS composer")) {
            MessagesViewController *screen = openMessages();
            if (!screen)
                return {};
            opened.field = screen->showTextField();
            opened.typed = QStringLiteral("1390013");
            UiDriver::type(opened.field, opened.typed);
            tapAndSettle(screen->showButton());
            if (Composer::visibleComposer())
                opened.dialog = Composer::visibleComposer()->view();
        } else if (kind == QLatin1String("presented login")) {
            // A changed password asks for a new login, over the form it was typed in.
            server().answer(kCas, QStringLiteral("ResetPassword"), ScriptedAnswer::ok());
            if (!launchAs(loginRecord()))
                return {};
            // From "我", its settings: the login's back returns to the home tab.
            if (!tapTab(3))
                return {};
            auto *screen = push(std::make_shared<ModifyLoginPassword>());
            if (!screen)
                return {};
            UiDriver::type(screen->modifyLoginPasswordView()->userName()->textField(), demo::kPassword);
            opened.field = screen->modifyLoginPasswordView()->userPw()->textField();
            opened.typed = QStringLiteral("changed99");
            UiDriver::type(opened.field, opened.typed);
            UiDriver::tap(screen->modifyLoginPasswordView()->enter());
            awaitAnswers();
            if (!UiDriver::tapAlertButton(QStringLiteral("确定")))
                return {};
            settle();
            if (auto *login = presented<LoginViewController>())
                opened.dialog = login->navigationController()->view();
        }
        return opened;
    }

    // Opens a form of the client as its opener does, the account logged in where the form needs it.
    bool openForm(const QString &form)
    {
        if (form == QLatin1String("login"))
            return openLogin();
        if (form == QLatin1String("SMS number"))
            return openMessages();
        // The money forms' own asks: the account may pay, its balance, its withdrawals left.
        server().answer(testsupport::kGoods, QStringLiteral("ConfirmInvestment"),
                        ScriptedAnswer::ok(QJsonObject{{"is_tiecard", 1}, {"is_pay_pwd", 1}}));
        server().answer(kCas, QStringLiteral("GetUserMoneyDetail"),
                        ScriptedAnswer::ok(QJsonObject{{"asset", "100.00"}, {"asset_sum", "100.00"}}));
        server().answer(kCas, QStringLiteral("GetWithdrawNumber"),
                        ScriptedAnswer::ok(QJsonObject{{"number", "2"}}));
        if (!launchAs(loginRecord()))
            return false;
        std::shared_ptr<platform::ViewController> screen;
        if (form == QLatin1String("registration"))
            screen = std::make_shared<RegisterViewController>();
        else if (form == QLatin1String("forgotten password"))
            screen = std::make_shared<ForgetPassWordViewController>();
        else if (form == QLatin1String("login-password change"))
            screen = std::make_shared<ModifyLoginPassword>();
        else if (form == QLatin1String("trading-password set"))
            screen = std::make_shared<ShezhiJiaoyiViewController>();
        else if (form == QLatin1String("trading-password change"))
            screen = std::make_shared<NewTradingPasswordViewController>();
        else if (form == QLatin1String("trading-password reset"))
            screen = std::make_shared<ModifyTradingPassword>();
        else if (form == QLatin1String("contact editor"))
            screen = std::make_shared<ContactViewController>();
        else if (form == QLatin1String("referrer editor"))
            screen = std::make_shared<ModifyReferenceVC>();
        else if (form == QLatin1String("card form"))
            screen = std::make_shared<BangDingBankViewController>();
        else if (form == QLatin1String("top-up"))
            screen = std::make_shared<RechargeViewController>();
        else if (form == QLatin1String("withdrawal"))
            screen = std::make_shared<DepositViewController>();
        else if (form == QLatin1String("order confirmation"))
            screen = orderConfirmation();
        return screen && push(screen);
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        Composer::setCanSendText(true);
        Composer::setSendingFails(false);
        Composer::clearOutbox();
    }

    void typedKeysStayOutOfTheFormBeneath_data()
    {
        QTest::addColumn<QString>("kind");
        // Whether the field had the focus when the dialog came, and gets it back when it goes.
        QTest::addColumn<bool>("focusBack");
        QTest::newRow("alert") << QStringLiteral("alert") << true;
        QTest::newRow("SMS panel") << QStringLiteral("SMS panel") << true;
        // "提现" ends the editing before it asks for the password.
        QTest::newRow("password sheet") << QStringLiteral("password sheet") << false;
        QTest::newRow("SMS composer") << QStringLiteral("SMS composer") << true;
        // Its back returns to the home tab: the form is gone.
        QTest::newRow("presented login") << QStringLiteral("presented login") << false;
    }

    void typedKeysStayOutOfTheFormBeneath()
    {
        QFETCH(QString, kind);
        QFETCH(bool, focusBack);
        const Opened opened = openDialogOverForm(kind);
        QVERIFY(opened.field);
        QVERIFY2(opened.dialog, "the dialog is up");
        QCOMPARE(opened.field->text(), opened.typed);
        UiDriver::screenshot(QStringLiteral("screenshots/keys/%1.png").arg(QString(kind).replace(' ', '-')));

        // Typed as a person does who thinks the field still has the keys: no field beneath takes them.
        const auto textsBeneath = [&opened] {
            QStringList texts;
            for (QLineEdit *edit : UiDriver::window()->findChildren<QLineEdit *>()) {
                if (!inside(opened.dialog, edit))
                    texts << edit->objectName() + QLatin1Char('=') + edit->text();
            }
            return texts;
        };
        const QStringList before = textsBeneath();
        UiDriver::typeKeys(QStringLiteral("29"));
        QCOMPARE(opened.field->text(), opened.typed);
        QCOMPARE(textsBeneath(), before);
        QVERIFY(!opened.field->hasFocus());
        QVERIFY(inside(opened.dialog, UiDriver::focusWidget()));
        for (int i = 0; i < 4; ++i) {
            UiDriver::pressTab();
            QVERIFY2(inside(opened.dialog, UiDriver::focusWidget()),
                     qPrintable(QStringLiteral("Tab %1").arg(i)));
        }
        UiDriver::pressBacktab();
        QVERIFY(inside(opened.dialog, UiDriver::focusWidget()));
        UiDriver::typeKeys(QStringLiteral("7"));
        QCOMPARE(textsBeneath(), before);

        // Escape closes it as its cancel or back does (the composer's cancel says so in a tip).
        UiDriver::pressEscape();
        settle();
        if (kind == QLatin1String("SMS composer")) {
            QCOMPARE(UiDriver::alertMessage(), QStringLiteral("发送取消"));
            UiDriver::pressEscape();
        }
        QVERIFY(!opened.dialog || !UiDriver::isShown(opened.dialog));
        QVERIFY(!UiDriver::alert());
        QVERIFY(!window()->keyboardOwner() || kind == QLatin1String("alert"));
        if (focusBack) {
            QCOMPARE(UiDriver::focusWidget(), opened.field.data());
            // A full phone field takes no further digit: the last one is rubbed out and typed anew.
            UiDriver::pressKey(Qt::Key_Backspace);
            UiDriver::typeKeys(QStringLiteral("1"));
            QCOMPARE(opened.field->text(), opened.typed.chopped(1) + QStringLiteral("1"));
        } else {
            QVERIFY(!opened.field || !opened.field->hasFocus());
            QVERIFY(!qobject_cast<QLineEdit *>(UiDriver::focusWidget()));
        }
    }

    // The composer over "短信推广": the engine paints the page over whatever lies above it, so the page
    // under the composer is hidden until the composer goes.
    void thePageUnderAPresentedScreenIsHidden()
    {
        MessagesViewController *screen = openMessages();
        QVERIFY(screen);
        platform::WebView *page = screen->showWebView();
        QVERIFY(page);
        QVERIFY(page->isPageShown());
        UiDriver::type(screen->showTextField(), QStringLiteral("13900139000"));
        QVERIFY(UiDriver::tap(screen->showButton()));
        // Hidden as the composer starts to slide up, and while it stays.
        QVERIFY(!page->isPageShown());
        settle();
        QVERIFY(Composer::visibleComposer());
        QVERIFY(!page->isPageShown());
        UiDriver::screenshot(QStringLiteral("screenshots/keys/composer-over-promotion.png"));
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("composerSend"))));
        expectTip(QStringLiteral("发送成功"));
        QVERIFY(page->isPageShown());
    }

    void returnSubmitsTheForm_data()
    {
        QTest::addColumn<QString>("form");
        // The check that answers an empty form: the form was submitted.
        QTest::addColumn<QString>("check");
        // The form's rows are the account editors' rows, whose Return closes the keyboard.
        QTest::addColumn<bool>("rowsCloseTheKeyboard");
        QTest::newRow("login") << QStringLiteral("login") << QStringLiteral("手机号不能为空") << false;
        QTest::newRow("registration")
            << QStringLiteral("registration") << QStringLiteral("手机号不能为空") << false;
        QTest::newRow("forgotten password")
            << QStringLiteral("forgotten password") << QStringLiteral("手机格式不正确") << false;
        QTest::newRow("login-password change") << QStringLiteral("login-password change")
                                               << QStringLiteral("请输入不少于6-16位的字母和数字") << true;
        QTest::newRow("trading-password set")
            << QStringLiteral("trading-password set") << QStringLiteral("请正确设置6位纯数字密码") << false;
        QTest::newRow("trading-password change")
            << QStringLiteral("trading-password change") << QStringLiteral("密码不能为空") << true;
        QTest::newRow("trading-password reset")
            << QStringLiteral("trading-password reset") << QStringLiteral("请把内容输入完整") << true;
        QTest::newRow("contact editor")
            << QStringLiteral("contact editor") << QStringLiteral("请把内容输入完整") << true;
        QTest::newRow("referrer editor")
            << QStringLiteral("referrer editor") << QStringLiteral("请输入手机号码或者邀请码") << true;
        QTest::newRow("SMS number") << QStringLiteral("SMS number")
                                    << QStringLiteral("请输入分享的好友手机号") << false;
        QTest::newRow("top-up") << QStringLiteral("top-up") << QStringLiteral("请填写充值金额") << false;
        // It puts the keyboard away as its button is pressed, before it checks.
        QTest::newRow("withdrawal") << QStringLiteral("withdrawal") << QStringLiteral("请填写提现金额")
                                    << false;
        QTest::newRow("order confirmation")
            << QStringLiteral("order confirmation") << QStringLiteral("请填写投资金额") << false;
    }

    // Return in the form, the focus in its first field, presses its main button; the check's alert shows,
    // and the focus is back in the field once it is closed, unless the button puts the keyboard away. In a
    // row of the account editors Return closes the keyboard instead; with no field focused, the next Return
    // presses the main button.
    void returnSubmitsTheForm()
    {
        QFETCH(QString, form);
        QFETCH(QString, check);
        QFETCH(bool, rowsCloseTheKeyboard);
        QVERIFY(openForm(form));
        QLineEdit *first = nullptr;
        for (QLineEdit *candidate : UiDriver::window()->findChildren<QLineEdit *>()) {
            if (UiDriver::isShown(candidate) && !candidate->isReadOnly() &&
                (!first || candidate->mapTo(UiDriver::window(), QPoint()).y() <
                               first->mapTo(UiDriver::window(), QPoint()).y()))
                first = candidate;
        }
        QVERIFY(first);
        first->clear();
        QVERIFY(UiDriver::tap(first));
        QVERIFY(first->hasFocus());
        UiDriver::pressEnter();
        if (rowsCloseTheKeyboard) {
            QVERIFY(!UiDriver::alert());
            QVERIFY(!first->hasFocus());
            QVERIFY(!qobject_cast<QLineEdit *>(UiDriver::focusWidget()));
            UiDriver::pressEnter();
        }
        // The money forms ask the server whether the account may pay before they check the amount.
        awaitAnswers();
        QCOMPARE(UiDriver::alertMessage(), check);
        UiDriver::pressEnter();
        QVERIFY(!UiDriver::alert());
        if (rowsCloseTheKeyboard || form == QLatin1String("withdrawal"))
            QVERIFY(!qobject_cast<QLineEdit *>(UiDriver::focusWidget()));
        else
            QCOMPARE(UiDriver::focusWidget(), first);
    }

    // Return in each row of the account editors, and in each field of the card form, closes the keyboard
    // and sends nothing, however complete the form.
    void returnInARowClosesTheKeyboard_data()
    {
        QTest::addColumn<QString>("form");
        // Placeholder, then text, for each row, top first.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("action");
        QTest::newRow("contact editor")
            << QStringLiteral("contact editor")
            << QStringList{"详细地址", "上海市浦东新区1号", "邮编",       "200000", "联系人姓名",
                           "张三",     "联系电话",          "13912345678"}
            << QStringLiteral("Cas/UpdateInfo");
        QTest::newRow("login-password change")
            << QStringLiteral("login-password change")
            << QStringList{"请输入旧密码", demo::kPassword, "6-16位,同时包含数字和字母两种", "changed99"}
            << QStringLiteral("Cas/ResetPassword");
        QTest::newRow("trading-password change")
            << QStringLiteral("trading-password change")
            << QStringList{"请输入旧密码",        "123456", "请输入6位纯数字密码", "654321",
                           "请输入6位纯数字密码", "654321"}
            << QStringLiteral("Cas/ResetPaypwd");
        QTest::newRow("trading-password reset") << QStringLiteral("trading-password reset")
                                                << QStringList{"请输入身份证号码",
                                                               "110101199003078888",
                                                               "请正确设置6位纯数字密码",
                                                               "654321",
                                                               "请正确设置6位纯数字密码",
                                                               "654321",
                                                               "请输入验证码",
                                                               "123456"}
                                                << QStringLiteral("Cas/ForgotPaypwd");
        QTest::newRow("referrer editor")
            << QStringLiteral("referrer editor") << QStringList{"推荐人的手机号或邀请码", "13800138001"}
            << QStringLiteral("Cas/UpdateRecommender");
        QTest::newRow("card form") << QStringLiteral("card form")
                                   << QStringList{"请输入真实姓名",           "张三",
                                                  "请输入真实身份证号",       "110101199003078888",
                                                  "(选填)请详细到支行",       "浦东支行",
                                                  "银行卡信息需与持卡人一致", "6222020200112233445",
                                                  "请输入银行预留手机号",     "13912345678"}
                                   << QStringLiteral("Pay/Debit");
    }

    void returnInARowClosesTheKeyboard()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, rows);
        QFETCH(QString, action);
        QVERIFY(openForm(form));
        if (auto *card = top<BangDingBankViewController>())
            card->setBankSelectStr(QStringLiteral("中国工商银行"));
        const QString app = action.section(QLatin1Char('/'), 0, 0);
        const QString name = action.section(QLatin1Char('/'), 1);
        for (qsizetype i = 0; i + 1 < rows.size(); i += 2) {
            // Two rows may ask alike (a password and its repetition): the first still empty is next.
            QLineEdit *row = nullptr;
            for (QLineEdit *candidate : UiDriver::window()->findChildren<QLineEdit *>()) {
                if (candidate->placeholderText() == rows.at(i) && UiDriver::isShown(candidate) &&
                    candidate->text().isEmpty()) {
                    row = candidate;
                    break;
                }
            }
            QVERIFY2(row, qPrintable(rows.at(i)));
            QVERIFY(UiDriver::tap(row));
            QCOMPARE(UiDriver::focusWidget(), row);
            UiDriver::typeKeys(rows.at(i + 1));
            UiDriver::pressEnter();
            QVERIFY2(!row->hasFocus(), qPrintable(rows.at(i)));
            QVERIFY(!qobject_cast<QLineEdit *>(UiDriver::focusWidget()));
            testsupport::expectNothingSent(app, name);
            QVERIFY(!UiDriver::alert());
            QCOMPARE(row->text(), rows.at(i + 1));
        }
        settle();
        QVERIFY(!UiDriver::alert());
        testsupport::expectNothingSent(app, name);
    }

    // The voucher's alert over the order confirmation goes back to the amount the person was typing:
    // the next digits go into it, and the next Return confirms the amount as it now stands.
    void theAmountHasTheFocusAgainAfterTheVouchersAlert()
    {
        auto screen = orderConfirmation();
        // The account holds a voucher for orders from 5,000 yuan.
        server().answer(kCas, QStringLiteral("GetJudgeVoucher"),
                        ScriptedAnswer::ok(QJsonArray{
                            QJsonObject{{"voucher_id", "V1"}, {"voucher_money", 50}, {"use_money", 5000}}}));
        QVERIFY(launchAs(loginRecord()));
        QVERIFY(push(screen));
        QLineEdit *amount = screen->inputMoney();
        QVERIFY(amount);
        QVERIFY(UiDriver::tap(amount));
        UiDriver::typeKeys(QStringLiteral("1000"));
        UiDriver::pressEnter();
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("您投资的钱必须满5000才能使用"));
        UiDriver::pressEnter();
        settle();
        QVERIFY(!UiDriver::alert());
        QCOMPARE(UiDriver::focusWidget(), amount);
        UiDriver::typeKeys(QStringLiteral("0"));
        QCOMPARE(amount->text(), QStringLiteral("10000"));
        UiDriver::pressEnter();
        QVERIFY(server().waitForRequest(testsupport::kOrder, QStringLiteral("MakeOrder")));
        QCOMPARE(server()
                     .requests(testsupport::kOrder, QStringLiteral("MakeOrder"))
                     .last()
                     .form.value("buy_money"),
                 QStringLiteral("10000"));
        awaitAnswers();
    }

    // While the progress indicator holds every touch, the keys edit nothing beneath it.
    void keysUnderTheIndicatorEditNothing()
    {
        QVERIFY(openLogin());
        QLineEdit *phone = field(QStringLiteral("phoneTextField"));
        QLineEdit *password = field(QStringLiteral("passWordTextField"));
        UiDriver::type(phone, demo::kUser.phone);
        UiDriver::type(password, demo::kPassword);
        server().hold(kCas, QStringLiteral("Login"));
        UiDriver::pressEnter();
        QVERIFY(server().waitForRequest(kCas, QStringLiteral("Login")));
        QVERIFY(window()->progressBlocksTouches());
        QCOMPARE(UiDriver::focusWidget(), password);
        UiDriver::typeKeys(QStringLiteral("99"));
        UiDriver::pressKey(Qt::Key_Backspace);
        UiDriver::pressTab();
        UiDriver::typeKeys(QStringLiteral("7"));
        QCOMPARE(password->text(), demo::kPassword);
        QCOMPARE(phone->text(), demo::kUser.phone);
        server().release(kCas, QStringLiteral("Login"));
        awaitAnswers();
    }

    // A second Return on a right login, while the login goes away, sends nothing more.
    void aRightLoginGoesOutOnce()
    {
        server().answer(kCas, QStringLiteral("Login"), ScriptedAnswer::ok(QJsonArray{loginRecord()}));
        QVERIFY(openLogin());
        UiDriver::type(field(QStringLiteral("phoneTextField")), demo::kUser.phone);
        UiDriver::type(field(QStringLiteral("passWordTextField")), demo::kPassword);
        UiDriver::pressEnter();
        QVERIFY(server().waitForRequest(kCas, QStringLiteral("Login")));
        // The answer is in: the login slides away (the clock stands still, so it is on its way).
        awaitAnswers();
        QVERIFY(UiDriver::findByName(QStringLiteral("loginButton")));
        UiDriver::pressEnter();
        testsupport::expectNothingSent(kCas, QStringLiteral("Login"));
        settle();
        QVERIFY(!presented());
        QCOMPARE(server().count(kCas, QStringLiteral("Login")), 1);
        QVERIFY(util::isLoggedIn());
    }

    // With the SMS panel or the password sheet up, the digits a person types go into its field at once,
    // and nothing of them into the form beneath.
    void typingWithThePanelUpFillsItsField_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("SMS panel") << QStringLiteral("SMS panel");
        QTest::newRow("password sheet") << QStringLiteral("password sheet");
    }

    void typingWithThePanelUpFillsItsField()
    {
        QFETCH(QString, form);
        const Opened opened = openDialogOverForm(form);
        QVERIFY(opened.dialog);
        QLineEdit *code = opened.dialog->findChild<QLineEdit *>(QStringLiteral("firmTextField"));
        QVERIFY(code);
        UiDriver::typeKeys(QStringLiteral("123456"));
        QCOMPARE(code->text(), QStringLiteral("123456"));
        QCOMPARE(opened.field->text(), opened.typed);
        shot(QStringLiteral("keys/typed-into-") + QString(form).replace(QLatin1Char(' '), QLatin1Char('-')));
    }

    // A filled login goes out on Return, and the one in the SMS panel and the password sheet confirm.
    void returnSendsWhatIsFilled_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("action");
        QTest::newRow("login") << QStringLiteral("login") << kCas << QStringLiteral("Login");
        QTest::newRow("SMS panel") << QStringLiteral("SMS panel") << kPay << QStringLiteral("Pay");
        QTest::newRow("password sheet")
            << QStringLiteral("password sheet") << kCas << QStringLiteral("WithdrawDeposit");
    }

    void returnSendsWhatIsFilled()
    {
        QFETCH(QString, form);
        QFETCH(QString, app);
        QFETCH(QString, action);
        if (form == QLatin1String("login")) {
            QVERIFY(openLogin());
            UiDriver::type(field(QStringLiteral("phoneTextField")), demo::kUser.phone);
            UiDriver::type(field(QStringLiteral("passWordTextField")), demo::kPassword);
        } else {
            const Opened opened = openDialogOverForm(form);
            QVERIFY(opened.dialog);
            QLineEdit *code = opened.dialog->findChild<QLineEdit *>(QStringLiteral("firmTextField"));
            QVERIFY(code);
            UiDriver::type(code, QStringLiteral("123456"));
        }
        testsupport::expectNothingSent(app, action);
        UiDriver::pressEnter();
        QVERIFY(server().waitForRequest(app, action));
        awaitAnswers();
    }

    void escapeClosesWhatItsCancelCloses_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("share panel") << QStringLiteral("share panel");
        QTest::newRow("broker's share panel") << QStringLiteral("broker's share panel");
        QTest::newRow("picture picker's sheet") << QStringLiteral("picture sheet");
        QTest::newRow("picture picker") << QStringLiteral("picture picker");
        QTest::newRow("presented login") << QStringLiteral("presented login");
    }

    void escapeClosesWhatItsCancelCloses()
    {
        QFETCH(QString, what);
        if (what.endsWith(QLatin1String("share panel"))) {
            server().answer(
                kCas, QStringLiteral("GetShare"),
                ScriptedAnswer::ok(QJsonObject{{QStringLiteral("title"), QStringLiteral("邀请标题")}}));
            if (what == QLatin1String("share panel")) {
                QVERIFY(launchAs(loginRecord()));
                QVERIFY(tapTab(3));
                QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("邀请"))));
            } else {
                QVERIFY(launchAs(demo::brokerLogin()));
                QVERIFY(tapTab(2));
                QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("shareButton"))));
            }
            settle();
            QWidget *panel = UiDriver::findByName(QStringLiteral("shareview"));
            QVERIFY(panel && !UiDriver::shownRect(panel).isEmpty());
            QVERIFY(UiDriver::isShown(UiDriver::findByName(QStringLiteral("backImageView"))));
            QCOMPARE(window()->keyboardOwner(), panel);
            UiDriver::pressEscape();
            settle();
            QVERIFY(UiDriver::shownRect(panel).isEmpty());
            QVERIFY(!UiDriver::findByName(QStringLiteral("backImageView")));
            QVERIFY(platform::frame(app()->tabBar()).top() < platform::Screen::main().height());
            QVERIFY(!window()->keyboardOwner());
        } else if (what.startsWith(QLatin1String("picture"))) {
            QVERIFY(launchAs(loginRecord()));
            auto *screen = push(std::make_shared<AgentCertificationViewController>());
            QVERIFY(screen);
            QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("addBtn"))));
            QVERIFY(UiDriver::actionSheet());
            if (what == QLatin1String("picture picker")) {
                QVERIFY(UiDriver::tapSheetButton(QStringLiteral("相册")));
                settle();
                QVERIFY(platform::ImagePickerController::visiblePicker());
            }
            UiDriver::pressEscape();
            settle();
            QVERIFY(!UiDriver::actionSheet());
            QVERIFY(!platform::ImagePickerController::visiblePicker());
            QCOMPARE(top(), screen);
            QVERIFY(!window()->keyboardOwner());
        } else {
            QVERIFY(openLogin());
            QCOMPARE(app()->tabBarSelectedIndex(), 0);
            UiDriver::pressEscape();
            settle();
            QVERIFY(!presented<LoginViewController>());
            QCOMPARE(app()->tabBarSelectedIndex(), 0);
        }
    }

    // Two quick clicks on "退出登录" present one login; logging in on it leaves no empty login behind.
    void aDoubleClickOnLogoutPresentsOneLogin()
    {
        server().answer(kCas, QStringLiteral("Login"), ScriptedAnswer::ok(QJsonArray{loginRecord()}));
        QVERIFY(launchAs(loginRecord()));
        auto *more = push(std::make_shared<MoreViewController>());
        QVERIFY(more);
        QVERIFY(UiDriver::doubleClick(more->logoutButton(), QPoint(-1, -1), 40));
        settle();
        auto *login = presented<LoginViewController>();
        QVERIFY(login);
        QVERIFY(!login->navigationController()->presentedViewController());
        int logins = 0;
        for (QWidget *child :
             UiDriver::window()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (UiDriver::isShown(child) && child->findChild<QWidget *>(QStringLiteral("loginButton")))
                ++logins;
        }
        QCOMPARE(logins, 1);

        UiDriver::type(field(QStringLiteral("phoneTextField")), demo::kUser.phone);
        UiDriver::type(field(QStringLiteral("passWordTextField")), demo::kPassword);
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton"))));
        QVERIFY(server().waitForRequest(kCas, QStringLiteral("Login")));
        settle();
        QVERIFY(!presented());
        QVERIFY(!UiDriver::findByName(QStringLiteral("loginButton")));
        QVERIFY(util::isLoggedIn());
        QCOMPARE(app()->tabBarSelectedIndex(), 0);
    }

    void aDialogOverAFormAtEachSize_data() { testsupport::addDeviceRows(); }

    // For a person to look at: the check over the login, the code panel over the card form.
    void aDialogOverAFormAtEachSize()
    {
        QFETCH(QString, device);
        QVERIFY(useDevice(device));
        Opened opened = openDialogOverForm(QStringLiteral("alert"));
        QVERIFY(opened.dialog);
        UiDriver::pressTab();
        shot(QStringLiteral("keys/alert-over-login"));
        UiDriver::pressEscape();
        QCOMPARE(UiDriver::focusWidget(), opened.field.data());
        // A new run on the same device.
        QVERIFY(useDevice(device));
        opened = openDialogOverForm(QStringLiteral("SMS panel"));
        QVERIFY(opened.dialog);
        UiDriver::pressTab();
        UiDriver::typeKeys(QStringLiteral("1234"));
        UiDriver::advance(400);
        shot(QStringLiteral("keys/sms-panel-over-binding"));
        UiDriver::pressEscape();
        settle();
        QCOMPARE(UiDriver::focusWidget(), opened.field.data());
    }
};

QELUX_TEST_MAIN(tst_KeysWalk)
#include "tst_KeysWalk.moc"
