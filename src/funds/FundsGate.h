#pragma once

#include <QJsonObject>
#include <QString>

#include <memory>

namespace platform {
class AlertViewDelegate;
}

// The check before money moves between the balance and the bank card (kit::moneyGatePasses), as the top-up
// and the withdrawal run it with their own marker ("充值", "提现"), which the binding form and the
// trading-password screen use to come back to them.
namespace funds {

// Reads a successful gate answer: true when card and trading password are there; otherwise asks for the
// first missing one, told to the delegate.
bool gatePasses(const QJsonObject &answer, const std::weak_ptr<platform::AlertViewDelegate> &delegate);

// "同意" (index 1) on a gate question: the binding form, or the trading-password screen, with the marker,
// pushed on the root navigation. Other buttons and tags do nothing.
void gateAnswered(int tag, int buttonIndex, const QString &marker);

} // namespace funds
