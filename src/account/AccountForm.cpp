/*
 * Builds the common parts of the account forms. Each builder makes its widget a child of the form,
 * places it at the given y and shows it at once. The form should be set up first, since the widths
 * come from the form's size. The file also holds a check for a six-digit code, a tip with two
 * buttons and a back step that hides the tab bar before popping.
 */
#include "AccountForm.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/LTView.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/AlertView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace accountform {

void setupFormView(QWidget *form)
{
    platform::setFrame(form, platform::Screen::main().bounds());
    platform::setBackgroundColor(form, style::backgroundGrey());
}

QWidget *addBand(QWidget *form, double y)
{
    auto *band = new QWidget(form);
    platform::setFrame(band, QRectF(0, y, form->width(), 50));
    platform::setBackgroundColor(band, Qt::white);
    // A child added to a widget that is already visible stays hidden until shown, so each builder
    // shows its own widget.
    band->show();
    return band;
}

LTView *addRow(QWidget *form, double y, const QString &description, const QString &placeholder, bool secure)
{
    // On a 320-wide form the row is 304 wide: from x 10 to 314.
    auto *row = new LTView(QRectF(10, y, 0.95 * form->width(), 28), description, placeholder, secure, form);
    row->show();
    return row;
}

CustomButton *addConfirmButton(QWidget *form, double y, const QString &title)
{
    auto *button = new CustomButton(form);
    button->setBackgroundImage(imageNamed(QStringLiteral("ModifyLoginbtn")));
    button->setText(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(util::systemFont(17));
    // On a 375-wide form the button is 295 wide, centred with 40 on each side.
    platform::setFrame(button, QRectF(40, y, form->width() - 80, 45));
    button->show();
    return button;
}

bool judgeNum(const QString &text)
{
    // The whole text, as a keypad types it: six ASCII digits and nothing else.
    static const QRegularExpression sixDigits(QRegularExpression::anchoredPattern(QStringLiteral("\\d{6}")));
    // The anchoring rejects "1234567" and " 123456".
    return sixDigits.match(text).hasMatch();
}

void showTipWithCancel(const QString &message)
{
    platform::AlertView::create(QStringLiteral("温馨提示"), message, {}, QStringLiteral("取消"),
                                {QStringLiteral("确定")})
        ->show();
}

void popKeepingTabBarHidden(platform::ViewController *screen)
{
    // The tab bar is hidden even when the screen has no navigation controller to pop it.
    shell::tabBarAnimateHidden();
    if (platform::NavigationController *nav = screen->navigationController())
        nav->popViewController(true);
}

} // namespace accountform
