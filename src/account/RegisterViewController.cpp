#include "RegisterViewController.h"

#include "LoginViewController.h"
#include "RegisterTWOViewController.h"
#include "VerificationCode.h"

#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/FormRows.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/View.h"

#include <QLineEdit>

RegisterViewController::RegisterViewController() = default;

void RegisterViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setupBar();
    setupForm();
}

void RegisterViewController::setupBar()
{
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("注册"), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
}

void RegisterViewController::setupForm()
{
    const double s = util::widthFactor();
    const kit::FormRow phone =
        kit::addFormRow(view(), 64 + 10 * s, QStringLiteral("手机号"), 58, QStringLiteral("请输入您的手机号"),
                        false, util::KeyboardTypeNumberPad);
    m_phoneTextField = phone.field;
    m_phoneTextField->setObjectName(QStringLiteral("phoneTextField"));

    const kit::FormRow code =
        kit::addFormRow(view(), kit::nextRowTop(phone), QStringLiteral("验证码"), 58,
                        QStringLiteral("请输入验证码"), false, util::KeyboardTypeDefault);
    m_codeTextField = code.field;
    m_codeTextField->setObjectName(QStringLiteral("codeTextField"));
    m_codeButton = kit::addCodeButton(code);
    connect(m_codeButton, &QAbstractButton::clicked, this, &RegisterViewController::codeButClick);

    CustomButton *next = kit::addSubmitButton(view(), code, QStringLiteral("下一步"));
    connect(next, &QAbstractButton::clicked, this, &RegisterViewController::loginClick);
}

void RegisterViewController::codeButClick()
{
    if (!kit::checksPass({{CMManager::sharedCMManager().checkInputMobile(m_phoneTextField->text()),
                           QStringLiteral("手机号格式不正确")}}))
        return;
    getCode();
}

void RegisterViewController::getCode()
{
    // The countdown starts only with the server's yes, so the button stays enabled while a code is on its
    // way; the request itself keeps a second tap from asking again.
    m_sendCode.send(
        verificationcode::sendCodeParams(m_phoneTextField->text(), verificationcode::kRegistration));
}

void RegisterViewController::codeSent(const QJsonObject &)
{
    countdownByTimeout(60);
}

void RegisterViewController::countdownByTimeout(int timeout)
{
    verificationcode::startCountdown(shared_from_this(), m_codeButton, timeout,
                                     verificationcode::accountStyle());
}

void RegisterViewController::loginClick()
{
    const CMManager &manager = CMManager::sharedCMManager();
    const QString phone = m_phoneTextField->text();
    if (!kit::checksPass({{!manager.isBlankString(phone), QStringLiteral("手机号不能为空")},
                          {manager.checkInputMobile(phone), QStringLiteral("手机号格式不正确")},
                          {!manager.isBlankString(m_codeTextField->text()), QStringLiteral("验证码为空")}}))
        return;
    m_checkCode.send(
        verificationcode::checkCodeParams(phone, verificationcode::kRegistration, m_codeTextField->text()));
}

void RegisterViewController::codeChecked(const QJsonObject &)
{
    auto next = std::make_shared<RegisterTWOViewController>();
    next->setTargat(m_targat.lock());
    // The number as it stands now, when the check answers.
    next->setPhoneStr(m_phoneTextField->text());
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(next, true);
}

void RegisterViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}
