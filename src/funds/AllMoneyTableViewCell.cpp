/*
 * The row cell of the total-assets list. Construction builds two labels on a row background, and
 * each layout copies the stored texts into them. Each setter stores its text and lays out at once,
 * so either setter rewrites both labels.
 */
#include "AllMoneyTableViewCell.h"

#include "FundsStyle.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/ShownText.h"
#include "platform/View.h"

#include <QLabel>

AllMoneyTableViewCell::AllMoneyTableViewCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    m_backView = funds::rowBackground(contentView());
    initWithBaseUI();
}

void AllMoneyTableViewCell::initWithBaseUI()
{
    const double w = platform::Screen::main().width();
    m_lefLB = util::makeLabel(m_backView, QRectF(20, 20, 100, 20), QString(),
                              {.size = 17, .color = style::darkGrey()});
    // The right label runs from x 100 to 20 points short of the right edge; on a screen 320 wide
    // it is 200 wide.
    m_rightLb = util::makeLabel(m_backView, QRectF(100, 20, w - 120, 20), QString(),
                                {.size = 17, .color = style::brandBlue(), .alignment = Qt::AlignRight});
}

void AllMoneyTableViewCell::setLeftStr(const QString &text)
{
    m_leftStr = text;
    layoutSubviews();
}

void AllMoneyTableViewCell::setRightStr(const QString &text)
{
    m_rightStr = text;
    layoutSubviews();
}

void AllMoneyTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // The labels are QPointers and read as null once deleted, hence the checks.
    if (m_lefLB)
        m_lefLB->setText(m_leftStr);
    if (m_rightLb)
        m_rightLb->setText(platform::shownText(m_rightStr, 20, 1));
}
