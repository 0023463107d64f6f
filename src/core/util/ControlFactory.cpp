/*
 * Builds and styles line edits and labels placed by frame rectangles. Keyboard-type numbers map to
 * Qt input-method hints and to the platform's key filter. textFieldWithFrame sets its fixed hints
 * first and then calls setKeyboardType, which swaps only the hints within kKeyboardHints, so
 * changing type never leaves the old type's hint behind. Labels come from makeLabel, which adds
 * vertical centring when no vertical alignment is given; the overloads that take a frame then set
 * its geometry.
 */
#include "ControlFactory.h"

#include "Fonts.h"

#include "platform/InputRules.h"
#include "platform/View.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace util {

namespace {

// Any type not listed, the default keyboard included, gives no hint.
Qt::InputMethodHints hintsFor(int keyboardType)
{
    switch (keyboardType) {
    case KeyboardTypeASCIICapable:
        return Qt::ImhLatinOnly;
    case KeyboardTypeNumbersAndPunctuation:
        return Qt::ImhPreferNumbers;
    case KeyboardTypeURL:
        return Qt::ImhUrlCharactersOnly;
    case KeyboardTypeNumberPad:
        return Qt::ImhDigitsOnly;
    case KeyboardTypePhonePad:
        return Qt::ImhDialableCharactersOnly;
    case KeyboardTypeEmailAddress:
        return Qt::ImhEmailCharactersOnly;
    case KeyboardTypeDecimalPad:
        return Qt::ImhFormattedNumbersOnly;
    default:
        return Qt::ImhNone;
    }
}

// Every hint that hintsFor can return, so all of them can be cleared together before the new one
// is set.
constexpr Qt::InputMethodHints kKeyboardHints =
    Qt::ImhLatinOnly | Qt::ImhPreferNumbers | Qt::ImhUrlCharactersOnly | Qt::ImhDigitsOnly |
    Qt::ImhDialableCharactersOnly | Qt::ImhEmailCharactersOnly | Qt::ImhFormattedNumbersOnly;

// Only the number and decimal pads limit which keys the field accepts.
platform::FieldKeys keysFor(int keyboardType)
{
    switch (keyboardType) {
    case KeyboardTypeNumberPad:
        return platform::FieldKeys::Digits;
    case KeyboardTypeDecimalPad:
        return platform::FieldKeys::Decimal;
    default:
        return platform::FieldKeys::Any;
    }
}

void place(QWidget *view, QWidget *parent, const QRectF &frame)
{
    platform::setFrame(view, frame);
    // Shown only when parented; a parentless widget would appear as its own window once shown.
    if (parent)
        view->show();
}

} // namespace

QLineEdit *textFieldWithFrame(QWidget *parent, const QRectF &frame, const QString &placeholder, bool isSecure,
                              int keyboardType, int borderStyle)
{
    Q_UNUSED(borderStyle);
    auto *field = new QLineEdit(parent);
    field->setText(QString());
    field->setPlaceholderText(placeholder);
    field->setEchoMode(isSecure ? QLineEdit::Password : QLineEdit::Normal);
    field->setFrame(false);
    // Without a border the field is see-through, as its row's background shows behind it.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(palette);
    // These hints lie outside kKeyboardHints, so the setKeyboardType call below keeps them.
    field->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase |
                               (isSecure ? Qt::ImhHiddenText | Qt::ImhSensitiveData : Qt::ImhNone));
    setKeyboardType(field, keyboardType);
    field->setFont(systemFont(15));
    place(field, parent, frame);
    return field;
}

void setFieldColors(QLineEdit *field, const QColor &text, const QColor &placeholder)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    field->setPalette(palette);
}

void setBoldPlaceholder(QLineEdit *field, double size)
{
    const auto fontFor = [field, size] {
        // Bold while the field is empty, so the placeholder shows in bold; regular once text is
        // entered.
        field->setFont(field->text().isEmpty() ? boldSystemFont(size) : systemFont(size));
    };
    fontFor();
    // The field is the context of the connection, so the connection ends when the field is
    // deleted.
    QObject::connect(field, &QLineEdit::textChanged, field, fontFor);
}

void setKeyboardType(QLineEdit *field, int keyboardType)
{
    if (!field)
        return;
    // The type is kept as a property, where it can be read back later.
    field->setProperty("keyboardType", keyboardType);
    // Example: moving from the number pad to email clears ImhDigitsOnly, keeps ImhNoPredictiveText
    // and adds ImhEmailCharactersOnly.
    field->setInputMethodHints((field->inputMethodHints() & ~kKeyboardHints) | hintsFor(keyboardType));
    platform::setFieldKeys(field, keysFor(keyboardType));
}

QLabel *makeLabel(QWidget *parent, const QString &text, const LabelStyle &style)
{
    auto *label = new QLabel(parent);
    // Plain text, so markup in the text is shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(style.bold ? boldSystemFont(style.size) : systemFont(style.size));
    // An invalid colour leaves the label's own text colour in place.
    if (style.color.isValid())
        platform::setTextColor(label, style.color);
    // Example: AlignLeft alone becomes AlignLeft | AlignVCenter; an alignment that already has a
    // vertical part is kept as given.
    label->setAlignment((style.alignment & Qt::AlignVertical_Mask) ? style.alignment
                                                                   : style.alignment | Qt::AlignVCenter);
    label->setWordWrap(style.wordWrap);
    if (parent)
        label->show();
    return label;
}

QLabel *makeLabel(QWidget *parent, const QRectF &frame, const QString &text, const LabelStyle &style)
{
    QLabel *label = makeLabel(parent, text, style);
    platform::setFrame(label, frame);
    return label;
}

QLabel *labelWithFrame(QWidget *parent, const QRectF &frame, const QString &text, Qt::Alignment alignment)
{
    // The vertical bits are removed, so makeLabel always centres these labels vertically; the
    // other style fields keep their default values.
    return makeLabel(parent, frame, text, {.alignment = alignment & Qt::AlignHorizontal_Mask});
}

} // namespace util
