// Module "Pay", the top-up by the bound card: "BindCard2" starts a card debit of "total_fee" fen for
// "member_id" and answers its payment number; the payment panel confirms it with the SMS code ("Pay"), and a
// few seconds later it credits the balance once, as "充值", while the panel asks for its result ("Search")
// (Pay.cpp, PendingPayments.h). The card's limits hold it (CardLimits.h).
#include "ActionRegistry.h"
#include "CardLimits.h"
#include "FundsAccounts.h"
#include "Ledger.h"
#include "PendingPayments.h"
#include "Store.h"

using namespace sandbox::funds;
namespace pending = sandbox::pending;

namespace {

// What one top-up may move, in fen: from 100 yuan to 1,000,000 yuan.
constexpr qint64 kLeastFen = 100 * 100;
constexpr qint64 kMostFen = 1000000 * 100;

} // namespace

QELUX_SANDBOX_MODULE(PayTopUp)
{
    registry.add(QStringLiteral("Pay"), QStringLiteral("BindCard2"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("member_id"));
        const QJsonObject account = call.account(QStringLiteral("member_id"));
        if (account.isEmpty())
            return call.unknownUser(QStringLiteral("member_id"));
        if (!hasCard(account))
            return refusal(QStringLiteral("请先绑定银行卡"));
        const qint64 fen = fenText(call.param(QStringLiteral("total_fee")));
        if (fen < kLeastFen)
            return refusal(QStringLiteral("充值金额不能少于100"));
        if (fen > kMostFen)
            return refusal(QStringLiteral("充值金额不能多于100万"));
        if (const QString over = sandbox::cardlimits::refusal(call.store, account, fen); !over.isEmpty())
            return refusal(over);
        pending::Payment payment;
        payment.kind = pending::kTopUp;
        payment.userId = userId;
        payment.fen = fen;
        const QString number = pending::start(call.store, payment);
        return peer::envelope(0, QString(), QJsonObject{{QStringLiteral("order_no"), number}});
    });
}
