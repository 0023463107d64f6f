// The rules a real platform keeps and the sandbox must not let anyone walk around: a voucher's discount once,
// the new-user product once, unpaid orders that hold quota for a while only, a bounded number of password
// guesses, amounts refused for what they are; and what the settings keep of a binding and a referrer.
#include "support/Demo.h"
#include "support/TestMain.h"

#include "SandboxCalls.h"

#include "Ledger.h"
#include "modules/AccountRules.h"
#include "platform/Clock.h"

#include <QTimeZone>

#include <ctime>

namespace {

// Every helper below acts for this one demo account, so balances, orders and locks in each test
// are that user's.
const QString &kDemoUser = demo::kUser.id;
// Refusal text while a secret is locked; compared verbatim both for the fifth wrong guess and for
// any guess made during the lock.
const QString kLocked = QStringLiteral("密码错误次数过多，请15分钟后再试");
// Refusal text once a sent code is spent; the wrong code that spends it and every later try, right
// code included, get this text.
const QString kCodeSpent = QStringLiteral("验证码错误次数过多，请重新获取");
// One minute in milliseconds, the unit platform::Clock::advance takes: 15 * kMinute is 900000.
constexpr qint64 kMinute = 60 * 1000;

} // namespace

// Qt Test runs each private slot as a test, calling init before each one, so every test gets its
// own SandboxCalls and the store it exposes; the private helpers wrap those calls for the demo
// user and read answers through SandboxCalls::status, msg, data and text.
class tst_SandboxRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxCalls> m_calls;

    // Sends one action of one module with the given form and returns the whole JSON answer;
    // callers read status and msg from it.
    QJsonObject call(const QString &module, const QString &action, const peer::Form &form)
    {
        return m_calls->call(module, action, form);
    }

    // Returns the new order's number, or an empty string when the order is refused, which several
    // tests rely on to count or reject orders.
    QString makeOrder(const QString &goodsId, const QString &money, const QString &voucher = QString())
    {
        return m_calls->makeOrder(kDemoUser, goodsId, money, voucher);
    }

    // The default is the plain demo trading password; it is passed on as given to
    // SandboxCalls::payFromBalance.
    QJsonObject payFromBalance(const QString &orderNo, const QString &money,
                               const QString &password = QStringLiteral("123456"))
    {
        return m_calls->payFromBalance(kDemoUser, orderNo, money, password);
    }

    // Card amounts are given in fen, while balance payments take yuan with two decimals: 4950.00
    // on balance is "495000" by card.
    QJsonObject payByCard(const QString &orderNo, const QString &fen)
    {
        return m_calls->payByCard(QStringLiteral("BindCard"), {{QStringLiteral("member_id"), kDemoUser},
                                                               {QStringLiteral("order_no"), orderNo},
                                                               {QStringLiteral("total_fee"), fen}});
    }

    // Reads spare_fee from the product detail's data as a double; a missing field reads as 0.
    double spareFee(const QString &goodsId)
    {
        return SandboxCalls::data(call(testsupport::kGoods, QStringLiteral("GetGoodsDetail"),
                                       {{QStringLiteral("goods_id"), goodsId}}))
            .value(QStringLiteral("spare_fee"))
            .toDouble();
    }

    // The demo user's balance as the ledger computes it from the current store.
    qint64 balance() { return sandbox::ledger::balance(m_calls->store(), kDemoUser); }

private Q_SLOTS:
    // A fresh SandboxCalls per test, so orders, vouchers, locks and codes left by one test do not
    // reach the next.
    void init() { m_calls = std::make_unique<SandboxCalls>(); }

    // Two unpaid orders carry the same voucher: the first paid takes it, the second is refused, however each
    // is paid, and nothing of the second moves money.
    void aVoucherGivesItsDiscountOnce_data()
    {
        QTest::addColumn<bool>("firstByCard");
        QTest::addColumn<bool>("secondByCard");
        // Each row picks how the first and the second order are paid; the voucher must go to
        // whichever is paid first.
        QTest::newRow("balance, then balance") << false << false;
        QTest::newRow("card, then balance") << true << false;
        QTest::newRow("balance, then card") << false << true;
    }
    void aVoucherGivesItsDiscountOnce()
    {
        QFETCH(bool, firstByCard);
        QFETCH(bool, secondByCard);
        // Both orders use voucher "1", so the second must be refused; the amounts paid show its
        // discount: 5000 less 50 is 4950.00, or 495000 fen, and 6000 less 50 is 5950.00.
        const QString first = makeOrder(QStringLiteral("2"), QStringLiteral("5000"), QStringLiteral("1"));
        const QString second = makeOrder(QStringLiteral("2"), QStringLiteral("6000"), QStringLiteral("1"));
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        const QJsonObject paid = firstByCard ? payByCard(first, QStringLiteral("495000"))
                                             : payFromBalance(first, QStringLiteral("4950.00"));
        QCOMPARE(SandboxCalls::status(paid), 0);
        // Taken after the first payment, so only what the refused second payment might move is
        // measured.
        const qint64 before = balance();
        const QJsonObject refused = secondByCard ? payByCard(second, QStringLiteral("595000"))
                                                 : payFromBalance(second, QStringLiteral("5950.00"));
        QVERIFY(SandboxCalls::status(refused) != 0);
        QCOMPARE(SandboxCalls::msg(refused), QStringLiteral("该代金券已被使用，请重新下单"));
        // Unchanged even when the second try was by card: money the card brought in is not left on
        // the balance either.
        QCOMPARE(balance(), before);
    }

    // Both card payments confirmed before either is settled: the one confirmed first pays, whichever result
    // is asked for first.
    void aVoucherOnTwoCardPaymentsInFlightPaysOnce()
    {
        // Two equal orders on the same voucher, so that only the order of confirmation can decide
        // which pays.
        const QString first = makeOrder(QStringLiteral("2"), QStringLiteral("5000"), QStringLiteral("1"));
        const QString second = makeOrder(QStringLiteral("2"), QStringLiteral("5000"), QStringLiteral("1"));
        QStringList numbers;
        for (const QString &order : {first, second}) {
            // startAndConfirm returns the card payment's number, empty when it could not start;
            // both are confirmed here before any time passes, so neither has settled yet.
            numbers << m_calls->startAndConfirm(QStringLiteral("BindCard"),
                                                {{QStringLiteral("member_id"), kDemoUser},
                                                 {QStringLiteral("order_no"), order},
                                                 {QStringLiteral("total_fee"), QStringLiteral("495000")}});
            QVERIFY(!numbers.last().isEmpty());
        }
        // Balance and ledger size taken before settlement, so the comparisons below count only
        // what settling both payments does.
        const qint64 before = balance();
        const qsizetype entries = sandbox::ledger::entries(m_calls->store(), kDemoUser).size();
        // Moving the sandbox clock past the processing time lets Search report a settled result
        // for each payment.
        platform::Clock::instance().advance(sandbox::pending::kProcessingMs);
        QList<int> results;
        // Asks about the second payment before the first, to show the outcome follows the order of
        // confirmation and not the order of asking.
        for (const QString &number : {numbers.at(1), numbers.at(0)})
            results << SandboxCalls::status(
                call(testsupport::kPay, QStringLiteral("Search"), {{QStringLiteral("order_no"), number}}));
        // The second payment's search answers 3 and the first's 0.
        QCOMPARE(results, (QList<int>{3, 0}));
        // The card's money came in for the first order and went to it; nothing for the second.
        QCOMPARE(balance(), before);
        QCOMPARE(sandbox::ledger::entries(m_calls->store(), kDemoUser).size(), entries + 2);
    }

    // Two unpaid orders of the new-user product: once one is paid, the other is refused.
    void theNewUserProductOnce()
    {
        // Product "1" is the new-user product; the later order is paid first to show the rule is
        // about which is paid, not which was made.
        const QString first = makeOrder(QStringLiteral("1"), QStringLiteral("1000"));
        const QString second = makeOrder(QStringLiteral("1"), QStringLiteral("2000"));
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        // Paying the second order spends the user's new-user right.
        QCOMPARE(SandboxCalls::status(payFromBalance(second, QStringLiteral("2000.00"))), 0);
        const qint64 before = balance();
        const QJsonObject refused = payFromBalance(first, QStringLiteral("1000.00"));
        QCOMPARE(SandboxCalls::msg(refused), QStringLiteral("您已经不是新手，不能购买新手产品啦"));
        QCOMPARE(balance(), before);
        // The same refusal holds by card: 100000 fen, or 1000.00, is refused and leaves the
        // balance as it was.
        QVERIFY(SandboxCalls::status(payByCard(first, QStringLiteral("100000"))) != 0);
        QCOMPARE(balance(), before);
    }

    // An unpaid order holds its quota for 15 minutes of the sandbox's clock, then lapses, gives it back and
    // can no longer be paid.
    void anUnpaidOrderLapses_data()
    {
        QTest::addColumn<qint64>("waited");
        QTest::addColumn<bool>("lapsed");
        // The rows straddle the limit by one second: 899000 ms leaves the order open, while
        // exactly 900000 ms closes it.
        QTest::newRow("14 minutes 59 seconds") << 15 * kMinute - 1000 << false;
        QTest::newRow("15 minutes") << 15 * kMinute << true;
    }
    void anUnpaidOrderLapses()
    {
        QFETCH(qint64, waited);
        QFETCH(bool, lapsed);
        // Read before the order, since making an unpaid order of 20000 lowers spare_fee by 20000
        // at once.
        const double spare = spareFee(QStringLiteral("2"));
        const QString order = makeOrder(QStringLiteral("2"), QStringLiteral("20000"));
        QVERIFY(!order.isEmpty());
        QCOMPARE(spareFee(QStringLiteral("2")), spare - 20000);
        // Only the sandbox clock moves, so the test does not wait in real time.
        platform::Clock::instance().advance(waited);
        QCOMPARE(spareFee(QStringLiteral("2")), lapsed ? spare : spare - 20000);
        // A lapsed order must be refused with its own message; one still open must pay normally.
        const QJsonObject paid = payFromBalance(order, QStringLiteral("20000.00"), QStringLiteral("123456"));
        if (lapsed)
            QCOMPARE(SandboxCalls::msg(paid), QStringLiteral("订单已超时关闭，请重新下单"));
        else
            QCOMPARE(SandboxCalls::status(paid), 0);
        // Paid or lapsed, it waits no more: what it holds stays as it is.
        platform::Clock::instance().advance(30 * kMinute);
        QCOMPARE(spareFee(QStringLiteral("2")), lapsed ? spare : spare - 20000);
    }

    // One user's unpaid orders cannot keep a product from everyone for long.
    void unpaidOrdersCannotExhaustAProduct()
    {
        const double spare = spareFee(QStringLiteral("1"));
        // Counts orders of 10000 until one is refused; the cap of 1000 keeps the loop finite
        // should refusal never come.
        int made = 0;
        while (!makeOrder(QStringLiteral("1"), QStringLiteral("10000")).isEmpty() && made < 1000)
            ++made;
        // The quota allows spare / 10000 orders, truncated: a spare_fee of 55000 would allow 5.
        QCOMPARE(made, int(spare / 10000));
        // With the quota held, even a small order of 100 is refused.
        QVERIFY(makeOrder(QStringLiteral("1"), QStringLiteral("100")).isEmpty());
        // All the orders were made without the clock moving, so a single 15-minute step lapses
        // them together and the whole quota returns.
        platform::Clock::instance().advance(15 * kMinute);
        QCOMPARE(spareFee(QStringLiteral("1")), spare);
        QVERIFY(!makeOrder(QStringLiteral("1"), QStringLiteral("100")).isEmpty());
    }

    // Five wrong guesses in a row lock the secret for 15 minutes, right guesses included; a right guess
    // before that starts the count again.
    void wrongPasswordsLock_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("wrongMessage");
        QTest::addColumn<QString>("other");
        // Trading passwords travel in the hashed form SandboxCalls::md5 gives, so both the right
        // and the wrong one are hashed here.
        const QString pay = SandboxCalls::md5(QStringLiteral("123456"));
        const QString badPay = SandboxCalls::md5(QStringLiteral("654321"));
        // Columns: module, action, the form field holding the secret, a right and a wrong value,
        // the expected wrong-guess text, and which other secret must still work while this one is
        // locked; login secrets name the trading secret and the other way round.
        QTest::newRow("login") << "Cas"
                               << "Login"
                               << "password"
                               << "qelux123"
                               << "qelux124"
                               << "密码错误"
                               << "trading";
        QTest::newRow("login password change") << "Cas"
                                               << "ResetPassword"
                                               << "oldpassword"
                                               << "qelux123"
                                               << "qelux124"
                                               << "原密码错误"
                                               << "trading";
        QTest::newRow("balance payment") << "Pay"
                                         << "BalancePaid"
                                         << "pay_pwd" << pay << badPay << "交易密码错误"
                                         << "login";
        QTest::newRow("withdrawal") << "Cas"
                                    << "WithdrawDeposit"
                                    << "pay_pwd" << pay << badPay << "交易密码错误"
                                    << "login";
        QTest::newRow("trading password change") << "Cas"
                                                 << "ResetPaypwd"
                                                 << "oldpay_pwd" << pay << badPay << "原交易密码错误"
                                                 << "login";
    }
    void wrongPasswordsLock()
    {
        QFETCH(QString, module);
        QFETCH(QString, action);
        QFETCH(QString, field);
        QFETCH(QString, right);
        QFETCH(QString, wrong);
        QFETCH(QString, wrongMessage);
        QFETCH(QString, other);
        // The rest of each form is right, so that only the password can refuse it: an order of its own for
        // each payment.
        const QString samePay = SandboxCalls::md5(QStringLiteral("123456"));
        // Each guess makes an order of its own, since a successful balance payment uses up its
        // order; the form also carries every other field any of the five actions reads.
        auto guess = [&](const QString &password) {
            const QString order = makeOrder(QStringLiteral("2"), QStringLiteral("1000"));
            return call(module, action,
                        {{QStringLiteral("phone"), demo::kUser.phone},
                         {QStringLiteral("userid"), kDemoUser},
                         {QStringLiteral("member_id"), kDemoUser},
                         {QStringLiteral("order_no"), order},
                         {QStringLiteral("total_fee"), QStringLiteral("1000.00")},
                         {QStringLiteral("withdraw_money"), QStringLiteral("1")},
                         {QStringLiteral("newpassword"), demo::kPassword},
                         {QStringLiteral("pay_pwd"), samePay},
                         {QStringLiteral("repeatpay_pwd"), samePay},
                         {field, password}});
        };
        // For "login", signs in with the demo password; otherwise withdraws 1 with the trading
        // password.
        auto otherSecretWorks = [&] {
            if (other == QLatin1String("login"))
                return SandboxCalls::status(call(testsupport::kCas, QStringLiteral("Login"),
                                                 {{QStringLiteral("phone"), demo::kUser.phone},
                                                  {QStringLiteral("password"), demo::kPassword}})) == 0;
            return SandboxCalls::status(call(testsupport::kCas, QStringLiteral("WithdrawDeposit"),
                                             {{QStringLiteral("userid"), kDemoUser},
                                              {QStringLiteral("withdraw_money"), QStringLiteral("1")},
                                              {QStringLiteral("pay_pwd"), samePay}})) == 0;
        };

        // Four wrong guesses stay one short of the lock.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(SandboxCalls::msg(guess(wrong)), wrongMessage);
        // A right guess starts the count again.
        QCOMPARE(SandboxCalls::status(guess(right)), 0);
        // Four more after the reset still do not lock, which shows the count restarted; the fifth
        // is answered with the lock text itself.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(SandboxCalls::msg(guess(wrong)), wrongMessage);
        QCOMPARE(SandboxCalls::msg(guess(wrong)), kLocked);
        // One second short of 15 minutes the lock holds even for the right secret.
        platform::Clock::instance().advance(15 * kMinute - 1000);
        const QJsonObject locked = guess(right);
        QCOMPARE(SandboxCalls::status(locked), 1);
        QCOMPARE(SandboxCalls::msg(locked), kLocked);
        // Only the guessed secret is locked: the other one still works.
        QVERIFY(otherSecretWorks());
        // The last second reaches exactly 15 minutes, and the right secret is accepted again.
        platform::Clock::instance().advance(1000);
        QCOMPARE(SandboxCalls::status(guess(right)), 0);
    }

    // Setting a secret anew through the SMS code lifts its lock.
    void aResetThroughTheCodeLiftsTheLock()
    {
        // Five wrong logins lock the login password; their answers are not checked here.
        for (int i = 0; i < 5; ++i)
            call(testsupport::kCas, QStringLiteral("Login"),
                 {{QStringLiteral("phone"), demo::kUser.phone},
                  {QStringLiteral("password"), QStringLiteral("x1")}});
        // Action "2" is the purpose ForgotPassword accepts, as the login-password road of
        // fiveWrongCodesSpendTheCode also uses; "123456" below is the demo code.
        QCOMPARE(SandboxCalls::status(call(testsupport::kCas, QStringLiteral("SendCode"),
                                           {{QStringLiteral("send_to"), demo::kUser.phone},
                                            {QStringLiteral("action"), QStringLiteral("2")}})),
                 0);
        QCOMPARE(SandboxCalls::status(call(testsupport::kCas, QStringLiteral("ForgotPassword"),
                                           {{QStringLiteral("phone"), demo::kUser.phone},
                                            {QStringLiteral("code"), QStringLiteral("123456")},
                                            {QStringLiteral("newpassword"), QStringLiteral("qelux456")}})),
                 0);
        // The new password logs in at once, so the reset lifted the lock without waiting 15
        // minutes.
        QCOMPARE(SandboxCalls::status(call(testsupport::kCas, QStringLiteral("Login"),
                                           {{QStringLiteral("phone"), demo::kUser.phone},
                                            {QStringLiteral("password"), QStringLiteral("qelux456")}})),
                 0);
    }

    // Five wrong codes spend the code sent, on every road that takes one: then the right code is refused too,
    // and nothing goes on with it, until a new code is asked for; the demo code works again with the new one.
    void fiveWrongCodesSpendTheCode_data()
    {
        // The road picks each lambda's branch; the account roads and the payment roads answer a
        // wrong code with different texts.
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("wrongMessage");
        QTest::newRow("registration") << "registration"
                                      << "验证码错误";
        QTest::newRow("forgotten login password") << "login password"
                                                  << "验证码错误";
        QTest::newRow("trading password reset") << "trading password"
                                                << "验证码错误";
        QTest::newRow("order paid by card") << "order"
                                            << "短信验证码错误";
        QTest::newRow("top-up") << "top-up"
                                << "短信验证码错误";
        QTest::newRow("card binding") << "binding"
                                      << "短信验证码错误";
    }
    void fiveWrongCodesSpendTheCode()
    {
        QFETCH(QString, road);
        QFETCH(QString, wrongMessage);
        // A phone no user has, so registration through it is possible; theReferrerIsAUser finds no
        // user with it either.
        const QString newPhone = QStringLiteral("13912345678");
        // A new trading password different from the current one, so wentOn can tell whether the
        // reset happened.
        const QString pay = SandboxCalls::md5(QStringLiteral("654321"));
        // A card payment's number, for the payment roads.
        QString payment;
        // Starts a card payment for the road: an order paid by card, a top-up of 10000 fen, or for
        // binding a debit for user 10004; returns the payment number from the answer's data, empty
        // when none came back.
        auto startPayment = [&]() -> QString {
            QJsonObject started;
            if (road == QLatin1String("order")) {
                const QString order = makeOrder(QStringLiteral("2"), QStringLiteral("1000"));
                started = call(testsupport::kPay, QStringLiteral("BindCard"),
                               {{QStringLiteral("member_id"), kDemoUser},
                                {QStringLiteral("order_no"), order},
                                {QStringLiteral("total_fee"), QStringLiteral("100000")}});
            } else if (road == QLatin1String("top-up")) {
                started = call(testsupport::kPay, QStringLiteral("BindCard2"),
                               {{QStringLiteral("member_id"), kDemoUser},
                                {QStringLiteral("total_fee"), QStringLiteral("10000")}});
            } else {
                started = call(testsupport::kPay, QStringLiteral("Debit"),
                               {{QStringLiteral("member_id"), QStringLiteral("10004")},
                                {QStringLiteral("card_no"), QStringLiteral("6222021234567890")},
                                {QStringLiteral("total_fee"), QStringLiteral("218")},
                                {QStringLiteral("owner"), QStringLiteral("李四")},
                                {QStringLiteral("cert_no"), QStringLiteral("110101199001011234")},
                                {QStringLiteral("phone"), QStringLiteral("13800138002")}});
            }
            return SandboxCalls::text(SandboxCalls::data(started), QStringLiteral("order_no"));
        };
        // On the account roads sends a code with purpose 1, 2 or 3; on the payment roads the first
        // call starts the payment, which sends the code, and later calls ask for it again with
        // ReSendSms for the same payment number.
        auto askForCode = [&] {
            if (road == QLatin1String("registration") || road == QLatin1String("login password") ||
                road == QLatin1String("trading password")) {
                const QString action = road == QLatin1String("registration")     ? QStringLiteral("1")
                                       : road == QLatin1String("login password") ? QStringLiteral("2")
                                                                                 : QStringLiteral("3");
                return call(
                    testsupport::kCas, QStringLiteral("SendCode"),
                    {{QStringLiteral("send_to"),
                      road == QLatin1String("registration") ? newPhone : QStringLiteral("13800138000")},
                     {QStringLiteral("action"), action}});
            }
            if (payment.isEmpty()) {
                payment = startPayment();
                // Builds an answer shaped like the server's so the caller checks the status the
                // same way on every road: 0 when a payment number came back.
                return QJsonObject{{QStringLiteral("status"), payment.isEmpty() ? 1 : 0}};
            }
            return call(testsupport::kPay, QStringLiteral("ReSendSms"),
                        {{QStringLiteral("order_no"), payment}});
        };
        // Sends the code where the road uses it; the binding road names user 10004, since the
        // debit was started for that user.
        auto tryCode = [&](const QString &code) {
            if (road == QLatin1String("registration"))
                return call(testsupport::kCas, QStringLiteral("CheckCode"),
                            {{QStringLiteral("send_to"), newPhone},
                             {QStringLiteral("action"), QStringLiteral("1")},
                             {QStringLiteral("code"), code}});
            if (road == QLatin1String("login password"))
                return call(testsupport::kCas, QStringLiteral("ForgotPassword"),
                            {{QStringLiteral("phone"), QStringLiteral("13800138000")},
                             {QStringLiteral("code"), code},
                             {QStringLiteral("newpassword"), QStringLiteral("qelux456")}});
            if (road == QLatin1String("trading password"))
                return call(testsupport::kCas, QStringLiteral("ForgotPaypwd"),
                            {{QStringLiteral("userid"), kDemoUser},
                             {QStringLiteral("code"), code},
                             {QStringLiteral("pay_pwd"), pay},
                             {QStringLiteral("repeatpay_pwd"), pay}});
            return call(testsupport::kPay, QStringLiteral("Pay"),
                        {{QStringLiteral("order_no"), payment},
                         {QStringLiteral("member_id"),
                          road == QLatin1String("binding") ? QStringLiteral("10004") : kDemoUser},
                         {QStringLiteral("check_code"), code}});
        };
        // What the right code would have done: nothing of it is done while the code is spent.
        auto wentOn = [&] {
            // Each branch checks the effect the right code would have had: registering, logging in
            // with the new password, the new trading password stored, or the payment reaching
            // Search status 2.
            if (road == QLatin1String("registration"))
                return SandboxCalls::status(
                           call(testsupport::kCas, QStringLiteral("Signup"),
                                {{QStringLiteral("phone"), newPhone},
                                 {QStringLiteral("password"), QStringLiteral("qelux789")}})) == 0;
            if (road == QLatin1String("login password"))
                return SandboxCalls::status(
                           call(testsupport::kCas, QStringLiteral("Login"),
                                {{QStringLiteral("phone"), QStringLiteral("13800138000")},
                                 {QStringLiteral("password"), QStringLiteral("qelux456")}})) == 0;
            if (road == QLatin1String("trading password"))
                return sandbox::rules::payPasswordMatches(m_calls->store().accountById(kDemoUser), pay);
            return SandboxCalls::status(call(testsupport::kPay, QStringLiteral("Search"),
                                             {{QStringLiteral("order_no"), payment}})) != 2;
        };

        QCOMPARE(SandboxCalls::status(askForCode()), 0);
        // One fewer wrong codes than the limit get the plain wrong-code text: with a limit of
        // five, i runs 1 to 4, trying 654321 to 654324.
        for (int i = 1; i < sandbox::rules::kWrongCodesBeforeSpent; ++i)
            QCOMPARE(SandboxCalls::msg(tryCode(QStringLiteral("65432%1").arg(i))), wrongMessage);
        // The wrong code that reaches the limit is already answered with the spent text.
        QCOMPARE(SandboxCalls::msg(tryCode(QStringLiteral("000000"))), kCodeSpent);
        // The right code after that is refused with status 1 and the same text.
        const QJsonObject spent = tryCode(QStringLiteral("123456"));
        QCOMPARE(SandboxCalls::status(spent), 1);
        QCOMPARE(SandboxCalls::msg(spent), kCodeSpent);
        QVERIFY(!wentOn());

        // A new code, re-sent through ReSendSms on the payment roads, clears the spent state, and
        // the demo code then completes the action.
        QCOMPARE(SandboxCalls::status(askForCode()), 0);
        QCOMPARE(SandboxCalls::status(tryCode(QStringLiteral("123456"))), 0);
        QVERIFY(wentOn());
    }

    // Spending one code spends no other: another phone's, or the same phone's for another purpose.
    void aSpentCodeIsItsPhonesAndPurposesOnly()
    {
        // Asks for a code for the phone and purpose and returns the answer's status.
        auto send = [&](const QString &phone, const QString &action) {
            return SandboxCalls::status(
                call(testsupport::kCas, QStringLiteral("SendCode"),
                     {{QStringLiteral("send_to"), phone}, {QStringLiteral("action"), action}}));
        };
        // Tries a login-password reset with the code and returns the answer's text.
        auto forgot = [&](const QString &phone, const QString &code) {
            return SandboxCalls::msg(call(testsupport::kCas, QStringLiteral("ForgotPassword"),
                                          {{QStringLiteral("phone"), phone},
                                           {QStringLiteral("code"), code},
                                           {QStringLiteral("newpassword"), QStringLiteral("qelux456")}}));
        };
        // Three codes: the first phone for purposes 2 and 3, and a second phone for purpose 2.
        QCOMPARE(send(QStringLiteral("13800138000"), QStringLiteral("2")), 0);
        QCOMPARE(send(QStringLiteral("13800138000"), QStringLiteral("3")), 0);
        QCOMPARE(send(QStringLiteral("13800138001"), QStringLiteral("2")), 0);
        // Far more wrong codes than it takes to spend one: 000000 to 001999, zero-padded to six
        // digits, so the demo code 123456 is never among them.
        for (int i = 0; i < 2000; ++i)
            forgot(QStringLiteral("13800138000"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        // Still spent after all the extra tries, even for the demo code.
        QCOMPARE(forgot(QStringLiteral("13800138000"), QStringLiteral("123456")), kCodeSpent);
        // The other phone's code for the same purpose is untouched.
        QCOMPARE(forgot(QStringLiteral("13800138001"), QStringLiteral("123456")),
                 QStringLiteral("密码修改成功"));
        const QString pay = SandboxCalls::md5(QStringLiteral("654321"));
        // The first phone's code for purpose 3 is still good through ForgotPaypwd.
        QCOMPARE(SandboxCalls::status(call(testsupport::kCas, QStringLiteral("ForgotPaypwd"),
                                           {{QStringLiteral("userid"), kDemoUser},
                                            {QStringLiteral("code"), QStringLiteral("123456")},
                                            {QStringLiteral("pay_pwd"), pay},
                                            {QStringLiteral("repeatpay_pwd"), pay}})),
                 0);
    }

    void topUpAmountsAreRefusedForWhatTheyAre_data()
    {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("message");
        // Amounts are in fen: 100000001 is one fen over 100000000, and 9999 is one fen under
        // 10000; the 13- and 30-digit rows must get the same too-much text, the 30 nines being far
        // beyond what a qint64 can hold.
        QTest::newRow("13 digits") << "1000000000000"
                                   << "充值金额不能多于100万";
        QTest::newRow("30 digits") << QString(30, QLatin1Char('9')) << "充值金额不能多于100万";
        QTest::newRow("just over the maximum") << "100000001"
                                               << "充值金额不能多于100万";
        QTest::newRow("under the minimum") << "9999"
                                           << "充值金额不能少于100";
    }
    void topUpAmountsAreRefusedForWhatTheyAre()
    {
        QFETCH(QString, fen);
        QFETCH(QString, message);
        // BindCard2 starts a top-up with the amount as given.
        const QJsonObject answer =
            call(testsupport::kPay, QStringLiteral("BindCard2"),
                 {{QStringLiteral("member_id"), kDemoUser}, {QStringLiteral("total_fee"), fen}});
        QCOMPARE(SandboxCalls::msg(answer), message);
    }

    void theReferrerIsAUser_data()
    {
        QTest::addColumn<QString>("recommender");
        QTest::addColumn<QString>("message");
        // A referrer may be named by a user's phone or code; unknown ones and the user's own phone
        // are refused, each with its own text.
        QTest::newRow("a user's phone") << "13800138005"
                                        << "修改成功";
        QTest::newRow("a user's code") << "QX10005"
                                       << "修改成功";
        QTest::newRow("no user's phone") << "13912345678"
                                         << "推荐人不存在";
        QTest::newRow("no user's code") << "QX99999"
                                        << "推荐人不存在";
        QTest::newRow("the user's own phone") << "13800138000"
                                              << "不能填写自己为推荐人";
    }
    void theReferrerIsAUser()
    {
        QFETCH(QString, recommender);
        QFETCH(QString, message);
        const QJsonObject answer =
            call(testsupport::kCas, QStringLiteral("UpdateRecommender"),
                 {{QStringLiteral("userid"), kDemoUser}, {QStringLiteral("recommender"), recommender}});
        QCOMPARE(SandboxCalls::msg(answer), message);
        const QJsonObject info = SandboxCalls::data(
            call(testsupport::kCas, QStringLiteral("GetUserInfo"), {{QStringLiteral("userid"), kDemoUser}}));
        // On success the stored referrer is the text as given, a code included; on refusal it
        // stays the demo broker's phone.
        QCOMPARE(SandboxCalls::text(info, QStringLiteral("recommender")),
                 SandboxCalls::status(answer) == 0 ? recommender : demo::kBroker.phone);
    }

    // Every action for a user answers a call that names nobody with "请先登录", and one that names a user the
    // platform does not know with "用户不存在".
    void anActionForNobodyIsRefused_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("idKey");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("message");
        // Each pair is a module and an action; every pair gives two rows below.
        const QList<std::pair<QString, QString>> actions = {
            {testsupport::kCas, QStringLiteral("ConfirmEcoman")},
            {testsupport::kCas, QStringLiteral("GetUserAvatar")},
            {testsupport::kCas, QStringLiteral("GetErCode")},
            {testsupport::kCas, QStringLiteral("MyBankcard")},
            {testsupport::kCas, QStringLiteral("WithdrawDeposit")},
            {testsupport::kCas, QStringLiteral("GetWithdrawNumber")},
            {testsupport::kCas, QStringLiteral("GetRecordLog")},
            {testsupport::kCas, QStringLiteral("GetMytotalassets")},
            {testsupport::kCas, QStringLiteral("GetNewNews")},
            {testsupport::kCas, QStringLiteral("GetUserMoneyDetail")},
            {testsupport::kCas, QStringLiteral("GetNewsList")},
            {testsupport::kCas, QStringLiteral("GetUserInfo")},
            {testsupport::kCas, QStringLiteral("SetPaypwd")},
            {testsupport::kCas, QStringLiteral("UpdateInfo")},
            {testsupport::kCas, QStringLiteral("GetUserVoucher")},
            {testsupport::kCas, QStringLiteral("GetJudgeVoucher")},
            {QStringLiteral("Goods"), QStringLiteral("ConfirmInvestment")},
            {QStringLiteral("Order"), QStringLiteral("MakeOrder")},
            {QStringLiteral("Order"), QStringLiteral("GetOrderList")},
            {testsupport::kPay, QStringLiteral("BindCard2")},
            {testsupport::kPay, QStringLiteral("BalancePaid")},
        };
        for (const auto &[module, action] : actions) {
            // Actions of the Pay module take the user as member_id, the others as userid.
            const QString idKey =
                module == testsupport::kPay ? QStringLiteral("member_id") : QStringLiteral("userid");
            // An empty id names nobody; "99999" names a user the store does not have.
            QTest::addRow("%s, nobody", qPrintable(action))
                << module << action << idKey << QString() << "请先登录";
            QTest::addRow("%s, an unknown user", qPrintable(action))
                << module << action << idKey << QStringLiteral("99999") << "用户不存在";
        }
    }
    void anActionForNobodyIsRefused()
    {
        QFETCH(QString, module);
        QFETCH(QString, action);
        QFETCH(QString, idKey);
        QFETCH(QString, userId);
        QFETCH(QString, message);
        // The form carries goods, amount and hashed password fields as well, so the only thing
        // refused is the user.
        const QJsonObject answer =
            call(module, action,
                 {{idKey, userId},
                  {QStringLiteral("goods_id"), QStringLiteral("1")},
                  {QStringLiteral("money"), QStringLiteral("100")},
                  {QStringLiteral("pay_pwd"), QStringLiteral("e10adc3949ba59abbe56e057f20f883e")},
                  {QStringLiteral("repeatpay_pwd"), QStringLiteral("e10adc3949ba59abbe56e057f20f883e")}});
        // Both cases answer with status 1; the rows differ only in the text.
        QCOMPARE(SandboxCalls::status(answer), 1);
        QCOMPARE(SandboxCalls::msg(answer), message);
    }

    // Order and statement times are the platform's (Asia/Shanghai) whatever the machine's zone.
    void timesAreThePlatformsWhateverTheMachinesZone()
    {
        // Saved so it can be restored; isNull tells an unset TZ from an empty one, so an unset
        // variable is unset again.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "America/New_York");
        // tzset makes the C library re-read TZ, so the process really runs in New York time while
        // the order is made.
        tzset();
        const QString order = makeOrder(QStringLiteral("2"), QStringLiteral("1000"));
        QCOMPARE(SandboxCalls::status(payFromBalance(order, QStringLiteral("1000.00"))), 0);
        // The platform's time is UTC plus 8 hours on the sandbox clock: 12:00 UTC becomes 20:00,
        // whatever the machine's zone.
        const QString expected =
            platform::Clock::instance().currentDateTime().toUTC().addSecs(8 * 3600).toString(
                QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QJsonObject made;
        // The loop keeps the last row of the orders table, taken as the order just made.
        for (const QJsonValue &row : m_calls->store().table(QStringLiteral("orders")))
            made = row.toObject();
        // Read before TZ is restored; the ledger's entry at index 0 is checked alongside the
        // order.
        const QJsonObject entry = sandbox::ledger::entries(m_calls->store(), kDemoUser).at(0).toObject();
        // TZ is restored before the comparisons, since a failing QCOMPARE returns from the test
        // and would otherwise leave the zone changed for later tests.
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
        QCOMPARE(SandboxCalls::text(made, QStringLiteral("ctime")), expected);
        QCOMPARE(SandboxCalls::text(entry, QStringLiteral("ctime")), expected);
    }
};

QELUX_TEST_MAIN(tst_SandboxRules)
#include "tst_SandboxRules.moc"
