#pragma once

#include <QRectF>
#include <QString>

class CustomButton;
class QLabel;
class QLineEdit;
class QWidget;

// The pieces the form screens share: full-width white boxes holding a black label and a field, the code
// button inside a box and the wide submit button.
namespace kit {

struct FormRow
{
    QLabel *box = nullptr;
    QLabel *label = nullptr;
    QLineEdit *field = nullptr;
};

// A box "Registerkuang" across the view at top, 50 s high; the label 12 in from its left, 15 from its top
// and bottom; the field from 12 right of the label to the box's right edge, as high as the box.
FormRow addFormRow(QWidget *view, double top, const QString &labelText, double labelWidth,
                   const QString &placeholder, bool secure, int keyboardType);
// The next box's top: 10 s below a row.
double nextRowTop(const FormRow &row);

// "获取验证码" inside a box: 10 in from its top, right and bottom, 80 s wide, over the field's right end.
CustomButton *addCodeButton(const FormRow &row);

// The wide button 30 s below a row: the box's width less 70 s, 44 high, centred on the box.
CustomButton *addSubmitButton(QWidget *view, const FormRow &below, const QString &title);

} // namespace kit
