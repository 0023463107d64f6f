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

// What a field takes, as its placeholder or its check states it. Typing or pasting anything else into the
// field is refused as a whole (a key, a paste), so that the field never holds what its check would turn
// down for its form; text set by the program is kept as it is.
enum class InputRule {
    // A mobile number: up to 11 digits.
    Phone,
    // A code sent by SMS: up to 6 digits.
    Code6,
    // The trading password: up to 6 digits.
    TradePassword,
    // The login password: up to 16 characters.
    LoginPassword,
    // Yuan: up to 9 digits, then a point and up to two decimals.
    Amount,
    // Whole yuan: up to 9 digits.
    WholeAmount,
};

// Gives the field the rule (in place of any validator it had). A paste keeps what the rule can use of the
// text (pasteText); what then does not fit the field is refused whole, never cut.
void applyInputRule(QLineEdit *field, InputRule rule);
// The field's rule; false when it has none.
bool inputRuleOf(const QLineEdit *field, InputRule *rule = nullptr);
// What a paste into a field of the rule inserts: the digits of a number as people copy it ("+86
// 139-1234-5678" gives 13912345678: blanks, dashes and the country code of a full mobile number left out),
// an amount's digits and point ("1,000.50" gives 1000.50); a password without line breaks.
QString pasteText(InputRule rule, const QString &text);

} // namespace platform
