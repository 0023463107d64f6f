/*
 * Lets a user who cannot log in set a new password with an SMS code, building on the
 * phone-and-code form. setupForm adds the phone, code and new-password rows and a confirm button.
 * loginClick checks all three fields and sends ForgotPassword through m_outcome. A normal answer
 * pops back to the login and shows a tip; a lost answer runs changeUnknown.
 */
#include "ForgetPassWordViewController.h"

#include "PasswordOutcome.h"

#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CheckList.h"
#include "ui/common/FormRows.h"
#include "ui/common/Tip.h"
#include "ui/common/VerificationCode.h"

#include "platform/NavigationController.h"

ForgetPassWordViewController::ForgetPassWordViewController()
    : CodeFormViewController(QStringLiteral("忘记密码"), verificationcode::kForgottenPassword,
                             QStringLiteral("手机格式不正确"))
{
    // m_outcome wraps the ForgotPassword request and shows the login-password text for an answer
    // it cannot query.
    m_outcome.setAction(&m_forgotPassword);
    m_outcome.setTexts({.unqueried = passwordoutcome::loginPasswordText()});
    m_outcome.setLostHandler([this] { changeUnknown(); });
}

void ForgetPassWordViewController::setupForm()
{
    // The first row's top is 64 plus 10 scaled by the width factor, for example 74 at factor 1;
    // each label is 70 wide.
    const kit::FormRow phone = addPhoneRow(64 + 10 * util::widthFactor(), QStringLiteral("手  机  号"), 70);
    const kit::FormRow code =
        addCodeRow(phone, QStringLiteral("验  证  码"), 70, util::KeyboardTypeNumberPad);
    const kit::FormRow passWord =
        kit::addFormRow(view(), kit::nextRowTop(code), QStringLiteral("重设密码"), 70,
                        QStringLiteral("6-16位，同时包含数字和字母两种"), true, util::KeyboardTypeDefault);
    _newPassWorsTextField = passWord.field;
    _newPassWorsTextField->setObjectName(QStringLiteral("newPassWordTextField"));

    CustomButton *confirm = kit::addSubmitButton(view(), passWord, QStringLiteral("确定"));
    connect(confirm, &QAbstractButton::clicked, this, &ForgetPassWordViewController::loginClick);
}

void ForgetPassWordViewController::loginClick()
{
    const CMManager &manager = CMManager::sharedCMManager();
    const QString phone = phoneTextField()->text();
    const QString code = codeTextField()->text();
    const QString passWord = _newPassWorsTextField->text();
    // A well-formed phone, a non-blank code and a valid password are all needed before anything is
    // sent.
    if (!kit::checksPass({{manager.checkInputMobile(phone), QStringLiteral("手机格式不正确")},
                          {!manager.isBlankString(code), QStringLiteral("验证码不能为空")},
                          {manager.isValidatePassWord(passWord), QStringLiteral("密码格式不正确")}}))
        return;
    m_outcome.send({{QStringLiteral("phone"), phone},
                    {QStringLiteral("newpassword"), passWord},
                    {QStringLiteral("code"), code}});
}

void ForgetPassWordViewController::passWordChanged(const QJsonObject &)
{
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
    kit::showTip(QStringLiteral("密码修改成功"));
}

void ForgetPassWordViewController::changeUnknown()
{
    // The new password and the code it may have spent are put away, so that the same tap does not send them
    // again; the phone stays for the login.
    codeTextField()->clear();
    _newPassWorsTextField->clear();
}
