#pragma once

#include <QWidget>

class CustomButton;
class LTView;

// The trading-password reset form: the ID-card number (optional, in the row named oldTradingPass), the new
// password twice, the SMS code with its send button, "确定".
class ModifyTradingPasswordiView final : public QWidget
{
    Q_OBJECT
public:
    ModifyTradingPasswordiView();

    LTView *oldTradingPass() const { return m_oldTradingPass; }
    LTView *xinTradingPass() const { return m_xinTradingPass; }
    LTView *determineTradingPass() const { return m_determineTradingPass; }
    LTView *VerificationCode() const { return m_VerificationCode; }
    CustomButton *VerificationCodeBtn() const { return m_VerificationCodeBtn; }
    CustomButton *tradingBtn() const { return m_tradingBtn; }

    // The send button as it is before the first code: "获取验证码" in 15-point type, enabled.
    void resetVerificationCodeBtn();

private:
    LTView *m_oldTradingPass = nullptr;
    LTView *m_xinTradingPass = nullptr;
    LTView *m_determineTradingPass = nullptr;
    LTView *m_VerificationCode = nullptr;
    CustomButton *m_VerificationCodeBtn = nullptr;
    CustomButton *m_tradingBtn = nullptr;
};
