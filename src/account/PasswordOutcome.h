#pragma once

#include <QString>

// What the screens that set a password say when the answer was lost after the request may have reached the
// server. No action tells whether a new password took (asking would be a login, which counts a wrong guess),
// so nothing is asked: the person is told at once how to tell (kit::LostAnswer's unqueried advice), the new
// password may already be in force.
namespace passwordoutcome {

inline QString loginPasswordText()
{
    return QStringLiteral("新登录密码可能已生效，请先用新密码登录");
}

inline QString tradingPasswordText()
{
    return QStringLiteral("新交易密码可能已生效，下次支付请先用新密码");
}

inline QString signupText()
{
    return QStringLiteral("该手机号可能已注册成功，请先用刚设的密码登录");
}

} // namespace passwordoutcome
