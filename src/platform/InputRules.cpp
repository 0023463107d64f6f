#include "InputRules.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWheelEvent>
#include <QWindow>

#include <typeinfo>
#include <vector>

namespace platform {

namespace {

// A label with rich text keeps the release of a click for its links, even when it has none, so the row
// under it never hears that the click ended. Such a label passes the click on instead, as a label with
// plain text does by itself.
class LabelMouseRule final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            break;
        default:
            return false;
        }
        // Only labels as they come: a subclass may handle clicks on purpose (and may have no meta-object
        // of its own to tell it apart).
        if (watched->metaObject() != &QLabel::staticMetaObject || typeid(*watched) != typeid(QLabel))
            return false;
        const auto *label = static_cast<QLabel *>(watched);
        if (label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextEditable))
            return false;
        if (label->text().contains(QLatin1String("href"), Qt::CaseInsensitive))
            return false;
        // Ignored and filtered: the application hands the event on to the label's parent.
        event->ignore();
        return true;
    }
};

QWidget *widgetAt(QWindow *window, const QPointF &pos)
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *top : tops) {
        if (top->windowHandle() == window) {
            QWidget *child = top->childAt(pos.toPoint());
            return child ? child : top;
        }
    }
    return nullptr;
}

class DoubleClickRule final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            break;
        default:
            return false;
        }
        if (!watched->isWindowType())
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return pressed(static_cast<QWindow *>(watched), mouse);
        case QEvent::MouseButtonDblClick:
            return m_swallowing;
        case QEvent::MouseButtonRelease:
            if (!m_swallowing)
                return false;
            if (mouse->buttons() == Qt::NoButton)
                m_swallowing = false;
            return true;
        default:
            return m_swallowing;
        }
    }

private:
    bool pressed(QWindow *window, QMouseEvent *event)
    {
        m_swallowing = false;
        QWidget *under = widgetAt(window, event->position());
        const qint64 time = qint64(event->timestamp());
        const QPointF moved = event->position() - m_lastPos;
        const bool second = m_lastWindow == window && time - m_lastTime >= 0 &&
                            time - m_lastTime < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                            qMax(qAbs(moved.x()), qAbs(moved.y())) <=
                                QGuiApplication::styleHints()->mouseDoubleClickDistance();
        const bool changed = second && (!m_lastUnder || m_lastUnder != under);
        // A third press starts afresh.
        m_lastWindow = second ? nullptr : window;
        m_lastTime = time;
        m_lastPos = event->position();
        m_lastUnder = under;
        m_swallowing = changed && event->button() == Qt::LeftButton;
        return m_swallowing;
    }

    QPointer<QWindow> m_lastWindow;
    QPointer<QWidget> m_lastUnder;
    qint64 m_lastTime = 0;
    QPointF m_lastPos;
    bool m_swallowing = false;
};

class InputGate final : public QObject
{
public:
    static InputGate &instance()
    {
        static InputGate *gate = new InputGate(qApp);
        return *gate;
    }

    void hold(QWidget *view)
    {
        for (Hold &h : m_holds) {
            if (h.key == view) {
                ++h.count;
                return;
            }
        }
        m_holds.push_back({view, view, 1});
        install();
    }

    void release(QWidget *view)
    {
        for (auto it = m_holds.begin(); it != m_holds.end(); ++it) {
            if (it->key == view) {
                if (--it->count <= 0)
                    m_holds.erase(it);
                break;
            }
        }
        uninstallWhenIdle();
    }

    bool isHeld(const QWidget *view) const
    {
        for (const QWidget *w = view; w; w = w->parentWidget()) {
            for (const Hold &h : m_holds) {
                if (h.view && h.view == w)
                    return true;
            }
        }
        return false;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            break;
        default:
            return false;
        }
        // Caught where the window receives it, before any widget (or the scroll router) sees it; a wheel
        // turn may reach the widget under the pointer by itself.
        if (!watched->isWindowType()) {
            return event->type() == QEvent::Wheel && watched->isWidgetType() &&
                   isHeld(static_cast<QWidget *>(watched));
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!isHeld(
                    widgetAt(static_cast<QWindow *>(watched), static_cast<QMouseEvent *>(event)->position())))
                return false;
            m_swallowing = true;
            return true;
        case QEvent::MouseButtonRelease:
            if (!m_swallowing)
                return false;
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton) {
                m_swallowing = false;
                uninstallWhenIdle();
            }
            return true;
        case QEvent::MouseMove:
            return m_swallowing || isHeld(widgetAt(static_cast<QWindow *>(watched),
                                                   static_cast<QMouseEvent *>(event)->position()));
        case QEvent::Wheel:
            return isHeld(
                widgetAt(static_cast<QWindow *>(watched), static_cast<QWheelEvent *>(event)->position()));
        default:
            return isHeld(QApplication::focusWidget());
        }
    }

private:
    struct Hold
    {
        QPointer<QWidget> view;
        const QWidget *key = nullptr; // compared only, never followed
        int count = 0;
    };

    using QObject::QObject;

    // Installed only while something is held, and then ahead of every other filter, so that idle
    // input pays nothing for it.
    void install()
    {
        if (m_installed || !qApp)
            return;
        m_installed = true;
        qApp->installEventFilter(this);
    }

    void uninstallWhenIdle()
    {
        if (!m_installed || !m_holds.empty() || m_swallowing)
            return;
        m_installed = false;
        qApp->removeEventFilter(this);
    }

    std::vector<Hold> m_holds;
    bool m_installed = false;
    // A press was kept from a held view: its moves and release go the same way, even after the hold.
    bool m_swallowing = false;
};

} // namespace

void installMouseRules()
{
    if (!qApp)
        return;
    static LabelMouseRule *labels = new LabelMouseRule(qApp);
    static DoubleClickRule *doubleClicks = new DoubleClickRule(qApp);
    // Installing again moves a filter to the front.
    for (QObject *rule : {static_cast<QObject *>(labels), static_cast<QObject *>(doubleClicks)}) {
        qApp->removeEventFilter(rule);
        qApp->installEventFilter(rule);
    }
}

void holdInput(QWidget *view)
{
    if (view && qApp)
        InputGate::instance().hold(view);
}

void releaseInput(QWidget *view)
{
    if (view && qApp)
        InputGate::instance().release(view);
}

bool isInputHeld(const QWidget *view)
{
    return qApp && InputGate::instance().isHeld(view);
}

} // namespace platform
