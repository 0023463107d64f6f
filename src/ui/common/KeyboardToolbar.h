#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QLineEdit;
class QWidget;
namespace platform {
class ScrollView;
}

// The bar a field carries over its keyboard: the width of the screen's view, 30 points high (40 on the
// 1242 x 2208 pixel screen), a flexible space and "收起键盘", which runs the screen's dismiss. It stands on
// the keyboard's top edge while one of its fields has the focus and is hidden otherwise. It never hides the
// field it serves: while it stands, a scrolling form that holds the field can scroll all of itself above it
// (the part the bar and the keyboard take is added below the form), and a field that would lie under it is
// scrolled up above it.
//
//     m_keyboardBar = new kit::KeyboardToolbar(view(), [this] { dismissKeyBoard(); });
//     m_keyboardBar->attach(m_passWordTextField);

namespace kit {

class KeyboardToolbar final : public QObject
{
    Q_OBJECT
public:
    // The bar lies in view (named "keyboardToolbar", hidden until a field takes the focus) and goes with it.
    KeyboardToolbar(QWidget *view, std::function<void()> dismiss);

    // The field carries the bar from now on.
    void attach(QLineEdit *field);
    // Where the view's top stands in the window while the keyboard is up, for a screen that moves its view
    // then (the login form rises); where it stands now unless set.
    void setViewTopWithKeyboard(std::function<double()> top);

    QWidget *bar() const { return m_bar; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFor(QWidget *field);
    void keepClear(QWidget *field);
    void giveRoomBack();

    QPointer<QWidget> m_view;
    QPointer<QWidget> m_bar;
    std::function<double()> m_viewTop;
    QList<QPointer<QObject>> m_fields;
    // The form given room below while the bar stands, and the room it had before.
    QPointer<platform::ScrollView> m_form;
    double m_formBottomInset = 0;
};

} // namespace kit
