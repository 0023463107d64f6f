#pragma once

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

} // namespace platform
