#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/ScreenRequest.h"

#include "platform/AlertView.h"

#include <QPointer>
#include <QString>

#include <QLabel>
#include <QLineEdit>

// "充值": the balance, the amount to move from the bound card to it, and the check that a card is bound and a
// trading password set before the amount is looked at. A valid amount goes on to the card payment.
class RechargeViewController final : public BaseViewController, public platform::AlertViewDelegate
{
    Q_OBJECT
public:
    RechargeViewController();

    // Where the top-up was opened from ("账户余额界面", "支付验证页面"), handed on to the result page.
    QString typeBackStr() const { return m_typeBackStr; }
    void setTypeBackStr(const QString &marker) { m_typeBackStr = marker; }

    QLabel *menoryLable() const;
    QLineEdit *codeTextField() const;

    // The button "充值": asks the gate first, whatever was typed.
    void loginClick();
    void showAlertWithTag(int tag, const QString &message);
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void setupUI();
    void balanceLoaded(const QJsonObject &answer);
    void gateAnswered(const QJsonObject &answer);

    QString m_typeBackStr;
    QPointer<QLabel> m_menoryLable;
    QPointer<QLineEdit> m_codeTextField;
    ScreenRequest m_balance{this, QStringLiteral("Cas"), QStringLiteral("GetUserMoneyDetail"),
                            &RechargeViewController::balanceLoaded};
    ScreenRequest m_gate{this, QStringLiteral("Goods"), QStringLiteral("ConfirmInvestment"),
                         &RechargeViewController::gateAnswered};
};
