#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>

// A new login password for a user who cannot log in: the phone number, its SMS code and the new password.
// Pushed inside the login's navigation controller; a change returns to the login without logging in.
// Back is the standard one, which brings the floating tab bar back.
class ForgetPassWordViewController final : public BaseViewController
{
    Q_OBJECT
public:
    ForgetPassWordViewController();

    void codeButClick();
    void getCode();
    void countdownByTimeout(int timeout);
    void loginClick();

    QLineEdit *phoneTextField() const { return m_phoneTextField; }
    QLineEdit *codeTextField() const { return m_codeTextField; }
    QLineEdit *newPassWordTextField() const { return _newPassWorsTextField; }
    CustomButton *codeButton() const { return m_codeButton; }

protected:
    void viewDidLoad() override;

private:
    void setupBar();
    void setupForm();

    void codeSent(const QJsonObject &answer);
    void passWordChanged(const QJsonObject &answer);

    QPointer<QLineEdit> m_phoneTextField;
    QPointer<QLineEdit> m_codeTextField;
    QPointer<QLineEdit> _newPassWorsTextField;
    QPointer<CustomButton> m_codeButton;
    ScreenRequest m_sendCode{this, QStringLiteral("Cas"), QStringLiteral("SendCode"),
                             &ForgetPassWordViewController::codeSent};
    ScreenRequest m_forgotPassword{this, QStringLiteral("Cas"), QStringLiteral("ForgotPassword"),
                                   &ForgetPassWordViewController::passWordChanged};
};
