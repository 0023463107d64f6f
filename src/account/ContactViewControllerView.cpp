/*
 * Builds the contact form: the shared form background, four bands 52 apart with a labelled field
 * on each, number pads for postcode and phone, and the save button below.
 */
#include "ContactViewControllerView.h"

#include "core/util/ControlFactory.h"

#include "ui/common/CustomButton.h"
#include "ui/common/FormRows.h"
#include "ui/common/LTView.h"

ContactViewControllerView::ContactViewControllerView()
{
    kit::setupFormView(this);
    // The band tops place the stripes; each row's own top is set inside its band.
    for (const double y : {64.0, 116.0, 168.0, 220.0})
        kit::addBand(this, y);
    m_DetailedAddress =
        kit::addBandRow(this, 78, QStringLiteral("详细地址"), QStringLiteral("详细地址"), false);
    m_Postcode = kit::addBandRow(this, 128.4, QStringLiteral("邮    编"), QStringLiteral("邮编"), false);
    m_contact = kit::addBandRow(this, 178.8, QStringLiteral("联 系 人"), QStringLiteral("联系人姓名"), false);
    m_contactPhone =
        kit::addBandRow(this, 232, QStringLiteral("联系电话"), QStringLiteral("联系电话"), false);
    util::setKeyboardType(m_Postcode->textField(), util::KeyboardTypeNumberPad);
    util::setKeyboardType(m_contactPhone->textField(), util::KeyboardTypeNumberPad);
    m_save = kit::addConfirmButton(this, 365, QStringLiteral("保存"));
}
