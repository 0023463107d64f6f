#include "RegisterViewController.h"

#include "AccountForm.h"
#include "LoginViewController.h"
#include "RegisterTWOViewController.h"
#include "VerificationCode.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "ui/common/CustomButton.h"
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
    const double s = accountform::widthFactor();
    const accountform::Row phone =
        accountform::addRow(view(), 64 + 10 * s, QStringLiteral("手机号"), 58,
                            QStringLiteral("请输入您的手机号"), false, util::KeyboardTypeNumberPad);
    m_phoneTextField = phone.field;
    m_phoneTextField->setObjectName(QStringLiteral("phoneTextField"));

    const accountform::Row code =
        accountform::addRow(view(), accountform::nextRowTop(phone), QStringLiteral("验证码"), 58,
                            QStringLiteral("请输入验证码"), false, util::KeyboardTypeDefault);
    m_codeTextField = code.field;
    m_codeTextField->setObjectName(QStringLiteral("codeTextField"));
    m_codeButton = accountform::addCodeButton(code);
    connect(m_codeButton, &QAbstractButton::clicked, this, &RegisterViewController::codeButClick);

    CustomButton *next = accountform::addSubmitButton(view(), code, QStringLiteral("下一步"));
    connect(next, &QAbstractButton::clicked, this, &RegisterViewController::loginClick);
}

void RegisterViewController::codeButClick()
{
    if (!CMManager::sharedCMManager().checkInputMobile(m_phoneTextField->text())) {
        accountform::showTip(QStringLiteral("手机号格式不正确"));
        return;
    }
    getCode();
}

void RegisterViewController::getCode()
{
    m_codeSender.send(weak_from_this(), m_phoneTextField->text(), [this] { countdownByTimeout(60); });
}

void RegisterViewController::countdownByTimeout(int timeout)
{
    verificationcode::startCountdown(shared_from_this(), m_codeButton, timeout,
                                     verificationcode::accountStyle());
}

void RegisterViewController::loginClick()
{
    if (m_checkInFlight)
        return;
    const CMManager &manager = CMManager::sharedCMManager();
    const QString phone = m_phoneTextField->text();
    if (manager.isBlankString(phone)) {
        accountform::showTip(QStringLiteral("手机号不能为空"));
        return;
    }
    if (!manager.checkInputMobile(phone)) {
        accountform::showTip(QStringLiteral("手机号格式不正确"));
        return;
    }
    if (manager.isBlankString(m_codeTextField->text())) {
        accountform::showTip(QStringLiteral("验证码为空"));
        return;
    }
    m_checkInFlight = true;
    std::weak_ptr<RegisterViewController> weakSelf =
        std::static_pointer_cast<RegisterViewController>(weak_from_this().lock());
    verificationcode::checkCode(
        phone, verificationcode::kRegistration, m_codeTextField->text(),
        [weakSelf](const QJsonObject &answer) {
            if (auto self = weakSelf.lock())
                self->codeChecked(answer);
        },
        [weakSelf](const QString &) {
            if (auto self = weakSelf.lock())
                self->m_checkInFlight = false;
        });
}

void RegisterViewController::codeChecked(const QJsonObject &answer)
{
    m_checkInFlight = false;
    if (!envelope::isSuccess(answer)) {
        accountform::showTip(envelope::message(answer));
        return;
    }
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
