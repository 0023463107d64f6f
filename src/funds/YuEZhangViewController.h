#pragma once

#include "ui/common/BaseViewController.h"

#include <QString>

// The account balance and its statement. Only its bar and its way back so far.
class YuEZhangViewController final : public BaseViewController
{
    Q_OBJECT
public:
    YuEZhangViewController();

    // The balance the opener last heard of; null when it has heard none.
    QString accountYStr() const { return m_accountYStr; }
    void setAccountYStr(const QString &accountYStr) { m_accountYStr = accountYStr; }

protected:
    void viewDidLoad() override;

private:
    QString m_accountYStr;
};
