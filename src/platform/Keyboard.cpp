#include "Keyboard.h"

#include "NotificationCenter.h"
#include "Screen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace platform {

namespace {

bool installed = false;
bool visible = false;

bool takesText(const QWidget *widget)
{
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly();
    if (auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    // A text edit's viewport holds the focus on its behalf.
    if (widget && widget->parentWidget()) {
        if (auto *text = qobject_cast<const QTextEdit *>(widget->parentWidget()))
            return !text->isReadOnly() && text->viewport() == widget;
    }
    return false;
}

QVariantMap userInfo(const QRectF &begin, const QRectF &end)
{
    return {{Keyboard::kFrameBeginKey, begin},
            {Keyboard::kFrameEndKey, end},
            {Keyboard::kAnimationDurationKey, Keyboard::kAnimationSeconds}};
}

void focusChanged(QWidget *, QWidget *now)
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    if (takesText(now)) {
        // A field taking over from another keeps the keyboard where it is, but is told again.
        const QRectF begin = visible ? Keyboard::shownFrame() : Keyboard::hiddenFrame();
        visible = true;
        const QVariantMap info = userInfo(begin, Keyboard::shownFrame());
        center.post(Keyboard::kWillChangeFrameNotification, {}, info);
        center.post(Keyboard::kWillShowNotification, {}, info);
        return;
    }
    if (!visible)
        return;
    // The window went behind another: the field gets the focus back when it returns, and the keyboard
    // stays where it was meanwhile, as the screens that moved for it do.
    if (!now && !QApplication::activeWindow())
        return;
    visible = false;
    const QVariantMap info = userInfo(Keyboard::shownFrame(), Keyboard::hiddenFrame());
    center.post(Keyboard::kWillChangeFrameNotification, {}, info);
    center.post(Keyboard::kWillHideNotification, {}, info);
}

} // namespace

void Keyboard::install()
{
    if (installed || !qApp)
        return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, &focusChanged);
}

bool Keyboard::isInstalled()
{
    return installed;
}

bool Keyboard::isVisible()
{
    return visible;
}

QRectF Keyboard::shownFrame()
{
    const Screen &screen = Screen::main();
    return QRectF(0, screen.height() - kHeight, screen.width(), kHeight);
}

QRectF Keyboard::hiddenFrame()
{
    const Screen &screen = Screen::main();
    return QRectF(0, screen.height(), screen.width(), kHeight);
}

} // namespace platform
