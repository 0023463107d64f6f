#pragma once

#include <QRectF>
#include <QString>

namespace platform {

// The on-screen keyboard the screens expect: a text field taking focus brings it up, losing focus to no
// other field takes it down. There is no keyboard drawn here (the desktop's keyboard types); what the
// screens see are the notices, with the frames of a 216-point keyboard at the bottom of the main screen,
// in screen points.
class Keyboard final
{
public:
    // Starts following the application's focus. Idempotent; the app and tests call it once at start.
    static void install();
    static bool isInstalled();

    static bool isVisible();
    // Where the keyboard stands when shown.
    static QRectF shownFrame();
    // Where it waits when hidden: just below the screen.
    static QRectF hiddenFrame();

    static constexpr double kHeight = 216;
    static constexpr double kAnimationSeconds = 0.25;

    static inline const QString kWillShowNotification = QStringLiteral("UIKeyboardWillShowNotification");
    static inline const QString kWillHideNotification = QStringLiteral("UIKeyboardWillHideNotification");
    static inline const QString kWillChangeFrameNotification =
        QStringLiteral("UIKeyboardWillChangeFrameNotification");
    static inline const QString kFrameBeginKey = QStringLiteral("UIKeyboardFrameBeginUserInfoKey");
    static inline const QString kFrameEndKey = QStringLiteral("UIKeyboardFrameEndUserInfoKey");
    static inline const QString kAnimationDurationKey =
        QStringLiteral("UIKeyboardAnimationDurationUserInfoKey");
};

} // namespace platform
