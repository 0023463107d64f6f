/*
 * Shows the kit's alert tips and keeps at most one transport-failure tip and one unknown-outcome
 * tip on screen at a time, remembering each through a weak pointer. Callbacks queued while the
 * unknown-outcome tip is up run once it is closed. tellFailure chooses between the two notices
 * from the failure and the caller's telling.
 */
#include "Tip.h"

#include "platform/AlertView.h"

#include <memory>
#include <utility>
#include <vector>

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

// What waits for the unknown-outcome tip to be closed.
std::vector<std::function<void()>> &afterUnknownOutcomeTip()
{
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

void showOnce(std::weak_ptr<platform::AlertView> &shown, const QString &message)
{
    // A tip that is closed but still held somewhere counts as gone, because only a visible tip
    // blocks a new one.
    if (const auto tip = shown.lock(); tip && tip->isVisible())
        return;
    shown = platform::AlertView::showPlain(QStringLiteral("温馨提示"), message, QStringLiteral("确定"));
}

} // namespace

void showTip(const QString &message)
{
    platform::AlertView::showPlain(QStringLiteral("温馨提示"), message, QStringLiteral("确定"));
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
    std::weak_ptr<platform::AlertView> &shown = shownUnknownOutcomeTip();
    if (const auto tip = shown.lock(); tip && tip->isVisible())
        return;
    showOnce(shown, unknownOutcomeText());
    // The queue is swapped for an empty one before it runs, so a callback added during the loop
    // goes into the new queue and is not appended to the list being walked.
    if (const auto tip = shown.lock()) {
        tip->setCompletion([](int) {
            const std::vector<std::function<void()>> waiting = std::exchange(afterUnknownOutcomeTip(), {});
            for (const std::function<void()> &then : waiting)
                then();
        });
    }
}

QString stillUnknownText()
{
    return QStringLiteral("网络不稳定，本次操作的结果仍未确认，请稍后查看，请勿重复操作");
}

void showStillUnknown()
{
    showTip(stillUnknownText());
}

void afterUnknownOutcome(std::function<void()> then)
{
    if (const auto tip = shownUnknownOutcomeTip().lock(); tip && tip->isVisible()) {
        afterUnknownOutcomeTip().push_back(std::move(then));
        return;
    }
    then();
}

void tellFailure(const QVAfnNetworkAPI::Failure &failure, const FailureTelling &telling)
{
    // This path is taken only when the failure may have reached the server and the caller gave an
    // unknown-outcome handler; that handler then runs in place of failed.
    if (failure.mayHaveArrived && telling.unknownOutcome) {
        if (!telling.unknownOutcomeTold)
            showUnknownOutcome();
        telling.unknownOutcome();
        return;
    }
    if (!telling.quiet)
        showTransportFailure();
    if (telling.failed)
        telling.failed();
}

} // namespace kit
