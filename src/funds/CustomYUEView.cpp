/*
 * The trading-password sheet for a payment from the account balance. confirm sends the amount, the
 * password digest, the stored user id and the order number through one ScreenRequest. A successful
 * answer goes to paid, which removes the sheet and then calls the result block with two empty
 * strings; a lost answer goes to outcomeUnknown.
 */
#include "CustomYUEView.h"

#include "core/util/LoginState.h"

#include <QLabel>

CustomYUEView::CustomYUEView(const QRectF &frame, QWidget *parent)
    : TradingPasswordSheet(frame, parent),
      m_balancePaid(QStringLiteral("Pay"), QStringLiteral("BalancePaid"), lifetime(),
                    [this](const QJsonObject &answer) { paid(answer); })
{
    setObjectName(QStringLiteral("CustomYUEView"));
    m_balancePaid.setUnknownOutcomeHandler([this] { outcomeUnknown(); });
}

void CustomYUEView::messageBuilt()
{
    titleLB()->setText(QStringLiteral("本次账户余额扣款需要交易密码验证"));
}

void CustomYUEView::confirm(const QString &payPwdDigest)
{
    m_balancePaid.send({{QStringLiteral("total_fee"), m_payMoneyStr},
                        {QStringLiteral("pay_pwd"), payPwdDigest},
                        {QStringLiteral("member_id"), util::storedUserId()},
                        {QStringLiteral("order_no"), m_order_noStr}});
}

void CustomYUEView::paid(const QJsonObject &)
{
    // The paid order's sheet goes with its password before the next screen comes: nothing left under it
    // could pay the order again.
    const ResultBlock block = m_block;
    removeSelf();
    if (block)
        block(QString(), QString());
}

bool CustomYUEView::isBusy() const
{
    // While this is true, removeSelf leaves the sheet alive so a late answer still reaches paid.
    return m_balancePaid.isInFlight();
}
