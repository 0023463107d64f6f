#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/LostAnswer.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonObject>

class ModifyLoginPasswordiView;

// "修改交易密码": the old trading password and the new one twice, all six digits; the server gets the MD5 of
// each. A change returns to the menu under the success alert.
class NewTradingPasswordViewController final : public BaseViewController
{
    Q_OBJECT
public:
    NewTradingPasswordViewController();

    ModifyLoginPasswordiView *modifyLoginPasswordView() const { return m_modifyLoginPasswordView; }

    void confirm();
    void confirmClik();

protected:
    void viewDidLoad() override;

private:
    void passwordChanged(const QJsonObject &answer);
    void changeUnknown();

    ModifyLoginPasswordiView *m_modifyLoginPasswordView = nullptr;
    ScreenRequest m_resetPaypwd{this, QStringLiteral("Cas"), QStringLiteral("ResetPaypwd"),
                                &NewTradingPasswordViewController::passwordChanged};
    // Whether a new password or account took cannot be asked: the lost answer is told at once.
    kit::LostAnswer m_outcome{this};
};
