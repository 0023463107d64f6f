/*
 * Exercises the two trading-password sheets, the balance-payment CustomYUEView and the withdrawal
 * AffirmPayView, each mounted on a pushed host screen after a payer login, with a bound card
 * scripted in init. A sheet reports through its result block, which appends "result|message" to
 * results, and through its forgot-password block, which counts forgotCalls; init clears both. The
 * tests check the form each sheet sends and when it goes away. They also check that a blank
 * password, a missing result block or a second confirm while a request is in flight sends nothing
 * more.
 */
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "funds/AffirmPayView.h"
#include "funds/CustomYUEView.h"

#include <QLabel>
#include <QPointer>
#include <QTextDocumentFragment>

using namespace fundstest;
using testsupport::kMyBankcard;
using testsupport::kWithdraw;

namespace {
// The balance-payment action under kPay.
const QString kBalancePaid = QStringLiteral("BalancePaid");
// The pay_pwd value both sheets must send when 123456 is typed. The tests compare against it
// rather than against the plain password.
const QString kDigest123456 = QStringLiteral("e10adc3949ba59abbe56e057f20f883e");
} // namespace

class tst_TradingPasswordSheets : public testsupport::ScreenTest
{
    Q_OBJECT

    testsupport::HostScreen *host = nullptr;
    // Entries as "result|message": "|" for a paid balance payment, "0|" for a done withdrawal, and
    // "1|可提现余额不足" for a refused one.
    QStringList results;
    int forgotCalls = 0;

    QPointer<CustomYUEView> openPayment()
    {
        if (!launchAs(payerLogin()))
            return nullptr;
        host = pushHost();
        auto *sheet = new CustomYUEView(screenBounds());
        // Amount and order number are set before creatHUDUI, as openWithdrawal also sets its
        // amount first.
        sheet->setPayMoneyStr(QStringLiteral("100.00"));
        sheet->setOrder_noStr(QStringLiteral("D20261214001"));
        sheet->creatHUDUI();
        sheet->setBlock([this](const QString &result, const QString &message) {
            results.append(result + QLatin1Char('|') + message);
        });
        sheet->setPassWordBlock([this] { ++forgotCalls; });
        // Returned as a QPointer so tests can see the sheet delete itself; the pointer turns null
        // then.
        platform::addSubview(host->view(), sheet);
        return sheet;
    }

    QPointer<AffirmPayView> openWithdrawal(const QString &amount = QStringLiteral("500"),
                                           bool withBlock = true)
    {
        if (!launchAs(payerLogin()))
            return nullptr;
        host = pushHost();
        auto *sheet = new AffirmPayView(screenBounds());
        sheet->setTixianMoney(amount);
        sheet->creatHUDUI();
        // Without a block, the sheet has nowhere to report, which
        // withdrawalWithoutBlockSendsNothing relies on.
        if (withBlock) {
            sheet->setBlock([this](const QString &result, const QString &message) {
                results.append(result + QLatin1Char('|') + message);
            });
        }
        sheet->setPassWordBlock([this] { ++forgotCalls; });
        platform::addSubview(host->view(), sheet);
        // Settles so the bank card request scripted in init has answered before the title is read.
        settle();
        return sheet;
    }

    // QVERIFY inside this void helper returns from the helper only, not from the calling test.
    static void confirmWith(TradingPasswordSheet *sheet, const QString &password)
    {
        UiDriver::type(sheet->firmTextField(), password);
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("确定"), sheet)));
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        results.clear();
        forgotCalls = 0;
        // Every test starts with one bound card. withdrawalWithoutCardShowsNoCard replaces this
        // answer before opening its sheet.
        server().answer(kCas, kMyBankcard, ScriptedAnswer::ok(QJsonArray{boundCard()}));
    }
    void cleanup()
    {
        // Cleared before the base cleanup tears the screens down.
        host = nullptr;
        ScreenTest::cleanup();
    }

    void balancePaymentSendsTheDigest()
    {
        QPointer<CustomYUEView> sheet = openPayment();
        QVERIFY(sheet);
        QCOMPARE(sheet->titleLB()->text(), QStringLiteral("本次账户余额扣款需要交易密码验证"));
        shot(QStringLiteral("funds/balance-sheet"));
        confirmWith(sheet, QStringLiteral("123456"));
        QVERIFY(server().waitForRequest(kPay, kBalancePaid));
        const auto form = server().requests(kPay, kBalancePaid).last().form;
        QCOMPARE(form.value(QStringLiteral("pay_pwd")), kDigest123456);
        // Yuan, as the order gave it: no conversion to fen.
        QCOMPARE(form.value(QStringLiteral("total_fee")), QStringLiteral("100.00"));
        QCOMPARE(form.value(QStringLiteral("member_id")), demo::kUser.id);
        QCOMPARE(form.value(QStringLiteral("order_no")), QStringLiteral("D20261214001"));
        // Sent without a merchant_id field.
        QVERIFY(!form.contains(QStringLiteral("merchant_id")));
        settle();
        // The block gets an empty result and an empty message.
        QCOMPARE(results, QStringList{QStringLiteral("|")});
        // Paid, it goes with the typed password: nothing is left under what the caller pushes.
        UiDriver::processEvents();
        QVERIFY(!sheet || !sheet->parentWidget());
    }

    void refusedBalancePaymentKeepsTheSheet()
    {
        server().answer(kPay, kBalancePaid, ScriptedAnswer::refusal(2, QStringLiteral("交易密码错误")));
        QPointer<CustomYUEView> sheet = openPayment();
        QVERIFY(sheet);
        confirmWith(sheet, QStringLiteral("654321"));
        QVERIFY(server().waitForRequest(kPay, kBalancePaid));
        settle();
        expectTip(QStringLiteral("交易密码错误"));
        // A refusal neither calls the block nor closes the sheet.
        QVERIFY(results.isEmpty());
        QVERIFY(sheet && UiDriver::isShown(sheet));
        // The typed password stays in the field after the refusal.
        QCOMPARE(sheet->firmTextField()->text(), QStringLiteral("654321"));
    }

    void blankPasswordSendsNothing_data()
    {
        QTest::addColumn<bool>("withdrawal");
        QTest::newRow("balance payment") << false;
        QTest::newRow("withdrawal") << true;
    }

    void blankPasswordSendsNothing()
    {
        QFETCH(bool, withdrawal);
        // Cast to the shared TradingPasswordSheet base so the same steps run against either sheet.
        TradingPasswordSheet *sheet = withdrawal ? static_cast<TradingPasswordSheet *>(openWithdrawal())
                                                 : static_cast<TradingPasswordSheet *>(openPayment());
        QVERIFY(sheet);
        // Two spaces count as no password.
        confirmWith(sheet, QStringLiteral("  "));
        expectNothingSent(withdrawal ? kCas : kPay, withdrawal ? kWithdraw : kBalancePaid);
        expectTip(QStringLiteral("请输入交易密码"));
        QVERIFY(UiDriver::isShown(sheet));
    }

    void secondConfirmWhileInFlightSendsNothing_data()
    {
        QTest::addColumn<bool>("withdrawal");
        QTest::newRow("balance payment") << false;
        QTest::newRow("withdrawal") << true;
    }

    void secondConfirmWhileInFlightSendsNothing()
    {
        QFETCH(bool, withdrawal);
        // The answer is held 1000 ms so the first request is still in flight at the second click.
        server().answer(withdrawal ? kCas : kPay, withdrawal ? kWithdraw : kBalancePaid,
                        ScriptedAnswer::ok().after(1000));
        TradingPasswordSheet *sheet = withdrawal ? static_cast<TradingPasswordSheet *>(openWithdrawal())
                                                 : static_cast<TradingPasswordSheet *>(openPayment());
        QVERIFY(sheet);
        UiDriver::type(sheet->firmTextField(), QStringLiteral("123456"));
        // A second tap that reaches the button while the first is on its way (the indicator does not
        // cover a key press).
        sheet->botBtnClick(11);
        sheet->botBtnClick(11);
        QCOMPARE(requestsInFlight(withdrawal ? kCas : kPay, withdrawal ? kWithdraw : kBalancePaid), 1);
        QVERIFY(server().waitForRequest(withdrawal ? kCas : kPay, withdrawal ? kWithdraw : kBalancePaid));
        // Releases the held answer; afterwards there must still be one request and one report.
        UiDriver::advance(1000);
        settle();
        QCOMPARE(server().count(withdrawal ? kCas : kPay, withdrawal ? kWithdraw : kBalancePaid), 1);
        QCOMPARE(results.size(), 1);
    }

    void forgotPasswordHandsOverAndCloses_data()
    {
        QTest::addColumn<bool>("withdrawal");
        QTest::newRow("balance payment") << false;
        QTest::newRow("withdrawal") << true;
    }

    void forgotPasswordHandsOverAndCloses()
    {
        QFETCH(bool, withdrawal);
        QPointer<TradingPasswordSheet> sheet = withdrawal
                                                   ? static_cast<TradingPasswordSheet *>(openWithdrawal())
                                                   : static_cast<TradingPasswordSheet *>(openPayment());
        QVERIFY(sheet);
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("忘记密码?"), sheet)));
        // The forgot-password block runs once. The sheet is gone only after pending events are
        // processed.
        QCOMPARE(forgotCalls, 1);
        UiDriver::processEvents();
        QVERIFY(!sheet);
    }

    void cancelSendsNothing()
    {
        QPointer<CustomYUEView> sheet = openPayment();
        QVERIFY(sheet);
        UiDriver::type(sheet->firmTextField(), QStringLiteral("123456"));
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("取消"), sheet)));
        // Nothing at all goes to kPay, and the block is not called.
        expectNothingSent(kPay);
        UiDriver::processEvents();
        QVERIFY(!sheet);
        QVERIFY(results.isEmpty());
    }

    void withdrawalNamesTheCard()
    {
        QPointer<AffirmPayView> sheet = openWithdrawal();
        QVERIFY(sheet);
        // The card query is made for the demo user.
        QCOMPARE(server().requests(kCas, kMyBankcard).last().form.value(QStringLiteral("userid")),
                 demo::kUser.id);
        QVERIFY(sheet->titleLB()->text().contains(QStringLiteral("尾号1234")));
        // The raw title holds HTML. Stripped to plain text, it reads as the full sentence naming
        // the card's last four digits.
        QCOMPARE(QTextDocumentFragment::fromHtml(sheet->titleLB()->text()).toPlainText(),
                 QStringLiteral("金额将自动打入招商银行(尾号1234)的卡"));
        shot(QStringLiteral("funds/withdraw-sheet"));
    }

    void withdrawalWithoutCardShowsNoCard_data()
    {
        // Five shapes, none a list of card objects: an empty list, a bare object, a text, null,
        // and a list of texts. Each must leave the title empty and raise no alert.
        QTest::addColumn<QJsonValue>("data");
        QTest::newRow("empty list") << QJsonValue(QJsonArray());
        QTest::newRow("object") << QJsonValue(QJsonObject{{"bank_no", "1234"}});
        QTest::newRow("text") << QJsonValue(QStringLiteral("无"));
        QTest::newRow("null") << QJsonValue();
        QTest::newRow("list of texts") << QJsonValue(QJsonArray{QStringLiteral("1234")});
    }

    void withdrawalWithoutCardShowsNoCard()
    {
        QFETCH(QJsonValue, data);
        server().answer(kCas, kMyBankcard, ScriptedAnswer::ok(data));
        QPointer<AffirmPayView> sheet = openWithdrawal();
        QVERIFY(sheet);
        QVERIFY(!UiDriver::alert());
        QCOMPARE(sheet->titleLB()->text(), QString());
    }

    void withdrawalReportsEachAnswer_data()
    {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<QString>("reported");
        // The block reports 0 for done and 1 for refused, not the server's code 4, followed by the
        // server's message.
        QTest::newRow("done") << ScriptedAnswer::ok() << QStringLiteral("0|");
        QTest::newRow("refused") << ScriptedAnswer::refusal(4, QStringLiteral("可提现余额不足"))
                                 << QStringLiteral("1|可提现余额不足");
    }

    void withdrawalReportsEachAnswer()
    {
        QFETCH(ScriptedAnswer, answer);
        QFETCH(QString, reported);
        server().answer(kCas, kWithdraw, answer);
        QPointer<AffirmPayView> sheet = openWithdrawal();
        QVERIFY(sheet);
        confirmWith(sheet, QStringLiteral("123456"));
        QVERIFY(server().waitForRequest(kCas, kWithdraw));
        const auto form = server().requests(kCas, kWithdraw).last().form;
        QCOMPARE(form.value(QStringLiteral("pay_pwd")), kDigest123456);
        // The amount goes as it was set, "500".
        QCOMPARE(form.value(QStringLiteral("withdraw_money")), QStringLiteral("500"));
        QCOMPARE(form.value(QStringLiteral("userid")), demo::kUser.id);
        settle();
        QVERIFY(!UiDriver::alert());
        QCOMPARE(results, QStringList{reported});
        UiDriver::processEvents();
        // The sheet closes whether the withdrawal was done or refused.
        QVERIFY(!sheet);
    }

    void blankAmountIsLeftOut()
    {
        QPointer<AffirmPayView> sheet = openWithdrawal(QStringLiteral(" "));
        QVERIFY(sheet);
        confirmWith(sheet, QStringLiteral("123456"));
        QVERIFY(server().waitForRequest(kCas, kWithdraw));
        // A blank amount still sends the request, with withdraw_money left out of the form.
        QVERIFY(!server().requests(kCas, kWithdraw).last().form.contains(QStringLiteral("withdraw_money")));
    }

    void withdrawalWithoutBlockSendsNothing()
    {
        QPointer<AffirmPayView> sheet = openWithdrawal(QStringLiteral("500"), false);
        QVERIFY(sheet);
        confirmWith(sheet, QStringLiteral("123456"));
        // Without a result block, confirming sends no withdrawal and shows no alert.
        expectNothingSent(kCas, kWithdraw);
        QVERIFY(!UiDriver::alert());
    }
};

QELUX_TEST_MAIN(tst_TradingPasswordSheets)
#include "tst_TradingPasswordSheets.moc"
