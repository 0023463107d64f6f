#include "ShyiRecordTableViewCell.h"

#include "FundsStyle.h"

#include "core/model/DataModel.h"
#include "core/util/Fonts.h"
#include "ui/common/Style.h"

#include "platform/AlertView.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

ShyiRecordTableViewCell::ShyiRecordTableViewCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    m_backView = fundsstyle::rowBackground(contentView());
    initWithBaseUI();
}

void ShyiRecordTableViewCell::initWithBaseUI()
{
    const double w = platform::Screen::main().width();
    m_leftoneLB =
        fundsstyle::rowLabel(m_backView, QRectF(20, 10, 200, 20), 17, style::darkGrey(), Qt::AlignLeft);
    m_leftTwoLB =
        fundsstyle::rowLabel(m_backView, QRectF(20, 35, 200, 20), 15, style::lightGrey(), Qt::AlignLeft);
    m_rightOneLb = fundsstyle::rowLabel(m_backView, QRectF(100, 10, w - 120, 20), 17, style::brandBlue(),
                                        Qt::AlignRight);
    m_rightTwoLb = fundsstyle::rowLabel(m_backView, QRectF(100, 35, w - 120, 20), 15, style::lightGrey(),
                                        Qt::AlignRight);
}

void ShyiRecordTableViewCell::updateDataWith(const DataModel &model)
{
    m_leftoneLB->setText(fundsstyle::oneLine(model.nameStr()));
    m_leftTwoLB->setText(fundsstyle::oneLine(model.cTimeStr()));
    m_rightOneLb->setText(fundsstyle::oneLine(model.moneyStr()));
    m_rightTwoLb->setText(fundsstyle::oneLine(model.balanceStr()));
}
