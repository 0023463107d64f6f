#pragma once

#include "core/util/ListSnapshot.h"
#include "core/util/Money.h"
#include "ui/common/BaseViewController.h"
#include "ui/common/LostAnswer.h"
#include "ui/common/ScreenRequest.h"

#include "platform/AlertView.h"

#include <QJsonValue>
#include <QPointer>
#include <QString>

#include <QLabel>
#include <QLineEdit>

// The withdrawal "提现". Opened from the broker home (isAgent, "经纪人界面") or from the balance
// ("账户余额界面"); the marker decides where its result page returns. It shows the balance, warns when the
// withdrawal costs the fee, checks card and trading password, then the amount, and lets the trading-password
// sheet send the withdrawal.
class DepositViewController final : public BaseViewController, public platform::AlertViewDelegate
{
    Q_OBJECT
public:
    DepositViewController();

    // What a withdrawal whose answer was lost is told with while its row cannot be read in the statement.
    static QString undecidedText();

    bool isAgent() const { return m_isAgent; }
    void setIsAgent(bool isAgent) { m_isAgent = isAgent; }
    QString typeBackStr() const { return m_typeBackStr; }
    void setTypeBackStr(const QString &typeBackStr) { m_typeBackStr = typeBackStr; }
    // The balance the opener last heard of; the screen asks the server itself and does not read it.
    QString accountStr() const { return m_accountStr; }
    void setAccountStr(const QString &accountStr) { m_accountStr = accountStr; }
    // "asset_sum" of the last balance answer: the most that can be withdrawn; not a value before one.
    Money moneyStr() const { return m_moneyStr; }

    QLabel *menoryLable() const;
    QLineEdit *codeTextField() const;

    // The button "提现".
    void loginClick();
    void showAlertWithTag(int tag, const QString &message);
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;
    // Pops; from the broker home the tab bar comes back after the pop.
    void popVCAction(QObject *sender) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void setUI();
    void balanceLoaded(const QJsonObject &answer);
    void withdrawNumberLoaded(const QJsonObject &answer);
    void gateAnswered(const QJsonObject &answer);
    // The amount checks, against the balance that has arrived, then the sheet.
    void checkAmount();
    void openSheet();
    // The withdrawal's answer was lost: its own row in the statement tells whether it was made.
    kit::LostAnswer::Verdict withdrawalVerdict(const QJsonObject &truth) const;
    void pushResult(const QString &result, const QString &message);

    bool m_isAgent = false;
    QString m_typeBackStr;
    QString m_accountStr;
    // moneyStr, the balance ("asset_sum"), held as the amount it reads.
    Money m_moneyStr;
    // A balance answer has come (its figure may still hold no amount).
    bool m_balanceArrived = false;
    // The gate passed while the balance was unknown: the balance's answer checks the amount.
    bool m_checkOnBalance = false;
    // The amount as typed and as read, and the statement before it.
    QString m_typed;
    Money m_withdrawn;
    ListSnapshot m_statementBefore;
    QPointer<QLabel> m_menoryLable;
    QPointer<QLineEdit> m_codeTextField;
    ScreenRequest m_balance{this, QStringLiteral("Cas"), QStringLiteral("GetUserMoneyDetail"),
                            &DepositViewController::balanceLoaded};
    ScreenRequest m_withdrawNumber{this, QStringLiteral("Cas"), QStringLiteral("GetWithdrawNumber"),
                                   &DepositViewController::withdrawNumberLoaded};
    ScreenRequest m_gate{this, QStringLiteral("Goods"), QStringLiteral("ConfirmInvestment"),
                         &DepositViewController::gateAnswered};
    // The withdrawal is sent by the password sheet, which hands its lost answer here.
    kit::LostAnswer m_outcome{this};
};
