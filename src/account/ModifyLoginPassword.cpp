#include "ModifyLoginPassword.h"

#include "PasswordOutcome.h"
#include "XiugaiLoginPassWordView.h"

#include "core/model/UserModel.h"
#include "core/util/AlertBlocks.h"
#include "core/util/CMManager.h"
#include "core/util/LoginState.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"
#include "ui/common/Shell.h"
#include "ui/common/Tip.h"

#include "platform/AlertView.h"

ModifyLoginPassword::ModifyLoginPassword()
{
    // Back leads to the settings list: the tab bar stays out of sight.
    setBackStyle(Back::KeepTabBarHidden);
    m_outcome.setAction(&m_resetPassword);
    m_outcome.setTexts({.unqueried = passwordoutcome::loginPasswordText()});
    m_outcome.setLostHandler([this] { changeUnknown(); });
}

void ModifyLoginPassword::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_modifyLoginPasswordView = new XiugaiLoginPassWordView;
    setView(m_modifyLoginPasswordView);
    connect(m_modifyLoginPasswordView->enter(), &QAbstractButton::clicked, this,
            &ModifyLoginPassword::confirm);
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("修改登录密码"), QString(), view(), true);
}

void ModifyLoginPassword::confirm()
{
    const CMManager &manager = CMManager::sharedCMManager();
    const QString oldPassword = m_modifyLoginPasswordView->userName()->text();
    const QString newPassword = m_modifyLoginPasswordView->userPw()->text();
    if (!kit::checksPass({{!(manager.isBlankString(oldPassword) && manager.isBlankString(newPassword)),
                           QStringLiteral("请输入不少于6-16位的字母和数字")}}))
        return;
    if (!kit::checksPass({{oldPassword != newPassword, QStringLiteral("两次密码不能一致")}},
                         kit::showTipWithCancel))
        return;
    if (!kit::checksPass(
            {{manager.isValidatePassWord(newPassword), QStringLiteral("请输入含有字母和数字6-16位")}}))
        return;
    confirmClik();
}

void ModifyLoginPassword::confirmClik()
{
    m_outcome.send({{QStringLiteral("userid"), UserModel::sharedModel().use_id()},
                    {QStringLiteral("oldpassword"), m_modifyLoginPasswordView->userName()->text()},
                    {QStringLiteral("newpassword"), m_modifyLoginPasswordView->userPw()->text()}});
}

void ModifyLoginPassword::passwordChanged(const QJsonObject &)
{
    auto alert = platform::AlertView::create(QStringLiteral("温馨提示"), QStringLiteral("密码修改成功"), {},
                                             QStringLiteral("确定"));
    alert->setTag(1);
    util::showWithCompletionHandler(alert, [](int) { presentLogin(); });
    // The old password no longer logs in: the device forgets the login before the user reads the alert.
    util::clearLoginState();
}

void ModifyLoginPassword::changeUnknown()
{
    // No action tells whether the new password took: what was typed is put away, so that the same tap does
    // not send it again, and the person learns how to tell. The device stays logged in meanwhile.
    m_modifyLoginPasswordView->userName()->setText(QString());
    m_modifyLoginPasswordView->userPw()->setText(QString());
}

void ModifyLoginPassword::presentLogin()
{
    shell::presentLogin(
        [](const QJsonValue &) {
            shell::tabBarAnimateShow();
            shell::selectTab(0);
        },
        true);
}
