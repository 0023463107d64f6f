#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>

#include <memory>

class LoginViewController;

// Registration, step 1: the phone number and its SMS code, which the server checks before step 2 opens
// with the verified number. Pushed inside the login's navigation controller.
class RegisterViewController final : public BaseViewController
{
    Q_OBJECT
public:
    RegisterViewController();

    // The login screen that pushed this one; not owned, only handed on to step 2.
    std::shared_ptr<LoginViewController> targat() const { return m_targat.lock(); }
    void setTargat(const std::shared_ptr<LoginViewController> &login) { m_targat = login; }

    void codeButClick();
    void getCode();
    void countdownByTimeout(int timeout);
    void loginClick();
    // Back pops this screen; the floating tab bar stays where it is.
    void popVCAction(QObject *sender) override;

    QLineEdit *phoneTextField() const { return m_phoneTextField; }
    QLineEdit *codeTextField() const { return m_codeTextField; }
    CustomButton *codeButton() const { return m_codeButton; }

protected:
    void viewDidLoad() override;

private:
    void setupBar();
    void setupForm();

    void codeSent(const QJsonObject &answer);
    void codeChecked(const QJsonObject &answer);

    std::weak_ptr<LoginViewController> m_targat;
    QPointer<QLineEdit> m_phoneTextField;
    QPointer<QLineEdit> m_codeTextField;
    QPointer<CustomButton> m_codeButton;
    ScreenRequest m_sendCode{this, QStringLiteral("Cas"), QStringLiteral("SendCode"),
                             &RegisterViewController::codeSent};
    ScreenRequest m_checkCode{this, QStringLiteral("Cas"), QStringLiteral("CheckCode"),
                              &RegisterViewController::codeChecked};
};
