/*
 * Attaches named blocks for each control event to any control widget. handleControlEvent finds or
 * creates one hidden ControlBlockHandler child, which stores the blocks and turns the widget's
 * signals and filtered mouse, visibility and focus events into event bits. For each bit, send
 * walks the stored names, maps each back to its value with eventWithName and, when the values
 * overlap, calls callActionBlock, which finds the handler again and runs the block stored under
 * that name. Blocks are keyed by name, not by value, so eventName and eventWithName must stay
 * inverses over kNamedEvents.
 */
#include "ControlEvents.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include <array>
#include <utility>
#include <vector>

namespace util {

namespace {

// Pairs an event value with its name; the table below is the only link between the two.
struct NamedEvent
{
    quint32 value;
    const char *name;
};

// Each value and each name appears once, so eventName and eventWithName are inverses for every
// listed entry.
constexpr std::array<NamedEvent, 19> kNamedEvents{{
    {ControlEventTouchDown, "UIControlEventTouchDown"},
    {ControlEventTouchDownRepeat, "UIControlEventTouchDownRepeat"},
    {ControlEventTouchDragInside, "UIControlEventTouchDragInside"},
    {ControlEventTouchDragOutside, "UIControlEventTouchDragOutside"},
    {ControlEventTouchDragEnter, "UIControlEventTouchDragEnter"},
    {ControlEventTouchDragExit, "UIControlEventTouchDragExit"},
    {ControlEventTouchUpInside, "UIControlEventTouchUpInside"},
    {ControlEventTouchUpOutside, "UIControlEventTouchUpOutside"},
    {ControlEventTouchCancel, "UIControlEventTouchCancel"},
    {ControlEventValueChanged, "UIControlEventValueChanged"},
    {ControlEventEditingDidBegin, "UIControlEventEditingDidBegin"},
    {ControlEventEditingChanged, "UIControlEventEditingChanged"},
    {ControlEventEditingDidEnd, "UIControlEventEditingDidEnd"},
    {ControlEventEditingDidEndOnExit, "UIControlEventEditingDidEndOnExit"},
    {ControlEventAllTouchEvents, "UIControlEventAllTouchEvents"},
    {ControlEventAllEditingEvents, "UIControlEventAllEditingEvents"},
    {ControlEventApplicationReserved, "UIControlEventApplicationReserved"},
    {ControlEventSystemReserved, "UIControlEventSystemReserved"},
    {ControlEventAllEvents, "UIControlEventAllEvents"},
}};

// The key under which a block for an unnamed value is kept; send skips it, so such a block never
// runs from an event.
const QString kUnnamed = QStringLiteral("description");

// Lives as a child of the control: keeps the blocks by event name, in the order they were first attached,
// and turns the control's signals and mouse and focus events into control events.
class ControlBlockHandler final : public QObject
{
public:
    // Parented to the control, so it is deleted with it. Only the first matching widget kind is
    // connected: a button gets clicked and toggled, a slider valueChanged, a line edit textEdited
    // and returnPressed.
    explicit ControlBlockHandler(QWidget *control) : QObject(control), m_control(control)
    {
        control->installEventFilter(this);
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            connect(button, &QAbstractButton::clicked, this, [this] { send(ControlEventTouchUpInside); });
            connect(button, &QAbstractButton::toggled, this, [this] { send(ControlEventValueChanged); });
        } else if (auto *slider = qobject_cast<QAbstractSlider *>(control)) {
            connect(slider, &QAbstractSlider::valueChanged, this, [this] { send(ControlEventValueChanged); });
        } else if (auto *field = qobject_cast<QLineEdit *>(control)) {
            connect(field, &QLineEdit::textEdited, this, [this] { send(ControlEventEditingChanged); });
            connect(field, &QLineEdit::returnPressed, this,
                    [this] { send(ControlEventEditingDidEndOnExit); });
        }
    }

    // Looking among the children first keeps at most one handler per control. dynamic_cast is used
    // because the class has no Q_OBJECT, which qobject_cast needs.
    static ControlBlockHandler *of(QWidget *control, bool create)
    {
        if (!control)
            return nullptr;
        for (QObject *child : control->children()) {
            if (auto *handler = dynamic_cast<ControlBlockHandler *>(child))
                return handler;
        }
        return create ? new ControlBlockHandler(control) : nullptr;
    }

    // Replacing keeps the name's place in the order; a new name goes to the end.
    void set(const QString &name, ControlBlock block)
    {
        for (auto &entry : m_blocks) {
            if (entry.first == name) {
                entry.second = std::move(block);
                return;
            }
        }
        m_blocks.emplace_back(name, std::move(block));
    }

    void remove(const QString &name)
    {
        std::erase_if(m_blocks, [&](const auto &entry) { return entry.first == name; });
    }

    // Returns a copy, or an empty function when the name has no block.
    ControlBlock block(const QString &name) const
    {
        for (const auto &entry : m_blocks) {
            if (entry.first == name)
                return entry.second;
        }
        return {};
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter is installed only on the control, but it checks anyway and ignores any other
        // object.
        if (watched != m_control)
            return false;
        const bool isButton = qobject_cast<QAbstractButton *>(m_control) != nullptr;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // Only the left button counts as a touch.
            if (mouse->button() != Qt::LeftButton)
                break;
            m_tracking = true;
            m_inside = true;
            // A widget gets the second press of a double click as a double-click event alone: it is a touch
            // down that repeats.
            if (event->type() == QEvent::MouseButtonDblClick)
                send(ControlEventTouchDownRepeat);
            // Checked again because a block run by the previous send may have deleted the control,
            // which nulls the QPointer.
            if (m_control)
                send(ControlEventTouchDown);
            break;
        }
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // Moves are ignored unless a left press began on the control and the button is still
            // held.
            if (!m_tracking || !(mouse->buttons() & Qt::LeftButton))
                break;
            const bool inside = m_control->rect().contains(mouse->position().toPoint());
            // Enter and exit fire only when the pointer crosses the edge; drag inside or outside
            // then fires on every move.
            if (inside != m_inside) {
                m_inside = inside;
                send(inside ? ControlEventTouchDragEnter : ControlEventTouchDragExit);
            }
            if (m_control)
                send(inside ? ControlEventTouchDragInside : ControlEventTouchDragOutside);
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (!m_tracking || mouse->button() != Qt::LeftButton)
                break;
            // Tracking ends before any block runs, so a block that hides the control does not also
            // cause a cancel.
            m_tracking = false;
            const bool inside = m_control->rect().contains(mouse->position().toPoint());
            if (!inside)
                send(ControlEventTouchUpOutside);
            else if (!isButton) // a button reports the tap through clicked()
                send(ControlEventTouchUpInside);
            break;
        }
        case QEvent::Hide:
        case QEvent::EnabledChange:
            // EnabledChange also arrives on enabling, so the visible and enabled checks keep that
            // case from cancelling.
            if (m_tracking && (!m_control->isVisible() || !m_control->isEnabled())) {
                m_tracking = false;
                send(ControlEventTouchCancel);
            }
            break;
        case QEvent::FocusIn:
            if (qobject_cast<QLineEdit *>(m_control))
                send(ControlEventEditingDidBegin);
            break;
        case QEvent::FocusOut:
            if (qobject_cast<QLineEdit *>(m_control))
                send(ControlEventEditingDidEnd);
            break;
        default:
            break;
        }
        // Always false: the control still receives every event, and the filter only watches.
        return false;
    }

private:
    // One control event happened: every kept block whose named event covers it runs, in order.
    void send(quint32 happened)
    {
        // The names are copied first because a block may add or remove blocks while it runs, which
        // would change m_blocks under the loop.
        std::vector<QString> names;
        names.reserve(m_blocks.size());
        for (const auto &entry : m_blocks)
            names.push_back(entry.first);
        const QPointer<QWidget> control = m_control;
        for (const QString &name : names) {
            if (!control)
                return;
            if (name == kUnnamed)
                continue;
            const quint32 registered = eventWithName(name);
            // Bits are matched by overlap. Example: a block under all touch events (0xFFF) runs on
            // a press, since 0xFFF & 1 is nonzero, and callActionBlock finds it again under
            // "UIControlEventAllTouchEvents".
            if (registered & happened)
                callActionBlock(control, registered);
        }
    }

    // Becomes null if the control is deleted, even while a block is running.
    QPointer<QWidget> m_control;
    std::vector<std::pair<QString, ControlBlock>> m_blocks;
    // True from a left press on the control until its release or a cancel.
    bool m_tracking = false;
    // Last known inside state, compared against on each move to detect crossing the edge.
    bool m_inside = false;
};

} // namespace

void handleControlEvent(QWidget *control, quint32 event, ControlBlock block)
{
    // Creates the handler on first use; a null control does nothing.
    if (auto *handler = ControlBlockHandler::of(control, true))
        handler->set(eventName(event), std::move(block));
}

void removeHandlerForEvent(QWidget *control, quint32 event)
{
    // Never creates a handler: a control without one is left as it is.
    if (auto *handler = ControlBlockHandler::of(control, false))
        handler->remove(eventName(event));
}

void callActionBlock(QWidget *control, quint32 event)
{
    auto *handler = ControlBlockHandler::of(control, false);
    if (!handler)
        return;
    // A copy: the block may replace itself or remove its own handler while it runs.
    const ControlBlock block = handler->block(eventName(event));
    if (block)
        block(control);
}

QString eventName(quint32 event)
{
    for (const NamedEvent &named : kNamedEvents) {
        if (named.value == event)
            return QString::fromLatin1(named.name);
    }
    return kUnnamed;
}

quint32 eventWithName(const QString &name)
{
    for (const NamedEvent &named : kNamedEvents) {
        if (name == QLatin1String(named.name))
            return named.value;
    }
    // Any name not in the table, "description" included, gives all 32 bits; send skips
    // "description" before it reaches here.
    return ControlEventAllEvents;
}

} // namespace util
