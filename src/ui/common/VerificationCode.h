#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QVariantMap>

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

// The form of "Cas"/"SendCode": a code to the phone for a purpose.
QVariantMap sendCodeParams(const QString &sendTo, const QString &action);
// The form of "Cas"/"CheckCode": the server confirms a typed code before the screen goes on.
QVariantMap checkCodeParams(const QString &sendTo, const QString &action, const QString &code);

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

struct Countdown;

// Counts a code button down once a second on the platform clock: the first tick at once showing the
// timeout, the button disabled from then on; after the tick showing 1, the end title and the button
// enabled again. A count too wide for the button takes a smaller type. The countdown holds its screen
// (keeper) until it ends, so leaving the screen neither stops it nor shows anything. The result names the
// countdown for stopCountdown (empty once it has ended).
std::weak_ptr<Countdown> startCountdown(std::shared_ptr<QObject> keeper, QAbstractButton *button, int timeout,
                                        const CountdownStyle &style);
// Ends a countdown that is still running, at once: no further tick, no end title (the caller puts the
// button back as it wants it), the screen released. Nothing for one that has ended.
void stopCountdown(const std::weak_ptr<Countdown> &countdown);

} // namespace verificationcode
