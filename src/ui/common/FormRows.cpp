#include "FormRows.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>
#include <QLineEdit>

namespace kit {

using util::widthFactor;

FormRow addFormRow(QWidget *view, double top, const QString &labelText, double labelWidth,
                   const QString &placeholder, bool secure, int keyboardType)
{
    const double s = widthFactor();
    const double w = view->width();
    FormRow row;
    row.box = new QLabel(view);
    row.box->setPixmap(imageNamed(QStringLiteral("Registerkuang")));
    row.box->setScaledContents(true);
    platform::setFrame(row.box, QRectF(0, top, w, 50 * s));
    row.box->show();

    const double boxH = row.box->height();
    row.label =
        util::labelWithFrame(row.box, QRectF(12, 15, labelWidth, boxH - 30), labelText, Qt::AlignLeft);
    row.label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));

    const double fieldX = 12 + labelWidth + 12;
    row.field = util::textFieldWithFrame(row.box, QRectF(fieldX, 0, w - fieldX, boxH), placeholder, secure,
                                         keyboardType);
    if (platform::Screen::main().width() == 320)
        row.field->setFont(util::systemFont(15));
    return row;
}

double nextRowTop(const FormRow &row)
{
    return platform::frame(row.box).bottom() + 10 * widthFactor();
}

CustomButton *addCodeButton(const FormRow &row)
{
    const double s = widthFactor();
    const QRectF box = platform::bounds(row.box);
    auto *button = new CustomButton(row.box);
    button->setObjectName(QStringLiteral("codeButton"));
    button->setBackgroundImage(imageNamed(QStringLiteral("Registerying")));
    button->setText(QStringLiteral("获取验证码"));
    button->setTitleColor(Qt::white);
    button->setTitleFont(util::systemFont(15));
    platform::setFrame(button, QRectF(box.width() - 10 - 80 * s, 10, 80 * s, box.height() - 20));
    button->show();
    return button;
}

CustomButton *addSubmitButton(QWidget *view, const FormRow &below, const QString &title)
{
    const double s = widthFactor();
    const QRectF box = platform::frame(below.box);
    const double w = box.width() - 70 * s;
    auto *button = new CustomButton(view);
    button->setObjectName(QStringLiteral("submitButton"));
    button->setBackgroundImage(imageNamed(QStringLiteral("Loginbtn")));
    button->setText(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(util::systemFont(17));
    platform::setFrame(button, QRectF(box.center().x() - w / 2, box.bottom() + 30 * s, w, 44));
    button->show();
    return button;
}

} // namespace kit
