#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QLineEdit>
#include <QPointer>

#include <functional>

namespace kit {
class KeyboardToolbar;
}
namespace platform {
struct Notification;
}

// The login screen. Always presented inside a navigation controller of its own; after a successful login
// it closes and runs its block with the user's broker flag. Left by its back button, it selects the
// current tab again (the home tab when isHome) so the tab bar's highlight returns, and closes. The
// registration and forgotten-password screens are pushed inside its navigation controller.
class LoginViewController final : public BaseViewController
{
    Q_OBJECT
public:
    LoginViewController();
    ~LoginViewController() override;

    using Block = std::function<void(const QJsonValue &isEcoman)>;
    Block block() const { return m_block; }
    void setBlock(Block block) { m_block = std::move(block); }
    bool isHome() const { return m_isHome; }
    void setIsHome(bool isHome) { m_isHome = isHome; }
    QString phoneStr() const { return m_phoneStr; }
    void setPhoneStr(const QString &phone) { m_phoneStr = phone; }
    QString passWordStr() const { return m_passWordStr; }
    void setPassWordStr(const QString &password) { m_passWordStr = password; }

    // Fills the two fields (after a sign-up); sends nothing.
    void getphone(const QString &phone, const QString &passWord);

    void loginClick();
    void registerClick();
    void passwordClick();
    void backClick();
    void dismissKeyBoard();
    void popVCAction(QObject *sender) override;

    void keyBoardWillShow(const platform::Notification &notification);
    void keyBoardWillHide(const platform::Notification &notification);
    void keyBoardShow(double keyboardHeight);

    QLineEdit *phoneTextField() const { return m_phoneTextField; }
    QLineEdit *passWordTextField() const { return m_passWordTextField; }
    // The bar above the keyboard while the password is typed.
    QWidget *keyboardToolbar() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setupBackground();
    void setupLogo();
    void setupPhoneBox();
    void setupPassWordBox();
    void setupButtons();
    void setupBackButton();
    void setupKeyboardToolbar();

    void loginFinished(const QJsonObject &answer);
    QRectF viewFrameWithKeyboard() const;
    double keyboardLift() const;
    QRectF viewFrameWithoutKeyboard() const;

    Block m_block;
    bool m_isHome = false;
    QString m_phoneStr;
    QString m_passWordStr;

    QPointer<QWidget> m_phoneBox;
    QPointer<QWidget> m_passWordBox;
    QPointer<QLineEdit> m_phoneTextField;
    QPointer<QLineEdit> m_passWordTextField;
    QPointer<CustomButton> m_loginButton;
    QPointer<kit::KeyboardToolbar> m_keyboardBar;
    quint64 m_pendingKeyboardMove = 0;
    // One login at a time: a second tap while the first is answered would log in twice.
    ScreenRequest m_login{this, QStringLiteral("Cas"), QStringLiteral("Login"),
                          &LoginViewController::loginFinished};
};
