/*
 * Builds the referrer form with kit's helpers: one band with the referrer row over it and the
 * confirm button below. Both the row and the button are kept for the accessors.
 */
#include "ModifyReferenceView.h"

#include "ui/common/CustomButton.h"
#include "ui/common/FormRows.h"
#include "ui/common/LTView.h"

ModifyReferenceView::ModifyReferenceView()
{
    kit::setupFormView(this);
    kit::addBand(this, 64);
    m_ReferenceV = kit::addBandRow(this, 78, QStringLiteral("推 荐 人"),
                                   QStringLiteral("推荐人的手机号或邀请码"), false);
    m_trading = kit::addConfirmButton(this, 235, QStringLiteral("确定"));
}
