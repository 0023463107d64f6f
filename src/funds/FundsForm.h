#pragma once

#include <QString>
#include <QStringList>

class CustomButton;
class QLabel;
class QLineEdit;
class QWidget;

// The look the top-up and the withdrawal share: the balance in a box, the amount typed in the box under it,
// the notes below, and the main button.
namespace fundsform {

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

// The main button "Loginbtn", gap below top, 30 s in from either side, 44 high.
CustomButton *addMainButton(QWidget *view, double top, const QString &title);

} // namespace fundsform
