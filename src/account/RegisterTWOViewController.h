#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/LostAnswer.h"
#include "ui/common/ScreenRequest.h"
#include "ui/common/ServerPage.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>

#include <memory>

class LoginViewController;

// Registration, step 2: the login password and an optional referrer for the number verified in step 1,
// and the link to the service agreement. A sign-up fills the login screen's fields and returns to it.
class RegisterTWOViewController final : public BaseViewController
{
    Q_OBJECT
public:
    RegisterTWOViewController();

    // The login screen that started the registration; not owned.
    std::shared_ptr<LoginViewController> targat() const { return m_targat.lock(); }
    void setTargat(const std::shared_ptr<LoginViewController> &login) { m_targat = login; }
    QString phoneStr() const { return m_phoneStr; }
    void setPhoneStr(const QString &phone) { m_phoneStr = phone; }
    // The agreement record of the last agreement answer.
    QJsonObject contentDict() const { return m_contentDict; }

    void loginClick();
    void protocoldButtonClick();
    void loadData();

    // The login-password field and the referrer field.
    QLineEdit *passWordTextField() const { return m_phoneTextField; }
    QLineEdit *referrerTextField() const { return m_codeTextField; }

protected:
    void viewDidLoad() override;

private:
    void setupBar();
    void setupForm();
    void setupAgreementLink(QWidget *below);

    void signedUp(const QJsonObject &answer);
    void signupUnknown();
    // Fills the login's fields with the number and the password, tells the tip and goes back to the login.
    void backToLogin(const QString &tip);
    void agreementLoaded(const QJsonObject &page);

    std::weak_ptr<LoginViewController> m_targat;
    QString m_phoneStr;
    QJsonObject m_contentDict;
    QPointer<QLineEdit> m_phoneTextField;
    QPointer<QLineEdit> m_codeTextField;
    // The password of the sign-up in flight, handed to the login when it succeeds.
    QString m_signupPassWord;
    ScreenRequest m_signup{this, QStringLiteral("Cas"), QStringLiteral("Signup"),
                           &RegisterTWOViewController::signedUp};
    // Whether a new password or account took cannot be asked: the lost answer is told at once.
    kit::LostAnswer m_outcome{this};
    ServerPage m_agreement{this, &RegisterTWOViewController::agreementLoaded};
};
