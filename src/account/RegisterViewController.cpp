/*
 * First step of registration. setupForm builds the phone and code rows on the base form.
 * loginClick checks them and asks the server to verify the code through m_checkCode. codeChecked
 * then opens step 2 with the login target and the number.
 */
#include "RegisterViewController.h"

#include "LoginViewController.h"
#include "RegisterTWOViewController.h"

#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CheckList.h"
#include "ui/common/FormRows.h"
#include "ui/common/VerificationCode.h"

#include "platform/NavigationController.h"

// The base gets the title, the registration code kind and the tip shown for a malformed number.
RegisterViewController::RegisterViewController()
    : CodeFormViewController(QStringLiteral("注册"), verificationcode::kRegistration,
                             QStringLiteral("手机号格式不正确"))
{}

void RegisterViewController::setupForm()
{
    // Back pops this screen; the floating tab bar stays where it is.
    setBackStyle(Back::LeaveTabBar);
    const kit::FormRow phone = addPhoneRow(64 + 10 * util::widthFactor(), QStringLiteral("手机号"), 58);
    const kit::FormRow code = addCodeRow(phone, QStringLiteral("验证码"), 58, util::KeyboardTypeDefault);
    CustomButton *next = kit::addSubmitButton(view(), code, QStringLiteral("下一步"));
    connect(next, &QAbstractButton::clicked, this, &RegisterViewController::loginClick);
}

void RegisterViewController::loginClick()
{
    const CMManager &manager = CMManager::sharedCMManager();
    const QString phone = phoneTextField()->text();
    const QString code = codeTextField()->text();
    // A blank number, a malformed number and a blank code are checked in one list; no request goes
    // out unless all pass.
    if (!kit::checksPass({{!manager.isBlankString(phone), QStringLiteral("手机号不能为空")},
                          {manager.checkInputMobile(phone), QStringLiteral("手机号格式不正确")},
                          {!manager.isBlankString(code), QStringLiteral("验证码为空")}}))
        return;
    m_checkCode.send(verificationcode::checkCodeParams(phone, verificationcode::kRegistration, code));
}

void RegisterViewController::codeChecked(const QJsonObject &)
{
    auto next = std::make_shared<RegisterTWOViewController>();
    // The login screen is handed on from the weak reference held here; if it is gone, step 2 gets
    // none.
    next->setTargat(m_targat.lock());
    // The number as it stands now, when the check answers.
    next->setPhoneStr(phoneTextField()->text());
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(next, true);
}
