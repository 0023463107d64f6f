#include "YuZhangTableViewCell.h"

#include "FundsStyle.h"

#include "core/model/DataModel.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "ui/common/Style.h"

#include "platform/AlertView.h"
#include "platform/LabelText.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>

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
    // The balance after the movement stands on the time's line, right-aligned: centred in the row's height
    // it ran into the amount once both are large.
    m_rightLb = util::makeLabel(m_backView, QRectF(20, 34, w - 40, 20), QString(),
                                {.size = 17, .color = style::darkGrey(), .alignment = Qt::AlignRight});
}

void YuZhangTableViewCell::placeFigures()
{
    // Each figure keeps 10 points clear of the text before it on its line, the amount centred on the row
    // as far as the kind allows; a figure too wide for what is left is drawn smaller, never cut.
    const double w = platform::Screen::main().width();
    const auto textEnd = [](QLabel *label) {
        return platform::frame(label).left() +
               std::min(platform::frame(label).width(),
                        std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text())));
    };
    const double amountInset = std::max(20.0, textEnd(m_lefQLB) + 10);
    platform::setFrame(m_centerLb, QRectF(amountInset, 8, w - 2 * amountInset, 20));
    platform::fitFontToWidth(m_centerLb, 17, w - 2 * amountInset);
    const double balanceLeft = std::max(20.0, textEnd(m_lefWLB) + 10);
    platform::setFrame(m_rightLb, QRectF(balanceLeft, 34, w - 20 - balanceLeft, 20));
    platform::fitFontToWidth(m_rightLb, 17, w - 20 - balanceLeft);
}

void YuZhangTableViewCell::reloadDataWith(const DataModel &model)
{
    m_lefQLB->setText(funds::oneLine(model.nameStr()));
    m_lefWLB->setText(funds::oneLine(model.cTimeStr()));
    m_centerLb->setText(funds::oneLine(model.moneyStr()));
    m_rightLb->setText(funds::oneLine(model.balanceStr()));
    placeFigures();
}
