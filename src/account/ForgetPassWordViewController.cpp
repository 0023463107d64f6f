#include "ForgetPassWordViewController.h"

#include "VerificationCode.h"

#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/FormRows.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/View.h"

#include <QLineEdit>

ForgetPassWordViewController::ForgetPassWordViewController() = default;

void ForgetPassWordViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setupBar();
    setupForm();
}

void ForgetPassWordViewController::setupBar()
{
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("忘记密码"), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}

void ForgetPassWordViewController::setupForm()
{
    const double s = util::widthFactor();
    const kit::FormRow phone =
        kit::addFormRow(view(), 64 + 10 * s, QStringLiteral("手  机  号"), 70,
                        QStringLiteral("请输入您的手机号"), false, util::KeyboardTypeNumberPad);
    m_phoneTextField = phone.field;
    m_phoneTextField->setObjectName(QStringLiteral("phoneTextField"));

    const kit::FormRow code =
        kit::addFormRow(view(), kit::nextRowTop(phone), QStringLiteral("验  证  码"), 70,
                        QStringLiteral("请输入验证码"), false, util::KeyboardTypeNumberPad);
    m_codeTextField = code.field;
    m_codeTextField->setObjectName(QStringLiteral("codeTextField"));
    m_codeButton = kit::addCodeButton(code);
    connect(m_codeButton, &QAbstractButton::clicked, this, &ForgetPassWordViewController::codeButClick);

    const kit::FormRow passWord =
        kit::addFormRow(view(), kit::nextRowTop(code), QStringLiteral("重设密码"), 70,
                        QStringLiteral("6-16位，同时包含数字和字母两种"), true, util::KeyboardTypeDefault);
    _newPassWorsTextField = passWord.field;
    _newPassWorsTextField->setObjectName(QStringLiteral("newPassWordTextField"));

    CustomButton *confirm = kit::addSubmitButton(view(), passWord, QStringLiteral("确定"));
    connect(confirm, &QAbstractButton::clicked, this, &ForgetPassWordViewController::loginClick);
}

void ForgetPassWordViewController::codeButClick()
{
    if (!kit::checksPass({{CMManager::sharedCMManager().checkInputMobile(m_phoneTextField->text()),
                           QStringLiteral("手机格式不正确")}}))
        return;
    getCode();
}

void ForgetPassWordViewController::getCode()
{
    m_sendCode.send(
        verificationcode::sendCodeParams(m_phoneTextField->text(), verificationcode::kForgottenPassword));
}

void ForgetPassWordViewController::codeSent(const QJsonObject &)
{
    countdownByTimeout(60);
}

void ForgetPassWordViewController::countdownByTimeout(int timeout)
{
    verificationcode::startCountdown(shared_from_this(), m_codeButton, timeout,
                                     verificationcode::accountStyle());
}

void ForgetPassWordViewController::loginClick()
{
    const CMManager &manager = CMManager::sharedCMManager();
    const QString phone = m_phoneTextField->text();
    const QString code = m_codeTextField->text();
    const QString passWord = _newPassWorsTextField->text();
    if (!kit::checksPass({{manager.checkInputMobile(phone), QStringLiteral("手机格式不正确")},
                          {!manager.isBlankString(code), QStringLiteral("验证码不能为空")},
                          {manager.isValidatePassWord(passWord), QStringLiteral("密码格式不正确")}}))
        return;
    m_forgotPassword.send({{QStringLiteral("phone"), phone},
                           {QStringLiteral("newpassword"), passWord},
                           {QStringLiteral("code"), code}});
}

void ForgetPassWordViewController::passWordChanged(const QJsonObject &)
{
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
    kit::showTip(QStringLiteral("密码修改成功"));
}
