#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// Rules for the mouse and keyboard that hold for every screen, so that no screen has to repeat them.
namespace platform {

// Installs, or moves ahead of every other filter, the rules that hold for every click:
// - Labels that only show text never take the mouse: a click on a figure or caption reaches the row or
//   button it sits on, as it does on the phone. Labels that select text or carry links keep their clicks.
// - A double-click is two clicks on one thing: when its first click changed what is drawn under the
//   pointer (a screen came at once, an alert opened), its second click goes nowhere.
// The window installs them; the scroll router, which watches the same events, puts them back in front.
void installMouseRules();

// While a view is held, no mouse, wheel or key input reaches it or anything in it: the screens of a
// running navigation transition are held, so that a click meant for the screen sliding away (the second
// click of a double-click among them) acts on nothing. Holds count; each hold is ended by one release.
void holdInput(QWidget *view);
void releaseInput(QWidget *view);
bool isInputHeld(const QWidget *view);

// What a field takes: what its keyboard on the phone can type. The desktop's keyboard has every key, so a
// field refuses the keys its phone keyboard lacks. A paste is taken as its characters would be typed one by
// one (every way of pasting: the keys, the field's menu, the middle button, a drop), so typing and pasting
// the same characters give the same text. Nothing the keyboard can type is cut or changed: the length and
// the form of what is typed are for the screen's checks to judge. Text set by the program is kept.
enum class FieldKeys {
    // The default keyboard: any character (a control character, a line break among them, is no key).
    Any,
    // A number pad: the digits 0 to 9.
    Digits,
    // A decimal pad: the digits and one decimal point.
    Decimal,
};

// What a field holds at most, the toolkit's own bound for a line: far more than anyone types. A paste that
// would make the text longer is refused whole, never cut.
inline constexpr int kFieldMaxLength = 32767;

// Gives the field the keys (in place of a validator the keys gave it before) and the paste that goes with
// them; the field holds at most kFieldMaxLength characters.
void setFieldKeys(QLineEdit *field, FieldKeys keys);
// The keys a field was given; Any when it was given none.
FieldKeys fieldKeysOf(const QLineEdit *field);
// What typing the text key by key leaves of it, into a field that holds a decimal point already
// (pointTaken) or not: "+86 138-0013-8000" gives 8613800138000 on a number pad, "1,000.50" 1000.50 on a
// decimal pad ("1.2.3" 1.23), and the text without its control characters on the default keyboard.
QString typeableText(FieldKeys keys, const QString &text, bool pointTaken = false);

} // namespace platform
