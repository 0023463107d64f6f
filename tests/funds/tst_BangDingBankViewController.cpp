/*
 * Tests the bank-card binding form against a scripted test server. Each test logs in as a payer,
 * fills the form through the UI driver and taps confirm. It then checks which Debit, Certificate
 * or Iskamiok requests reach the server, and which tip, panel or screen follows. The helpers build
 * on each other: open pushes a form, fill and fillAll type into it, openBankPage scripts the Debit
 * and Certificate answers and returns the presented bank page, and backFromTheBank sends that page
 * to its return address. Server answers must be scripted before the tap that sends the request.
 */
#include "FundsTesting.h"

#include "support/DeviceRows.h"
#include "support/LogRecorder.h"
#include "support/TestMain.h"

#include "core/model/UserModel.h"
#include "core/util/LoginState.h"
#include "funds/BangDingBankViewController.h"
#include "funds/BangdingBankTableViewCell.h"
#include "funds/BangdingRemindViewController.h"
#include "funds/CustemConfirmView.h"
#include "funds/XuanZeBankViewController.h"
#include "funds/ZhaoShangBankViewController.h"
#include "ui/common/CustomButton.h"

#include "platform/Keyboard.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "platform/WebView.h"

#include <QSignalSpy>

#include <optional>

using namespace fundstest;

namespace {
// Request names under kPay that the tests script and count: the debit that starts a binding, the
// certificate that brings the bank page, and the verdict query polled after the bank returns.
const QString kDebit = QStringLiteral("Debit");
const QString kCertificate = QStringLiteral("Certificate");
const QString kIskamiok = QStringLiteral("Iskamiok");

// The bank's page as a bank would send it: a form that posts the card password to the bank.
QString bankPage(const QUrl &action)
{
    // The action URL fills %1, so when the page's own script submits the form, the card password
    // is posted to the test server, where the test can read it.
    return QStringLiteral("<html><body><p>招商银行 卡密鉴权</p><form id=\"cardPasswordForm\" method=\"post\" "
                          "action=\"%1\"><input type=\"password\" name=\"card_password\">"
                          "<input type=\"hidden\" name=\"return_url\" value=\"qwert\"></form></body></html>")
        .arg(action.toString());
}

} // namespace

class tst_BangDingBankViewController : public testsupport::ScreenTest
{
    Q_OBJECT

    BangDingBankViewController *open(const QString &marker = QString())
    {
        // Returning nullptr lets each caller's QVERIFY(form) fail the test cleanly instead of
        // dereferencing a missing screen.
        if (!launchAs(payerLogin()))
            return nullptr;
        auto form = std::make_shared<BangDingBankViewController>();
        // The marker is set before the push so the form carries it through the binding; an empty
        // default means no marker, and otherBankGoesStraightToTheCode sees "设置" come back on the
        // result screen.
        form->setIscataoryStr(marker);
        push(form);
        return top<BangDingBankViewController>();
    }

    // A null bank leaves the selection untouched, so checksInOrder can test the "请选择银行" check; an
    // empty branch skips the branch field, so subbank_name is left out of the debit.
    static void fill(BangDingBankViewController *form, const QString &name, const QString &idCard,
                     const QString &bank, const QString &cardNo, const QString &phone,
                     const QString &branch = QString())
    {
        // Chinese comes in through an input method, as committed text.
        form->oneTextfield()->insert(name);
        // Digits are typed key by key, unlike the Chinese fields, which are inserted as committed
        // text.
        UiDriver::type(form->twoTextfield(), idCard);
        if (!bank.isNull())
            form->setBankSelectStr(bank);
        UiDriver::type(form->fourTextfield(), cardNo);
        UiDriver::type(form->phoneTextField(), phone);
        if (!branch.isEmpty())
            form->jiaTextField()->insert(branch);
    }

    // One valid set of values for every field; only the bank can vary, so openBankPage can choose
    // 招商银行.
    static void fillAll(BangDingBankViewController *form,
                        const QString &bank = QStringLiteral("中国工商银行"))
    {
        fill(form, QStringLiteral("张三"), QStringLiteral("110101199003078888"), bank,
             QStringLiteral("6222020200112233445"), QStringLiteral("13912345678"));
    }

    // Only direct children of the form's view count; a nullptr result tells the tests that the
    // SMS-code step was never reached.
    static CustemConfirmView *smsPanel(BangDingBankViewController *form)
    {
        return form->view()->findChild<CustemConfirmView *>(QString(), Qt::FindDirectChildrenOnly);
    }

    // The bank page up on screen, its page loaded.
    ZhaoShangBankViewController *openBankPage(BangDingBankViewController *form)
    {
        // The bind_id "X9" in this answer is what the Certificate request is later expected to
        // carry.
        server().answer(kPay, kDebit,
                        ScriptedAnswer::ok(
                            QJsonObject{{"order_no", "B1"}, {"bank_name", "招商银行"}, {"bind_id", "X9"}}));
        // The Certificate answer is the HTML page itself, posting to the server's
        // /bank/card-password path.
        server().answer(kPay, kCertificate,
                        ScriptedAnswer::ok(bankPage(server().url(QStringLiteral("/bank/card-password")))));
        fillAll(form, QStringLiteral("招商银行"));
        // nullptr if the tap fails or no Certificate request arrives, so callers fail at
        // QVERIFY(page).
        if (!tapBindingConfirm(form) || !server().waitForRequest(kPay, kCertificate))
            return nullptr;
        settle();
        // nullptr if nothing, or a different screen, is presented after the page arrives.
        return dynamic_cast<ZhaoShangBankViewController *>(form->presentedViewController().get());
    }

    // The bank page opened, then heading for its return address: it closes, and the form asks the bank's
    // verdict.
    bool backFromTheBank(BangDingBankViewController *form)
    {
        ZhaoShangBankViewController *page = openBankPage(form);
        // shouldStartLoadWithRequest returns false when the URL carries the return marker and the
        // page closes; a true result means the page stayed, so the helper reports failure.
        if (!page ||
            page->shouldStartLoadWithRequest(QUrl(QStringLiteral("http://127.0.0.1/bank/return/qwert"))))
            return false;
        // Lets the page's close and the form's first verdict query run before the caller looks.
        settle();
        return true;
    }

private Q_SLOTS:
    void init() { ScreenTest::init(); }

    void checksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("idCard");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("cardNo");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        const QString n = QStringLiteral("张三");
        const QString id = QStringLiteral("110101199003078888");
        const QString b = QStringLiteral("中国工商银行");
        const QString c = QStringLiteral("6222020200112233445");
        const QString p = QStringLiteral("13912345678");
        // Each row leaves exactly one field wrong, with every earlier field valid, so the expected
        // tip proves the checks run name, id, bank, card, phone in that order; with everything
        // empty, the name check wins.
        QTest::newRow("everything empty") << QString() << QString() << QString() << QString() << QString()
                                          << QStringLiteral("请输入真实姓名");
        // A name of blanks only is treated as no name.
        QTest::newRow("name of blanks")
            << QStringLiteral("   ") << id << b << c << p << QStringLiteral("请输入真实姓名");
        QTest::newRow("no id number")
            << n << QString() << b << c << p << QStringLiteral("请输入真实身份证号");
        QTest::newRow("no bank chosen") << n << id << QString() << c << p << QStringLiteral("请选择银行");
        QTest::newRow("no card number") << n << id << b << QString() << p << QStringLiteral("请输入银行卡号");
        QTest::newRow("no phone") << n << id << b << c << QString() << QStringLiteral("请输入预留手机号");
    }

    void checksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, idCard);
        QFETCH(QString, bank);
        QFETCH(QString, cardNo);
        QFETCH(QString, phone);
        QFETCH(QString, message);
        BangDingBankViewController *form = open();
        QVERIFY(form);
        fill(form, name, idCard, bank, cardNo, phone);
        QVERIFY(tapBindingConfirm(form));
        // A failed check sends no Debit at all; the tip is the only outcome.
        expectNothingSent(kPay, kDebit);
        expectTip(message);
    }

    void debitSendsTheFormAsTyped_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::newRow("no branch") << QString();
        QTest::newRow("branch") << QStringLiteral("朝阳支行");
    }

    void debitSendsTheFormAsTyped()
    {
        QFETCH(QString, branch);
        // Refusal status 3 with a message: the message itself is expected as the tip once the
        // answer is handled.
        server().answer(kPay, kDebit, ScriptedAnswer::refusal(3, QStringLiteral("卡号与户名不符")));
        BangDingBankViewController *form = open();
        QVERIFY(form);
        fill(form, QStringLiteral("张三"), QStringLiteral("110101199003078888"),
             QStringLiteral("中国工商银行"), QStringLiteral("6222020200112233445"),
             QStringLiteral("13912345678"), branch);
        QVERIFY(tapBindingConfirm(form));
        QVERIFY(server().waitForRequest(kPay, kDebit));
        const auto sent = server().requests(kPay, kDebit).last().form;
        QCOMPARE(sent.value(QStringLiteral("total_fee")), QStringLiteral("218"));
        QCOMPARE(sent.value(QStringLiteral("card_no")), QStringLiteral("6222020200112233445"));
        QCOMPARE(sent.value(QStringLiteral("owner")), QStringLiteral("张三"));
        QCOMPARE(sent.value(QStringLiteral("cert_no")), QStringLiteral("110101199003078888"));
        QCOMPARE(sent.value(QStringLiteral("phone")), QStringLiteral("13912345678"));
        QCOMPARE(sent.value(QStringLiteral("member_id")), demo::kUser.id);
        // subbank_name is sent only when a branch was typed, and then exactly as typed.
        QCOMPARE(sent.contains(QStringLiteral("subbank_name")), !branch.isEmpty());
        if (!branch.isEmpty())
            QCOMPARE(sent.value(QStringLiteral("subbank_name")), branch);
        // The chosen bank is not sent by name, although the form was given one.
        QVERIFY(!sent.contains(QStringLiteral("bank_name")));
        settle();
        expectTip(QStringLiteral("卡号与户名不符"));
    }

    void secondConfirmWhileDebitingSendsNothing()
    {
        // The refusal arrives only after 1000 ms, so the second confirm falls while the first
        // Debit is still in flight.
        server().answer(kPay, kDebit, ScriptedAnswer::refusal(3, QStringLiteral("稍后再试")).after(1000));
        BangDingBankViewController *form = open();
        QVERIFY(form);
        fillAll(form);
        // Calls the confirm action directly, twice in a row, with no settle between them.
        form->tixianBtn();
        form->tixianBtn();
        QCOMPARE(requestsInFlight(kPay, kDebit), 1);
        QVERIFY(server().waitForRequest(kPay, kDebit));
        // Moves the clock past the answer's delay so the refusal arrives and the form can take
        // input again.
        UiDriver::advance(1000);
        settle();
        expectTip(QStringLiteral("稍后再试"));
        // Even after the answer, the total stays at one, so the second call was dropped rather
        // than queued.
        QCOMPARE(server().count(kPay, kDebit), 1);
    }

    // Every field of the form carries the bar with "收起键盘" on the keyboard's top edge, clear of the field
    // typed in; the bar takes the keyboard down.
    void everyFieldCarriesTheKeyboardBar_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("field");
        // One row per phone size and per field, for 5 fields on each device.
        for (const QString &device : testsupport::kPhones) {
            for (const char *field :
                 {"oneTextfield", "twoTextfield", "jiaTextField", "fourTextfield", "phoneTextField"})
                QTest::newRow(qPrintable(device + QLatin1Char(' ') + QLatin1String(field)))
                    << device << QString::fromLatin1(field);
        }
    }

    void everyFieldCarriesTheKeyboardBar()
    {
        QFETCH(QString, device);
        QFETCH(QString, field);
        platform::Keyboard::install();
        QVERIFY(useDevice(device));
        BangDingBankViewController *form = open();
        QVERIFY(form);
        auto *bar = form->view()->findChild<QWidget *>(QStringLiteral("keyboardToolbar"));
        QVERIFY(bar);
        // The bar stays hidden until a field takes focus.
        QVERIFY(!UiDriver::isShown(bar));
        QWidget *typedIn = UiDriver::findByName(field, form->view());
        QVERIFY(UiDriver::tap(typedIn));
        QVERIFY(typedIn->hasFocus());
        settle();
        QVERIFY(UiDriver::isShown(bar));
        // 40 high on the 414x736 device and 30 on every other.
        QCOMPARE(double(bar->height()), device == QStringLiteral("414x736") ? 40.0 : 30.0);
        // QRect::bottom() is inclusive, so bottom()+1 is the first row below the bar, which must
        // equal the keyboard's top: the bar sits flush on the keyboard.
        QCOMPARE(double(UiDriver::shownRect(bar).bottom() + 1), platform::Keyboard::shownFrame().top());
        // The field is shown at full size, not clipped by the scroll view.
        QCOMPARE(UiDriver::shownRect(typedIn).size(), typedIn->size());
        QVERIFY(!UiDriver::shownRect(typedIn).intersects(UiDriver::shownRect(bar)));
        shot(QStringLiteral("funds/binding-keyboard-") + field);

        // Tapping "收起键盘" must both drop the field's focus and hide the bar.
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("收起键盘"), form->view())));
        QVERIFY(!typedIn->hasFocus());
        QVERIFY(!UiDriver::isShown(bar));
    }

    void bankChoiceFillsTheForm()
    {
        // 2 bank names against 3 limits, so the list is expected to show 2 rows.
        server().answer(kCas, QStringLiteral("BankcardList"),
                        ScriptedAnswer::ok(QJsonObject{
                            {"bank_name", QJsonArray{"中国工商银行", "招商银行"}},
                            {"bank_quota", QJsonArray{"单笔5万", "单笔5万，单日5万", "单笔1万"}}}));
        BangDingBankViewController *form = open();
        QVERIFY(form);
        QVERIFY(tapAndSettle(form->view()->findChild<QWidget *>(QStringLiteral("bankSelect"))));
        auto *list = top<XuanZeBankViewController>();
        QVERIFY(list);
        settle();
        // Names and limits of unequal length: rows up to the shorter.
        QCOMPARE(list->showTableView()->numberOfRowsInSection(0), 2);
        shot(QStringLiteral("funds/bank-list"));
        // Row 1 is 招商银行; tapping it pops the list, so the form is on top again with that bank set
        // in both its value and its label.
        QVERIFY(tapAndSettle(list->showTableView()->cellForRowAtIndexPath({0, 1})));
        QCOMPARE(top<BangDingBankViewController>(), form);
        QCOMPARE(form->bankSelectStr(), QStringLiteral("招商银行"));
        QCOMPARE(form->selectLb()->text(), QStringLiteral("招商银行"));
    }

    // A bank's limits show on one line of the row, clear of its name and the arrow: a long text is drawn
    // smaller, and past that keeps the limits that fit whole and ends in "…", never cutting a figure.
    void bankLimitsShowOnOneLine_data()
    {
        // Three widths, from the narrowest to the widest phone.
        testsupport::addDeviceRows(
            {QStringLiteral("320x480"), QStringLiteral("375x667"), QStringLiteral("414x736")});
    }
    void bankLimitsShowOnOneLine()
    {
        QFETCH(QString, device);
        QVERIFY(useDevice(device));
        // Rows 0 and 2 must fit whole on every device; row 1 is long enough to be shrunk or cut.
        const QStringList quotas{QStringLiteral("单笔5万，单日5万，单月无限额"),
                                 QStringLiteral("单笔12,345,678.90万，单日12,345,678.90万，单月无限额"),
                                 QStringLiteral("单笔5万")};
        server().answer(kCas, QStringLiteral("BankcardList"),
                        ScriptedAnswer::ok(
                            QJsonObject{{"bank_name", QJsonArray{"中国工商银行", "中国农业银行", "招商银行"}},
                                        {"bank_quota", QJsonArray::fromStringList(quotas)}}));
        BangDingBankViewController *form = open();
        QVERIFY(form);
        QVERIFY(UiDriver::tap(form->view()->findChild<QWidget *>(QStringLiteral("bankSelect"))));
        settle();
        auto *list = top<XuanZeBankViewController>();
        QVERIFY(list);
        shot(QStringLiteral("funds/bank-limits"));
        for (int row = 0; row < quotas.size(); ++row) {
            auto *cell = dynamic_cast<BangdingBankTableViewCell *>(
                list->showTableView()->cellForRowAtIndexPath({0, row}));
            QVERIFY(cell);
            const UiDriver::DrawnText drawn = UiDriver::drawnText(cell->miaoshuLb());
            const QString quota = quotas.at(row);
            QVERIFY2(!drawn.text.contains(QLatin1Char('\n')), qPrintable(drawn.text));
            if (row == 0 || row == 2)
                QCOMPARE(drawn.text, quota);
            // A cut text is accepted only if, with "…" removed and "，" added, it begins the full
            // quota. For example, "单笔12,345,678.90万…" passes because "单笔12,345,678.90万，" starts
            // the quota, while a text cut inside a figure fails.
            QVERIFY2(drawn.text == quota || (drawn.text.endsWith(QChar(0x2026)) &&
                                             quota.startsWith(drawn.text.chopped(1) + QStringLiteral("，"))),
                     qPrintable(drawn.text));
            // Both drawn boxes are moved from label to cell coordinates by their label frames, so
            // they can be compared with each other and with the cell width.
            const QRectF box = drawn.box.translated(platform::frame(cell->miaoshuLb()).topLeft());
            const QRectF name =
                UiDriver::drawnText(cell->nameLb()).box.translated(platform::frame(cell->nameLb()).topLeft());
            // The limits start at or after the name's right edge and end at least 23 points short
            // of the cell's right edge, where the arrow sits.
            QVERIFY2(
                box.left() >= name.right() && box.right() <= cell->width() - 23,
                qPrintable(QStringLiteral("%1: %2..%3").arg(drawn.text).arg(box.left()).arg(box.right())));
        }
    }

    void otherBankGoesStraightToTheCode()
    {
        // Without a bind_id, and with 中国工商银行 chosen, this flow is expected to skip the bank page
        // entirely.
        server().answer(kPay, kDebit,
                        ScriptedAnswer::ok(QJsonObject{{"order_no", "B1"}, {"bank_name", "中国工商银行"}}));
        BangDingBankViewController *form = open(QStringLiteral("设置"));
        QVERIFY(form);
        // Set to "0" before the binding, so seeing "1" afterwards, in both the model and the
        // stored login record, shows that the binding updated them.
        UserModel::sharedModel().setUse_bank_id(QStringLiteral("0"));
        fillAll(form);
        shot(QStringLiteral("funds/binding-form"));
        QVERIFY(tapBindingConfirm(form));
        QVERIFY(server().waitForRequest(kPay, kDebit));
        settle();
        // No Certificate request: the code panel appears straight after the debit, carrying the
        // debit's order number and the Binding kind.
        expectNothingSent(kPay, kCertificate);
        CustemConfirmView *panel = smsPanel(form);
        QVERIFY(panel);
        QCOMPARE(panel->order_noStr(), QStringLiteral("B1"));
        QCOMPARE(panel->typeCustomStr(), cardpayment::Kind::Binding);
        // Submitting the code leads to a Search request; the Pay request sent before it must carry
        // type "1".
        QVERIFY(confirmWith(panel));
        QVERIFY(server().waitForRequest(kPay, QStringLiteral("Search")));
        QCOMPARE(server().requests(kPay, QStringLiteral("Pay")).last().form.value(QStringLiteral("type")),
                 QStringLiteral("1"));
        settle();
        auto *result = top<BangdingRemindViewController>();
        QVERIFY(result);
        // The result screen gets the form's marker, with both of its origin flags false.
        QCOMPARE(result->isString(), QStringLiteral("设置"));
        QVERIFY(!result->agentBool());
        QVERIFY(!result->fromInvestVC());
        QCOMPARE(UserModel::sharedModel().use_bank_id(), QStringLiteral("1"));
        QCOMPARE(util::storedLoginRecord().value(QStringLiteral("bank_id")).toString(), QStringLiteral("1"));
        shot(QStringLiteral("funds/binding-result"));
    }

    void bankPageClosesOnItsReturn()
    {
        // Held in an optional so recording can stop as soon as the page is open, and the logged
        // lines can be checked afterwards.
        std::optional<testsupport::LogRecorder> recorder(std::in_place);
        // The page's post is answered with a 303 to a return URL holding the marker, so the page
        // reaches its return address by its own navigation.
        server().serve(
            QStringLiteral("/bank/card-password"),
            ScriptedAnswer::body("", "text/html", 303)
                .withHeader("Location",
                            server().url(QStringLiteral("/bank/return/qwert?order_no=B1")).toEncoded()));
        // The first verdict is pending ("处理中"); every later one is ok, so polling must ask at
        // least twice.
        server().answerOnce(kPay, kIskamiok, ScriptedAnswer::refusal(1, QStringLiteral("处理中")));
        server().answer(kPay, kIskamiok, ScriptedAnswer::ok());
        BangDingBankViewController *form = open();
        QVERIFY(form);
        ZhaoShangBankViewController *page = openBankPage(form);
        const QStringList logged = recorder->lines();
        recorder.reset();
        QVERIFY(page);
        // The Certificate request carries the return marker and the bind_id from the Debit answer.
        QCOMPARE(server().requests(kPay, kCertificate).last().form.value(QStringLiteral("return_url")),
                 QStringLiteral("qwert"));
        QCOMPARE(server().requests(kPay, kCertificate).last().form.value(QStringLiteral("bind_id")),
                 QStringLiteral("X9"));
        // The page is never written to the log.
        for (const QString &line : std::as_const(logged))
            QVERIFY2(!line.contains(QStringLiteral("cardPasswordForm")), qPrintable(line));

        platform::WebView *web = page->webViewt();
        // Waits up to 30 s for the real page load before running script against it.
        QSignalSpy finished(web, &platform::WebView::didFinishLoad);
        QVERIFY(UiDriver::waitFor([&] { return finished.count() > 0; }, 30000));
        shot(QStringLiteral("funds/bank-page"));
        // The page's own scripts run.
        QCOMPARE(
            UiDriver::evaluate(web, QStringLiteral("document.getElementById('cardPasswordForm') !== null"))
                .toBool(),
            true);
        // Fills the password field and submits the form through the page's own DOM, as a user's
        // entry would.
        UiDriver::evaluate(
            web, QStringLiteral("document.getElementById('cardPasswordForm').card_password.value = '135790';"
                                "document.getElementById('cardPasswordForm').submit(); true"));
        QVERIFY(UiDriver::waitFor(
            [&] { return !server().requestsTo(QStringLiteral("/bank/card-password")).isEmpty(); }, 30000));
        // The redirect to the return URL must close the page without any tap.
        QVERIFY(UiDriver::waitFor([&] { return !form->presentedViewController(); }, 30000));
        settle();
        const auto post = server().requestsTo(QStringLiteral("/bank/card-password")).last();
        QCOMPARE(post.form.value(QStringLiteral("card_password")), QStringLiteral("135790"));
        // The verdict is asked again a second after the pending one.
        QVERIFY(UiDriver::waitFor([&] {
            UiDriver::advance(100);
            return server().count(kPay, kIskamiok) >= 2;
        }));
        settle();
        QCOMPARE(server().requests(kPay, kIskamiok).last().form.value(QStringLiteral("order_no")),
                 QStringLiteral("B1"));
        // After the ok verdict, the code panel is shown and polling has stopped.
        QVERIFY(smsPanel(form));
        QVERIFY(!form->isPolling());
    }

    // Leaving through the back button is not a return from the bank: no verdict is asked, nothing
    // polls and no panel appears.
    void leavingTheBankPageStartsNoPolling()
    {
        BangDingBankViewController *form = open();
        QVERIFY(form);
        ZhaoShangBankViewController *page = openBankPage(form);
        QVERIFY(page);
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("navBackButton"), page->view())));
        QVERIFY(!form->presentedViewController());
        expectNothingSent(kPay, kIskamiok);
        QVERIFY(!form->isPolling());
        QVERIFY(!smsPanel(form));
    }

    // The marker counts anywhere in the URL (path, query or fragment), but only in the same letter
    // case; a URL without it loads normally.
    void returnMarkerAnywhereCloses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("closes");
        QTest::newRow("path") << QStringLiteral("http://127.0.0.1/bank/qwert") << true;
        QTest::newRow("query") << QStringLiteral("https://bank.example/back?to=qwert") << true;
        QTest::newRow("fragment") << QStringLiteral("https://bank.example/back#qwert") << true;
        QTest::newRow("other case") << QStringLiteral("https://bank.example/QWERT") << false;
        QTest::newRow("bank's form") << QStringLiteral("https://bank.example/auth") << false;
    }

    void returnMarkerAnywhereCloses()
    {
        QFETCH(QString, url);
        QFETCH(bool, closes);
        if (!launchAs(payerLogin()))
            QFAIL("no launch");
        // The page is presented by a bare host screen, with no form behind it, so only the page's
        // own closing is tested.
        testsupport::HostScreen *host = pushHost();
        auto page = std::make_shared<ZhaoShangBankViewController>();
        page->setTitleStr(QStringLiteral("卡密鉴权"));
        int calls = 0;
        // The block runs once per close; calls counts those runs.
        page->setBlock([&calls] { ++calls; });
        host->presentViewController(page, false);
        settle();
        // The page refuses the load exactly when it closes.
        QCOMPARE(page->shouldStartLoadWithRequest(QUrl(url)), !closes);
        settle();
        QCOMPARE(calls, closes ? 1 : 0);
        QCOMPARE(!host->presentedViewController(), closes);
    }

    void pendingPastFiftyOneTicksGivesUp()
    {
        // Every verdict stays pending, and each answer takes a second.
        server().answer(kPay, kIskamiok, ScriptedAnswer::refusal(1, QStringLiteral("处理中")).after(1000));
        BangDingBankViewController *form = open();
        QVERIFY(form);
        QVERIFY(backFromTheBank(form));
        // Each answer takes a second; the verdict is asked for some 50 seconds, then given up.
        QVERIFY(UiDriver::waitFor(
            [] {
                UiDriver::advance(100);
                return UiDriver::alert() != nullptr;
            },
            60000));
        settle();
        expectTip(kGivenUp);
        // With answers taking a second each, the count of queries before giving up must fall
        // between 40 and 51.
        QVERIFY(server().count(kPay, kIskamiok) >= 40);
        QVERIFY(server().count(kPay, kIskamiok) <= 51);
        QVERIFY(!form->isPolling());
        QVERIFY(!smsPanel(form));
    }

    // A query of the bank's verdict that fails on its way tells nothing: it is asked again, a second later.
    void failedQueryIsAskedAgain()
    {
        // The first query fails with HTTP 500 and later ones succeed.
        server().answerOnce(kPay, kIskamiok, ScriptedAnswer::ok().withStatusCode(500));
        server().answer(kPay, kIskamiok, ScriptedAnswer::ok());
        BangDingBankViewController *form = open();
        QVERIFY(form);
        QVERIFY(backFromTheBank(form));
        QVERIFY(server().waitForRequest(kPay, kIskamiok));
        settle();
        // A failed query shows no alert and is not taken as a verdict.
        QVERIFY(!UiDriver::alert());
        // One second later, the second query is expected.
        UiDriver::advance(1000);
        QVERIFY(server().waitForRequest(kPay, kIskamiok, 2));
        settle();
        QVERIFY(!UiDriver::alert());
        QVERIFY(!form->isPolling());
        // The ok answer ends polling and brings up the code panel.
        QVERIFY(smsPanel(form));
    }
};

QELUX_TEST_MAIN(tst_BangDingBankViewController)
#include "tst_BangDingBankViewController.moc"
