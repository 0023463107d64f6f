#include "Tip.h"

#include "platform/AlertView.h"

#include <memory>

namespace kit {

namespace {

// The failure tip on screen, if any: the window keeps it while it shows.
std::weak_ptr<platform::AlertView> &shownFailureTip()
{
    static std::weak_ptr<platform::AlertView> tip;
    return tip;
}

std::weak_ptr<platform::AlertView> &shownUnknownOutcomeTip()
{
    static std::weak_ptr<platform::AlertView> tip;
    return tip;
}

void showOnce(std::weak_ptr<platform::AlertView> &shown, const QString &message)
{
    if (const auto tip = shown.lock(); tip && tip->isVisible())
        return;
    shown = platform::AlertView::show(QStringLiteral("温馨提示"), message, QStringLiteral("确定"));
}

} // namespace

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

QString transportFailureText()
{
    return QStringLiteral("网络连接失败，请稍后重试");
}

void showTransportFailure()
{
    showOnce(shownFailureTip(), transportFailureText());
}

QString unknownOutcomeText()
{
    return QStringLiteral("网络不稳定，本次操作的结果暂未确认，正在为您查询，请勿重复操作");
}

void showUnknownOutcome()
{
    showOnce(shownUnknownOutcomeTip(), unknownOutcomeText());
}

} // namespace kit
