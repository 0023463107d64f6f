#include "InputRules.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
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

const char kInputRuleProperty[] = "inputRule";

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool allDigits(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), isDigit);
}

bool fits(InputRule rule, const QString &text)
{
    static const QRegularExpression amount(QStringLiteral("^[0-9]{0,9}(\\.[0-9]{0,2})?$"));
    switch (rule) {
    case InputRule::Phone:
        return text.size() <= 11 && allDigits(text);
    case InputRule::Code6:
    case InputRule::TradePassword:
        return text.size() <= 6 && allDigits(text);
    case InputRule::LoginPassword:
        return text.size() <= 16 && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
    case InputRule::Amount:
        return amount.match(text).hasMatch();
    case InputRule::WholeAmount:
        return text.size() <= 9 && allDigits(text);
    }
    return false;
}

// Everything that obeys the rule is acceptable, an empty or a short text included: the form's check
// says what is missing, and the return key keeps working in a field that is not full yet.
class RuleValidator final : public QValidator
{
public:
    RuleValidator(InputRule rule, QObject *parent) : QValidator(parent), m_rule(rule) {}

    State validate(QString &input, int &) const override
    {
        return fits(m_rule, input) ? Acceptable : Invalid;
    }

private:
    InputRule m_rule;
};

void pasteInto(QLineEdit *field, InputRule rule, QClipboard::Mode mode)
{
    if (field->isReadOnly())
        return;
    const QString text = pasteText(rule, QGuiApplication::clipboard()->text(mode));
    if (!text.isEmpty())
        field->insert(text);
}

// A field's own paste inserts the clipboard as it stands, which the rule then refuses whole when it holds
// a blank or a dash: every way of pasting (the keys, the field's menu, the middle button) goes through the
// rule's reading of the text instead.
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
            break;
        default:
            return false;
        }
        auto *field = qobject_cast<QLineEdit *>(watched);
        InputRule rule;
        if (!field || !inputRuleOf(field, &rule))
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
                return false;
            pasteInto(field, rule, QClipboard::Clipboard);
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection())
                return false;
            pasteInto(field, rule, QClipboard::Selection);
            return true;
        default:
            showMenu(field, rule, static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
    }

private:
    static void showMenu(QLineEdit *field, InputRule rule, const QPoint &at)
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
            QObject::connect(action, &QAction::triggered, menu, [guarded, rule] {
                if (guarded)
                    pasteInto(guarded, rule, QClipboard::Clipboard);
            });
        }
        menu->popup(at);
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

void applyInputRule(QLineEdit *field, InputRule rule)
{
    if (!field)
        return;
    field->setProperty(kInputRuleProperty, int(rule));
    const QValidator *old = field->validator();
    field->setValidator(new RuleValidator(rule, field));
    if (old && old->parent() == field)
        delete old;
    switch (rule) {
    case InputRule::Phone:
    case InputRule::Code6:
    case InputRule::TradePassword:
    case InputRule::WholeAmount:
        field->setInputMethodHints(field->inputMethodHints() | Qt::ImhDigitsOnly);
        break;
    case InputRule::Amount:
        field->setInputMethodHints(field->inputMethodHints() | Qt::ImhFormattedNumbersOnly);
        break;
    case InputRule::LoginPassword:
        break;
    }
    if (qApp) {
        field->removeEventFilter(&PasteRule::instance());
        field->installEventFilter(&PasteRule::instance());
    }
}

bool inputRuleOf(const QLineEdit *field, InputRule *rule)
{
    const QVariant value = field ? field->property(kInputRuleProperty) : QVariant();
    if (!value.isValid())
        return false;
    if (rule)
        *rule = InputRule(value.toInt());
    return true;
}

QString pasteText(InputRule rule, const QString &text)
{
    QString kept;
    switch (rule) {
    case InputRule::Phone: {
        for (const QChar c : text) {
            if (isDigit(c))
                kept += c;
        }
        // A full mobile number behind the country code, as contacts and web pages write it.
        for (const QLatin1String code : {QLatin1String("0086"), QLatin1String("86")}) {
            if (kept.size() == 11 + code.size() && kept.startsWith(code) &&
                kept.at(code.size()) == QLatin1Char('1'))
                return kept.mid(code.size());
        }
        return kept;
    }
    case InputRule::Code6:
    case InputRule::TradePassword:
        for (const QChar c : text) {
            if (isDigit(c))
                kept += c;
        }
        return kept;
    case InputRule::Amount:
    case InputRule::WholeAmount: {
        // Digits and the point; group separators, blanks and the currency go.
        for (const QChar c : text) {
            if (isDigit(c) || c == QLatin1Char('.'))
                kept += c;
        }
        // "1000.00" is a whole amount.
        static const QRegularExpression zeroCents(QStringLiteral("\\.0*$"));
        if (rule == InputRule::WholeAmount)
            kept.remove(zeroCents);
        return kept;
    }
    case InputRule::LoginPassword:
        kept = text;
        kept.remove(QLatin1Char('\r'));
        kept.remove(QLatin1Char('\n'));
        return kept;
    }
    return kept;
}

} // namespace platform
