/*
 * Declares the trading-password change form. Its constructor builds the form, and the owning
 * screen reads the three rows' text and connects the confirm button only through these accessors.
 */
#pragma once

#include <QWidget>

class CustomButton;
class LTView;

// The trading-password change form: the old password, the new one twice, "确定".
class ModifyLoginPasswordiView final : public QWidget
{
    Q_OBJECT
public:
    ModifyLoginPasswordiView();

    LTView *oldTradingPass() const { return m_oldTradingPass; }
    LTView *xinTradingPass1() const { return m_xinTradingPass1; }
    LTView *xinTradingPass2() const { return m_xinTradingPass2; }
    CustomButton *trading() const { return m_trading; }

private:
    // Each is set once in the constructor.
    LTView *m_oldTradingPass = nullptr;
    LTView *m_xinTradingPass1 = nullptr;
    LTView *m_xinTradingPass2 = nullptr;
    CustomButton *m_trading = nullptr;
};
