#include "ModifyLoginPasswordiView.h"

#include "AccountForm.h"

#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"

ModifyLoginPasswordiView::ModifyLoginPasswordiView()
{
    accountform::setupFormView(this);
    accountform::addBand(this, 64);
    accountform::addBand(this, 116);
    accountform::addBand(this, 168);
    m_oldTradingPass =
        accountform::addRow(this, 78, QStringLiteral("旧交易密码"), QStringLiteral("请输入旧密码"), true);
    m_xinTradingPass1 = accountform::addRow(this, 128.4, QStringLiteral("新交易密码"),
                                            QStringLiteral("请输入6位纯数字密码"), true);
    m_xinTradingPass2 = accountform::addRow(this, 178.8, QStringLiteral("确 认 密 码"),
                                            QStringLiteral("请输入6位纯数字密码"), true);
    m_trading = accountform::addConfirmButton(this, 305, QStringLiteral("确定"));
}
