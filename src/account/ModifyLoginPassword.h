#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/LostAnswer.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonObject>

class XiugaiLoginPassWordView;

// "修改登录密码": the old and the new login password, sent as typed. A change logs the user out on the
// device at once; the success alert's "确定" then presents the login, whose back leads to "首页".
class ModifyLoginPassword final : public BaseViewController
{
    Q_OBJECT
public:
    ModifyLoginPassword();

    XiugaiLoginPassWordView *modifyLoginPasswordView() const { return m_modifyLoginPasswordView; }

    void confirm();
    void confirmClik();

protected:
    void viewDidLoad() override;

private:
    void passwordChanged(const QJsonObject &answer);
    void changeUnknown();
    static void presentLogin();

    XiugaiLoginPassWordView *m_modifyLoginPasswordView = nullptr;
    ScreenRequest m_resetPassword{this, QStringLiteral("Cas"), QStringLiteral("ResetPassword"),
                                  &ModifyLoginPassword::passwordChanged};
    // Whether a new password or account took cannot be asked: the lost answer is told at once.
    kit::LostAnswer m_outcome{this};
};
