#include "YuZhangTableViewCell.h"

#include "FundsStyle.h"

#include "core/model/DataModel.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "ui/common/Style.h"

#include "platform/AlertView.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

YuZhangTableViewCell::YuZhangTableViewCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    m_backView = funds::rowBackground(contentView());
    initWithBaseUI();
}

void YuZhangTableViewCell::initWithBaseUI()
{
    const double w = platform::Screen::main().width();
    m_lefQLB =
        util::makeLabel(m_backView, QRectF(20, 8, 100, 20), QString(), {.size = 17, .color = Qt::black});
    m_lefWLB = util::makeLabel(m_backView, QRectF(20, 34, 200, 20), QString(),
                               {.size = 15, .color = style::lightGrey()});
    // The amount stands on the kind's line: centred in the row's height it ran over the time below the
    // kind, which reaches the middle of a narrow row.
    m_centerLb = util::makeLabel(m_backView, QRectF(20, 8, w - 40, 20), QString(),
                                 {.size = 17, .color = style::brandBlue(), .alignment = Qt::AlignCenter});
    m_rightLb = util::makeLabel(m_backView, QRectF(20, 0, w - 40, 60), QString(),
                                {.size = 17, .color = style::darkGrey(), .alignment = Qt::AlignRight});
}

void YuZhangTableViewCell::reloadDataWith(const DataModel &model)
{
    m_lefQLB->setText(funds::oneLine(model.nameStr()));
    m_lefWLB->setText(funds::oneLine(model.cTimeStr()));
    m_centerLb->setText(funds::oneLine(model.moneyStr()));
    m_rightLb->setText(funds::oneLine(model.balanceStr()));
}
