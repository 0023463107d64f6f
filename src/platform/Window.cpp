#include "Window.h"

#include "ActionSheet.h"
#include "AlertView.h"
#include "Application.h"
#include "Clock.h"
#include "InputRules.h"
#include "Screen.h"
#include "View.h"
#include "ViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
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
    if (auto *alert = qobject_cast<AlertView *>(panel))
        return alert->widget();
    if (auto *sheet = qobject_cast<ActionSheet *>(panel))
        return sheet->widget();
    return nullptr;
}

// The shown dialogs under root in their stacking order, bottom first.
void collectDialogs(QWidget *root, QList<QWidget *> &found)
{
    for (QObject *child : root->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isHidden() || widget->isWindow())
            continue;
        if (dialogButton(widget, true) || dialogButton(widget, false))
            found << widget;
        collectDialogs(widget, found);
    }
}

// The top-most dialog that is drawn: the point in its middle shows it (or one of its parts), not a screen
// pushed over it.
QWidget *topDialog(QWidget *window)
{
    QList<QWidget *> dialogs;
    collectDialogs(window, dialogs);
    for (auto it = dialogs.crbegin(); it != dialogs.crend(); ++it) {
        QWidget *dialog = *it;
        QWidget *shown = window->childAt(dialog->mapTo(window, dialog->rect().center()));
        if (shown && (shown == dialog || dialog->isAncestorOf(shown)))
            return dialog;
    }
    return nullptr;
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
}

void Window::removePresentedView(QWidget *view)
{
    m_presented.erase(std::remove(m_presented.begin(), m_presented.end(), QPointer<QWidget>(view)),
                      m_presented.end());
    if (view) {
        view->hide();
        view->setParent(nullptr);
    }
}

void Window::showAlert(std::shared_ptr<AlertView> alert)
{
    if (!alert)
        return;
    QWidget *widget = alert->buildWidget(this);
    m_panels.push_back(alert);
    widget->show();
    restack();
}

void Window::showActionSheet(std::shared_ptr<ActionSheet> sheet)
{
    if (!sheet)
        return;
    QWidget *widget = sheet->buildWidget(this);
    m_panels.push_back(sheet);
    widget->show();
    restack();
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
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~(Qt::KeypadModifier))
        return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return answerDialogKey(true);
    if (key->key() == Qt::Key_Escape)
        return answerDialogKey(false);
    return false;
}

bool Window::answerDialogKey(bool isDefault)
{
    if (!m_panels.empty()) {
        // An alert or a sheet is modal: it takes the key whether or not it has a button for it.
        const std::shared_ptr<QObject> top = m_panels.back();
        if (auto *alert = qobject_cast<AlertView *>(top.get())) {
            const int index = isDefault ? alert->defaultButtonIndex() : alert->cancelButtonIndex();
            if (index >= 0)
                alert->clickButtonAtIndex(index);
        } else if (auto *sheet = qobject_cast<ActionSheet *>(top.get())) {
            if (!isDefault && sheet->cancelButtonIndex() >= 0)
                sheet->clickButtonAtIndex(sheet->cancelButtonIndex());
        }
        return true;
    }
    if (progressBlocksTouches())
        return true;
    QWidget *dialog = topDialog(this);
    QAbstractButton *button = dialog ? dialogButton(dialog, isDefault) : nullptr;
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    button->click();
    return true;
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
    return QWidget::focusNextPrevChild(next);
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
