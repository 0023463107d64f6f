// Module "Cas", the money side: the bound card ("MyBankcard"), the banks a card can be bound with
// ("BankcardList") and a withdrawal to the card ("WithdrawDeposit").
//
// Withdrawals: each one posts "提现" (the amount taken out) to the ledger, and, when a fee is charged, the
// fee as an entry of its own, "手续费". The first two withdrawals of a calendar month are free, every later
// one costs 2 yuan; the withdrawals of a month are counted as the user's "提现" entries whose "ctime" falls
// in that month, so any action that tells how many free withdrawals are left (as "GetWithdrawNumber" does)
// counts the same entries.
#include "ActionRegistry.h"
#include "FundsAccounts.h"
#include "Ledger.h"
#include "Store.h"

using namespace sandbox::funds;

namespace {

constexpr qint64 kWithdrawalFeeFen = 200;

// The card as the client shows it: the number's last four digits, the bank's logo and limits.
QJsonObject cardRecord(sandbox::Store &store, const QJsonObject &account)
{
    const QString bankName = textOf(account, QStringLiteral("bank_name"));
    const QString cardNo = textOf(account, QStringLiteral("bank_no"));
    const QJsonObject bank = bankNamed(store, bankName);
    const QString code = bank.value(QStringLiteral("code")).toString();
    QString phone = textOf(account, QStringLiteral("phonebankcard"));
    if (phone.isEmpty())
        phone = textOf(account, QStringLiteral("phone"));
    return QJsonObject{
        {QStringLiteral("bank_name"), bankName},
        {QStringLiteral("bank_no"), cardNo.right(4)},
        {QStringLiteral("link"), QStringLiteral("%1/images/bank-%2.png")
                                     .arg(store.baseUrl(), code.isEmpty() ? QStringLiteral("card") : code)},
        {QStringLiteral("phonebankcard"), phone},
        {QStringLiteral("quota"), bank.value(QStringLiteral("quota")).toString()},
        {QStringLiteral("quotaone"), bank.value(QStringLiteral("quotaone")).toString()},
        {QStringLiteral("quotaday"), bank.value(QStringLiteral("quotaday")).toString()},
        {QStringLiteral("quotamonth"), bank.value(QStringLiteral("quotamonth")).toString()},
        {QStringLiteral("quotanum"), bank.value(QStringLiteral("quotanum")).toString()},
    };
}

} // namespace

QELUX_SANDBOX_MODULE(CasFunds)
{
    // "data": the bound cards, one at most; an empty list when none is bound.
    registry.add(QStringLiteral("Cas"), QStringLiteral("MyBankcard"), [](const sandbox::Call &call) {
        const QJsonObject account = call.account();
        if (account.isEmpty())
            return call.unknownUser();
        QJsonArray cards;
        if (hasCard(account))
            cards.append(cardRecord(call.store, account));
        return peer::envelope(0, QString(), cards);
    });

    // "data": {"bank_name": [...], "bank_quota": [...]}, one entry per bank in the same order.
    registry.add(QStringLiteral("Cas"), QStringLiteral("BankcardList"), [](const sandbox::Call &call) {
        QJsonArray names;
        QJsonArray quotas;
        for (const QJsonValue &bank : banks(call.store)) {
            names.append(bank.toObject().value(QStringLiteral("name")).toString());
            quotas.append(bank.toObject().value(QStringLiteral("quota")).toString());
        }
        return peer::envelope(
            0, QString(),
            QJsonObject{{QStringLiteral("bank_name"), names}, {QStringLiteral("bank_quota"), quotas}});
    });

    // "userid", "withdraw_money" (yuan), "pay_pwd" (MD5 of the trading password).
    registry.add(QStringLiteral("Cas"), QStringLiteral("WithdrawDeposit"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("userid"));
        const QJsonObject account = call.account();
        if (account.isEmpty())
            return call.unknownUser();
        if (!hasCard(account))
            return refusal(QStringLiteral("请先绑定银行卡"));
        const QString wrong =
            sandbox::rules::tradingPasswordRefusal(call.store, userId, call.param(QStringLiteral("pay_pwd")));
        if (!wrong.isEmpty())
            return refusal(wrong);
        const qint64 fen = sandbox::ledger::fen(call.param(QStringLiteral("withdraw_money")));
        if (fen <= 0)
            return refusal(QStringLiteral("请输入正确的提现金额"));
        const qint64 fee =
            sandbox::rules::withdrawalsThisMonth(call.store, userId) >= sandbox::rules::kFreeWithdrawals
                ? kWithdrawalFeeFen
                : 0;
        if (sandbox::ledger::balance(call.store, userId) < fen + fee)
            return refusal(QStringLiteral("可用余额不足"));
        sandbox::ledger::post(call.store, userId, QStringLiteral("提现"), -fen);
        if (fee > 0)
            sandbox::ledger::post(call.store, userId, QStringLiteral("手续费"), -fee);
        return peer::envelope(0, QString(), QJsonObject());
    });
}
