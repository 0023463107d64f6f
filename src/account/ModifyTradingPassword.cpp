/*
 * Resets a forgotten trading password in two requests. The code button starts a countdown and asks
 * SendCode for a code to the account's phone; a refusal or failure stops the countdown and
 * restores the button. ClickTrading checks the form, then confirmClik sends the MD5 of the new
 * password, the code and an optional ID-card number to ForgotPaypwd through the lost-answer
 * helper. A success returns to the screen named by m_typeStr, or one step back; a lost answer
 * clears the typed secrets.
 */
#include "ModifyTradingPassword.h"

#include "ModifyTradingPasswordiView.h"
#include "PasswordOutcome.h"

#include "core/model/UserModel.h"
#include "core/net/LogMask.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/StringHelpers.h"
#include "funds/DepositViewController.h"
#include "funds/VerifyViewController.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"
#include "ui/common/Tip.h"

#include "platform/Log.h"
#include "platform/NavigationController.h"

ModifyTradingPassword::ModifyTradingPassword()
{
    // Back leads to another pushed screen: the tab bar stays out of sight.
    setBackStyle(Back::KeepTabBarHidden);
    // A refused or failed code is not on its way: the button must let the user ask again at once.
    m_sendCode.setRefusalHandler([this](const QJsonObject &answer) { codeRefused(answer); });
    // Same reset as a refusal, without a tip.
    m_sendCode.setFailureHandler([this] { codeFailed(); });
    // The reset goes through m_outcome, never through m_forgotPaypwd directly, so a lost answer
    // reaches resetUnknown.
    m_outcome.setAction(&m_forgotPaypwd);
    m_outcome.setTexts({.unqueried = passwordoutcome::tradingPasswordText()});
    m_outcome.setLostHandler([this] { resetUnknown(); });
}

void ModifyTradingPassword::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_modifyTradingPasswordiView = new ModifyTradingPasswordiView;
    setView(m_modifyTradingPasswordiView);
    connect(m_modifyTradingPasswordiView->tradingBtn(), &QAbstractButton::clicked, this,
            &ModifyTradingPassword::ClickTrading);
    connect(m_modifyTradingPasswordiView->VerificationCodeBtn(), &QAbstractButton::clicked, this,
            &ModifyTradingPassword::ClickVerificationBtn);
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("重置交易密码"), QString(), view(), true);
}

void ModifyTradingPassword::ClickVerificationBtn()
{
    // The countdown starts with the tap, so the button cannot ask twice while the code is on its way.
    countdownByTimeout(60);
    m_sendCode.send(verificationcode::sendCodeParams(UserModel::sharedModel().use_phone(),
                                                     verificationcode::kTradingPasswordReset));
}

void ModifyTradingPassword::countdownByTimeout(int timeout)
{
    // m_countdown is weak, so this screen does not keep the countdown alive.
    m_countdown = verificationcode::startCountdown(shared_from_this(),
                                                   m_modifyTradingPasswordiView->VerificationCodeBtn(),
                                                   timeout, verificationcode::tradingPasswordResetStyle());
}

void ModifyTradingPassword::codeSent(const QJsonObject &answer)
{
    // Only logs the answer's data; the countdown started by the tap keeps running.
    qCInfo(lcQelux).noquote() << netlog::describe(envelope::data(answer));
}

void ModifyTradingPassword::codeRefused(const QJsonObject &answer)
{
    verificationcode::stopCountdown(m_countdown);
    // The view is null before viewDidLoad.
    if (m_modifyTradingPasswordiView)
        m_modifyTradingPasswordiView->resetVerificationCodeBtn();
    kit::showTip(envelope::message(answer));
}

void ModifyTradingPassword::codeFailed()
{
    verificationcode::stopCountdown(m_countdown);
    if (m_modifyTradingPasswordiView)
        m_modifyTradingPasswordiView->resetVerificationCodeBtn();
}

void ModifyTradingPassword::ClickTrading()
{
    const CMManager &manager = CMManager::sharedCMManager();
    ModifyTradingPasswordiView *form = m_modifyTradingPasswordiView;
    const QString newPwd = form->xinTradingPass()->text();
    const QString repeat = form->determineTradingPass()->text();
    const QString code = form->VerificationCode()->text();
    // The checks run in order and each stops at its first failure: all three fields filled, then
    // the two entries equal (shown with a cancel tip), then the digit rule.
    if (!kit::checksPass({{!manager.isBlankString(newPwd) && !manager.isBlankString(repeat) &&
                               !manager.isBlankString(code),
                           QStringLiteral("请把内容输入完整")}}))
        return;
    if (!kit::checksPass({{newPwd == repeat, QStringLiteral("两次密码不一致")}}, kit::showTipWithCancel))
        return;
    if (!kit::checksPass({{kit::judgeNum(newPwd), QStringLiteral("请正确设置6位纯数字密码")}}))
        return;
    confirmClik();
}

void ModifyTradingPassword::confirmClik()
{
    ModifyTradingPasswordiView *form = m_modifyTradingPasswordiView;
    QVariantMap params{{QStringLiteral("userid"), UserModel::sharedModel().use_id()}};
    const QString idCard = form->oldTradingPass()->text();
    // The first row's text goes out as test_idcard only when it is not blank; otherwise the key is
    // left out.
    if (!CMManager::sharedCMManager().isBlankString(idCard))
        params.insert(QStringLiteral("test_idcard"), idCard);
    // One digest fills both pay_pwd and repeatpay_pwd, since ClickTrading already made the two
    // entries equal.
    const QString digest = util::md5(form->xinTradingPass()->text());
    params.insert(QStringLiteral("pay_pwd"), digest);
    params.insert(QStringLiteral("repeatpay_pwd"), digest);
    params.insert(QStringLiteral("code"), form->VerificationCode()->text());
    m_outcome.send(params);
}

// Searches the stack in viewControllers order and pops to the first screen whose dynamic type is T
// or derives from it; the screens above it are popped with animation.
template<class T> bool ModifyTradingPassword::popBackTo()
{
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return false;
    for (const std::shared_ptr<platform::ViewController> &screen : nav->viewControllers()) {
        if (dynamic_cast<T *>(screen.get())) {
            nav->popToViewController(screen.get(), true);
            return true;
        }
    }
    return false;
}

void ModifyTradingPassword::passwordReset(const QJsonObject &)
{
    // A marker whose screen is no longer in the stack falls through to the tip and a one-step pop,
    // e.g. kFromDeposit with no DepositViewController below.
    if (m_typeStr == kFromVerify && popBackTo<VerifyViewController>())
        return;
    if (m_typeStr == kFromDeposit && popBackTo<DepositViewController>())
        return;
    kit::showTip(QStringLiteral("密码修改成功"));
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void ModifyTradingPassword::resetUnknown()
{
    // The new password and the code it may have spent are put away, so that the same tap does not send them
    // again.
    ModifyTradingPasswordiView *form = m_modifyTradingPasswordiView;
    // The first row is kept, so the ID-card number need not be typed again.
    form->xinTradingPass()->setText(QString());
    form->determineTradingPass()->setText(QString());
    form->VerificationCode()->setText(QString());
}
