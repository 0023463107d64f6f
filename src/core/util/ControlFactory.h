#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// The makers of the screens' labels and text fields, and the keyboard types the forms name.
namespace util {

// Keyboard types as the forms name them; they become input-method hints on the field.
enum KeyboardType {
    KeyboardTypeDefault = 0,
    KeyboardTypeASCIICapable = 1,
    KeyboardTypeNumbersAndPunctuation = 2,
    KeyboardTypeURL = 3,
    KeyboardTypeNumberPad = 4,
    KeyboardTypePhonePad = 5,
    KeyboardTypeNamePhonePad = 6,
    KeyboardTypeEmailAddress = 7,
    KeyboardTypeDecimalPad = 8,
};

// A field at the frame (in the parent, which may be null): empty text, the placeholder, hidden entry when
// isSecure, no border, the keyboard type (see setKeyboardType), no autocorrection and no automatic
// capitalisation. The border style is accepted and ignored: the field never has a border.
QLineEdit *textFieldWithFrame(QWidget *parent, const QRectF &frame, const QString &placeholder, bool isSecure,
                              int keyboardType = KeyboardTypeDefault, int borderStyle = 0);

// Gives the field a keyboard type, kept in its property "keyboardType" and told to input methods as hints.
// The field takes what that keyboard types on the phone (platform::setFieldKeys): a number pad field the
// digits, a decimal pad field the digits and one decimal point, any other field any character; keys and
// pastes alike, nothing cut. Text set by the program is kept.
void setKeyboardType(QLineEdit *field, int keyboardType);

// The colours of what is typed in the field and of its placeholder.
void setFieldColors(QLineEdit *field, const QColor &text, const QColor &placeholder);
// The placeholder in the bold system font of `size`, what is typed in the regular one.
void setBoldPlaceholder(QLineEdit *field, double size);

// How a label draws its text: the system font of the size (bold or not), the colour (an invalid one keeps
// the palette's), the alignment as given (vertically centred unless it says otherwise), and whether long
// text wraps.
struct LabelStyle
{
    double size = 15;
    bool bold = false;
    QColor color;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = false;
};

// Every label of the screens that draws text in the system font is made here; a few of the kit's draw
// theirs in the default font at a pixel size (the pull-to-refresh texts, the choice list's rows), and the
// window that tells why the program cannot start styles its own. Its text is plain: a name, a title or a
// message from the server or the person is shown as it stands, never read as markup. A label that shows
// markup of our own says so with setTextFormat(Qt::RichText). A label with a parent is shown; its frame is
// left to the caller.
QLabel *makeLabel(QWidget *parent, const QString &text, const LabelStyle &style);
// The same at the frame.
QLabel *makeLabel(QWidget *parent, const QRectF &frame, const QString &text, const LabelStyle &style);
// A label made so at the frame with the text, the horizontal alignment (vertically centred) and system
// font 15: a form row's label.
QLabel *labelWithFrame(QWidget *parent, const QRectF &frame, const QString &text, Qt::Alignment alignment);

} // namespace util
