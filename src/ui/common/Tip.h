#pragma once

#include <QString>

namespace kit {

// The screens' message to the user: the alert "温馨提示" with the message and "确定".
void showTip(const QString &message);

} // namespace kit
