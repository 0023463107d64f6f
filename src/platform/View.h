#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <functional>

class QAbstractButton;

// What every view of the screens relies on, over any QWidget. Points are Qt's device-independent
// pixels, so a frame in points is the widget's geometry.
namespace platform {

int tag(const QWidget *view);
void setTag(QWidget *view, int tag);
// The view itself or its first descendant (depth first, in child order) with the tag; tag 0 finds nothing.
QWidget *viewWithTag(QWidget *root, int tag);

QRectF frame(const QWidget *view);
void setFrame(QWidget *view, const QRectF &frame);
QRectF bounds(const QWidget *view);
QPointF center(const QWidget *view);
void setCenter(QWidget *view, const QPointF &center);

double alpha(const QWidget *view);
void setAlpha(QWidget *view, double alpha);

bool isHidden(const QWidget *view);
void setHidden(QWidget *view, bool hidden);

bool isUserInteractionEnabled(const QWidget *view);
void setUserInteractionEnabled(QWidget *view, bool enabled);

QColor backgroundColor(const QWidget *view);
// True once a background colour was set, clear included.
bool hasBackgroundColor(const QWidget *view);
void setBackgroundColor(QWidget *view, const QColor &color);
// The colour a label, button or field draws its text in, through the palette: a style sheet would do the same
// at the cost of the style-sheet style for the widget.
void setTextColor(QWidget *view, const QColor &color);

// Adds a child at a frame and shows it (a child added after its parent was shown stays hidden otherwise).
void addSubview(QWidget *parent, QWidget *child);
void removeFromSuperview(QWidget *view);
void bringSubviewToFront(QWidget *view);

// Ends text editing anywhere inside the view: the focused descendant loses focus.
void endEditing(QWidget *view);

// A dialog laid over a screen (a box with cancel and confirm, a panel over its dimming) holds the keyboard
// while it is up in its window: keys reach nothing it covers, Tab cycles within it, and the focus goes back
// where it was once it is gone (Window). It names its buttons: while it is the top-most dialog shown, the
// window presses defaultButton for Return and cancelButton for Escape. Either may be null.
void setDialogButtons(QWidget *dialog, QAbstractButton *defaultButton, QAbstractButton *cancelButton);
// The same for a dialog that something other than a button closes (a tap on its dimming): what Return and
// Escape do. Either may be empty.
void setDialogActions(QWidget *dialog, std::function<void()> onReturn, std::function<void()> onEscape);
// A screen or a form names its one main button, which Return presses, and its back or cancel, which Escape
// presses, while it is the top-most form shown and no dialog is laid over it. A form holds no keyboard.
void setReturnButton(QWidget *form, QAbstractButton *button);
void setEscapeButton(QWidget *form, QAbstractButton *button);
// A field whose Return does something of its own (a form row's closes the keyboard) in place of pressing
// its form's main button: the window runs the action while the field has the focus and nothing is laid
// over it.
void setReturnAction(QWidget *field, std::function<void()> action);
// Runs the field's Return action; false when it has none.
bool runReturnAction(QWidget *field);
// The button a dialog or form named for Return (isDefault) or Escape; null when it named none.
QAbstractButton *dialogButton(const QWidget *dialog, bool isDefault);
// Does what Return (isDefault) or Escape does in a dialog or form: presses the named button when it is shown
// and enabled, else runs the named action. False when it names nothing that can act.
bool answerKey(const QWidget *holder, bool isDefault);
// The dialogs, and the forms, that exist, in no particular order.
QList<QWidget *> dialogs();
QList<QWidget *> forms();
bool isDialog(const QWidget *widget);

// The part of a view that shows in its window, clipped by every parent, in the window's coordinates; empty
// when it is hidden or lies outside.
QRect shownRect(const QWidget *view);

// Colours given as fractions, as the screens name them.
inline QColor rgba(double r, double g, double b, double a = 1.0)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

} // namespace platform
