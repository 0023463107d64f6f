#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class CustomButton;
class LTView;
class QLabel;
class QLineEdit;
class QWidget;

// The form screens' building blocks. Three looks share them: the boxed forms (login, registration, code
// and password forms: a box "Registerkuang" per row, the wide "Loginbtn" below), the account's small forms
// (white bands over the background grey, the confirm button on "ModifyLoginbtn") and the money forms of the
// top-up and the withdrawal (the balance and the amount in boxes, grey notes, the main button).
namespace kit {

// The boxed forms.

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

// The wide button 30 s below a row: the box's width less 70 s, 44 high, centred on the box. It is the form's
// main button: Return anywhere in the view presses it.
CustomButton *addSubmitButton(QWidget *view, const FormRow &below, const QString &title);

// The account's small forms.

// Makes the form view the size of the screen, on the background grey; the screen makes it its root view.
void setupFormView(QWidget *form);
// A white band across the whole width, 50 high, at y.
QWidget *addBand(QWidget *form, double y);
// A row on a band at (10, y), 95 % of the form's width, 28 high.
LTView *addBandRow(QWidget *form, double y, const QString &description, const QString &placeholder,
                   bool secure);
// The confirm button at (40, y), the form's width less 80, 45 high; Return in the form presses it.
CustomButton *addConfirmButton(QWidget *form, double y, const QString &title);

// The money forms.

struct MoneyForm
{
    QLabel *menoryLable = nullptr;
    QLineEdit *codeTextField = nullptr;
    // The bottom of the amount box.
    double bottom = 0;
};

// Two boxes "Registerkuang" across the view, 50 s high, the first 64 + 10 s from the top, the second 1
// below it: "账户余额(元)" with the balance in brand blue, then the amount caption with a decimal-pad field.
MoneyForm addMoneyForm(QWidget *view, const QString &amountCaption, const QString &placeholder);

// Grey 15-point notes, 12 from the left, each 10 below the last, starting 10 below top; a note that wraps
// takes the lines it needs up to the view's right edge (at most maxLines). Returns the bottom of the last.
double addNotes(QWidget *view, double top, const QStringList &notes, const QList<int> &maxLines);

// The main button "Loginbtn", gap below top, 30 s in from either side, 44 high; Return in the view presses
// it.
CustomButton *addMainButton(QWidget *view, double top, const QString &title);

} // namespace kit
