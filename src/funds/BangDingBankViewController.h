#pragma once

#include "ui/common/BaseViewController.h"

#include <functional>

// "绑定银行卡": binds the account's one bank card.
class BangDingBankViewController final : public BaseViewController
{
    Q_OBJECT
public:
    BangDingBankViewController();

    // Where the form was opened from ("充值", "提现", "设置"), handed on to the result page.
    QString iscataoryStr() const { return m_iscataoryStr; }
    void setIscataoryStr(const QString &marker) { m_iscataoryStr = marker; }
    // Opened from a pushed screen: back leaves the tab bar out of sight.
    bool isBack() const { return m_isBack; }
    void setIsBack(bool isBack) { m_isBack = isBack; }
    bool agentBool() const { return m_agentBool; }
    void setAgentBool(bool agentBool) { m_agentBool = agentBool; }
    bool fromInvest() const { return m_fromInvest; }
    void setFromInvest(bool fromInvest) { m_fromInvest = fromInvest; }
    std::function<void()> block() const { return m_block; }
    void setBlock(std::function<void()> block) { m_block = std::move(block); }

    void popVCAction(QObject *sender) override;

protected:
    void viewDidLoad() override;

private:
    QString m_iscataoryStr;
    bool m_isBack = false;
    bool m_agentBool = false;
    bool m_fromInvest = false;
    std::function<void()> m_block;
};
