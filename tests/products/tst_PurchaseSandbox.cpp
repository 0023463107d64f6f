// The purchase road against the sandbox, as a person trying the client walks it: the demo user buys up to
// the payment screen and reserves; the second user meets the questions.
#include "support/Expect.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "modules/GoodsCatalogue.h"
#include "support/SandboxRun.h"

#include "app/AppDelegate.h"
#include "funds/VerifyViewController.h"
#include "products/EnsureViewController.h"
#include "products/FinancialDetailViewController.h"
#include "products/ProductRecord.h"
#include "ui/common/Tip.h"

#include "platform/AlertView.h"
#include "platform/NavigationController.h"
#include "platform/Settings.h"

#include <QLineEdit>

using sandbox::SandboxServer;
using testsupport::UiDriver;

namespace {

// A new reservation of the same product and amount is listed, but nothing ties it to this booking.
const QString kReservationListed = QStringLiteral(
    "我的理财中有一笔本产品同金额的新预约，无法确认是否为本次预约，请在我的理财中查看，请勿重复预约");

} // namespace

class tst_PurchaseSandbox : public testsupport::SandboxRun
{
    Q_OBJECT

    FinancialDetailViewController *openProduct(const QString &goodsId)
    {
        const QJsonObject record = sandbox::goods::product(store(), goodsId);
        auto detail = std::make_shared<FinancialDetailViewController>();
        product::handOver(*detail, record);
        push(detail);
        return top<FinancialDetailViewController>();
    }

    // The product's detail, then its "立即投资": the order form it opens.
    EnsureViewController *openOrderForm(const QString &goodsId)
    {
        if (!openProduct(goodsId) || !tapAndSettle(UiDriver::findByName(QStringLiteral("investButton"))))
            return nullptr;
        return top<EnsureViewController>();
    }

    // The reservation product's detail (id 4), the amount typed in its field and "预约" tapped.
    bool reserveOnTheDetail(const QString &amount)
    {
        if (!openProduct(QStringLiteral("4")))
            return false;
        auto *field = qobject_cast<QLineEdit *>(UiDriver::findByName(QStringLiteral("investField")));
        if (!field)
            return false;
        UiDriver::type(field, amount);
        return tapAndSettle(UiDriver::findByName(QStringLiteral("reserveButton")));
    }

    int reservations(const QString &goodsId)
    {
        int count = 0;
        for (const QJsonValue &order : store().table(QStringLiteral("orders")))
            count += order.toObject().value(QStringLiteral("goods_id")).toString() == goodsId &&
                     order.toObject().value(QStringLiteral("order_status")).toString() == QLatin1String("1");
        return count;
    }

    QJsonObject lastOrder() { return store().table(QStringLiteral("orders")).last().toObject(); }

    // What is left of the product to buy, in yuan, and as its detail's "剩余:" text says it.
    QPair<double, QString> leftToBuy(const QString &goodsId)
    {
        const QJsonObject product = sandbox::goods::product(store(), goodsId);
        return {product.value(QStringLiteral("spare_fee")).toDouble(),
                product.value(QStringLiteral("spare_fee_view")).toString()};
    }

private Q_SLOTS:
    void demoUserBuysUpToThePayment()
    {
        QVERIFY(launchAs(demo::kUser.record()));
        EnsureViewController *ensure = openOrderForm(QStringLiteral("2"));
        QVERIFY(ensure);
        QVERIFY(!UiDriver::alert());
        QCOMPARE(UiDriver::textOf(UiDriver::findByName(QStringLiteral("voucherLabel"))),
                 QStringLiteral("代金券  50元"));
        UiDriver::type(ensure->inputMoney(), QStringLiteral("5000"));
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("确定订单"))));
        auto *verify = top<VerifyViewController>();
        QVERIFY(verify);
        const QJsonObject order = verify->dataDictionary();
        QCOMPARE(order.value(QStringLiteral("real_money")).toString(), QStringLiteral("4950.00"));
        QCOMPARE(order.value(QStringLiteral("goods_name")).toString(), QStringLiteral("稳盈宝 90 天"));

        // Kept unpaid for the payment to find by its number.
        const QJsonObject stored = lastOrder();
        QCOMPARE(stored.value(QStringLiteral("order_no")), order.value(QStringLiteral("order_no")));
        QCOMPARE(stored.value(QStringLiteral("userid")).toString(), demo::kUser.id);
        QCOMPARE(stored.value(QStringLiteral("pay_status")).toString(), QStringLiteral("0"));
        QCOMPARE(stored.value(QStringLiteral("real_money")).toString(), QStringLiteral("4950.00"));
        QCOMPARE(leftToBuy(QStringLiteral("2")), qMakePair(3195000.0, QStringLiteral("319.5万")));
    }

    void demoUserBuysTheNewUserProduct()
    {
        QVERIFY(launchAs(demo::kUser.record()));
        EnsureViewController *ensure = openOrderForm(QStringLiteral("1"));
        QVERIFY(ensure);
        QVERIFY(!ensure->isHave());
        UiDriver::type(ensure->inputMoney(), QStringLiteral("100"));
        QVERIFY(tapAndSettle(UiDriver::findByText(QStringLiteral("确定订单"))));
        QVERIFY(top<VerifyViewController>());
        QCOMPARE(lastOrder().value(QStringLiteral("real_money")).toString(), QStringLiteral("100.00"));
    }

    void demoUserReserves()
    {
        QVERIFY(launchAs(demo::kUser.record()));
        QVERIFY(reserveOnTheDetail(QStringLiteral("100000")));
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("预约成功!"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("同意")));
        settle();
        QVERIFY(!top<FinancialDetailViewController>());
        const QJsonObject stored = lastOrder();
        QCOMPARE(stored.value(QStringLiteral("order_status")).toString(), QStringLiteral("1"));
        QCOMPARE(stored.value(QStringLiteral("buy_money")).toString(), QStringLiteral("100000.00"));
        QCOMPARE(leftToBuy(QStringLiteral("4")), qMakePair(19900000.0, QStringLiteral("1990万")));
    }

    // The reservation's answer is lost after the sandbox booked it: the person hears that the result is
    // being asked, the current investments show it booked, and the detail closes as on success. Booked
    // once.
    void aLostReservationIsAskedFor_data()
    {
        QTest::addColumn<SandboxServer::Loss>("loss");
        QTest::newRow("answer after the deadline") << SandboxServer::Loss::Held;
        QTest::newRow("HTTP error") << SandboxServer::Loss::ServerError;
        QTest::newRow("not JSON") << SandboxServer::Loss::NotJson;
    }

    void aLostReservationIsAskedFor()
    {
        QFETCH(SandboxServer::Loss, loss);
        QVERIFY(launchAs(demo::kUser.record()));
        QVERIFY(openProduct(QStringLiteral("4")));
        auto *field = qobject_cast<QLineEdit *>(UiDriver::findByName(QStringLiteral("investField")));
        QVERIFY(field);
        UiDriver::type(field, QStringLiteral("100000"));
        loseAnswers(testsupport::kOrder, QStringLiteral("MakeOrder"), 1, loss);
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("reserveButton"))));
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        QCOMPARE(readTip(), kit::unknownOutcomeText());
        settle();
        // Another device could have booked the same: the list's new row is told as what it shows.
        QCOMPARE(readTip(), kReservationListed);
        QVERIFY(top<FinancialDetailViewController>());
        QCOMPARE(reservations(QStringLiteral("4")), 1);
    }

    // While the truth has not come either, "预约" asks for it again rather than booking anew.
    void theSameTapAsksForTheReservationAgain()
    {
        QVERIFY(launchAs(demo::kUser.record()));
        FinancialDetailViewController *detail = openProduct(QStringLiteral("4"));
        QVERIFY(detail);
        auto *field = qobject_cast<QLineEdit *>(UiDriver::findByName(QStringLiteral("investField")));
        QVERIFY(field);
        UiDriver::type(field, QStringLiteral("100000"));
        loseAnswers(testsupport::kOrder, QStringLiteral("MakeOrder"), 1, SandboxServer::Loss::Held);
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("reserveButton"))));
        // Booked, its answer on its way to being lost: the investments asked then fail too.
        QVERIFY(UiDriver::waitFor(
            [this] { return answersToLose(testsupport::kOrder, QStringLiteral("MakeOrder")) == 0; }, 60000));
        // The list that tells the truth cannot be had for a while.
        loseAnswers(testsupport::kOrder, QStringLiteral("GetOrderList"), 1000,
                    SandboxServer::Loss::ServerError);
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        while (UiDriver::alertCount() > 0)
            readTip();
        QCOMPARE(top<FinancialDetailViewController>(), detail);

        settle();
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("reserveButton"))));
        testsupport::expectNothingSent(testsupport::kOrder, QStringLiteral("MakeOrder"));
        loseAnswers(testsupport::kOrder, QStringLiteral("GetOrderList"), 0);
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        QCOMPARE(UiDriver::alertMessage(), kReservationListed);
        QCOMPARE(reservations(QStringLiteral("4")), 1);
    }

    // A reservation whose answer is lost while an earlier one of the same product and amount is booked:
    // only a reservation this one made counts. Booked, it is told so; refused (another buyer took the
    // quota meanwhile), it is told that it was not booked, whatever the earlier one.
    void aLostReservationIsNotAnEarlierOne_data()
    {
        QTest::addColumn<bool>("booked");
        QTest::newRow("booked") << true;
        QTest::newRow("refused") << false;
    }

    void aLostReservationIsNotAnEarlierOne()
    {
        QFETCH(bool, booked);
        QVERIFY(launchAs(demo::kUser.record()));
        QVERIFY(reserveOnTheDetail(QStringLiteral("100000")));
        QCOMPARE(readTip(), QStringLiteral("预约成功!"));
        QCOMPARE(reservations(QStringLiteral("4")), 1);

        FinancialDetailViewController *detail = openProduct(QStringLiteral("4"));
        QVERIFY(detail);
        auto *field =
            qobject_cast<QLineEdit *>(UiDriver::findByName(QStringLiteral("investField"), detail->view()));
        QVERIFY(field);
        UiDriver::type(field, QStringLiteral("100000"));
        if (!booked) {
            const QJsonObject product = sandbox::goods::product(store(), QStringLiteral("4"));
            sandbox::goods::takeQuota(store(), QStringLiteral("4"),
                                      qRound64(product.value(QStringLiteral("spare_fee")).toDouble() * 100));
        }
        loseAnswers(testsupport::kOrder, QStringLiteral("MakeOrder"), 1, SandboxServer::Loss::ServerError);
        QVERIFY(UiDriver::tap(UiDriver::findByName(QStringLiteral("reserveButton"), detail->view())));
        QVERIFY(runUntil([] { return UiDriver::alertCount() > 0; }));
        QCOMPARE(readTip(), kit::unknownOutcomeText());
        settle();
        if (booked) {
            QCOMPARE(readTip(), kReservationListed);
            settle();
            QCOMPARE(top<FinancialDetailViewController>(), detail);
            QCOMPARE(reservations(QStringLiteral("4")), 2);
        } else {
            QCOMPARE(readTip(), QStringLiteral("本次预约未成功，您可以重新预约"));
            QVERIFY(!UiDriver::alert());
            QCOMPARE(top<FinancialDetailViewController>(), detail);
            QCOMPARE(reservations(QStringLiteral("4")), 1);
        }
    }

    void secondUserMeetsTheQuestions()
    {
        QVERIFY(launchAs(demo::kNewcomer.record()));
        QVERIFY(openProduct(QStringLiteral("2")));
        QVERIFY(tapAndSettle(UiDriver::findByName(QStringLiteral("investButton"))));
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("您还未绑定银行卡，请先绑定"));
        QVERIFY(UiDriver::tapAlertButton(QStringLiteral("取消")));
        QCOMPARE(store().table(QStringLiteral("orders")).size(), 0);
    }
};

QELUX_TEST_MAIN(tst_PurchaseSandbox)
#include "tst_PurchaseSandbox.moc"
