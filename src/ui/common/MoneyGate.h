#pragma once

#include <QJsonObject>

#include <memory>

namespace platform {
class AlertViewDelegate;
}

// Before money moves the server says whether a bank card is bound and a trading password set
// ("is_tiecard", "is_pay_pwd" of "Goods"/"ConfirmInvestment"), and the first missing step is asked for: a
// question without title, "取消" and "同意", under the tag of what is missing. The screen that asks answers
// "同意" with the form it opens from there (the binding form or the trading-password screen, with its own
// marker).
namespace kit {

constexpr int kNoCardTag = 101;
constexpr int kNoTradingPasswordTag = 102;

// True when card and trading password are both there; otherwise the question for the first one missing is
// shown, told to the delegate.
bool moneyGatePasses(const QJsonObject &conditions,
                     const std::weak_ptr<platform::AlertViewDelegate> &delegate);

// A question without title, with "取消" and "同意", under the tag.
void showQuestion(int tag, const QString &message,
                  const std::weak_ptr<platform::AlertViewDelegate> &delegate);

} // namespace kit
