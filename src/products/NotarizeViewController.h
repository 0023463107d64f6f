#pragma once

#include "ui/common/BaseViewController.h"

#include <QLineEdit>
#include <QPointer>

// "付款确认": a trading-password confirmation of a payment. Nothing opens it yet. Its "确认" waits for a
// payment to confirm: it neither reports a result nor sends anything.
class NotarizeViewController final : public BaseViewController
{
    Q_OBJECT
public:
    NotarizeViewController();

    // Opened for a broker's payment.
    bool isAgent() const { return m_isAgent; }
    void setIsAgent(bool isAgent) { m_isAgent = isAgent; }

    QLineEdit *passwordField() const { return m_passwordField; }

    // "确认".
    void loginClick();
    // "忘记密码": the trading-password reset.
    void registerClick();

protected:
    void viewDidLoad() override;

private:
    void setUI();

    bool m_isAgent = false;
    QPointer<QLineEdit> m_passwordField;
};
