#pragma once

#include <QWidget>

class CustomButton;
class LTView;

// The login-password change form: the old password (in the row named userName), the new one, "确定".
class XiugaiLoginPassWordView final : public QWidget
{
    Q_OBJECT
public:
    XiugaiLoginPassWordView();

    LTView *userName() const { return m_userName; }
    LTView *userPw() const { return m_userPw; }
    CustomButton *enter() const { return m_enter; }

private:
    LTView *m_userName = nullptr;
    LTView *m_userPw = nullptr;
    CustomButton *m_enter = nullptr;
};
