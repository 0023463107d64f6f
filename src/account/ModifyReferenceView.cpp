#include "ModifyReferenceView.h"

#include "AccountForm.h"

#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"

ModifyReferenceView::ModifyReferenceView()
{
    accountform::setupFormView(this);
    accountform::addBand(this, 64);
    m_ReferenceV = accountform::addRow(this, 78, QStringLiteral("推 荐 人"),
                                       QStringLiteral("推荐人的手机号或邀请码"), false);
    m_trading = accountform::addConfirmButton(this, 235, QStringLiteral("确定"));
}
