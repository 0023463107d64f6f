#include "ForgetPassWordViewController.h"

#include "AccountForm.h"
#include "VerificationCode.h"

#include "core/net/QVAfnNetworkAPI.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Style.h"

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
    const double s = accountform::widthFactor();
    const accountform::Row phone =
        accountform::addRow(view(), 64 + 10 * s, QStringLiteral("手  机  号"), 70,
                            QStringLiteral("请输入您的手机号"), false, util::KeyboardTypeNumberPad);
    m_phoneTextField = phone.field;
    m_phoneTextField->setObjectName(QStringLiteral("phoneTextField"));

    const accountform::Row code =
        accountform::addRow(view(), accountform::nextRowTop(phone), QStringLiteral("验  证  码"), 70,
                            QStringLiteral("请输入验证码"), false, util::KeyboardTypeNumberPad);
    m_codeTextField = code.field;
    m_codeTextField->setObjectName(QStringLiteral("codeTextField"));
    m_codeButton = accountform::addCodeButton(code);
    connect(m_codeButton, &QAbstractButton::clicked, this, &ForgetPassWordViewController::codeButClick);

    const accountform::Row passWord = accountform::addRow(
        view(), accountform::nextRowTop(code), QStringLiteral("重设密码"), 70,
        QStringLiteral("6-16位，同时包含数字和字母两种"), true, util::KeyboardTypeDefault);
    _newPassWorsTextField = passWord.field;
    _newPassWorsTextField->setObjectName(QStringLiteral("newPassWordTextField"));

    CustomButton *confirm = accountform::addSubmitButton(view(), passWord, QStringLiteral("确定"));
    connect(confirm, &QAbstractButton::clicked, this, &ForgetPassWordViewController::loginClick);
}

void ForgetPassWordViewController::codeButClick()
{
    if (!CMManager::sharedCMManager().checkInputMobile(m_phoneTextField->text())) {
        accountform::showTip(QStringLiteral("手机格式不正确"));
        return;
    }
    getCode();
}

void ForgetPassWordViewController::getCode()
{
    m_codeSender.send(weak_from_this(), m_phoneTextField->text(), [this] { countdownByTimeout(60); });
}

void ForgetPassWordViewController::countdownByTimeout(int timeout)
{
    verificationcode::startCountdown(shared_from_this(), m_codeButton, timeout,
                                     verificationcode::accountStyle());
}

void ForgetPassWordViewController::loginClick()
{
    if (m_changeInFlight)
        return;
    const CMManager &manager = CMManager::sharedCMManager();
    const QString phone = m_phoneTextField->text();
    const QString code = m_codeTextField->text();
    const QString passWord = _newPassWorsTextField->text();
    if (!manager.checkInputMobile(phone)) {
        accountform::showTip(QStringLiteral("手机格式不正确"));
        return;
    }
    if (manager.isBlankString(code)) {
        accountform::showTip(QStringLiteral("验证码不能为空"));
        return;
    }
    if (!manager.isValidatePassWord(passWord)) {
        accountform::showTip(QStringLiteral("密码格式不正确"));
        return;
    }
    m_changeInFlight = true;
    std::weak_ptr<ForgetPassWordViewController> weakSelf =
        std::static_pointer_cast<ForgetPassWordViewController>(weak_from_this().lock());
    QVAfnNetworkAPI::baseHomePageAdByAppName(
        QStringLiteral("Cas"), QStringLiteral("ForgotPassword"),
        {{QStringLiteral("phone"), phone},
         {QStringLiteral("newpassword"), passWord},
         {QStringLiteral("code"), code}},
        [weakSelf](const QJsonObject &answer) {
            if (auto self = weakSelf.lock())
                self->passWordChanged(answer);
        },
        [weakSelf](const QString &) {
            if (auto self = weakSelf.lock())
                self->m_changeInFlight = false;
        },
        true);
}

void ForgetPassWordViewController::passWordChanged(const QJsonObject &answer)
{
    m_changeInFlight = false;
    if (!envelope::isSuccess(answer)) {
        accountform::showTip(envelope::message(answer));
        return;
    }
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
    accountform::showTip(QStringLiteral("密码修改成功"));
}
