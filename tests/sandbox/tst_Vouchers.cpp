// A voucher that a paid order carried is used everywhere at once: no longer offered to an order, and listed
// among the used ones.
#include "support/Demo.h"
#include "support/TestMain.h"

#include "ActionRegistry.h"
#include "Store.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Every call and every inserted order uses this one seeded user id, so the actions and the orders
// table refer to the same user.
const QString &kDemoUser = demo::kUser.id;

// Collects each entry's voucher_id as text; going through toVariant lets numeric and string ids
// compare alike.
QStringList ids(const QJsonArray &vouchers)
{
    QStringList found;
    for (const QJsonValue &voucher : vouchers)
        found << voucher.toObject().value(QStringLiteral("voucher_id")).toVariant().toString();
    return found;
}

} // namespace

class tst_Vouchers : public QObject
{
    Q_OBJECT

    sandbox::Store m_store;

    // Looks up the action under testsupport::kCas and runs it against m_store. The lookup result
    // is dereferenced unchecked, so an action name must be registered.
    QJsonObject call(const QString &action, const peer::Form &form)
    {
        peer::Request request;
        request.form = form;
        return (*sandbox::ActionRegistry::instance().find(testsupport::kCas, action))(
            sandbox::Call{request, m_store});
    }

    // GetUserVoucher nests its list under data.voucher.
    QStringList listed(const QString &status)
    {
        const QJsonObject answer =
            call(QStringLiteral("GetUserVoucher"),
                 {{QStringLiteral("userid"), kDemoUser}, {QStringLiteral("voucher_status"), status}});
        return ids(
            answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("voucher")).toArray());
    }

    // GetJudgeVoucher returns its list directly as data, unlike GetUserVoucher.
    QStringList offered()
    {
        const QJsonObject answer =
            call(QStringLiteral("GetJudgeVoucher"), {{QStringLiteral("userid"), kDemoUser}});
        return ids(answer.value(QStringLiteral("data")).toArray());
    }

    // Writes the order straight into the orders table. The order_no combines voucher and pay
    // status, for example "V10" unpaid and "V11" paid, so the test's two orders stay distinct.
    void addOrder(const QString &voucher, const QString &payStatus)
    {
        m_store.table(QStringLiteral("orders"))
            .append(
                QJsonObject{{QStringLiteral("order_no"), QString(QStringLiteral("V") + voucher + payStatus)},
                            {QStringLiteral("userid"), kDemoUser},
                            {QStringLiteral("real_money"), QStringLiteral("4950.00")},
                            {QStringLiteral("voucher"), voucher},
                            {QStringLiteral("pay_status"), payStatus}});
    }

private Q_SLOTS:
    // Reloads the seed before each test, so orders appended by one test do not carry into the
    // next.
    void init() { QVERIFY(m_store.load(sandbox::Store::defaultSeedPath())); }

    void aPaidOrdersVoucherIsUsedEverywhere()
    {
        // Seeded state: voucher 1 starts under status "1" and is offered.
        QVERIFY(listed(QStringLiteral("1")).contains(QStringLiteral("1")));
        QVERIFY(offered().contains(QStringLiteral("1")));

        // An unpaid order keeps its voucher free.
        addOrder(QStringLiteral("1"), QStringLiteral("0"));
        QVERIFY(listed(QStringLiteral("1")).contains(QStringLiteral("1")));
        QVERIFY(offered().contains(QStringLiteral("1")));

        // Once paid, voucher 1 moves from status "1" to "2" and leaves the offer, while voucher 2
        // stays offered.
        addOrder(QStringLiteral("1"), QStringLiteral("1"));
        QVERIFY(!listed(QStringLiteral("1")).contains(QStringLiteral("1")));
        QVERIFY(listed(QStringLiteral("2")).contains(QStringLiteral("1")));
        QVERIFY(!offered().contains(QStringLiteral("1")));
        QVERIFY(offered().contains(QStringLiteral("2")));
    }
};

QELUX_TEST_MAIN(tst_Vouchers)
#include "tst_Vouchers.moc"
