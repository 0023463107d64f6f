#include "InputRules.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyleHints>
#include <QValidator>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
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

const char kFieldKeysProperty[] = "qv_fieldKeys";

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The text the field keeps outside its selection, which a paste replaces.
QString textAroundSelection(const QLineEdit *field)
{
    QString rest = field->text();
    if (field->hasSelectedText())
        rest.remove(field->selectionStart(), field->selectionLength());
    return rest;
}

// A paste puts in what typing the pasted characters would: the characters the field's keys type, all of
// them or, when the field could not hold them all, none.
void pasteInto(QLineEdit *field, const QString &pasted)
{
    if (field->isReadOnly())
        return;
    const QString rest = textAroundSelection(field);
    const QString typed = typeableText(fieldKeysOf(field), pasted, rest.contains(QLatin1Char('.')));
    if (typed.isEmpty() || rest.size() + typed.size() > field->maxLength())
        return;
    field->insert(typed);
}

void pasteInto(QLineEdit *field, QClipboard::Mode mode)
{
    pasteInto(field, QGuiApplication::clipboard()->text(mode));
}

// A field's own paste inserts the clipboard as it stands: what its keys cannot type (a blank in a phone
// number, a line break), and a text longer than the field holds cut short. Every way of pasting goes
// through pasteInto instead.
class PasteRule final : public QObject
{
public:
    using QObject::QObject;

    static PasteRule &instance()
    {
        static PasteRule *rule = new PasteRule(qApp);
        return *rule;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ContextMenu:
        case QEvent::MouseButtonRelease:
        case QEvent::Drop:
            break;
        default:
            return false;
        }
        auto *field = qobject_cast<QLineEdit *>(watched);
        if (!field)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
                return false;
            pasteInto(field, QClipboard::Clipboard);
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection())
                return false;
            pasteInto(field, QClipboard::Selection);
            return true;
        case QEvent::Drop:
            return dropped(field, static_cast<QDropEvent *>(event));
        default:
            showMenu(field, static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
    }

private:
    static void showMenu(QLineEdit *field, const QPoint &at)
    {
        QMenu *menu = field->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The menu's paste is the action that calls the field's paste (its name and title are the toolkit's
        // and translated).
        for (QAction *action : menu->actions()) {
            const bool paste = QObject::disconnect(action, SIGNAL(triggered()), field, SLOT(paste())) ||
                               QObject::disconnect(action, &QAction::triggered, field, &QLineEdit::paste);
            if (!paste)
                continue;
            QPointer<QLineEdit> guarded(field);
            QObject::connect(action, &QAction::triggered, menu, [guarded] {
                if (guarded)
                    pasteInto(guarded, QClipboard::Clipboard);
            });
        }
        menu->popup(at);
    }

    // Text dropped on the field lands as pasted text would: the field's own drop handles it once it holds
    // only what the keys type.
    static bool dropped(QLineEdit *field, QDropEvent *drop)
    {
        const QMimeData *data = drop->mimeData();
        if (!data || !data->hasText() || field->isReadOnly())
            return false;
        const QString text = data->text();
        const QString typed =
            typeableText(fieldKeysOf(field), text, field->text().contains(QLatin1Char('.')));
        if (typed.isEmpty() || field->text().size() + typed.size() > field->maxLength()) {
            drop->ignore();
            return true;
        }
        if (typed == text)
            return false;
        QMimeData kept;
        kept.setText(typed);
        QDropEvent again(drop->position(), drop->possibleActions(), &kept, drop->buttons(),
                         drop->modifiers());
        QCoreApplication::sendEvent(field, &again);
        drop->setDropAction(again.dropAction());
        drop->setAccepted(again.isAccepted());
        return true;
    }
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

void setFieldKeys(QLineEdit *field, FieldKeys keys)
{
    if (!field)
        return;
    field->setProperty(kFieldKeysProperty, int(keys));
    field->setMaxLength(kFieldMaxLength);
    // The validator judges each key and what a paste puts in; a field given other keys loses the old one.
    const QValidator *old = field->validator();
    QValidator *validator = nullptr;
    if (keys != FieldKeys::Any) {
        const QString pattern =
            keys == FieldKeys::Digits ? QStringLiteral("[0-9]*") : QStringLiteral("[0-9]*\\.?[0-9]*");
        validator = new QRegularExpressionValidator(QRegularExpression(pattern), field);
    }
    field->setValidator(validator);
    if (old && old->parent() == field)
        delete old;
    if (qApp) {
        field->removeEventFilter(&PasteRule::instance());
        field->installEventFilter(&PasteRule::instance());
    }
}

FieldKeys fieldKeysOf(const QLineEdit *field)
{
    const QVariant value = field ? field->property(kFieldKeysProperty) : QVariant();
    return value.isValid() ? FieldKeys(value.toInt()) : FieldKeys::Any;
}

QString typeableText(FieldKeys keys, const QString &text, bool pointTaken)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        switch (keys) {
        case FieldKeys::Any:
            if (c.category() != QChar::Other_Control)
                kept += c;
            break;
        case FieldKeys::Digits:
            if (isDigit(c))
                kept += c;
            break;
        case FieldKeys::Decimal:
            if (isDigit(c)) {
                kept += c;
            } else if (c == QLatin1Char('.') && !pointTaken) {
                kept += c;
                pointTaken = true;
            }
            break;
        }
    }
    return kept;
}

} // namespace platform
