#pragma once

#include <QString>

#include <functional>

class QWidget;

// One block per control event on a button, a text field or any other control widget. The event values
// are the platform's; each stands for its name ("UIControlEventTouchUpInside" ...). On Qt's controls:
// touch down is the mouse press (a double click's second press is also a touch down repeat); touch up
// inside is the click (a button's clicked(), also from the keyboard or click()), touch up outside a
// release away from the control; the drags are mouse moves while pressed, with enter and exit as the
// pointer crosses the edge; touch cancel is a press ended by the control being hidden or disabled. Value
// changed is a button's toggled() or a slider's valueChanged(). The editing events are a line edit
// gaining focus, textEdited() (the user's edits, not setText()), losing focus and returnPressed().
namespace util {

enum ControlEvent : quint32 {
    ControlEventTouchDown = 1u << 0,
    ControlEventTouchDownRepeat = 1u << 1,
    ControlEventTouchDragInside = 1u << 2,
    ControlEventTouchDragOutside = 1u << 3,
    ControlEventTouchDragEnter = 1u << 4,
    ControlEventTouchDragExit = 1u << 5,
    ControlEventTouchUpInside = 1u << 6,
    ControlEventTouchUpOutside = 1u << 7,
    ControlEventTouchCancel = 1u << 8,
    ControlEventValueChanged = 1u << 12,
    ControlEventEditingDidBegin = 1u << 16,
    ControlEventEditingChanged = 1u << 17,
    ControlEventEditingDidEnd = 1u << 18,
    ControlEventEditingDidEndOnExit = 1u << 19,
    ControlEventAllTouchEvents = 0x00000FFFu,
    ControlEventAllEditingEvents = 0x000F0000u,
    ControlEventApplicationReserved = 0x0F000000u,
    ControlEventSystemReserved = 0xF0000000u,
    ControlEventAllEvents = 0xFFFFFFFFu,
};

// A block receives the control.
using ControlBlock = std::function<void(QWidget *control)>;

// Keeps the block under the event's name, replacing an earlier one, and runs it each time the control
// sends that event (for a named group such as all touch events: once for each event of the group). A
// value without a name keeps the block under "description", where no event ever runs it.
void handleControlEvent(QWidget *control, quint32 event, ControlBlock block);
// Removes the block kept under the event's name.
void removeHandlerForEvent(QWidget *control, quint32 event);
// Runs the block kept under the event's name with the control; nothing when none is kept.
void callActionBlock(QWidget *control, quint32 event);

// The event's name ("UIControlEventTouchDown" ...); "description" for a value without a name.
QString eventName(quint32 event);
// The value of a name; any other name gives all events (all 32 bits set).
quint32 eventWithName(const QString &name);

} // namespace util
