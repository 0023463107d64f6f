#pragma once

#include <QString>

class CustomButton;
class LTView;
class QLineEdit;
class QWidget;
namespace platform {
class ViewController;
}

// What the account's small forms share (the login-password change, the trading-password change and reset,
// the contact and referrer editors): white bands 50 high over the background grey, a label-and-field row
// on each band, the confirm button on "ModifyLoginbtn", and the rules their checks apply.
namespace accountform {

// Makes the form view the size of the screen, on the background grey; the screen makes it its root view.
void setupFormView(QWidget *form);
// A white band across the whole width, 50 high, at y.
QWidget *addBand(QWidget *form, double y);
// A row at (10, y), 95 % of the form's width, 28 high.
LTView *addRow(QWidget *form, double y, const QString &description, const QString &placeholder, bool secure);
// The confirm button at (40, y), the form's width less 80, 45 high.
CustomButton *addConfirmButton(QWidget *form, double y, const QString &title);

// Exactly six decimal digits: the trading password.
bool judgeNum(const QString &text);

// The tip "温馨提示" with "取消" beside "确定" (neither does more than close it): the checks that compare two
// typed texts.
void showTipWithCancel(const QString &message);

// The back of a screen that returns to another pushed screen: the tab bar jumps out of sight (in case it
// showed) and the screen is popped, animated.
void popKeepingTabBarHidden(platform::ViewController *screen);

} // namespace accountform
