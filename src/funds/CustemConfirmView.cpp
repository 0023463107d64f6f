#include "CustemConfirmView.h"

#include "ui/common/UnsettledPayments.h"

#include "core/model/UserModel.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/Fonts.h"
#include "core/util/LoginState.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"
#include "ui/common/VerificationCode.h"

#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/View.h"

#include <QLabel>
#include <QLineEdit>

CustemConfirmView::CustemConfirmView(const QRectF &frame, QWidget *parent)
    : FundsPanel(frame, parent), m_pay(QStringLiteral("Pay"), QStringLiteral("Pay"), lifetime(),
                                       [this](const QJsonObject &answer) { payAccepted(answer); }),
      m_search(lifetime()), m_resend(QStringLiteral("Pay"), QStringLiteral("ReSendSms"), lifetime(),
                                     [this](const QJsonObject &) { releaseIfIdle(); })
{
    setObjectName(QStringLiteral("CustemConfirmView"));
    // A refused code ends this attempt: the caller's screen starts a new one.
    m_pay.setRefusalHandler([this](const QJsonObject &answer) {
        kit::showTip(envelope::message(answer));
        removeSelf();
    });
    // A confirmation that never reached the payment service is told by the kit's tip; the panel stays with
    // the code typed, so that "确定" sends it again or "取消" ends the attempt.
    m_pay.setFailureHandler([this] { releaseIfIdle(); });
    // One whose answer was lost may have been taken and the card debited: the panel goes, as after an
    // accepted code, and the result is asked for.
    m_pay.setUnknownOutcomeHandler([this] { payAccepted(QJsonObject()); });
    m_search.setPaidHandler([this] { searchAnswered(); })
        .setRefusedHandler([this](const QString &message) { searchRefused(message); })
        .setUndecidedHandler([this] { searchUndecided(); });
    m_resend.setRefusalHandler([this](const QJsonObject &answer) {
        kit::showTip(envelope::message(answer));
        releaseIfIdle();
    });
    m_resend.setFailureHandler([this] { releaseIfIdle(); });
}

CustemConfirmView::~CustemConfirmView()
{
    verificationcode::stopCountdown(m_countdown);
}

QString CustemConfirmView::maskedPhone(const QString &phone)
{
    return CMManager::sharedCMManager().phoneStr(phone);
}

void CustemConfirmView::creatHUDUI()
{
    const double w = platform::bounds(this).width();
    buildBox(200, QStringLiteral("付款确认"));

    const CMManager &manager = CMManager::sharedCMManager();
    const QString phone =
        manager.isBlankString(m_phoneStr) ? UserModel::sharedModel().use_phone() : m_phoneStr;
    const QString masked = maskedPhone(phone);
    qCInfo(lcQelux, "String1:%s", qUtf8Printable(masked));
    m_messageLabel = addMessageLabel();
    m_messageLabel->setText(QStringLiteral("本次交易需要短信确认，校验码已发送至您手机%1").arg(masked));

    QLineEdit *field = addEntryField(QRectF(10, 101, w - 170, 40), QStringLiteral("请输入短信校验码    "),
                                     style::darkGrey());
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 5px; "
                                        "padding-left: 4px; background: white; }")
                             .arg(style::lightGrey().name()));

    m_huoquBtn = new CustomButton(backView());
    m_huoquBtn->setObjectName(QStringLiteral("huoquBtn"));
    platform::setFrame(m_huoquBtn, QRectF(w - 160, 101, 90, 40));
    paintBackground(m_huoquBtn, style::brandBlue());
    m_huoquBtn->setText(QStringLiteral("获取"));
    m_huoquBtn->setTitleColor(Qt::white);
    m_huoquBtn->setTitleFont(util::systemFont(15));
    connect(m_huoquBtn, &QAbstractButton::clicked, this, &CustemConfirmView::huoqbtnClick);

    addBottomButtons(161, [this](int tag) { botBtnClick(tag); });

    // The box stays where it is drawn when the code field takes the focus: no keyboard is drawn over the
    // window here, and a box lifted out of the way of none would move the button from under the pointer.
}

void CustemConfirmView::countdownByTimeout(int seconds)
{
    if (!m_huoquBtn)
        return;
    verificationcode::stopCountdown(m_countdown);
    // The panel may go while it counts: the button is watched, not held.
    m_countdown = verificationcode::startCountdown(
        nullptr, m_huoquBtn, seconds, {QStringLiteral("已发送 %d秒"), QStringLiteral("发送验证码"), {}});
}

void CustemConfirmView::huoqbtnClick()
{
    setMessage();
    countdownByTimeout(30);
}

void CustemConfirmView::setMessage()
{
    QVariantMap params{{QStringLiteral("merchant_id"), platform::Settings::instance().merchantNumber()}};
    if (!CMManager::sharedCMManager().isBlankString(m_order_noStr))
        params.insert(QStringLiteral("order_no"), m_order_noStr);
    m_resend.send(params);
}

void CustemConfirmView::botBtnClick(int tag)
{
    if (firmTextField())
        firmTextField()->clearFocus();
    if (tag == 10) {
        removeSelf();
        return;
    }
    const QString code = firmTextField() ? firmTextField()->text() : QString();
    if (!kit::checksPass(
            {{!CMManager::sharedCMManager().isBlankString(code), QStringLiteral("请正确填写验证码")}}))
        return;
    // The panel stays until the payment service has answered: only then is it known whether the code got
    // there.
    m_pay.send({{QStringLiteral("type"), cardpayment::payType(m_typeCustomStr)},
                {QStringLiteral("member_id"), util::storedUserId()},
                {QStringLiteral("merchant_id"), platform::Settings::instance().merchantNumber()},
                {QStringLiteral("order_no"), m_order_noStr},
                {QStringLiteral("check_code"), code}});
}

void CustemConfirmView::payAccepted(const QJsonObject &)
{
    UnsettledPayments::instance().settling(m_paymentKey, m_order_noStr, m_typeCustomStr);
    coutiue();
    // Off the screen while the result is asked for; the wait keeps the panel until it ends.
    removeSelf();
}

void CustemConfirmView::coutiue()
{
    m_search.ask(m_order_noStr);
}

void CustemConfirmView::searchAnswered()
{
    UnsettledPayments::instance().settled(m_paymentKey);
    HuidiaoBlock();
    removeSelf();
}

void CustemConfirmView::searchRefused(const QString &message)
{
    UnsettledPayments::instance().settled(m_paymentKey);
    kit::showTip(message);
    releaseIfIdle();
}

void CustemConfirmView::searchUndecided()
{
    UnsettledPayments::instance().undecided(m_paymentKey);
    kit::showTip(cardpayment::texts(m_typeCustomStr).undecidedText);
    if (m_undecidedBlock)
        m_undecidedBlock();
    releaseIfIdle();
}

void CustemConfirmView::HuidiaoBlock()
{
    if (m_block)
        m_block(QStringLiteral("0"), QString());
}

bool CustemConfirmView::isBusy() const
{
    return m_pay.isInFlight() || m_search.isAsking() || m_resend.isInFlight();
}
