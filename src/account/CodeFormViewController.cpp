/*
 * Base for the account screens whose form pairs a phone number with an SMS code. viewDidLoad sets
 * the bar and grey background, then calls the subclass's setupForm. That form must call
 * addPhoneRow before addCodeRow, because the code row is placed below the row it is given and the
 * code button reads the phone field. A tap on the code button checks the number and sends SendCode
 * with the number and m_purpose. Only the server's answer starts the countdown on the button.
 */
#include "CodeFormViewController.h"

#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "ui/common/CheckList.h"
#include "ui/common/Style.h"
#include "ui/common/VerificationCode.h"

#include "platform/View.h"

CodeFormViewController::CodeFormViewController(QString title, QString purpose, QString badPhone)
    : m_title(std::move(title)), m_purpose(std::move(purpose)), m_badPhone(std::move(badPhone))
{}

void CodeFormViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(m_title, view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
    setupForm();
}

kit::FormRow CodeFormViewController::addPhoneRow(double top, const QString &label, double labelWidth)
{
    const kit::FormRow row =
        kit::addFormRow(view(), top, label, labelWidth, QStringLiteral("请输入您的手机号"), false,
                        util::KeyboardTypeNumberPad);
    m_phoneTextField = row.field;
    m_phoneTextField->setObjectName(QStringLiteral("phoneTextField"));
    return row;
}

kit::FormRow CodeFormViewController::addCodeRow(const kit::FormRow &above, const QString &label,
                                                double labelWidth, int keyboardType)
{
    const kit::FormRow row = kit::addFormRow(view(), kit::nextRowTop(above), label, labelWidth,
                                             QStringLiteral("请输入验证码"), false, keyboardType);
    m_codeTextField = row.field;
    m_codeTextField->setObjectName(QStringLiteral("codeTextField"));
    m_codeButton = kit::addCodeButton(row);
    connect(m_codeButton, &QAbstractButton::clicked, this, &CodeFormViewController::codeButClick);
    return row;
}

void CodeFormViewController::codeButClick()
{
    // A number of the wrong form shows m_badPhone and nothing is sent.
    if (!kit::checksPass(
            {{CMManager::sharedCMManager().checkInputMobile(m_phoneTextField->text()), m_badPhone}}))
        return;
    getCode();
}

void CodeFormViewController::getCode()
{
    m_sendCode.send(verificationcode::sendCodeParams(m_phoneTextField->text(), m_purpose));
}

void CodeFormViewController::codeSent(const QJsonObject &)
{
    // The answer's content is not read; any answer that reaches here starts a countdown of 60.
    countdownByTimeout(60);
}

void CodeFormViewController::countdownByTimeout(int timeout)
{
    verificationcode::startCountdown(shared_from_this(), m_codeButton, timeout,
                                     verificationcode::accountStyle());
}
