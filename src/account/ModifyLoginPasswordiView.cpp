/*
 * Lays out the trading-password change form with kit's form helpers: three bands, the old-password
 * row and the two new-password rows over them, and the confirm button further down. The
 * constructor keeps each row and the button.
 */
#include "ModifyLoginPasswordiView.h"

#include "ui/common/CustomButton.h"
#include "ui/common/FormRows.h"
#include "ui/common/LTView.h"

ModifyLoginPasswordiView::ModifyLoginPasswordiView()
{
    kit::setupFormView(this);
    kit::addBand(this, 64);
    kit::addBand(this, 116);
    kit::addBand(this, 168);
    m_oldTradingPass =
        kit::addBandRow(this, 78, QStringLiteral("旧交易密码"), QStringLiteral("请输入旧密码"), true);
    m_xinTradingPass1 = kit::addBandRow(this, 128.4, QStringLiteral("新交易密码"),
                                        QStringLiteral("请输入6位纯数字密码"), true);
    m_xinTradingPass2 = kit::addBandRow(this, 178.8, QStringLiteral("确 认 密 码"),
                                        QStringLiteral("请输入6位纯数字密码"), true);
    m_trading = kit::addConfirmButton(this, 305, QStringLiteral("确定"));
}
