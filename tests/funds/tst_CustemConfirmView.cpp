/*
 * Tests the SMS confirmation panel of card payments by driving it as a person would. Each test
 * opens the panel over a bare pushed screen, then types, taps or moves the simulated clock, and
 * checks three things: the forms the scripted payment server receives, the tips or alerts shown,
 * and how often the completion block runs. A confirmed code is sent as a "Pay" request. After
 * that, "Search" is asked on the clock until the server answers paid or refused, or the wait runs
 * out. The helpers run in the order open, openHost, addPanel, because addPanel adds the panel to
 * the stored host. init clears the block counters that all tests share.
 */
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "core/model/UserModel.h"
#include "funds/CustemConfirmView.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Tip.h"
#include "ui/common/UnsettledPayments.h"

#include "platform/Clock.h"

#include <QLabel>
#include <QPointer>

using namespace fundstest;

namespace {
// The result query asked after a code is accepted; counting its requests shows whether polling
// started, went on or stopped.
const QString kSearch = QStringLiteral("Search");
} // namespace

class tst_CustemConfirmView : public testsupport::ScreenTest
{
    Q_OBJECT

    testsupport::HostScreen *host = nullptr;
    // Reset in init, so each test sees only the calls of its own panel's completion block.
    int blockCalls = 0;
    QString lastResult;

    // Opens the panel over the host screen as a caller does.
    QPointer<CustemConfirmView> open(cardpayment::Kind kind = cardpayment::Kind::Order,
                                     const QString &phone = QStringLiteral("13912345678"),
                                     const QString &orderNo = QStringLiteral("P20261214001"))
    {
        // Kept in a field because addPanel adds the panel to this host; it is null when the login
        // fails, and the caller's QVERIFY(panel) then fails.
        host = openHost();
        if (!host)
            return nullptr;
        return addPanel(kind, phone, orderNo);
    }

    // A logged-in run (the payer) with a bare screen pushed on the root navigation: what the panels lie over.
    testsupport::HostScreen *openHost()
    {
        if (!launchAs(payerLogin()))
            return nullptr;
        return pushHost();
    }

    QPointer<CustemConfirmView> addPanel(cardpayment::Kind kind, const QString &phone, const QString &orderNo)
    {
        // The order number, kind and phone are set before creatHUDUI, and the tests read the
        // message label and resend button right after this helper returns; countdownByTimeout(30)
        // starts the "已发送 30秒" countdown.
        auto *panel = new CustemConfirmView(screenBounds());
        panel->setOrder_noStr(orderNo);
        panel->setTypeCustomStr(kind);
        panel->setPhoneStr(phone);
        panel->creatHUDUI();
        panel->countdownByTimeout(30);
        // The second argument of the block is ignored; only the count and the first argument are
        // checked, "0" on a paid result.
        panel->setBlock([this](const QString &result, const QString &) {
            ++blockCalls;
            lastResult = result;
        });
        // The panel is returned as a QPointer so that tests can see it turn null once the panel is
        // deleted.
        platform::addSubview(host->view(), panel);
        return panel;
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        blockCalls = 0;
        lastResult.clear();
    }
    void cleanup()
    {
        // Cleared so that no test reads a host from an earlier run.
        host = nullptr;
        ScreenTest::cleanup();
    }

    void payTypeFollowsTheKind_data()
    {
        QTest::addColumn<cardpayment::Kind>("kind");
        QTest::addColumn<QString>("type");
        // The form's "type" follows the kind: Binding sends "1", Order sends "2", TopUp sends "3".
        QTest::newRow("binding form") << cardpayment::Kind::Binding << QStringLiteral("1");
        QTest::newRow("top-up") << cardpayment::Kind::TopUp << QStringLiteral("3");
        QTest::newRow("order payment") << cardpayment::Kind::Order << QStringLiteral("2");
    }

    void payTypeFollowsTheKind()
    {
        QFETCH(cardpayment::Kind, kind);
        QFETCH(QString, type);
        // A refused code ends the attempt at once, so the Pay form can be checked without any
        // polling following it.
        server().answer(kPay, QStringLiteral("Pay"),
                        ScriptedAnswer::refusal(3, QStringLiteral("验证码错误")));
        QPointer<CustemConfirmView> panel = open(kind);
        QVERIFY(panel);
        QVERIFY(confirmWith(panel, QStringLiteral("123456")));
        QVERIFY(server().waitForRequest(kPay, QStringLiteral("Pay")));
        const auto form = server().requests(kPay, QStringLiteral("Pay")).last().form;
        QCOMPARE(form.value(QStringLiteral("type")), type);
        QCOMPARE(form.value(QStringLiteral("check_code")), QStringLiteral("123456"));
        QCOMPARE(form.value(QStringLiteral("order_no")), QStringLiteral("P20261214001"));
        QCOMPARE(form.value(QStringLiteral("member_id")), demo::kUser.id);
        QVERIFY(form.contains(QStringLiteral("merchant_id")));
        awaitAnswers();
        expectTip(QStringLiteral("验证码错误"));
        // A refused code ends the attempt: the panel has gone.
        QVERIFY(!panel || !UiDriver::isShown(panel));
        // A refused code never starts the result query, and the block is not called.
        QCOMPARE(server().count(kPay, kSearch), 0);
        QCOMPARE(blockCalls, 0);
    }

    void phoneIsMasked_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("shown");
        // Eleven digits keep the first three and last four: "13812345678" shows as "138****5678";
        // five digits keep the first three, "123****"; two digits stay whole before the stars.
        QTest::newRow("mobile number") << QStringLiteral("13812345678") << QStringLiteral("138****5678");
        QTest::newRow("phone of 5 digits") << QStringLiteral("12345") << QStringLiteral("123****");
        QTest::newRow("phone of 2 digits") << QStringLiteral("12") << QStringLiteral("12****");
        // A blank phone falls back to the logged-in user's own number, which shows masked as
        // "138****8000".
        QTest::newRow("blank: the user's own") << QStringLiteral("  ") << QStringLiteral("138****8000");
    }

    void phoneIsMasked()
    {
        QFETCH(QString, phone);
        QFETCH(QString, shown);
        QPointer<CustemConfirmView> panel = open(cardpayment::Kind::Order, phone);
        QVERIFY(panel);
        QCOMPARE(panel->messageLabel()->text(),
                 QStringLiteral("本次交易需要短信确认，校验码已发送至您手机") + shown);
    }

    void noPhoneAtAllIsMasked()
    {
        host = openHost();
        QVERIFY(host);
        // With the user's own phone also cleared, nothing is left to show but the four stars.
        UserModel::sharedModel().setUse_phone(QString());
        QPointer<CustemConfirmView> panel =
            addPanel(cardpayment::Kind::Order, QString(), QStringLiteral("P20261214001"));
        QVERIFY(panel);
        QCOMPARE(panel->messageLabel()->text(),
                 QStringLiteral("本次交易需要短信确认，校验码已发送至您手机****"));
    }

    void resendCountsDownThirtySeconds()
    {
        QPointer<CustemConfirmView> panel = open();
        QVERIFY(panel);
        CustomButton *resend = panel->huoquBtn();
        // The countdown starts at 30 with the button disabled; one second later it reads 29, after
        // 28 more it reads 1, and at zero it returns to "发送验证码" and is enabled.
        QCOMPARE(resend->text(), QStringLiteral("已发送 30秒"));
        QVERIFY(!resend->isEnabled());
        shot(QStringLiteral("funds/sms-panel"));
        UiDriver::advance(1000);
        QCOMPARE(resend->text(), QStringLiteral("已发送 29秒"));
        UiDriver::advance(28000);
        QCOMPARE(resend->text(), QStringLiteral("已发送 1秒"));
        QVERIFY(!resend->isEnabled());
        UiDriver::advance(1000);
        QCOMPARE(resend->text(), QStringLiteral("发送验证码"));
        QVERIFY(resend->isEnabled());
        // The panel never asks for a code by itself.
        expectNothingSent(kPay, QStringLiteral("ReSendSms"));

        // A tap restarts the countdown at once and sends ReSendSms for the same order number; a
        // successful answer raises no alert.
        QVERIFY(UiDriver::tap(resend));
        QCOMPARE(resend->text(), QStringLiteral("已发送 30秒"));
        QVERIFY(server().waitForRequest(kPay, QStringLiteral("ReSendSms")));
        const auto form = server().requests(kPay, QStringLiteral("ReSendSms")).last().form;
        QCOMPARE(form.value(QStringLiteral("order_no")), QStringLiteral("P20261214001"));
        awaitAnswers();
        QVERIFY(!UiDriver::alert());
    }

    void blankCodeSendsNothing()
    {
        QPointer<CustemConfirmView> panel = open();
        QVERIFY(panel);
        // A code of spaces counts as blank, so Pay is not sent, a tip asks for the code, and the
        // panel stays open.
        QVERIFY(confirmWith(panel, QStringLiteral("   ")));
        expectNothingSent(kPay, QStringLiteral("Pay"));
        expectTip(QStringLiteral("请正确填写验证码"));
        QVERIFY(panel && UiDriver::isShown(panel));
    }

    void cancelSendsNothing()
    {
        QPointer<CustemConfirmView> panel = open();
        QVERIFY(panel);
        UiDriver::type(panel->firmTextField(), QStringLiteral("123456"));
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("取消"), panel)));
        expectNothingSent(kPay);
        // The panel is gone only after pending events run, hence processEvents before checking the
        // QPointer.
        UiDriver::processEvents();
        QVERIFY(!panel);
        QCOMPARE(blockCalls, 0);
    }

    void paidAfterPendingCallsTheBlockOnce()
    {
        // The two answerOnce replies are used first, in order, and answer serves every later
        // query: pending, pending, then paid.
        server().answerOnce(kPay, kSearch, ScriptedAnswer::refusal(1, QStringLiteral("处理中")));
        server().answerOnce(kPay, kSearch, ScriptedAnswer::refusal(1, QStringLiteral("处理中")));
        server().answer(kPay, kSearch, ScriptedAnswer::ok());
        QPointer<CustemConfirmView> panel = open();
        QVERIFY(panel);
        QVERIFY(confirmWith(panel, QStringLiteral("123456")));
        // The result is asked again a second after each pending answer.
        for (int query = 1; query <= 3; ++query) {
            QVERIFY(server().waitForRequest(kPay, kSearch, query));
            awaitAnswers();
            UiDriver::advance(1000);
        }
        awaitAnswers();
        QCOMPARE(blockCalls, 1);
        QCOMPARE(lastResult, QStringLiteral("0"));
        QVERIFY(!UiDriver::alert());
        const auto form = server().requests(kPay, kSearch).last().form;
        QCOMPARE(form.value(QStringLiteral("order_no")), QStringLiteral("P20261214001"));
        // The polling is over and the panel gone.
        UiDriver::advance(60000);
        UiDriver::processEvents();
        QCOMPARE(server().count(kPay, kSearch), 3);
        QVERIFY(!panel);
    }

    void refusedResultShowsItsMessage()
    {
        // A refusal other than the pending one ends polling, shows the server's message as a tip,
        // and leaves the block uncalled.
        server().answer(kPay, kSearch, ScriptedAnswer::refusal(2, QStringLiteral("余额不足，支付失败")));
        QPointer<CustemConfirmView> panel = open();
        QVERIFY(panel);
        QVERIFY(confirmWith(panel, QStringLiteral("123456")));
        QVERIFY(server().waitForRequest(kPay, kSearch));
        awaitAnswers();
        expectTip(QStringLiteral("余额不足，支付失败"));
        QCOMPARE(blockCalls, 0);
        UiDriver::processEvents();
        QVERIFY(!panel);
    }

    // While the bank has not decided, the result is asked for at most once a second, on the clock, and for
    // some 50 seconds; then the person is told that the result is not known yet, where it will show, and not
    // to pay again: never that the payment failed.
    void theResultIsAskedAtMostOnceASecond_data()
    {
        QTest::addColumn<cardpayment::Kind>("kind");
        QTest::addColumn<QString>("where");
        QTest::newRow("order") << cardpayment::Kind::Order << "我的理财";
        QTest::newRow("top-up") << cardpayment::Kind::TopUp << "账户余额";
        QTest::newRow("binding") << cardpayment::Kind::Binding << "银行卡";
    }

    void theResultIsAskedAtMostOnceASecond()
    {
        QFETCH(cardpayment::Kind, kind);
        QFETCH(QString, where);
        // Shared so that the list stays alive both in the lambda the server keeps and in the test.
        auto asked = std::make_shared<QList<qint64>>();
        server().answerWith(kPay, kSearch, [asked](const testsupport::RecordedRequest &) {
            // Each query's arrival time on the simulated clock, used to check the spacing.
            asked->append(platform::Clock::instance().now());
            return ScriptedAnswer::refusal(1, QStringLiteral("处理中"));
        });
        QPointer<CustemConfirmView> panel = open(kind);
        QVERIFY(panel);
        int undecided = 0;
        panel->setUndecidedBlock([&undecided] { ++undecided; });
        QVERIFY(confirmWith(panel, QStringLiteral("123456")));
        QVERIFY(server().waitForRequest(kPay, kSearch));
        // A person waits a minute, the clock moving a tenth of a second at a time.
        for (int step = 0; step < 600 && !UiDriver::alert(); ++step) {
            awaitAnswers();
            UiDriver::advance(100);
        }
        awaitAnswers();
        // Between 50 and 52 queries, each at least 1000 ms after the one before, and no more than
        // 51000 ms from first to last.
        QVERIFY(asked->size() >= 50);
        QVERIFY2(asked->size() <= 52, qPrintable(QString::number(asked->size())));
        for (qsizetype i = 1; i < asked->size(); ++i)
            QVERIFY2(asked->at(i) - asked->at(i - 1) >= 1000, qPrintable(QString::number(i)));
        QVERIFY(asked->last() - asked->first() <= 51000);
        const QString told = UiDriver::alertMessage();
        // The text comes from cardpayment::texts for the kind, so each kind names its own place
        // where the result will show.
        QCOMPARE(told, cardpayment::texts(kind).undecidedText);
        QVERIFY(told.contains(QStringLiteral("暂未确认")));
        QVERIFY(told.contains(QStringLiteral("请勿重复")));
        QVERIFY(told.contains(where));
        expectTip(told);
        // The undecided block runs once and the completion block never, so the caller is not told
        // the payment went through.
        QCOMPARE(undecided, 1);
        QCOMPARE(blockCalls, 0);
        // The wait is over and the panel gone.
        const qsizetype count = asked->size();
        // After the wait ends, a further minute adds no query.
        UiDriver::advance(60000);
        awaitAnswers();
        QCOMPARE(asked->size(), count);
        UiDriver::processEvents();
        QVERIFY(!panel);
    }

    // A query that fails on its way (an HTTP error, an answer that is not JSON) tells
    // nothing of the payment: it is asked again, and the payment found paid.
    void aFailedQueryIsAskedAgain_data()
    {
        QTest::addColumn<ScriptedAnswer>("failure");
        // Two ways a query fails on its way, a 500 status and an HTML body, both retried like a
        // pending answer.
        QTest::newRow("HTTP error") << ScriptedAnswer::ok().withStatusCode(500);
        QTest::newRow("not JSON") << ScriptedAnswer::body("<html><body>维护中</body></html>", "text/html");
    }

    void aFailedQueryIsAskedAgain()
    {
        QFETCH(ScriptedAnswer, failure);
        server().answerOnce(kPay, kSearch, failure);
        server().answer(kPay, kSearch, ScriptedAnswer::ok());
        QPointer<CustemConfirmView> panel = open();
        QVERIFY(panel);
        QVERIFY(confirmWith(panel, QStringLiteral("123456")));
        QVERIFY(server().waitForRequest(kPay, kSearch));
        // Up to 70 simulated seconds, ending early once the block runs or an alert shows.
        for (int step = 0; step < 700 && blockCalls == 0 && !UiDriver::alert(); ++step) {
            awaitAnswers();
            UiDriver::advance(100);
        }
        awaitAnswers();
        QVERIFY2(!UiDriver::alert(), qPrintable(UiDriver::alertMessage()));
        QCOMPARE(blockCalls, 1);
        QCOMPARE(lastResult, QStringLiteral("0"));
        // Exactly two queries: the failed one, then the paid one.
        QCOMPARE(server().count(kPay, kSearch), 2);
    }

    // The code's answer lost after it may have reached the payment service: the card may have been
    // debited. The person is told the result is being asked, the panel goes, and the result is asked for.
    void aLostConfirmationAsksForTheResult()
    {
        // The Pay answer is held for 90 s, longer than the 61 s advanced, so the panel stops
        // waiting for it before it arrives.
        server().answer(kPay, QStringLiteral("Pay"), ScriptedAnswer::ok().after(90000));
        server().answer(kPay, kSearch, ScriptedAnswer::ok());
        QPointer<CustemConfirmView> panel = open();
        QVERIFY(panel);
        QVERIFY(confirmWith(panel, QStringLiteral("123456")));
        QVERIFY(server().waitForRequest(kPay, QStringLiteral("Pay")));
        UiDriver::advance(61000);
        awaitAnswers();
        QVERIFY(server().waitForRequest(kPay, kSearch));
        awaitAnswers();
        // The unknown-outcome tip is shown, and the Search answer of paid still calls the block
        // once.
        expectTip(kit::unknownOutcomeText());
        QCOMPARE(blockCalls, 1);
        // The code is not sent a second time; only the result is asked for.
        QCOMPARE(server().count(kPay, QStringLiteral("Pay")), 1);
        UiDriver::processEvents();
        QVERIFY(!panel);
    }
};

QELUX_TEST_MAIN(tst_CustemConfirmView)
#include "tst_CustemConfirmView.moc"
