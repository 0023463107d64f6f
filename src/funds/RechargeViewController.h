#pragma once

#include "ui/common/BaseViewController.h"

#include <QString>

// "充值". Only its bar and its way back so far.
class RechargeViewController final : public BaseViewController
{
    Q_OBJECT
public:
    RechargeViewController();

    // Where the top-up was opened from ("账户余额界面", "支付验证页面"), handed on to the result page.
    QString typeBackStr() const { return m_typeBackStr; }
    void setTypeBackStr(const QString &marker) { m_typeBackStr = marker; }

protected:
    void viewDidLoad() override;

private:
    QString m_typeBackStr;
};
