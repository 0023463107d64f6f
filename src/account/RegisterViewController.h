#pragma once

#include "CodeFormViewController.h"

#include "ui/common/ScreenRequest.h"

#include <QJsonObject>

#include <memory>

class LoginViewController;

// Registration, step 1: the phone number and its SMS code, which the server checks before step 2 opens
// with the verified number. Pushed inside the login's navigation controller.
class RegisterViewController final : public CodeFormViewController
{
    Q_OBJECT
public:
    RegisterViewController();

    // The login screen that pushed this one; not owned, only handed on to step 2.
    std::shared_ptr<LoginViewController> targat() const { return m_targat.lock(); }
    void setTargat(const std::shared_ptr<LoginViewController> &login) { m_targat = login; }

    void loginClick();

protected:
    void setupForm() override;

private:
    void codeChecked(const QJsonObject &answer);

    std::weak_ptr<LoginViewController> m_targat;
    ScreenRequest m_checkCode{this, QStringLiteral("Cas"), QStringLiteral("CheckCode"),
                              &RegisterViewController::codeChecked};
};
