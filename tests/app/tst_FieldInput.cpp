// What each field takes, typed and pasted through the window as a person does it: what its keyboard on the
// phone types (the digits on a number pad, the digits and one point on a decimal pad, anything on the default
// keyboard), the same text typed or pasted, nothing cut. What is too long or malformed for a screen's check
// reaches that check; what no check judges goes to the server as typed.
#include "support/Demo.h"
#include "support/DemoRecords.h"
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

#include "platform/InputRules.h"
#include "platform/MessageComposeViewController.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using testsupport::kCas;
using testsupport::kGoods;
using testsupport::kSystem;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;
using Composer = platform::MessageComposeViewController;

namespace {

// Clipboard text for the context-menu paste. Of "+86 139-1234-5678" the contact phone field must
// keep only the thirteen digits "8613912345678", with the plus, blanks and dashes dropped.
const QString kPastedPhone = QStringLiteral("+86 139-1234-5678");

// One product record, built by demo::product with "0" and the goods_name replaced. It serves both
// as the GetGoodsDetail answer and as the order confirmation's data dictionary, so both see the
// same product.
QJsonObject product()
{
    return demo::product(QStringLiteral("0"),
                         {{QStringLiteral("goods_name"), QStringLiteral("稳盈宝 90天")}});
}

// The single bank card the MyBankcard answer lists. The screens that show the account's card read
// it from that answer.
QJsonObject card()
{
    return {{QStringLiteral("bank_name"), QStringLiteral("招商银行")},
            {QStringLiteral("bank_no"), QStringLiteral("1234")},
            {QStringLiteral("phonebankcard"), QStringLiteral("13912345678")},
            {QStringLiteral("quota"), QStringLiteral("单笔5万，单日5万")}};
}

} // namespace

// Data-driven screen tests. Each row opens one screen through open(), finds a field by its exact
// placeholder text and drives it with key presses or Ctrl+V. Then it checks the field's text, the
// alert, or the recorded request form.
class tst_FieldInput : public testsupport::ScreenTest
{
    Q_OBJECT

    void launchLoggedIn()
    {
        // The answers are scripted before the launch, so any screen opened afterwards finds them
        // when its loading asks. Each one is keyed by the service and the action name.
        server().answer(kCas, QStringLiteral("MyBankcard"), ScriptedAnswer::ok(QJsonArray{card()}));
        server().answer(
            kCas, QStringLiteral("GetUserMoneyDetail"),
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("asset"), QStringLiteral("1280.50")},
                                           {QStringLiteral("asset_sum"), QStringLiteral("1280.50")}}));
        // An empty voucher list, so the order confirmation finds no voucher and raises no voucher
        // alert while an amount is entered.
        server().answer(kCas, QStringLiteral("GetJudgeVoucher"), ScriptedAnswer::ok(QJsonArray{}));
        // The same product() record as the order confirmation's data dictionary, so both see the
        // same goods_name.
        server().answer(kGoods, QStringLiteral("GetGoodsDetail"), ScriptedAnswer::ok(product()));
        server().answer(kSystem, QStringLiteral("GetAgreement"),
                        ScriptedAnswer::ok(QJsonArray{QJsonObject{
                            {QStringLiteral("note_generalize"), QStringLiteral("<p>邀请</p>")}}}));
        // QVERIFY here returns only from this helper. A launch failure is recorded, but open() and
        // the test body still run on.
        QVERIFY(launchAs(demo::kUser.login({{QStringLiteral("pay_pwd"), QStringLiteral("1")},
                                            {QStringLiteral("bank_id"), QStringLiteral("1")},
                                            {QStringLiteral("is_ecoman"), QStringLiteral("1")},
                                            // The contact details, none saved yet.
                                            {QStringLiteral("address"), QString()},
                                            {QStringLiteral("zip_code"), QString()},
                                            {QStringLiteral("contacts_person"), QString()},
                                            {QStringLiteral("contacts_phone"), QString()}})));
    }

    // Pushed at once, the tab bar away, as a screen opened from anywhere; what its loading raised is up.
    void show(std::shared_ptr<platform::ViewController> screen)
    {
        // The screen is pushed with false as the second argument. settle() then runs until its
        // loading requests are answered, so what they raise is on screen before the first tap.
        push(std::move(screen), false);
        settle();
    }

    // A panel over a bare screen, as the payment screens lay it.
    template<class Panel> void showPanel()
    {
        // The panel is laid over a bare host screen rather than over the payment screen. Only its
        // own field is tested, not what lies beneath it.
        testsupport::HostScreen *host = pushHost();
        // The panel's bounds cover the whole main screen from the origin, the size it is given
        // over the payment screens.
        const QRectF bounds(0, 0, platform::Screen::main().width(), platform::Screen::main().height());
        auto *panel = new Panel(bounds);
        // creatHUDUI builds the panel's fields. It runs before the panel is added and settled, so
        // its placeholder can be found at once.
        panel->creatHUDUI();
        platform::addSubview(host->view(), panel);
        settle();
    }

    // Opens the screen the way its opener does, as far as its field needs.
    void open(const QString &screen)
    {
        // The login alone launches logged out, with an empty record. It returns before
        // launchLoggedIn, so none of the logged-in answers are scripted for it.
        if (screen == QLatin1String("login")) {
            QVERIFY(launchAs({}));
            // The tab stays where it was: the login is presented over it.
            QVERIFY(tapTab(3));
            settle();
            return;
        }
        // Every other screen needs a logged-in account and the answers scripted above. An
        // unmatched name still launches before it reaches QFAIL.
        launchLoggedIn();
        // Screen names are compared exactly. A name that matches no branch falls through to the
        // QFAIL at the end and fails that row.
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
            // The product data and the judge string "0" are set before show(), so the screen's
            // loading already sees them.
            auto ensure = std::make_shared<EnsureViewController>();
            ensure->setDataDict(product());
            ensure->setJudgeString(QStringLiteral("0"));
            show(ensure);
        } else if (screen == QLatin1String("reservation")) {
            // The reservation is a product detail screen set up through its setters before it is
            // shown. The data row's placeholder "1000元起投,100元递增" carries the same 1000 and 100
            // given here as the low and increasing pay.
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
        // The loop never breaks, so of several shown fields with this placeholder the last one
        // findChildren lists is returned. Hidden fields never match, and the result is null when
        // none is shown.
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
        // Returns null when the field is absent, the tap fails, or the tap leaves the focus
        // elsewhere. A caller's QVERIFY on the result therefore also catches a field that cannot
        // take the focus.
        QLineEdit *field = fieldWithPlaceholder(placeholder);
        if (!field || !UiDriver::tap(field))
            return nullptr;
        settle();
        // The focus check comes after settle(), so a focus change that happens only once the tap's
        // events run is still seen.
        return UiDriver::focusWidget() == field ? field : nullptr;
    }

    static void paste(const QString &text)
    {
        // The text goes to the system clipboard first. Ctrl+V sent to the window then reaches
        // whichever widget has the focus, so a clickInto or a tap must come before it.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(UiDriver::window()->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        // Events are processed so the focused field has applied the paste before the caller reads
        // its text.
        UiDriver::processEvents();
    }

    // Types the entries (placeholder, text, ...) into their fields, each after a click into it.
    static bool typeInto(const QStringList &entries)
    {
        // Entries come in pairs of placeholder and text. With six entries, i takes 0, 2 and 4. An
        // odd last entry has no text and is skipped by the i + 1 bound.
        for (qsizetype i = 0; i + 1 < entries.size(); i += 2) {
            // Two fields may ask alike (a password and its repetition): the first still empty is next.
            QLineEdit *next = nullptr;
            for (QLineEdit *field : UiDriver::window()->findChildren<QLineEdit *>()) {
                if (field->placeholderText() == entries.at(i) && UiDriver::isShown(field) &&
                    field->text().isEmpty()) {
                    next = field;
                    break;
                }
            }
            // The focus is checked after settle(). On a missing field or a lost focus the
            // placeholder is logged and false returned, which the caller's QVERIFY turns into a
            // failure.
            QLineEdit *field = next && UiDriver::tap(next) ? next : nullptr;
            settle();
            if (!field || UiDriver::focusWidget() != field) {
                qWarning() << "no field" << entries.at(i);
                return false;
            }
            // The text is typed key by key, so the field's input rules apply to each key as they
            // do for a person.
            UiDriver::typeKeys(entries.at(i + 1));
        }
        return true;
    }

    // Taps the button with this title, the form scrolled to it where it lies below the screen.
    static bool tapButton(const QString &title)
    {
        // Returns false when no widget shows this title. Then no scrolling or tap happens.
        QWidget *button = UiDriver::findByText(title);
        if (!button)
            return false;
        // A form inside the scroll view named bigScrollView is scrolled to its maximum offset, its
        // bottom, so a button lying below the screen is visible before the tap. Screens without it
        // are tapped as they lie.
        if (auto *scroll =
                UiDriver::window()->findChild<platform::ScrollView *>(QStringLiteral("bigScrollView")))
            scroll->setContentOffset(scroll->maximumContentOffset());
        settle();
        return UiDriver::tap(button);
    }

private Q_SLOTS:
    // The base init runs first. The composer is then allowed to send text and its outbox is
    // emptied, so the SMS promotion can present it and no row sees an earlier row's messages.
    void init()
    {
        ScreenTest::init();
        Composer::setCanSendText(true);
        Composer::clearOutbox();
    }

    // Every field that takes less than any text, and the fields beside them: the text typed key by key,
    // then the same characters pasted, over-long and malformed for the screen's check as they are.
    void fieldsTakeWhatTheirKeyboardTypes_data()
    {
        // Each row gives the screen to open, the exact placeholder of its field, the text entered
        // and the text the field must then show.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("shown");

        // A mobile number as contacts and web pages write it, thirteen digits in all.
        const QString phone = QStringLiteral("+86 139-1234-5678");
        // The phone without its plus, blanks and dashes: "86" + "139" + "1234" + "5678", thirteen
        // digits, none cut at eleven.
        const QString phoneDigits = QStringLiteral("8613912345678");
        // Seven digits, a letter and a blank among them.
        const QString code = QStringLiteral("12a345 67");
        // "12a345 67" without the letter and the blank: seven digits, kept whole though the codes
        // checked elsewhere have six.
        const QString codeDigits = QStringLiteral("1234567");
        // Nineteen characters of every kind.
        const QString password = QStringLiteral("abcd 1234efgh5678X!");
        // Ten figures before the point, three after it, a second point and group separators.
        const QString amount = QStringLiteral("1,234,567,890.12.5");
        // The group commas are dropped, giving "1234567890.12.5". The second point is then dropped
        // as a decimal pad types only one, giving "1234567890.125".
        const QString amountShown = QStringLiteral("1234567890.125");
        // These two placeholders differ only in their comma, ASCII in one and full-width "，" in
        // the other. The placeholder match is exact, so each row names the one its screen uses.
        const QString sixToSixteen = QStringLiteral("6-16位,同时包含数字和字母两种");
        const QString sixToSixteenWide = QStringLiteral("6-16位，同时包含数字和字母两种");

        // Number pads.
        QTest::newRow("login phone") << "login"
                                     << "请输入您的手机号码" << phone << phoneDigits;
        QTest::newRow("registration phone") << "registration"
                                            << "请输入您的手机号" << phone << phoneDigits;
        QTest::newRow("forgotten-password phone") << "forgotten password"
                                                  << "请输入您的手机号" << phone << phoneDigits;
        QTest::newRow("forgotten-password code") << "forgotten password"
                                                 << "请输入验证码" << code << codeDigits;
        QTest::newRow("trading password set") << "trading-password set"
                                              << "请设置6位纯数字密码" << code << codeDigits;
        QTest::newRow("trading password set again") << "trading-password set"
                                                    << "请再次输入密码" << code << codeDigits;
        QTest::newRow("reset code") << "trading-password reset"
                                    << "请输入验证码" << code << codeDigits;
        // A blank and a dash are dropped from the postcode, and all seven digits stay: no
        // six-digit cut.
        QTest::newRow("postcode") << "contact"
                                  << "邮编" << QStringLiteral("200 000-1") << QStringLiteral("2000001");
        QTest::newRow("contact phone") << "contact"
                                       << "联系电话" << phone << phoneDigits;
        // The leading blank belongs to the placeholder itself, as do the four trailing blanks of
        // the two panel rows below. Without them the exact match finds no field.
        QTest::newRow("SMS number") << "SMS promotion"
                                    << " 请输入好友手机号" << phone << phoneDigits;
        QTest::newRow("card number") << "bank card binding"
                                     << "银行卡信息需与持卡人一致"
                                     << QStringLiteral("6222 0202 0011 2233 445")
                                     << QStringLiteral("6222020200112233445");
        QTest::newRow("bank's phone") << "bank card binding"
                                      << "请输入银行预留手机号" << phone << phoneDigits;
        // This amount is on a number pad, so unlike the decimal pads its point is dropped too:
        // "1,000.50" becomes "100050".
        QTest::newRow("reservation amount")
            << "reservation"
            << "1000元起投,100元递增" << QStringLiteral("1,000.50") << QStringLiteral("100050");
        QTest::newRow("trading-password sheet") << "trading-password sheet"
                                                << "请输入交易密码    " << code << codeDigits;
        QTest::newRow("SMS payment code") << "SMS payment panel"
                                          << "请输入短信校验码    " << code << codeDigits;
        // Decimal pads.
        QTest::newRow("top-up amount") << "top-up"
                                       << "100元起" << amount << amountShown;
        QTest::newRow("withdrawal amount") << "withdrawal"
                                           << "2元起" << amount << amountShown;
        QTest::newRow("order amount") << "order confirmation"
                                      << "100元递增，50000元最高" << amount << amountShown;
        // Default keyboards: everything, as long as it is.
        QTest::newRow("login password") << "login"
                                        << "请输入密码" << password << password;
        QTest::newRow("registration code") << "registration"
                                           << "请输入验证码" << code << code;
        QTest::newRow("registration password")
            << "registration step 2" << sixToSixteen << password << password;
        QTest::newRow("reset new login password")
            << "forgotten password" << sixToSixteenWide << password << password;
        QTest::newRow("old login password") << "login-password change"
                                            << "请输入旧密码" << password << password;
        QTest::newRow("new login password")
            << "login-password change" << sixToSixteen << password << password;
        QTest::newRow("old trading password") << "trading-password change"
                                              << "请输入旧密码" << code << code;
        QTest::newRow("new trading password") << "trading-password change"
                                              << "请输入6位纯数字密码" << code << code;
        QTest::newRow("reset trading password") << "trading-password reset"
                                                << "请正确设置6位纯数字密码" << code << code;
        QTest::newRow("order trading password") << "payment confirmation"
                                                << "请输入交易密码" << code << code;
        QTest::newRow("address") << "contact"
                                 << "详细地址" << QStringLiteral("上海市 浦东新区 1号, Room 8")
                                 << QStringLiteral("上海市 浦东新区 1号, Room 8");
    }

    // The same characters are checked twice, typed and then pasted, and both must give the same
    // shown text.
    void fieldsTakeWhatTheirKeyboardTypes()
    {
        QFETCH(QString, screen);
        QFETCH(QString, placeholder);
        QFETCH(QString, entered);
        QFETCH(QString, shown);
        open(screen);
        QLineEdit *field = clickInto(placeholder);
        QVERIFY2(field, qPrintable(placeholder));
        UiDriver::typeKeys(entered);
        QCOMPARE(field->text(), shown);

        // The same characters pasted into the emptied field.
        field->clear();
        paste(entered);
        QCOMPARE(field->text(), shown);
    }

    // A paste is typed where the caret stands, over what is selected: a decimal pad keeps one point.
    void aPasteGoesWhereTheCaretIs_data()
    {
        // Each row starts from "100.5" in the top-up amount. The selection from selectFrom of
        // selectLength characters is replaced by the paste.
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectFrom");
        QTest::addColumn<int>("selectLength");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        // The caret is at the end and a point is already there, so the pasted point is dropped and
        // "025" is appended: "100.5025".
        QTest::newRow("at the end, a point already there") << "100.5" << 5 << 0 << "0.25"
                                                           << "100.5025";
        // The selected point is replaced, leaving "100|5". The pasted point is now the only one
        // and is kept: "100" + "1.25" + "5" = "1001.255".
        QTest::newRow("over the point") << "100.5" << 3 << 1 << "1.25"
                                        << "1001.255";
        // The "¥" and the comma are dropped. The rest, "2000.00", replaces all five selected
        // characters.
        QTest::newRow("over everything") << "100.5" << 0 << 5 << "¥2,000.00"
                                         << "2000.00";
        // Nothing in "元" is typable on the pad, so the paste changes nothing. Even the selection
        // stays, and the text is still "100.5".
        QTest::newRow("nothing a pad types") << "100.5" << 0 << 5 << "元"
                                             << "100.5";
    }

    void aPasteGoesWhereTheCaretIs()
    {
        QFETCH(QString, before);
        QFETCH(int, selectFrom);
        QFETCH(int, selectLength);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        open(QStringLiteral("top-up"));
        QLineEdit *field = clickInto(QStringLiteral("100元起"));
        QVERIFY(field);
        UiDriver::typeKeys(before);
        field->setSelection(selectFrom, selectLength);
        // With nothing selected, the caret is placed explicitly at selectFrom so the paste lands
        // there.
        if (selectLength == 0)
            field->setCursorPosition(selectFrom);
        paste(pasted);
        QCOMPARE(field->text(), shown);
    }

    // Only a text longer than any field holds stops input: a paste of it is refused whole, never cut.
    void aPasteLongerThanAFieldHoldsIsRefusedWhole()
    {
        open(QStringLiteral("contact"));
        QLineEdit *field = clickInto(QStringLiteral("详细地址"));
        QVERIFY(field);
        // One character over kFieldMaxLength is refused as a whole: the field stays empty rather
        // than taking a cut prefix.
        paste(QString(platform::kFieldMaxLength + 1, QLatin1Char('x')));
        QCOMPARE(field->text(), QString());
        // Exactly kFieldMaxLength copies of U+4E2D, one QString unit each, is the longest text
        // taken whole.
        const QString longest(platform::kFieldMaxLength, QChar(0x4e2d));
        paste(longest);
        QCOMPARE(field->text(), longest);
        // Once the field is full, neither a typed key nor a pasted one is taken, and the text
        // stays exactly the longest.
        UiDriver::typeKeys(QStringLiteral("a"));
        paste(QStringLiteral("b"));
        QCOMPARE(field->text(), longest);
    }

    // What the screen's check judges reaches it, and what no check judges goes out as it was typed.
    void whatIsTypedReachesItsCheckOrGoesAsTyped_data()
    {
        // Each row opens a screen, fills its fields through typeInto, taps the button and then
        // checks either the request sent or the alert shown.
        QTest::addColumn<QString>("screen");
        // Placeholder, then text, for each field filled.
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("action");
        // The request's field and the value it carries; or, with no field, the check's alert.
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("expected");

        const QString phone = QStringLiteral("+86 139-1234-5678");
        const QString phoneDigits = QStringLiteral("8613912345678");
        // Twenty characters: "abcd" "1234" "efgh" "5678" "XYZ" "!".
        const QString longPassword = QStringLiteral("abcd1234efgh5678XYZ!");
        // Seventeen characters, eight letters and nine digits: one over the sixteen the password
        // placeholders name.
        const QString seventeen = QStringLiteral("abcdefgh123456789");
        const QString sixToSixteen = QStringLiteral("6-16位,同时包含数字和字母两种");
        const QString sixToSixteenWide = QStringLiteral("6-16位，同时包含数字和字母两种");

        // The login has no length check on the phone, so the thirteen typed digits go out in the
        // phone field.
        QTest::newRow("login phone of thirteen digits")
            << "login" << QStringList{"请输入您的手机号码", phone, "请输入密码", demo::kPassword} << "登录"
            << "Cas/Login"
            << "phone" << phoneDigits;
        QTest::newRow("login password of twenty")
            << "login" << QStringList{"请输入您的手机号码", demo::kUser.phone, "请输入密码", longPassword}
            << "登录"
            << "Cas/Login"
            << "password" << longPassword;
        // Registration checks the phone before it asks for a code: the alert shows, and SendCode
        // is never sent.
        QTest::newRow("registration phone of thirteen digits")
            << "registration" << QStringList{"请输入您的手机号", phone} << "获取验证码"
            << "Cas/SendCode" << QString() << "手机号格式不正确";
        // The code field on a default keyboard takes letters and the blank, and the whole text
        // reaches CheckCode unchanged.
        QTest::newRow("registration code as typed")
            << "registration"
            << QStringList{"请输入您的手机号", "13912345678", "请输入验证码", "验证码 1234567"} << "下一步"
            << "Cas/CheckCode"
            << "code"
            << "验证码 1234567";
        QTest::newRow("registration password of seventeen")
            << "registration step 2" << QStringList{sixToSixteen, seventeen} << "注册完成"
            << "Cas/Signup" << QString() << "请输入6-16位,同时包含数字和字母两种";
        // A seven-digit code is not checked here and goes out whole in the code field. The new
        // password "abc123" passes the screen's check.
        QTest::newRow("forgotten-password code of seven")
            << "forgotten password" << QStringList{"请输入您的手机号", "13912345678",    "请输入验证码",
                                                   "1234567",          sixToSixteenWide, "abc123"}
            << "确定"
            << "Cas/ForgotPassword"
            << "code"
            << "1234567";
        QTest::newRow("forgotten password of seventeen")
            << "forgotten password" << QStringList{"请输入您的手机号", "13912345678",    "请输入验证码",
                                                   "123456",           sixToSixteenWide, seventeen}
            << "确定"
            << "Cas/ForgotPassword" << QString() << "密码格式不正确";
        QTest::newRow("old login password of twenty")
            << "login-password change" << QStringList{"请输入旧密码", longPassword, sixToSixteen, "abc123"}
            << "确定"
            << "Cas/ResetPassword"
            << "oldpassword" << longPassword;
        QTest::newRow("new login password of seventeen")
            << "login-password change" << QStringList{"请输入旧密码", "abc123", sixToSixteen, seventeen}
            << "确定"
            << "Cas/ResetPassword" << QString() << "请输入含有字母和数字6-16位";
        // Seven digits typed twice fail the six-digit check, so SetPaypwd is never sent.
        QTest::newRow("trading password of seven")
            << "trading-password set"
            << QStringList{"请设置6位纯数字密码", "1234567", "请再次输入密码", "1234567"} << "确定"
            << "Cas/SetPaypwd" << QString() << "请正确设置6位纯数字密码";
        QTest::newRow("trading-password change of seven")
            << "trading-password change"
            << QStringList{"请输入旧密码",        "1234567", "请输入6位纯数字密码", "1234567",
                           "请输入6位纯数字密码", "1234567"}
            << "确定"
            << "Cas/ResetPaypwd" << QString() << "请正确设置6位纯数字密码";
        QTest::newRow("trading-password reset of seven")
            << "trading-password reset" << QStringList{"请正确设置6位纯数字密码",
                                                       "1234567",
                                                       "请正确设置6位纯数字密码",
                                                       "1234567",
                                                       "请输入验证码",
                                                       "123456"}
            << "确定"
            << "Cas/ForgotPaypwd" << QString() << "请正确设置6位纯数字密码";
        // The eight-digit code goes out whole, while both six-digit passwords pass.
        QTest::newRow("reset code of eight")
            << "trading-password reset" << QStringList{"请正确设置6位纯数字密码",
                                                       "123456",
                                                       "请正确设置6位纯数字密码",
                                                       "123456",
                                                       "请输入验证码",
                                                       "12345678"}
            << "确定"
            << "Cas/ForgotPaypwd"
            << "code"
            << "12345678";
        QTest::newRow("contact phone of thirteen digits")
            << "contact" << QStringList{"详细地址", "上海市浦东新区1号", "邮编", "200000", "联系人姓名",
                                        "张三",     "联系电话",          phone}
            << "保存"
            << "Cas/UpdateInfo" << QString() << "请填写正确的手机号";
        // The bank's phone goes out to Pay/Debit as its thirteen digits, without its plus, blanks
        // or dashes.
        QTest::newRow("bank's phone of thirteen digits")
            << "bank card binding" << QStringList{"请输入真实姓名",           "张三",
                                                  "请输入真实身份证号",       "110101199003078888",
                                                  "银行卡信息需与持卡人一致", "6222020200112233445",
                                                  "请输入银行预留手机号",     phone}
            << "确认"
            << "Pay/Debit"
            << "phone" << phoneDigits;
        // For the SMS promotion no request is checked. The action "composer" makes the test read
        // the presented composer's recipients instead.
        QTest::newRow("SMS number of thirteen digits")
            << "SMS promotion" << QStringList{" 请输入好友手机号", phone} << "免费发送短信"
            << "composer"
            << "recipient" << phoneDigits;
        QTest::newRow("SMS payment code of seven")
            << "SMS payment panel" << QStringList{"请输入短信校验码    ", "1234567"} << "确定"
            << "Pay/Pay"
            << "check_code"
            << "1234567";
        // Three decimals are not rejected and go out as typed in buy_money.
        QTest::newRow("order amount of three decimals")
            << "order confirmation" << QStringList{"100元递增，50000元最高", "1000.125"} << "确定订单"
            << "Order/MakeOrder"
            << "buy_money"
            << "1000.125";
    }

    void whatIsTypedReachesItsCheckOrGoesAsTyped()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, entries);
        QFETCH(QString, button);
        QFETCH(QString, action);
        QFETCH(QString, param);
        QFETCH(QString, expected);
        open(screen);
        // The bank is set on the screen directly, since the entries only fill line edits.
        if (screen == QLatin1String("bank card binding"))
            top<BangDingBankViewController>()->setBankSelectStr(QStringLiteral("中国工商银行"));
        QVERIFY(typeInto(entries));
        QVERIFY2(tapButton(button), qPrintable(button));

        if (action == QLatin1String("composer")) {
            settle();
            Composer *composer = Composer::visibleComposer();
            QVERIFY(composer);
            // The recipient list must hold exactly one entry, the digits as the field keeps them.
            QCOMPARE(composer->recipients(), QStringList{expected});
            return;
        }
        // "Cas/Login" splits into "Cas" and "Login". The second section runs to the end of the
        // string.
        const QString app = action.section(QLatin1Char('/'), 0, 0);
        const QString name = action.section(QLatin1Char('/'), 1);
        if (param.isEmpty()) {
            // No request may go out for the action, and the alert must carry the check's message.
            testsupport::expectNothingSent(app, name);
            QCOMPARE(UiDriver::alertMessage(), expected);
            return;
        }
        QVERIFY(server().waitForRequest(app, name));
        // The last request for the action is read, so a repeated send still checks the latest
        // form.
        QCOMPARE(server().requests(app, name).last().form.value(param), expected);
        settle();
    }

    // A text longer than the stored record kept before is saved, shown again and sent again whole: changing
    // only the postcode sends the address the person saved.
    void aLongAddressComesBackWhole()
    {
        // The UpdateInfo answer echoes the four contact fields from the request. What the editor
        // sent is thus what it reads back when it is opened again.
        server().answerWith(
            kCas, QStringLiteral("UpdateInfo"), [](const testsupport::RecordedRequest &request) {
                QJsonObject data;
                for (const char *key : {"address", "zip_code", "contacts_person", "contacts_phone"})
                    data.insert(QLatin1String(key), request.form.value(QLatin1String(key)));
                return ScriptedAnswer::ok(data);
            });
        open(QStringLiteral("contact"));
        QString address;
        // The 21-character street text is repeated 72 times, 1512 characters, then cut to exactly
        // 1495.
        while (address.size() < 1495)
            address += QStringLiteral("上海市浦东新区世纪大道100号环球金融中心");
        address.truncate(1495);
        QVERIFY(clickInto(QStringLiteral("详细地址")));
        // The address is pasted whole. A paste is taken whole or refused, so the later comparisons
        // pass only if all 1495 characters fit the field.
        paste(address);
        QVERIFY(
            typeInto({QStringLiteral("邮编"), QStringLiteral("200000"), QStringLiteral("联系人姓名"),
                      QStringLiteral("张三"), QStringLiteral("联系电话"), QStringLiteral("13912345678")}));
        QVERIFY(tapButton(QStringLiteral("保存")));
        QVERIFY(server().waitForRequest(kCas, QStringLiteral("UpdateInfo")));
        // Settled so the save's answer has arrived before the success tip is checked.
        settle();
        testsupport::expectTip(QStringLiteral("联系人信息修改成功"));
        settle();

        // Opened again, the editor shows the address whole; only the postcode changes.
        show(std::make_shared<ContactViewController>());
        QLineEdit *shown = fieldWithPlaceholder(QStringLiteral("详细地址"));
        QVERIFY(shown);
        QCOMPARE(shown->text(), address);
        // Only the postcode is selected and retyped. The address field is left untouched, so the
        // second save must carry it unchanged.
        QLineEdit *postcode = clickInto(QStringLiteral("邮编"));
        QVERIFY(postcode);
        postcode->selectAll();
        UiDriver::typeKeys(QStringLiteral("200120"));
        QVERIFY(tapButton(QStringLiteral("保存")));
        // The 2 waits for the second UpdateInfo request, the one from this save.
        QVERIFY(server().waitForRequest(kCas, QStringLiteral("UpdateInfo"), 2));
        const testsupport::RecordedRequest second =
            server().requests(kCas, QStringLiteral("UpdateInfo")).last();
        QCOMPARE(second.form.value(QStringLiteral("zip_code")), QStringLiteral("200120"));
        // The sizes are compared first, so a cut address fails on its length before its text is
        // compared.
        QCOMPARE(second.form.value(QStringLiteral("address")).size(), address.size());
        QCOMPARE(second.form.value(QStringLiteral("address")), address);
        settle();
    }

    void pasteFromTheFieldsMenuKeepsTheDigits()
    {
        open(QStringLiteral("contact"));
        QLineEdit *field = clickInto(QStringLiteral("联系电话"));
        QVERIFY(field);
        QGuiApplication::clipboard()->setText(kPastedPhone);
        // A mouse context-menu event at the field's centre makes the field open its own menu,
        // which then becomes the active popup.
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
        // The menu's own paste must filter the text as Ctrl+V does, keeping only the digits.
        pasteAction->trigger();
        menu->close();
        UiDriver::processEvents();
        QCOMPARE(field->text(), QStringLiteral("8613912345678"));
    }

    void programTextIsKept()
    {
        // What the server stored shows as it is, even where the field would not take it typed.
        open(QStringLiteral("contact"));
        QLineEdit *field = fieldWithPlaceholder(QStringLiteral("联系电话"));
        QVERIFY(field);
        // setText from code bypasses the key rules, so the dash and the blank stay, where typing
        // would have dropped them.
        field->setText(QStringLiteral("021-6123 4567"));
        QCOMPARE(field->text(), QStringLiteral("021-6123 4567"));
    }
};

QELUX_TEST_MAIN(tst_FieldInput)
#include "tst_FieldInput.moc"
