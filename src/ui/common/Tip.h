#pragma once

#include <QString>

namespace kit {

// The screens' message to the user: the alert "温馨提示" with the message and "确定".
void showTip(const QString &message);
// The same tip with "取消" beside "确定" (neither does more than close it): the checks that compare two typed
// texts.
void showTipWithCancel(const QString &message);

} // namespace kit
