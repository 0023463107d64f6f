/*
 * Changes the trading password. viewDidLoad builds the form and ties its button to confirm.
 * confirm runs the input checks in order and stops at the first that fails, then confirmClik sends
 * the three hashed entries. m_outcome carries the request through m_resetPaypwd: an answer reaches
 * passwordChanged, and a lost answer shows the trading-password advice, then calls changeUnknown,
 * which empties the form.
 */
#include "NewTradingPasswordViewController.h"

#include "ModifyLoginPasswordiView.h"
#include "PasswordOutcome.h"

#include "core/model/UserModel.h"
#include "core/util/CMManager.h"
#include "core/util/StringHelpers.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"

NewTradingPasswordViewController::NewTradingPasswordViewController()
{
    // Back leads to the menu: the tab bar stays out of sight.
    setBackStyle(Back::KeepTabBarHidden);
    // m_outcome sends through m_resetPaypwd, whose answer still reaches passwordChanged.
    m_outcome.setAction(&m_resetPaypwd);
    m_outcome.setTexts({.unqueried = passwordoutcome::tradingPasswordText()});
    m_outcome.setLostHandler([this] { changeUnknown(); });
}

void NewTradingPasswordViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_modifyLoginPasswordView = new ModifyLoginPasswordiView;
    setView(m_modifyLoginPasswordView);
    connect(m_modifyLoginPasswordView->trading(), &QAbstractButton::clicked, this,
            &NewTradingPasswordViewController::confirm);
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("修改交易密码"), QString(), view(), true);
}

void NewTradingPasswordViewController::confirm()
{
    const CMManager &manager = CMManager::sharedCMManager();
    const QString oldPwd = m_modifyLoginPasswordView->oldTradingPass()->text();
    const QString newPwd = m_modifyLoginPasswordView->xinTradingPass1()->text();
    const QString repeat = m_modifyLoginPasswordView->xinTradingPass2()->text();
    if (!kit::checksPass({{!(manager.isBlankString(oldPwd) && manager.isBlankString(newPwd) &&
                             manager.isBlankString(repeat)),
                           QStringLiteral("密码不能为空")}}))
        return;
    // A mismatch shows its tip through kit::showTipWithCancel, unlike the other two checks.
    if (!kit::checksPass({{newPwd == repeat, QStringLiteral("两次密码不一致")}}, kit::showTipWithCancel))
        return;
    if (!kit::checksPass({{kit::judgeNum(oldPwd) && kit::judgeNum(newPwd) && kit::judgeNum(repeat),
                           QStringLiteral("请正确设置6位纯数字密码")}}))
        return;
    confirmClik();
}

void NewTradingPasswordViewController::confirmClik()
{
    // The fields are read again here rather than passed from confirm, so a call to confirmClik on
    // its own sends whatever the form holds, unchecked. Each password goes out only as its MD5.
    m_outcome.send(
        {{QStringLiteral("userid"), UserModel::sharedModel().use_id()},
         {QStringLiteral("oldpay_pwd"), util::md5(m_modifyLoginPasswordView->oldTradingPass()->text())},
         {QStringLiteral("pay_pwd"), util::md5(m_modifyLoginPasswordView->xinTradingPass1()->text())},
         {QStringLiteral("repeatpay_pwd"), util::md5(m_modifyLoginPasswordView->xinTradingPass2()->text())}});
}

void NewTradingPasswordViewController::passwordChanged(const QJsonObject &)
{
    kit::showTip(QStringLiteral("密码修改成功"));
    // Without a navigation controller the tip shows and the screen stays.
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void NewTradingPasswordViewController::changeUnknown()
{
    // No action tells whether the new password took: what was typed is put away, so that the same tap does
    // not send it again, and the person learns how to tell.
    m_modifyLoginPasswordView->oldTradingPass()->setText(QString());
    m_modifyLoginPasswordView->xinTradingPass1()->setText(QString());
    m_modifyLoginPasswordView->xinTradingPass2()->setText(QString());
}
