#include "VerificationCode.h"

#include "core/util/Fonts.h"
#include "platform/Clock.h"
#include "platform/Log.h"

#include <QAbstractButton>
#include <QFontMetricsF>

namespace verificationcode {

QVariantMap sendCodeParams(const QString &sendTo, const QString &action)
{
    return {{QStringLiteral("send_to"), sendTo}, {QStringLiteral("action"), action}};
}

QVariantMap checkCodeParams(const QString &sendTo, const QString &action, const QString &code)
{
    return {{QStringLiteral("send_to"), sendTo},
            {QStringLiteral("action"), action},
            {QStringLiteral("code"), code}};
}

CountdownStyle accountStyle()
{
    return {QStringLiteral("已发送 %dS"), QStringLiteral("发送验证码"), std::nullopt};
}

CountdownStyle tradingPasswordResetStyle()
{
    return {QStringLiteral("已发送%d秒"), QStringLiteral("重新发送验证码"), util::systemFont(12)};
}

// The title's type, made smaller where the counting title would reach the button's rounded ends: the
// seconds must be read whole on the narrowest screens.
QFont fitted(QFont font, const QString &title, int buttonWidth)
{
    constexpr int kEnds = 2 * 5;
    constexpr int kSmallest = 10;
    while (font.pixelSize() > kSmallest && QFontMetricsF(font).horizontalAdvance(title) > buttonWidth - kEnds)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

struct Countdown
{
    std::shared_ptr<QObject> keeper;
    QPointer<QAbstractButton> button;
    CountdownStyle style;
    // The type of every tick, chosen by the first (the widest count); the end title takes the button's own
    // type back.
    std::optional<QFont> tickFont;
    QFont buttonFont;
    int counter = 0;
    platform::Clock::TimerId timer = 0;
    bool done = false;

    void tick()
    {
        if (counter >= 1) {
            if (button) {
                const QString title = QString::asprintf(style.tickFormat.toUtf8().constData(), counter);
                if (!tickFont)
                    tickFont = fitted(button->font(), title, button->width());
                button->setFont(*tickFont);
                button->setText(title);
                button->setEnabled(false);
            }
            --counter;
            return;
        }
        platform::Clock::instance().cancel(timer);
        done = true;
        qCInfo(lcQelux, "时间到");
        if (button) {
            button->setText(style.endTitle);
            button->setFont(style.endFont ? *style.endFont : buttonFont);
            button->setEnabled(true);
        }
        // The screen may go now that its button has nothing left to show.
        keeper.reset();
    }

    void stop()
    {
        if (button)
            button->setFont(buttonFont);
        platform::Clock::instance().cancel(timer);
        done = true;
        keeper.reset();
    }
};

std::weak_ptr<Countdown> startCountdown(std::shared_ptr<QObject> keeper, QAbstractButton *button, int timeout,
                                        const CountdownStyle &style)
{
    auto countdown = std::make_shared<Countdown>();
    countdown->keeper = std::move(keeper);
    countdown->button = button;
    countdown->style = style;
    countdown->counter = timeout;
    if (button)
        countdown->buttonFont = button->font();
    // The first tick shows the full timeout at once; no context object: the countdown outlives the
    // screen's view on purpose and ends by itself.
    countdown->tick();
    if (countdown->done)
        return {};
    // The clock's callback holds the countdown until the countdown cancels it.
    countdown->timer = platform::Clock::instance().schedule(
        1000, nullptr, [countdown] { countdown->tick(); }, 1000);
    return countdown;
}

void stopCountdown(const std::weak_ptr<Countdown> &countdown)
{
    if (auto running = countdown.lock(); running && !running->done)
        running->stop();
}

} // namespace verificationcode
