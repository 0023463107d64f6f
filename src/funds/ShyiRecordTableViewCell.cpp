/*
 * Shows one income record as two left labels and two right-aligned labels on a shared row
 * background. The constructor builds the labels once, and updateDataWith only replaces their texts
 * each time the cell is reused for another row.
 */
#include "ShyiRecordTableViewCell.h"

#include "FundsStyle.h"

#include "core/model/DataModel.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "ui/common/Style.h"

#include "platform/AlertView.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

ShyiRecordTableViewCell::ShyiRecordTableViewCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    // Rows show no selection highlight.
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    m_backView = funds::rowBackground(contentView());
    initWithBaseUI();
}

void ShyiRecordTableViewCell::initWithBaseUI()
{
    // Right labels start at x 100 and end 20 short of the screen width. On a 375 screen they are
    // 255 wide, so their right-aligned texts end near the right edge while the left texts start at
    // 20.
    const double w = platform::Screen::main().width();
    m_leftoneLB = util::makeLabel(m_backView, QRectF(20, 10, 200, 20), QString(),
                                  {.size = 17, .color = style::darkGrey()});
    m_leftTwoLB = util::makeLabel(m_backView, QRectF(20, 35, 200, 20), QString(),
                                  {.size = 15, .color = style::lightGrey()});
    m_rightOneLb = util::makeLabel(m_backView, QRectF(100, 10, w - 120, 20), QString(),
                                   {.size = 17, .color = style::brandBlue(), .alignment = Qt::AlignRight});
    m_rightTwoLb = util::makeLabel(m_backView, QRectF(100, 35, w - 120, 20), QString(),
                                   {.size = 15, .color = style::lightGrey(), .alignment = Qt::AlignRight});
}

void ShyiRecordTableViewCell::updateDataWith(const DataModel &model)
{
    // Each value goes through funds::oneLine before it is shown, and the same happens to all four
    // labels.
    m_leftoneLB->setText(funds::oneLine(model.nameStr()));
    m_leftTwoLB->setText(funds::oneLine(model.cTimeStr()));
    m_rightOneLb->setText(funds::oneLine(model.moneyStr()));
    m_rightTwoLb->setText(funds::oneLine(model.balanceStr()));
}
