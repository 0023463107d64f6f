#pragma once

#include "ui/common/BaseViewController.h"

#include <QString>

// "绑卡提示": the card is bound. "返回" goes on to where the binding began: the broker agreement, the product
// detail, the top-up, the withdrawal, the settings list or the "我" tab.
class BangdingRemindViewController final : public BaseViewController
{
    Q_OBJECT
public:
    BangdingRemindViewController();

    // Begun from the broker application.
    bool agentBool() const { return m_agentBool; }
    void setAgentBool(bool agentBool) { m_agentBool = agentBool; }
    // Begun from the product detail.
    bool fromInvestVC() const { return m_fromInvestVC; }
    void setFromInvestVC(bool fromInvestVC) { m_fromInvestVC = fromInvestVC; }
    // "充值", "提现", "设置"; anything else means the "我" tab.
    QString isString() const { return m_isString; }
    void setIsString(const QString &marker) { m_isString = marker; }

    void loginClick();

protected:
    void viewDidLoad() override;

private:
    void setUI();

    bool m_agentBool = false;
    bool m_fromInvestVC = false;
    QString m_isString;
};
