#pragma once

#include "TradingPasswordSheet.h"

#include "ui/common/ScreenRequest.h"

// The trading-password sheet of a withdrawal ("Cas"/"WithdrawDeposit"), telling which card the money goes
// to. It shows no result: it hands each answer to block ("0" and nothing, or "1" and the server's message)
// and closes; a lost answer closes it too, and goes to unknownOutcomeBlock.
class AffirmPayView final : public TradingPasswordSheet
{
    Q_OBJECT
public:
    // Asks for the bound card at once.
    explicit AffirmPayView(const QRectF &frame, QWidget *parent = nullptr);

    // The amount as typed on the withdrawal screen; left out of the request when blank.
    QString tixianMoney() const { return m_tixianMoney; }
    void setTixianMoney(const QString &money) { m_tixianMoney = money; }

    void initBaseData();

protected:
    void confirm(const QString &payPwdDigest) override;
    void messageBuilt() override;
    bool isBusy() const override;

private:
    void cardLoaded(const QJsonObject &answer);
    void withdrawn(const QJsonObject &answer);
    void showTarget();

    QString m_tixianMoney;
    QString m_bankName;
    QString m_bankNo;
    bool m_hasCard = false;
    ScreenRequest m_card;
    ScreenRequest m_withdraw;
};
