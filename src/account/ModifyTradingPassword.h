#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/LostAnswer.h"
#include "ui/common/ScreenRequest.h"
#include "ui/common/VerificationCode.h"

#include <QJsonObject>

#include <memory>

class ModifyTradingPasswordiView;

// "重置交易密码": a forgotten trading password replaced after an SMS code to the account's phone (and,
// optionally, the ID-card number); the server gets the MD5 of the new password. Where a reset returns
// depends on the opener's marker: the payment verification, the withdrawal, or one step back.
class ModifyTradingPassword final : public BaseViewController
{
    Q_OBJECT
public:
    // Markers of the openers that want the reset to return to them.
    static inline const QString kFromVerify = QStringLiteral("支付验证界面");
    static inline const QString kFromDeposit = QStringLiteral("提现忘记密码");

    ModifyTradingPassword();

    QString typeStr() const { return m_typeStr; }
    void setTypeStr(const QString &typeStr) { m_typeStr = typeStr; }

    ModifyTradingPasswordiView *modifyTradingPasswordiView() const { return m_modifyTradingPasswordiView; }

    void ClickVerificationBtn();
    void countdownByTimeout(int timeout);
    void ClickTrading();
    void confirmClik();

protected:
    void viewDidLoad() override;

private:
    void codeSent(const QJsonObject &answer);
    void codeRefused(const QJsonObject &answer);
    void codeFailed();
    void passwordReset(const QJsonObject &answer);
    void resetUnknown();
    // Pops back to the first screen of that class in the stack; false when there is none.
    template<class T> bool popBackTo();

    QString m_typeStr;
    ModifyTradingPasswordiView *m_modifyTradingPasswordiView = nullptr;
    std::weak_ptr<verificationcode::Countdown> m_countdown;
    ScreenRequest m_sendCode{this, QStringLiteral("Cas"), QStringLiteral("SendCode"),
                             &ModifyTradingPassword::codeSent};
    ScreenRequest m_forgotPaypwd{this, QStringLiteral("Cas"), QStringLiteral("ForgotPaypwd"),
                                 &ModifyTradingPassword::passwordReset};
    // Whether a new password or account took cannot be asked: the lost answer is told at once.
    kit::LostAnswer m_outcome{this};
};
