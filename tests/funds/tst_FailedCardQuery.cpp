// The card query of the two card payments ("支付验证" of an order, the top-up's "充值") failing as the
// screen opens: no made-up card is shown as the person's, paying by card asks for the card first, and the
// card can be asked for again where the person is.
#include "FundsTesting.h"

#include "support/TestMain.h"

#include "funds/BankCardRecord.h"
#include "funds/CustemConfirmView.h"
#include "funds/PayViewController.h"
#include "funds/VerifyViewController.h"

using namespace fundstest;
using testsupport::kMyBankcard;

class tst_FailedCardQuery : public testsupport::ScreenTest
{
    Q_OBJECT

    // The screen as its caller pushes it; the card query answered as given.
    platform::ViewController *open(const QString &screen)
    {
        if (!launchAs(login()))
            return nullptr;
        if (screen == QStringLiteral("支付验证")) {
            push(verifyScreen(QStringLiteral("D20261214001"), QStringLiteral("100.00")));
        } else {
            auto pay = std::make_shared<PayViewController>();
            pay->setNumMoneyStr(QStringLiteral("100"));
            pay->setZhenshiChuanStr(QStringLiteral("10000"));
            pay->setTypeBackStr(QStringLiteral("账户余额界面"));
            push(pay);
        }
        return top<platform::ViewController>();
    }

    // The button that pays by card: on "支付验证" the card is chosen first.
    static bool tapPay(platform::ViewController *screen)
    {
        bool tapped = false;
        if (auto *verify = dynamic_cast<VerifyViewController *>(screen)) {
            UiDriver::tap(verify->cardChoice());
            tapped = UiDriver::tap(verify->ensureButton());
        } else {
            tapped = UiDriver::tap(UiDriver::findByName(QStringLiteral("loginButton"), screen->view()));
        }
        return tapped;
    }

    static QString payAction(const QString &screen)
    {
        return screen == QStringLiteral("支付验证") ? QStringLiteral("BindCard")
                                                    : QStringLiteral("BindCard2");
    }

private Q_SLOTS:
    void init()
    {
        ScreenTest::init();
        server().answer(kCas, QStringLiteral("GetUserMoneyDetail"),
                        ScriptedAnswer::ok(QJsonObject{{"asset", "500.00"}, {"asset_sum", "500.00"}}));
        server().answer(kPay, QStringLiteral("BindCard"),
                        ScriptedAnswer::ok(QJsonObject{{"order_no", "P1"}}));
        server().answer(kPay, QStringLiteral("BindCard2"),
                        ScriptedAnswer::ok(QJsonObject{{"order_no", "P2"}}));
    }

    void aFailedCardQueryShowsNoCard_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("retry");
        for (const QString &screen : {QStringLiteral("支付验证"), QStringLiteral("充值")}) {
            for (const QString &failure :
                 {QStringLiteral("HTTP error"), QStringLiteral("refusal"), QStringLiteral("no connection")}) {
                QTest::newRow(qPrintable(screen + QStringLiteral(", ") + failure + QStringLiteral(", pay")))
                    << screen << failure << QStringLiteral("pay");
            }
            QTest::newRow(qPrintable(screen + QStringLiteral(", HTTP error, the note")))
                << screen << QStringLiteral("HTTP error") << QStringLiteral("note");
        }
    }

    void aFailedCardQueryShowsNoCard()
    {
        QFETCH(QString, screen);
        QFETCH(QString, failure);
        QFETCH(QString, retry);
        if (failure == QStringLiteral("HTTP error"))
            server().answer(kCas, kMyBankcard, ScriptedAnswer::ok().withStatusCode(500));
        else if (failure == QStringLiteral("refusal"))
            server().answer(kCas, kMyBankcard, ScriptedAnswer::refusal(1, QStringLiteral("查询失败")));
        else
            server().setDown(true);
        platform::ViewController *shown = open(screen);
        QVERIFY(shown);
        while (UiDriver::alert()) {
            UiDriver::tapAlertButton(QStringLiteral("确定"));
            settle();
        }
        // Nothing of a card the person may not have: the row says the card did not load.
        settle();
        shot(QStringLiteral("funds/card-not-loaded-") + screen);
        const QString drawn = UiDriver::drawnTexts(shown->view()).join(QLatin1Char('|'));
        QVERIFY2(!drawn.contains(QStringLiteral("1093")), qPrintable(drawn));
        QVERIFY2(!drawn.contains(QStringLiteral("单笔2万")), qPrintable(drawn));
        QVERIFY2(drawn.contains(BankCardRecord::notLoadedTail()), qPrintable(drawn));
        QVERIFY2(drawn.contains(QStringLiteral("银行卡信息加载失败，点击此处重新加载")), qPrintable(drawn));

        // Asked again: by paying (which pays nothing before the card is known), or by the note.
        server().setDown(false);
        server().answer(kCas, kMyBankcard, ScriptedAnswer::ok(QJsonArray{boundCard()}));
        const int asked = server().count(kCas, kMyBankcard);
        if (retry == QStringLiteral("pay"))
            QVERIFY(tapPay(shown));
        else
            // The note lies under a button as wide as it.
            QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("cardRetry"), shown->view())));
        expectNothingSent(kPay, payAction(screen));
        QCOMPARE(requestsInFlight(kCas, kMyBankcard), 1);
        QVERIFY(server().waitForRequest(kCas, kMyBankcard, asked + 1));
        settle();
        const QString loaded = UiDriver::drawnTexts(shown->view()).join(QLatin1Char('|'));
        QVERIFY2(loaded.contains(QStringLiteral("尾号1234")), qPrintable(loaded));
        QVERIFY2(!loaded.contains(BankCardRecord::notLoadedTail()), qPrintable(loaded));
        QVERIFY(!shown->view()->findChild<CustemConfirmView *>());

        // Now the card is known, paying pays with it.
        QVERIFY(tapPay(shown));
        QVERIFY(server().waitForRequest(kPay, payAction(screen)));
        settle();
        QVERIFY(shown->view()->findChild<CustemConfirmView *>());
    }
};

QELUX_TEST_MAIN(tst_FailedCardQuery)
#include "tst_FailedCardQuery.moc"
