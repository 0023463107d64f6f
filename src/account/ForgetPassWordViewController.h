#pragma once

#include "CodeFormViewController.h"

#include "ui/common/LostAnswer.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>

// A new login password for a user who cannot log in: the phone number, its SMS code and the new password.
// Pushed inside the login's navigation controller; a change returns to the login without logging in.
// Back is the standard one, which brings the floating tab bar back.
class ForgetPassWordViewController final : public CodeFormViewController
{
    Q_OBJECT
public:
    ForgetPassWordViewController();

    void loginClick();

    QLineEdit *newPassWordTextField() const { return _newPassWorsTextField; }

protected:
    void setupForm() override;

private:
    void passWordChanged(const QJsonObject &answer);
    void changeUnknown();

    QPointer<QLineEdit> _newPassWorsTextField;
    ScreenRequest m_forgotPassword{this, QStringLiteral("Cas"), QStringLiteral("ForgotPassword"),
                                   &ForgetPassWordViewController::passWordChanged};
    // Whether a new password or account took cannot be asked: the lost answer is told at once.
    kit::LostAnswer m_outcome{this};
};
