#pragma once

#include "ui/common/PendingResult.h"

#include "ui/common/BaseViewController.h"
#include "ui/common/ScreenRequest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <functional>

namespace kit {
class KeyboardToolbar;
}
namespace platform {
class ScrollView;
}

// "绑定银行卡": binds the account's one bank card by a test debit of 2.18 yuan, confirmed with an SMS code;
// for a bank that asks for the card password first, the bank's own page and a wait for its verdict come
// between the debit and the code. Once bound, the result page leads back to where the binding began.
class BangDingBankViewController final : public BaseViewController
{
    Q_OBJECT
public:
    BangDingBankViewController();
    ~BangDingBankViewController() override;

    // Where the form was opened from ("充值", "提现", "设置"), handed on to the result page.
    QString iscataoryStr() const { return m_iscataoryStr; }
    void setIscataoryStr(const QString &marker) { m_iscataoryStr = marker; }
    // Opened from a pushed screen: back leaves the tab bar out of sight.
    bool isBack() const { return m_isBack; }
    void setIsBack(bool isBack)
    {
        m_isBack = isBack;
        setBackStyle(isBack ? Back::KeepTabBarHidden : Back::ShowTabBar);
    }
    bool agentBool() const { return m_agentBool; }
    void setAgentBool(bool agentBool) { m_agentBool = agentBool; }
    bool fromInvest() const { return m_fromInvest; }
    void setFromInvest(bool fromInvest) { m_fromInvest = fromInvest; }
    std::function<void()> block() const { return m_block; }
    void setBlock(std::function<void()> block) { m_block = std::move(block); }

    QLineEdit *oneTextfield() const { return m_oneTextfield; }
    QLineEdit *twoTextfield() const { return m_twoTextfield; }
    QLineEdit *jiaTextField() const { return m_jiaTextField; }
    QLineEdit *fourTextfield() const { return m_fourTextfield; }
    QLineEdit *phoneTextField() const { return m_phoneTextField; }
    QLabel *selectLb() const { return m_selectLb; }
    QString bankSelectStr() const { return m_bankSelectStr; }
    void setBankSelectStr(const QString &bank);
    QString orderStr() const { return m_orderStr; }
    // Whether the form waits for the bank's word on the card password.
    bool isPolling() const { return m_kami.isWaiting(); }

    void tixianBtn();
    void tapBankWSelect();
    // The field carries the bar with "收起键盘" over its keyboard.
    void xiaquText(QLineEdit *field);
    void dismissKeyBoard();

protected:
    void viewDidLoad() override;

private:
    void setupForm();
    void loadData();
    void debited(const QJsonObject &answer);
    void certificateLoaded(const QJsonObject &answer);
    void kamiStatus();
    void kamiAnswered(const QJsonObject &answer);
    void kamiRefused(const QJsonObject &answer);
    void bangdingBank();
    // The stored account has a card from now on.
    static void storeCardBound();
    void bound();

    QString m_iscataoryStr;
    bool m_isBack = false;
    bool m_agentBool = false;
    bool m_fromInvest = false;
    std::function<void()> m_block;

    QPointer<platform::ScrollView> m_bigScrollView;
    QPointer<QLineEdit> m_oneTextfield;
    QPointer<QLineEdit> m_twoTextfield;
    QPointer<QLineEdit> m_jiaTextField;
    QPointer<QLineEdit> m_fourTextfield;
    QPointer<QLineEdit> m_phoneTextField;
    QPointer<QLabel> m_selectLb;
    QPointer<kit::KeyboardToolbar> m_keyboardBar;
    QString m_bankSelectStr;
    QString m_orderStr;

    ScreenRequest m_debit{this, QStringLiteral("Pay"), QStringLiteral("Debit"),
                          &BangDingBankViewController::debited};
    ScreenRequest m_certificate{this, QStringLiteral("Pay"), QStringLiteral("Certificate"),
                                &BangDingBankViewController::certificateLoaded};
    PendingResult m_kami{QStringLiteral("Pay"), QStringLiteral("Iskamiok"),
                         [this] { return std::weak_ptr<const void>(weak_from_this()); }};
};
