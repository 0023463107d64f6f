// Module "Pay": the card payments (an order by "BindCard", the test debit of a card binding by "Debit"),
// their confirmation with the SMS code ("Pay"), their result ("Search": pending until the payment is
// settled, then paid or refused), the code sent again ("ReSendSms"), the bank's card-password page of a
// binding ("Certificate", "Iskamiok"), and an order paid from the balance ("BalancePaid").
//
// Started card payments wait in sandbox::pending (PendingPayments.h) for their code; a confirmed one is
// settled on the sandbox's clock a few seconds later, whether or not anyone asks, and each kind takes effect
// once: an order is paid (the card's money comes in as "充值" and goes to the order as "投资", so the balance
// is as before), a top-up adds "充值", a binding stores the card and credits its test debit of 2.18 as
// "充值". An order or a top-up over the card's limits is refused when it is started and when its code is
// confirmed (CardLimits.h).
#include "ActionRegistry.h"
#include "BankPage.h"
#include "CardLimits.h"
#include "DueWork.h"
#include "FundsAccounts.h"
#include "Ledger.h"
#include "PendingPayments.h"
#include "Store.h"

#include <QUrl>

using namespace sandbox::funds;
namespace pending = sandbox::pending;

namespace {

// What a binding's test debit costs: 2.18 yuan.
constexpr qint64 kTestDebitFen = 218;
const QString kSettle = QStringLiteral("card_payment");
// Where the bank sends the browser back to: the client recognises the marker it gave as "return_url".
const QString kReturnPath = QStringLiteral("/bank/return/");
const QString kCardPasswordPath = QStringLiteral("/bank/card-password");

// Applies a paid payment; the refusal's text when it can no longer take effect.
QString apply(sandbox::Store &store, const pending::Payment &payment)
{
    if (payment.kind == pending::kOrder) {
        const int index = orderIndex(store, payment.userId, payment.orderNo);
        if (index < 0)
            return QStringLiteral("订单不存在");
        if (isPaid(store.table(QStringLiteral("orders")).at(index).toObject()))
            return QStringLiteral("订单已支付");
        if (const QString refused = sandbox::orders::paymentRefusal(store, index); !refused.isEmpty())
            return refused;
        sandbox::ledger::post(store, payment.userId, QStringLiteral("充值"), payment.fen);
        sandbox::ledger::post(store, payment.userId, QStringLiteral("投资"), -payment.fen);
        markPaid(store, index);
        return QString();
    }
    if (payment.kind == pending::kTopUp) {
        if (!sandbox::ledger::post(store, payment.userId, QStringLiteral("充值"), payment.fen))
            return QStringLiteral("充值失败");
        return QString();
    }
    if (payment.kind == pending::kBind) {
        QJsonObject account = store.accountById(payment.userId);
        if (account.isEmpty())
            return QStringLiteral("用户不存在");
        if (hasCard(account))
            return QStringLiteral("只允许绑定一张银行卡");
        for (auto it = payment.card.constBegin(); it != payment.card.constEnd(); ++it)
            account.insert(it.key(), it.value());
        account.insert(QStringLiteral("bank_id"), QStringLiteral("1"));
        store.putAccount(account);
        sandbox::ledger::post(store, payment.userId, QStringLiteral("充值"), payment.fen);
        return QString();
    }
    return QStringLiteral("支付订单不存在");
}

// A confirmed payment's time has come: it takes effect, or is refused and no longer counts against the card's
// limits.
void settle(sandbox::Store &store, const QString &number)
{
    auto payment = pending::find(store, number);
    if (!payment || !payment->confirmed || payment->settled)
        return;
    payment->failure = apply(store, *payment);
    payment->applied = payment->failure.isEmpty();
    payment->settled = true;
    if (!payment->applied)
        sandbox::cardlimits::uncount(store, payment->userId, payment->limitDay, payment->fen);
    pending::save(store, *payment);
}

const sandbox::due::Kind settlements(kSettle, &settle);

// Whether the card's limits hold the payment: an order or a top-up.
bool limited(const pending::Payment &payment)
{
    return payment.kind == pending::kOrder || payment.kind == pending::kTopUp;
}

QString bankPageHtml(const QString &action, const QString &orderNo, const QString &returnUrl,
                     const QString &error = QString())
{
    const QString note = error.isEmpty()
                             ? QString()
                             : QStringLiteral("<p style=\"color:#d33\">%1</p>").arg(error.toHtmlEscaped());
    return QStringLiteral(
               "<html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
               "<title>招商银行 卡密鉴权</title></head>"
               "<body style=\"font-family:sans-serif;margin:16px\"><h3 style=\"color:#c8102e\">招商银行</h3>"
               "<p>请输入银行卡的六位查询密码，完成卡密鉴权。</p>%1"
               "<form id=\"cardPasswordForm\" method=\"post\" action=\"%2\">"
               "<input type=\"hidden\" name=\"order_no\" value=\"%3\">"
               "<input type=\"hidden\" name=\"return_url\" value=\"%4\">"
               "<input type=\"password\" name=\"card_password\" inputmode=\"numeric\" maxlength=\"6\" "
               "pattern=\"[0-9]{6}\" placeholder=\"六位卡密码\" style=\"font-size:18px;width:90%\">"
               "<p><button type=\"submit\" style=\"font-size:18px\">确认</button></p></form>"
               "<p style=\"color:#888\">沙盒演示：任意六位数字均可通过。</p></body></html>")
        .arg(note, action.toHtmlEscaped(), orderNo.toHtmlEscaped(), returnUrl.toHtmlEscaped());
}

peer::Response htmlResponse(const QString &html, int status = 200)
{
    return peer::Response::raw(html.toUtf8(), "text/html; charset=utf-8", status);
}

} // namespace

namespace sandbox::bankpage {

std::optional<peer::Response> answer(Store &store, const peer::Request &request)
{
    if (request.path.startsWith(kReturnPath) && request.method == "GET")
        return htmlResponse(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>"
                                           "<p>卡密鉴权已完成，请返回客户端。</p></body></html>"));
    if (request.path != kCardPasswordPath || request.method != "POST")
        return std::nullopt;
    const QString orderNo = request.form.value(QStringLiteral("order_no"));
    const QString returnUrl = request.form.value(QStringLiteral("return_url"));
    const QString action = store.baseUrl() + kCardPasswordPath;
    auto payment = pending::find(store, orderNo);
    if (!payment || payment->kind != pending::kBind)
        return htmlResponse(bankPageHtml(action, orderNo, returnUrl, QStringLiteral("鉴权订单不存在")), 404);
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    if (!sixDigits.match(request.form.value(QStringLiteral("card_password"))).hasMatch())
        return htmlResponse(bankPageHtml(action, orderNo, returnUrl, QStringLiteral("请输入六位数字卡密码")));
    payment->cardPasswordPassed = true;
    pending::save(store, *payment);
    peer::Response redirect = peer::Response::raw(QByteArray(), "text/html; charset=utf-8", 303);
    const QString location =
        store.baseUrl() + kReturnPath + QString::fromLatin1(QUrl::toPercentEncoding(returnUrl)) +
        QStringLiteral("?order_no=") + QString::fromLatin1(QUrl::toPercentEncoding(orderNo));
    redirect.headers.append({QByteArrayLiteral("location"), location.toUtf8()});
    return redirect;
}

} // namespace sandbox::bankpage

QELUX_SANDBOX_MODULE(Pay)
{
    // An order paid by the bound card: "member_id", "total_fee" (fen), "order_no". "data"."order_no" is
    // the payment's number.
    registry.add(QStringLiteral("Pay"), QStringLiteral("BindCard"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("member_id"));
        const QJsonObject account = call.account(QStringLiteral("member_id"));
        if (account.isEmpty())
            return call.unknownUser(QStringLiteral("member_id"));
        if (!hasCard(account))
            return refusal(QStringLiteral("请先绑定银行卡"));
        const QString orderNo = call.param(QStringLiteral("order_no"));
        const int index = orderIndex(call.store, userId, orderNo);
        if (index < 0)
            return refusal(QStringLiteral("订单不存在"));
        const QJsonObject order = call.store.table(QStringLiteral("orders")).at(index).toObject();
        if (isPaid(order))
            return refusal(QStringLiteral("订单已支付"));
        if (const QString refused = sandbox::orders::paymentRefusal(call.store, index); !refused.isEmpty())
            return refusal(refused);
        const qint64 fen = fenText(call.param(QStringLiteral("total_fee")));
        if (fen <= 0 || fen != sandbox::ledger::fen(textOf(order, QStringLiteral("real_money"))))
            return refusal(QStringLiteral("支付金额与订单不符"));
        if (const QString over = sandbox::cardlimits::refusal(call.store, account, fen); !over.isEmpty())
            return refusal(over);
        pending::Payment payment;
        payment.kind = pending::kOrder;
        payment.userId = userId;
        payment.fen = fen;
        payment.orderNo = orderNo;
        const QString number = pending::start(call.store, payment);
        return peer::envelope(0, QString(), QJsonObject{{QStringLiteral("order_no"), number}});
    });

    // The code of a started card payment: "order_no" (the payment's number), "member_id", "check_code".
    registry.add(QStringLiteral("Pay"), QStringLiteral("Pay"), [](const sandbox::Call &call) {
        auto payment = pending::find(call.store, call.param(QStringLiteral("order_no")));
        if (!payment || payment->userId != call.param(QStringLiteral("member_id")))
            return refusal(QStringLiteral("支付订单不存在"));
        if (payment->needsCardPassword && !payment->cardPasswordPassed)
            return refusal(QStringLiteral("请先完成卡密鉴权"));
        if (const QString wrong = sandbox::rules::paymentCodeRefusal(call.store, payment->number,
                                                                     call.param(QStringLiteral("check_code")),
                                                                     QStringLiteral("短信验证码错误"));
            !wrong.isEmpty())
            return refusal(wrong);
        // A code sent again for a payment already confirmed changes nothing: it is settled once.
        if (payment->confirmed)
            return peer::envelope(0, QString(), QJsonObject());
        if (limited(*payment)) {
            const QJsonObject account = call.store.accountById(payment->userId);
            if (const QString over = sandbox::cardlimits::refusal(call.store, account, payment->fen);
                !over.isEmpty())
                return refusal(over);
            payment->limitDay = sandbox::cardlimits::count(call.store, payment->userId, payment->fen);
        }
        payment->confirmed = true;
        pending::save(call.store, *payment);
        sandbox::due::schedule(call.store, pending::kProcessingMs, kSettle, payment->number);
        return peer::envelope(0, QString(), QJsonObject());
    });

    // The result of a confirmed payment: pending until it is settled, then paid or refused.
    registry.add(QStringLiteral("Pay"), QStringLiteral("Search"), [](const sandbox::Call &call) {
        auto payment = pending::find(call.store, call.param(QStringLiteral("order_no")));
        if (!payment)
            return refusal(QStringLiteral("支付订单不存在"), 2);
        if (!payment->confirmed)
            return refusal(QStringLiteral("支付尚未确认"), 2);
        if (!payment->settled)
            return refusal(QStringLiteral("支付处理中"), 1);
        if (!payment->applied)
            return refusal(payment->failure, 3);
        return peer::envelope(0, QString(), QJsonObject());
    });

    registry.add(QStringLiteral("Pay"), QStringLiteral("ReSendSms"), [](const sandbox::Call &call) {
        const QString number = call.param(QStringLiteral("order_no"));
        if (!number.isEmpty() && !pending::find(call.store, number))
            return refusal(QStringLiteral("支付订单不存在"));
        if (!number.isEmpty())
            sandbox::rules::renewPaymentCode(call.store, number);
        return peer::envelope(0, QString(), QJsonObject());
    });

    // An order paid from the balance: "total_fee" in yuan, "pay_pwd" the MD5 of the trading password.
    registry.add(QStringLiteral("Pay"), QStringLiteral("BalancePaid"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("member_id"));
        const QJsonObject account = call.account(QStringLiteral("member_id"));
        if (account.isEmpty())
            return call.unknownUser(QStringLiteral("member_id"));
        const QString wrong =
            sandbox::rules::tradingPasswordRefusal(call.store, userId, call.param(QStringLiteral("pay_pwd")));
        if (!wrong.isEmpty())
            return refusal(wrong);
        const int index = orderIndex(call.store, userId, call.param(QStringLiteral("order_no")));
        if (index < 0)
            return refusal(QStringLiteral("订单不存在"));
        const QJsonObject order = call.store.table(QStringLiteral("orders")).at(index).toObject();
        if (isPaid(order))
            return refusal(QStringLiteral("订单已支付"));
        if (const QString refused = sandbox::orders::paymentRefusal(call.store, index); !refused.isEmpty())
            return refusal(refused);
        const qint64 fen = sandbox::ledger::fen(call.param(QStringLiteral("total_fee")));
        if (fen <= 0 || fen != sandbox::ledger::fen(textOf(order, QStringLiteral("real_money"))))
            return refusal(QStringLiteral("支付金额与订单不符"));
        if (!sandbox::ledger::post(call.store, userId, QStringLiteral("投资"), -fen))
            return refusal(QStringLiteral("账户余额不足"));
        markPaid(call.store, index);
        return peer::envelope(0, QString(), QJsonObject());
    });

    // The test debit of a card binding: the bank is found by the card number's beginning.
    registry.add(QStringLiteral("Pay"), QStringLiteral("Debit"), [](const sandbox::Call &call) {
        const QString userId = call.param(QStringLiteral("member_id"));
        const QJsonObject account = call.account(QStringLiteral("member_id"));
        if (account.isEmpty())
            return call.unknownUser(QStringLiteral("member_id"));
        if (hasCard(account))
            return refusal(QStringLiteral("只允许绑定一张银行卡"));
        const QString cardNo = call.param(QStringLiteral("card_no"));
        static const QRegularExpression cardDigits(QStringLiteral("^[0-9]{12,19}$"));
        if (!cardDigits.match(cardNo).hasMatch())
            return refusal(QStringLiteral("银行卡号格式不正确"));
        const QJsonObject bank = bankOfCard(call.store, cardNo);
        if (bank.isEmpty())
            return refusal(QStringLiteral("暂不支持该银行的银行卡"));
        if (fenText(call.param(QStringLiteral("total_fee"))) != kTestDebitFen)
            return refusal(QStringLiteral("试扣金额不正确"));
        // The card's holder becomes the account's real name: the settings show it as "实名认证".
        const QString owner = call.param(QStringLiteral("owner")).trimmed();
        const QString idCard = call.param(QStringLiteral("cert_no")).trimmed().toUpper();
        static const QRegularExpression idCardForm(QStringLiteral("^([0-9]{17}[0-9X]|[0-9]{15})$"));
        if (owner.isEmpty() || owner.size() > 30)
            return refusal(QStringLiteral("请输入持卡人的真实姓名"));
        if (!idCardForm.match(idCard).hasMatch())
            return refusal(QStringLiteral("身份证号码格式不正确"));
        const QString bankName = bank.value(QStringLiteral("name")).toString();
        pending::Payment payment;
        payment.kind = pending::kBind;
        payment.userId = userId;
        payment.fen = kTestDebitFen;
        payment.needsCardPassword = bank.value(QStringLiteral("card_password")).toBool();
        payment.card =
            QJsonObject{{QStringLiteral("bank_no"), cardNo},
                        {QStringLiteral("bank_name"), bankName},
                        {QStringLiteral("phonebankcard"), call.param(QStringLiteral("phone"))},
                        {QStringLiteral("subbank_name"), call.param(QStringLiteral("subbank_name"))},
                        {QStringLiteral("username"), owner},
                        {QStringLiteral("idcard"), idCard}};
        const QString number = pending::start(call.store, payment);
        return peer::envelope(
            0, QString(),
            QJsonObject{{QStringLiteral("order_no"), number},
                        {QStringLiteral("bank_name"), bankName},
                        {QStringLiteral("bind_id"), QString(QStringLiteral("B") + number)}});
    });

    // The bank's card-password page of a binding, as HTML text.
    registry.add(QStringLiteral("Pay"), QStringLiteral("Certificate"), [](const sandbox::Call &call) {
        const QString number = call.param(QStringLiteral("order_no"));
        const auto payment = pending::find(call.store, number);
        if (!payment || payment->kind != pending::kBind ||
            payment->userId != call.param(QStringLiteral("member_id")) ||
            call.param(QStringLiteral("bind_id")) != QString(QStringLiteral("B") + number))
            return refusal(QStringLiteral("鉴权订单不存在"));
        return peer::envelope(0, QString(),
                              bankPageHtml(call.store.baseUrl() + kCardPasswordPath, number,
                                           call.param(QStringLiteral("return_url"))));
    });

    // Whether the bank's page was passed: 1 until then, 0 after.
    registry.add(QStringLiteral("Pay"), QStringLiteral("Iskamiok"), [](const sandbox::Call &call) {
        const auto payment = pending::find(call.store, call.param(QStringLiteral("order_no")));
        if (!payment || payment->kind != pending::kBind)
            return refusal(QStringLiteral("鉴权订单不存在"), 2);
        if (!payment->cardPasswordPassed)
            return refusal(QStringLiteral("鉴权处理中"), 1);
        return peer::envelope(0, QString(), QJsonObject());
    });
}
