#pragma once

#include "core/net/QVAfnNetworkAPI.h"

#include <QFont>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QObject;

// The one-time codes the server sends by SMS to prove that the user holds a phone, and the countdown the
// code buttons run while a code is on its way.
namespace verificationcode {

// What a code is for, sent as "action".
inline const QString kRegistration = QStringLiteral("1");
inline const QString kForgottenPassword = QStringLiteral("2");
inline const QString kTradingPasswordReset = QStringLiteral("3");

// "Cas"/"SendCode" to a phone for a purpose, with the progress indicator.
void sendCode(const QString &sendTo, const QString &action, QVAfnNetworkAPI::SuccessBlock success,
              QVAfnNetworkAPI::FailureBlock failure);
// "Cas"/"CheckCode": has the server confirm a typed code before the screen goes on.
void checkCode(const QString &sendTo, const QString &action, const QString &code,
               QVAfnNetworkAPI::SuccessBlock success, QVAfnNetworkAPI::FailureBlock failure);

// A screen's requests for codes of one purpose, one at a time: the countdown starts only with the answer,
// so the code button is still enabled while a code is on its way. The sender lives inside its screen and
// touches nothing once the screen has gone.
class CodeSender
{
public:
    explicit CodeSender(QString action) : m_action(std::move(action)) {}

    // Asks for a code to the phone unless one is on its way already. When the server says yes, sent runs
    // (the countdown, as a rule); when it says no, its message shows as a tip.
    void send(std::weak_ptr<QObject> screen, const QString &sendTo, std::function<void()> sent);

private:
    QString m_action;
    bool m_inFlight = false;
};

// How a code button counts: its title on each tick (with %d for the seconds left), its title at the end
// and, for some screens, the font it takes at the end.
struct CountdownStyle
{
    QString tickFormat;
    QString endTitle;
    std::optional<QFont> endFont;
};

// Registration and the forgotten password: "已发送 60S" ... "发送验证码".
CountdownStyle accountStyle();
// The trading-password reset: "已发送60秒" ... "重新发送验证码" in 12-point type.
CountdownStyle tradingPasswordResetStyle();

// Counts a code button down once a second on the platform clock: the first tick at once showing the
// timeout, the button disabled from then on; after the tick showing 1, the end title and the button
// enabled again. The countdown holds its screen (keeper) until it ends, so leaving the screen neither stops
// it nor shows anything.
void startCountdown(std::shared_ptr<QObject> keeper, QAbstractButton *button, int timeout,
                    const CountdownStyle &style);

} // namespace verificationcode
