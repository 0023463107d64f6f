/*
 * Maps each payment kind to the "type" code that "Pay" carries and to the five texts the person
 * reads, and wires a start request's failure to the kind's not-started tip.
 */
#include "CardPayment.h"

#include "ui/common/ScreenRequest.h"
#include "ui/common/Tip.h"

namespace cardpayment {

QString payType(Kind kind)
{
    // Order and any value outside the enum fall through to the return after the switch: binding
    // gives "1", order "2" and top-up "3".
    switch (kind) {
    case Kind::Binding:
        return QStringLiteral("1");
    case Kind::TopUp:
        return QStringLiteral("3");
    case Kind::Order:
        break;
    }
    return QStringLiteral("2");
}

const Texts &texts(Kind kind)
{
    // These are function-local statics, built once on the first call and shared by every caller,
    // so the returned reference stays valid for the rest of the program.
    static const Texts binding{
        QStringLiteral("绑卡结果确认中"), QStringLiteral("绑卡结果确认中，请稍候，请勿重复绑卡"),
        QStringLiteral("银行卡绑定成功"),
        QStringLiteral("绑卡结果暂未确认，请勿重复绑卡，结果稍后会显示在您的银行卡中"),
        QStringLiteral("本次绑卡未能发起，未扣款，如收到短信验证码请忽略，您可以重新绑卡")};
    static const Texts topUp{
        QStringLiteral("充值结果确认中"), QStringLiteral("充值结果确认中，请稍候，请勿重复充值"),
        QStringLiteral("充值成功，资金已存入账户余额"),
        QStringLiteral("充值结果暂未确认，请勿重复充值，结果稍后会显示在账户余额中"),
        QStringLiteral("本次充值未能发起，未扣款，如收到短信验证码请忽略，您可以重新充值")};
    static const Texts order{
        QStringLiteral("支付结果确认中"), QStringLiteral("支付结果确认中，请稍候，请勿重复支付"),
        QStringLiteral("支付成功，投资已显示在我的理财中"),
        QStringLiteral("支付结果暂未确认，请勿重复支付，结果稍后会显示在我的理财中"),
        QStringLiteral("本次支付未能发起，未扣款，如收到短信验证码请忽略，您可以重新支付")};
    switch (kind) {
    case Kind::Binding:
        return binding;
    case Kind::TopUp:
        return topUp;
    case Kind::Order:
        break;
    }
    // As in payType, order is also the answer for any value the switch does not return for.
    return order;
}

void tellNotStartedOnFailure(ScreenRequest &start, Kind kind)
{
    // Not an unknown outcome: there is nothing to ask, so no notice promises a query. The verdict is known at
    // once, and it is the one alert.
    start.setQuietFailure(true);
    // The text is copied into the handler, so the handler needs nothing from the caller when the
    // failure arrives later.
    start.setFailureHandler([text = texts(kind).notStartedText] { kit::showTip(text); });
}

} // namespace cardpayment
