#include "Window.h"

#include "ActionSheet.h"
#include "AlertView.h"
#include "Application.h"
#include "Clock.h"
#include "InputRules.h"
#include "LabelText.h"
#include "Screen.h"
#include "View.h"
#include "ViewController.h"
#include "WebView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// The progress indicator: a dark rounded square with a turning arc, centred in the window. It covers
// the whole window so that, when it blocks, no tap reaches what lies beneath; it does not dim.
class ProgressIndicator final : public QWidget
{
public:
    explicit ProgressIndicator(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_NoSystemBackground);
        setObjectName(QStringLiteral("progressIndicator"));
        m_spin.start(
            80, true,
            [this] {
                m_angle = (m_angle + 30) % 360;
                update();
            },
            this);
    }

    bool blocks = true;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(width() / 2.0 - 40, height() / 2.0 - 40, 80, 80);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 190));
        p.drawRoundedRect(box, 10, 10);
        QPen pen(Qt::white, 3.0);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawArc(box.adjusted(24, 24, -24, -24), -m_angle * 16, 270 * 16);
    }
    void mousePressEvent(QMouseEvent *event) override { event->setAccepted(blocks); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->setAccepted(blocks); }

private:
    Timer m_spin;
    int m_angle = 0;
};

QWidget *panelWidget(QObject *panel)
{
    if (auto *modal = qobject_cast<ModalPanel *>(panel))
        return modal->widget();
    return nullptr;
}

bool contains(const QWidget *outer, const QWidget *inner)
{
    return outer && inner && (outer == inner || outer->isAncestorOf(inner));
}

// Whether a is painted before b: where they overlap, b shows.
bool paintedBefore(const QWidget *a, const QWidget *b)
{
    if (a == b || b->isAncestorOf(a))
        return false;
    if (a->isAncestorOf(b))
        return true;
    QList<const QWidget *> fromA;
    QList<const QWidget *> fromB;
    for (const QWidget *w = a; w; w = w->parentWidget())
        fromA.prepend(w);
    for (const QWidget *w = b; w; w = w->parentWidget())
        fromB.prepend(w);
    qsizetype i = 0;
    while (i < fromA.size() && i < fromB.size() && fromA[i] == fromB[i])
        ++i;
    if (i == 0 || i >= fromA.size() || i >= fromB.size())
        return false;
    // Siblings paint in their parent's child order, the last on top.
    const QObjectList &siblings = fromA[i - 1]->children();
    return siblings.indexOf(const_cast<QWidget *>(fromA[i])) <
           siblings.indexOf(const_cast<QWidget *>(fromB[i]));
}

} // namespace

Window::Window(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("window"));
    setWindowTitle(QStringLiteral("Qelux"));
    setFixedSize(Screen::main().bounds().size().toSize());
    setBackgroundColor(this, Qt::white);
    // Keys go to the focused widget, which may lie under an alert: the window hears them first.
    qApp->installEventFilter(this);
    installMouseRules();
    installLabelRule();
}

Window::~Window()
{
    m_panels.clear();
    if (Application::shared().keyWindow() == this)
        Application::shared().setKeyWindow(nullptr);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    if (m_root == controller)
        return;
    if (m_root) {
        m_root->beginAppearance(false, false);
        m_root->endAppearance();
        m_root->view()->hide();
    }
    m_root = std::move(controller);
    if (!m_root)
        return;
    QWidget *content = m_root->view();
    content->setParent(this);
    setFrame(content, bounds(this));
    content->lower();
    content->show();
    m_root->beginAppearance(true, false);
    m_root->endAppearance();
    restack();
}

void Window::makeKeyAndVisible()
{
    Application::shared().setKeyWindow(this);
    show();
    // The key window is the one the keys go to: asked of the window system, which hands the keyboard over
    // once the window is mapped. Without a window manager nothing else would, and typing would reach no
    // field.
    activateWindow();
}

void Window::addPresentedView(QWidget *view)
{
    if (!view)
        return;
    view->setParent(this);
    setFrame(view, bounds(this));
    view->show();
    m_presented.emplace_back(view);
    restack();
    coverPages();
    settleKeyboard();
}

void Window::removePresentedView(QWidget *view)
{
    m_presented.erase(std::remove(m_presented.begin(), m_presented.end(), QPointer<QWidget>(view)),
                      m_presented.end());
    if (view) {
        view->hide();
        view->setParent(nullptr);
    }
    coverPages();
    settleKeyboard();
}

void Window::showModalPanel(std::shared_ptr<ModalPanel> panel)
{
    if (!panel)
        return;
    QWidget *widget = panel->buildWidget(this);
    m_panels.push_back(panel);
    widget->show();
    restack();
    settleKeyboard();
}

void Window::closeModalPanel(QObject *panel)
{
    auto it =
        std::find_if(m_panels.begin(), m_panels.end(), [panel](const auto &p) { return p.get() == panel; });
    if (it == m_panels.end())
        return;
    std::shared_ptr<QObject> keep = *it;
    m_panels.erase(it);
    if (QWidget *widget = panelWidget(panel)) {
        widget->hide();
        widget->deleteLater();
    }
    settleKeyboard();
}

AlertView *Window::visibleAlert() const
{
    for (auto it = m_panels.rbegin(); it != m_panels.rend(); ++it) {
        if (auto *alert = qobject_cast<AlertView *>(it->get()))
            return alert;
    }
    return nullptr;
}

ActionSheet *Window::visibleActionSheet() const
{
    for (auto it = m_panels.rbegin(); it != m_panels.rend(); ++it) {
        if (auto *sheet = qobject_cast<ActionSheet *>(it->get()))
            return sheet;
    }
    return nullptr;
}

int Window::alertCount() const
{
    return int(std::count_if(m_panels.begin(), m_panels.end(),
                             [](const auto &p) { return qobject_cast<AlertView *>(p.get()) != nullptr; }));
}

void Window::showProgress(bool blocksTouches)
{
    if (!m_progress)
        m_progress = new ProgressIndicator(this);
    auto *indicator = static_cast<ProgressIndicator *>(m_progress.data());
    indicator->blocks = blocksTouches;
    setUserInteractionEnabled(indicator, blocksTouches);
    setFrame(indicator, bounds(this));
    indicator->show();
    restack();
}

void Window::hideProgress()
{
    if (m_progress)
        m_progress->hide();
}

bool Window::isProgressVisible() const
{
    return m_progress && !m_progress->isHidden();
}

bool Window::progressBlocksTouches() const
{
    return isProgressVisible() && static_cast<ProgressIndicator *>(m_progress.data())->blocks;
}

bool Window::event(QEvent *event)
{
    // Sent before Qt settles the focus of a window coming to the front: with nothing visible focused, Qt
    // would take the first field in the focus chain.
    if (event->type() == QEvent::WindowActivate) {
        QWidget *focused = focusWidget();
        if (!focused || !focused->isVisible())
            setFocus(Qt::ActiveWindowFocusReason);
    }
    // The content covers the window, so Qt may never paint the window itself: its first frame is the one
    // drawn while its surface is first exposed, done once that event has been handled.
    if (event->type() == QEvent::Show && !m_drawn && windowHandle())
        windowHandle()->installEventFilter(this);
    return QWidget::event(event);
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_drawn)
                    return;
                m_drawn = true;
                Q_EMIT firstFrameDrawn();
            },
            Qt::QueuedConnection);
        return false;
    }
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
        // A dialog inside a screen comes and goes with its screen, or slides in.
        if (watched->isWidgetType() && isDialog(static_cast<QWidget *>(watched)))
            scheduleSettle();
        return false;
    case QEvent::FocusIn:
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this)
            scheduleSettle();
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        break;
    default:
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    if (event->type() == QEvent::KeyPress) {
        // What came or went since is settled before the key goes anywhere.
        settleKeyboard();
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & ~(Qt::KeypadModifier))) {
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && answerDialogKey(true))
                return true;
            if (key->key() == Qt::Key_Escape && answerDialogKey(false))
                return true;
        }
    }
    // Keys for what an overlay covers go nowhere, nor any while the modal progress indicator holds the
    // touches: the form beneath it waits as it is.
    if (progressBlocksTouches())
        return true;
    QWidget *owner = keyboardOwner();
    return owner && !contains(owner, widget);
}

bool Window::answerDialogKey(bool isDefault)
{
    if (!m_panels.empty()) {
        // An alert or a sheet is modal: it takes the key whether or not it has a button for it.
        const std::shared_ptr<QObject> top = m_panels.back();
        if (auto *panel = qobject_cast<ModalPanel *>(top.get())) {
            const int index = isDefault ? panel->defaultButtonIndex() : panel->cancelButtonIndex();
            if (index >= 0)
                panel->clickButtonAtIndex(index);
        }
        return true;
    }
    if (progressBlocksTouches())
        return true;
    QWidget *owner = keyboardOwner();
    if (owner && isDialog(owner))
        return answerKey(owner, isDefault);
    // A field with a Return of its own (a form row's closes the keyboard) takes it before its form.
    QWidget *focused = QApplication::focusWidget();
    if (isDefault && focused && focused->window() == this && (!owner || contains(owner, focused)) &&
        !isInputHeld(focused) && runReturnAction(focused))
        return true;
    // The top-most form shown inside what holds the keyboard, or anywhere when nothing does; not one that
    // is going (a screen sliding away has been answered already).
    QWidget *form = nullptr;
    for (QWidget *candidate : forms()) {
        if (candidate->window() != this || (owner && !contains(owner, candidate)) ||
            shownRect(candidate).isEmpty() || isInputHeld(candidate))
            continue;
        if (!form || paintedBefore(form, candidate))
            form = candidate;
    }
    return form && answerKey(form, isDefault);
}

bool Window::focusNextPrevChild(bool next)
{
    // Qt moves the focus on by itself from a widget that is hidden or disabled; the Tab key moves it from
    // one that is on screen and goes on as usual.
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused != this && isAncestorOf(focused) &&
        (!focused->isVisible() || !focused->isEnabled())) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (QWidget *owner = keyboardOwner())
        return moveFocusWithin(owner, next);
    return QWidget::focusNextPrevChild(next);
}

bool Window::moveFocusWithin(QWidget *overlay, bool next)
{
    QList<QWidget *> chain;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (contains(overlay, w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy() && !isInputHeld(w))
            chain << w;
    }
    QWidget *focused = QApplication::focusWidget();
    if (chain.isEmpty()) {
        if (!contains(overlay, focused))
            overlay->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const qsizetype at = chain.indexOf(focused);
    const qsizetype count = chain.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QList<QWidget *> Window::overlaysUp() const
{
    QList<QWidget *> up;
    for (const auto &view : m_presented) {
        if (view && view->isVisible())
            up << view;
    }
    for (QWidget *dialog : dialogs()) {
        if (dialog->window() == this && !shownRect(dialog).isEmpty())
            up << dialog;
    }
    std::stable_sort(up.begin(), up.end(), paintedBefore);
    for (const auto &panel : m_panels) {
        QWidget *widget = panelWidget(panel.get());
        if (widget && !widget->isHidden())
            up << widget;
    }
    return up;
}

QWidget *Window::keyboardOwner() const
{
    const QList<QWidget *> up = overlaysUp();
    return up.isEmpty() ? nullptr : up.last();
}

void Window::scheduleSettle()
{
    if (m_settlePending)
        return;
    m_settlePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_settlePending)
                settleKeyboard();
        },
        Qt::QueuedConnection);
}

void Window::settleKeyboard()
{
    m_settlePending = false;
    const QList<QWidget *> up = overlaysUp();
    QWidget *top = up.isEmpty() ? nullptr : up.last();
    QWidget *focused = QApplication::focusWidget();
    if (focused && (focused == this || focused->window() != this))
        focused = nullptr;

    // Overlays that went hand the focus they took back: to the overlay above, when one is still up and
    // came while the focus was inside the one that went, else to where it was.
    QPointer<QWidget> returning;
    bool gone = false;
    for (size_t i = m_heldFocus.size(); i-- > 0;) {
        HeldFocus &held = m_heldFocus[i];
        if (held.overlay && up.contains(held.overlay.data()))
            continue;
        if (i + 1 < m_heldFocus.size()) {
            HeldFocus &above = m_heldFocus[i + 1];
            if (!above.focus || contains(held.overlay, above.focus))
                above.focus = held.focus;
        } else if (!returning || contains(held.overlay, returning)) {
            returning = held.focus;
        }
        gone = true;
        m_heldFocus.erase(m_heldFocus.begin() + qsizetype(i));
    }
    const auto canTakeFocus = [this](const QWidget *w) {
        return w && w->window() == this && w->isVisible() && w->isEnabled() && !isInputHeld(w);
    };

    if (!top) {
        if (gone && canTakeFocus(returning))
            returning->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_heldFocus.empty() || m_heldFocus.back().overlay != top) {
        QWidget *from = returning ? returning.data() : (contains(top, focused) ? nullptr : focused);
        m_heldFocus.push_back({top, from});
        returning = nullptr;
    } else if (focused && !contains(top, focused)) {
        // Something beneath took the focus while covered: it gets it once the overlay goes.
        m_heldFocus.back().focus = focused;
    }
    if (contains(top, focused))
        return;
    QWidget *target = top;
    if (canTakeFocus(returning) && contains(top, returning)) {
        target = returning.data();
    } else if (std::none_of(m_presented.begin(), m_presented.end(),
                            [top](const QPointer<QWidget> &screen) { return screen == top; })) {
        // What a person types with a dialog up goes into its field, as a desktop dialog's would.
        for (QWidget *next = top->nextInFocusChain(); next != top; next = next->nextInFocusChain()) {
            const auto *field = qobject_cast<const QLineEdit *>(next);
            if (field && !field->isReadOnly() && contains(top, next) && canTakeFocus(next)) {
                target = next;
                break;
            }
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

bool Window::isCoveredByPresentedScreen(const QWidget *view) const
{
    for (auto it = m_presented.rbegin(); it != m_presented.rend(); ++it) {
        if (*it)
            return !contains(*it, view);
    }
    return false;
}

void Window::coverPages()
{
    const QList<WebView *> pages = findChildren<WebView *>();
    for (WebView *page : pages)
        page->setCovered(isCoveredByPresentedScreen(page));
}

void Window::restack()
{
    for (const auto &view : m_presented) {
        if (view)
            view->raise();
    }
    for (const auto &panel : m_panels) {
        if (QWidget *widget = panelWidget(panel.get()))
            widget->raise();
    }
    if (m_progress)
        m_progress->raise();
}

} // namespace platform
