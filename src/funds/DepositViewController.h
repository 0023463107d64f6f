#pragma once

#include "ui/common/BaseViewController.h"

#include <QString>

// The withdrawal "提现". Opened from the broker home (isAgent, "经纪人界面") or from the balance
// ("账户余额界面"); the marker decides where its result page returns.
class DepositViewController final : public BaseViewController
{
    Q_OBJECT
public:
    DepositViewController();

    bool isAgent() const { return m_isAgent; }
    void setIsAgent(bool isAgent) { m_isAgent = isAgent; }
    QString typeBackStr() const { return m_typeBackStr; }
    void setTypeBackStr(const QString &typeBackStr) { m_typeBackStr = typeBackStr; }

    // Pops; from the broker home the tab bar comes back too.
    void popVCAction(QObject *sender) override;

protected:
    void viewDidLoad() override;

private:
    bool m_isAgent = false;
    QString m_typeBackStr;
};
