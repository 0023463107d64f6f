#include "XiugaiLoginPassWordView.h"

#include "AccountForm.h"

#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"

XiugaiLoginPassWordView::XiugaiLoginPassWordView()
{
    accountform::setupFormView(this);
    accountform::addBand(this, 64);
    accountform::addBand(this, 116);
    m_userName =
        accountform::addRow(this, 78, QStringLiteral("旧 密 码"), QStringLiteral("请输入旧密码"), true);
    m_userPw = accountform::addRow(this, 128.4, QStringLiteral("新 密 码"),
                                   QStringLiteral("6-16位,同时包含数字和字母两种"), true);
    m_enter = accountform::addConfirmButton(this, 235, QStringLiteral("确定"));
}
