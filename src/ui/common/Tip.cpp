#include "Tip.h"

#include "platform/AlertView.h"

namespace kit {

void showTip(const QString &message)
{
    platform::AlertView::show(QStringLiteral("温馨提示"), message, QStringLiteral("确定"));
}

void showTipWithCancel(const QString &message)
{
    platform::AlertView::create(QStringLiteral("温馨提示"), message, {}, QStringLiteral("取消"),
                                {QStringLiteral("确定")})
        ->show();
}

} // namespace kit
