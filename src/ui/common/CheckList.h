#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

namespace kit {

// One check of a form before it is sent: whether it passes, what the user is told when it does not, and
// what is put right when it is the check that stops the form (a field set to the bound it broke).
struct Check
{
    bool passes;
    QString message;
    std::function<void()> onFailure = {};
};

// A form's checks in their order. True when every check passes; otherwise the first failing check's message
// is shown (as the tip, or through show) and the caller sends nothing.
//
//     if (!kit::checksPass({{!manager.isBlankString(phone), "手机号不能为空"},
//                           {manager.checkInputMobile(phone), "手机号格式不正确"}}))
//         return;
bool checksPass(std::initializer_list<Check> checks);
bool checksPass(std::initializer_list<Check> checks, const std::function<void(const QString &)> &show);

// Exactly six decimal digits: the trading password.
bool judgeNum(const QString &text);

} // namespace kit
