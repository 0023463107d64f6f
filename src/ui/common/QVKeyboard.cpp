/*
 * Slides one registered view up when the keyboard would cover the focused widget inside it, and
 * back to its first frame when the keyboard hides. All state lives in one record made on demand,
 * filled by registering and destroyed by unregistering. Keyboard show and hide notices, and
 * application focus changes hooked once, update that record and run the same overlap sum. The
 * focused widget is measured in the keyboard's window with the current lift added back, so the
 * move is the overlap minus what is already lifted.
 */
#include "QVKeyboard.h"

#include "platform/Animation.h"
#include "platform/Application.h"
#include "platform/Keyboard.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QApplication>

namespace {

// Holds the one record behind objects(). It is null before first use and again after
// unregistering, which is what hasObjects() reports.
std::unique_ptr<QVKeyboardObjects> &record()
{
    static std::unique_ptr<QVKeyboardObjects> objects;
    return objects;
}

// Owns the notice observations, so that they end together.
QObject &observer()
{
    // This object is never deleted, so the focus connection made in load() lasts the whole run.
    // removeObservers() ends both notice observations at once by naming it.
    static QObject *object = new QObject;
    return *object;
}

// Set once by load(). The focus hook is never removed, even after unregistering.
bool hookInstalled = false;

} // namespace

QVKeyboardObjects &QVKeyboard::objects()
{
    // Any call after unregistering makes a fresh empty record. The animation completions check
    // hasObjects() first so that they do not revive it.
    if (!record())
        record() = std::make_unique<QVKeyboardObjects>();
    return *record();
}

bool QVKeyboard::hasObjects()
{
    return record() != nullptr;
}

void QVKeyboard::addRegisterTheViewNeedQVKeyboard(QWidget *view)
{
    QVKeyboardObjects &state = objects();
    state.observerView = view;
    // The frame moveBack() returns to; registering again replaces it.
    state.originalViewFrame = platform::frame(view);
    state.isKeyboardShow = false;
    addObservers();
}

void QVKeyboard::removeRegisterTheViewNeedQVKeyboard()
{
    record().reset();
    removeObservers();
}

void QVKeyboard::addObservers()
{
    // Removing first keeps a second registration from observing each notice twice.
    removeObservers();
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    center.addObserver(platform::Keyboard::kWillShowNotification, &observer(), &QVKeyboard::keyboardWillShow);
    center.addObserver(platform::Keyboard::kWillHideNotification, &observer(), &QVKeyboard::keyboardWillHide);
}

void QVKeyboard::removeObservers()
{
    platform::NotificationCenter::defaultCenter().removeObserver(&observer());
}

void QVKeyboard::keyboardWillShow(const platform::Notification &notification)
{
    QVKeyboardObjects &state = objects();
    state.keyboardAnimationDutation =
        notification.userInfo.value(platform::Keyboard::kAnimationDurationKey).toDouble();
    state.keyboardFrame = notification.userInfo.value(platform::Keyboard::kFrameEndKey).toRectF();
    // Duration and end frame are refreshed on every show notice, but the window is taken only on
    // the first one of a showing.
    if (!state.isKeyboardShow) {
        state.isKeyboardShow = true;
        // The keyboard stands in the key window here.
        state.textEffectsWindow = platform::Application::shared().keyWindow();
    }
    qvKeyboardAnimation();
}

void QVKeyboard::keyboardWillHide(const platform::Notification &notification)
{
    Q_UNUSED(notification);
    objects().isKeyboardShow = false;
    qvKeyboardAnimation();
}

void QVKeyboard::changeFirstResponder(QWidget *view)
{
    QVKeyboardObjects &state = objects();
    // Only while the keyboard shows does a new focus move the view at once; otherwise the next
    // show notice measures the stored view.
    if (state.isKeyboardShow)
        qvNewView(view);
    state.firstResponderView = view;
}

QRectF QVKeyboard::currentKeyboardFrame()
{
    const QVKeyboardObjects &state = objects();
    if (!state.textEffectsWindow)
        return {};
    // The keyboard's frame is in screen points, which are the window's own.
    return state.keyboardFrame;
}

QRectF QVKeyboard::currentFirstResponderFrame(QWidget *view)
{
    const QVKeyboardObjects &state = objects();
    if (!state.textEffectsWindow || !view || !view->parentWidget())
        return {};
    QWidget *window = state.textEffectsWindow;
    if (view->window() != window)
        return {};
    QRectF frame(view->parentWidget()->mapTo(window, view->geometry().topLeft()), QSizeF(view->size()));
    // Adding the lift gives the unlifted place: with a lift of 80, a widget measured at y 300
    // counts as 380.
    frame.translate(0, state.shiftHeight);
    return frame;
}

void QVKeyboard::moveBy(double distance)
{
    QVKeyboardObjects &state = objects();
    QWidget *view = state.observerView;
    if (!view)
        return;
    QRectF target = platform::frame(view);
    target.translate(0, -distance);
    QPointer<QWidget> guard(view);
    platform::animateFrame(view, target, state.keyboardAnimationDutation, [guard](bool) {
        // The lift is read back from the finished frame: a view ending at y -120 records 120.
        if (guard && QVKeyboard::hasObjects())
            QVKeyboard::objects().shiftHeight = -platform::frame(guard).y();
    });
}

void QVKeyboard::moveBack()
{
    QVKeyboardObjects &state = objects();
    if (!state.observerView)
        return;
    platform::animateFrame(state.observerView, state.originalViewFrame, state.keyboardAnimationDutation,
                           [](bool) {
                               if (QVKeyboard::hasObjects())
                                   QVKeyboard::objects().shiftHeight = 0;
                           });
}

void QVKeyboard::qvKeyboardAnimation()
{
    QVKeyboardObjects &state = objects();
    const QRectF keyboard = currentKeyboardFrame();
    // For a keyboard frame at x 0, y 500, this takes 500.
    const double keyboardTop = qMax(keyboard.x(), keyboard.y());
    const QRectF focus = currentFirstResponderFrame(state.firstResponderView);
    const double focusBottom = focus.y() + focus.height();
    if (!state.isKeyboardShow) {
        moveBack();
        return;
    }
    if (focusBottom >= keyboardTop)
        moveBy(focusBottom - keyboardTop - state.shiftHeight);
}

void QVKeyboard::qvNewView(QWidget *view)
{
    QVKeyboardObjects &state = objects();
    if (!state.isKeyboardShow)
        return;
    const QRectF keyboard = currentKeyboardFrame();
    const double keyboardTop = qMax(keyboard.x(), keyboard.y());
    const QRectF focus = currentFirstResponderFrame(view);
    const double focusBottom = focus.y() + focus.height();
    // Unlike a keyboard notice, a new focus that is clear of the keyboard brings the view back
    // down.
    if (focusBottom >= keyboardTop)
        moveBy(focusBottom - keyboardTop - state.shiftHeight);
    else
        moveBack();
}

void QVKeyboardFirstResponderNotify::load()
{
    // This does nothing before an application object exists, and nothing after the first install.
    if (hookInstalled || !qApp)
        return;
    hookInstalled = true;
    QObject::connect(qApp, &QApplication::focusChanged, &observer(), [](QWidget *, QWidget *now) {
        if (now)
            swizzling_becomeFirstResponder(now);
    });
}

bool QVKeyboardFirstResponderNotify::isInstalled()
{
    return hookInstalled;
}

void QVKeyboardFirstResponderNotify::swizzling_becomeFirstResponder(QWidget *view)
{
    QVKeyboardObjects &state = QVKeyboard::objects();
    // Only widgets strictly inside the registered view count, because isViewInSuper starts from
    // the parent.
    if (state.observerView && isViewInSuper(view, state.observerView))
        QVKeyboard::changeFirstResponder(view);
}

bool QVKeyboardFirstResponderNotify::isViewInSuper(const QWidget *view, const QWidget *ancestor)
{
    if (!view || !ancestor)
        return false;
    for (const QWidget *w = view->parentWidget(); w; w = w->parentWidget()) {
        if (w == ancestor)
            return true;
    }
    return false;
}
