/*
 * Lays out the login-password change form on itself: two bands, the old- and new-password rows
 * placed inside them, and the confirm button below both.
 */
#include "XiugaiLoginPassWordView.h"

#include "ui/common/CustomButton.h"
#include "ui/common/FormRows.h"
#include "ui/common/LTView.h"

XiugaiLoginPassWordView::XiugaiLoginPassWordView()
{
    kit::setupFormView(this);
    kit::addBand(this, 64);
    kit::addBand(this, 116);
    m_userName = kit::addBandRow(this, 78, QStringLiteral("旧 密 码"), QStringLiteral("请输入旧密码"), true);
    m_userPw = kit::addBandRow(this, 128.4, QStringLiteral("新 密 码"),
                               QStringLiteral("6-16位,同时包含数字和字母两种"), true);
    m_enter = kit::addConfirmButton(this, 235, QStringLiteral("确定"));
}
