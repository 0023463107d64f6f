#pragma once

#include "TradingPasswordSheet.h"

#include "ui/common/ScreenRequest.h"

// The trading-password sheet of a payment from the account balance ("Pay"/"BalancePaid"). A refused
// payment is shown here and the sheet stays for another try; a paid one removes itself, typed password
// and all, and calls block; one whose answer was lost removes itself too and calls unknownOutcomeBlock.
class CustomYUEView final : public TradingPasswordSheet
{
    Q_OBJECT
public:
    explicit CustomYUEView(const QRectF &frame, QWidget *parent = nullptr);

    // The order's amount in yuan as the order answered it, sent unchanged.
    QString payMoneyStr() const { return m_payMoneyStr; }
    void setPayMoneyStr(const QString &money) { m_payMoneyStr = money; }
    QString order_noStr() const { return m_order_noStr; }
    void setOrder_noStr(const QString &orderNo) { m_order_noStr = orderNo; }

protected:
    void confirm(const QString &payPwdDigest) override;
    void messageBuilt() override;
    bool isBusy() const override;

private:
    void paid(const QJsonObject &answer);

    QString m_payMoneyStr;
    QString m_order_noStr;
    ScreenRequest m_balancePaid;
};
