/*
 * Builds the trading-password reset form. The constructor first lays four bands at fixed heights.
 * It then places a labelled input row over each band, with the ID-card row first, the two password
 * rows next and the code row last. A send button goes over the right end of the code row, and a
 * confirm button sits below. resetVerificationCodeBtn sets the send button's first look, and the
 * constructor also calls it.
 */
#include "ModifyTradingPasswordiView.h"

#include "core/util/ControlFactory.h"

#include "core/util/Fonts.h"
#include "ui/common/CustomButton.h"
#include "ui/common/FormRows.h"
#include "ui/common/Images.h"
#include "ui/common/LTView.h"

#include "platform/View.h"

#include <QLineEdit>

ModifyTradingPasswordiView::ModifyTradingPasswordiView()
{
    kit::setupFormView(this);
    const double w = width();
    for (const double y : {64.0, 116.0, 168.0, 220.0})
        kit::addBand(this, y);
    // The last argument is true only for the two password rows.
    m_oldTradingPass =
        kit::addBandRow(this, 78, QStringLiteral("身份证号码"), QStringLiteral("请输入身份证号码"), false);
    m_xinTradingPass = kit::addBandRow(this, 128.4, QStringLiteral("新交易密码"),
                                       QStringLiteral("请正确设置6位纯数字密码"), true);
    m_determineTradingPass = kit::addBandRow(this, 178.8, QStringLiteral("确 认 密 码 "),
                                             QStringLiteral("请正确设置6位纯数字密码"), true);
    m_VerificationCode =
        kit::addBandRow(this, 232, QStringLiteral("验 证 码"), QStringLiteral("请输入验证码"), false);
    // Only the code row asks for a number pad.
    util::setKeyboardType(m_VerificationCode->textField(), util::KeyboardTypeNumberPad);

    // Over the right end of the code row.
    m_VerificationCodeBtn = new CustomButton(this);
    m_VerificationCodeBtn->setObjectName(QStringLiteral("VerificationCodeBtn"));
    m_VerificationCodeBtn->setBackgroundImage(imageNamed(QStringLiteral("yxm")));
    m_VerificationCodeBtn->setTitleColor(Qt::white);
    // With a 320-wide view the button spans x 224 to 304. It starts 7 above the code row's y of
    // 232 and is 40 tall.
    platform::setFrame(m_VerificationCodeBtn, QRectF(0.7 * w, 232 - 7, 0.25 * w, 40));
    // Called here so the initial text, font and enabled state come from the same code a later
    // reset uses.
    resetVerificationCodeBtn();
    m_VerificationCodeBtn->show();

    m_tradingBtn = kit::addConfirmButton(this, 365, QStringLiteral("确定"));
}

void ModifyTradingPasswordiView::resetVerificationCodeBtn()
{
    m_VerificationCodeBtn->setText(QStringLiteral("获取验证码"));
    m_VerificationCodeBtn->setTitleFont(util::systemFont(15));
    m_VerificationCodeBtn->setEnabled(true);
}
