#include "ShyiRecordTableViewCell.h"

#include "FundsStyle.h"

#include "core/model/DataModel.h"
#include "core/util/Fonts.h"
#include "ui/common/Style.h"

#include "platform/AlertView.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

namespace {

QLabel *rowLabel(QWidget *parent, const QRectF &frame, int size, const QColor &colour,
                 Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setFont(util::systemFont(size));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    platform::setFrame(label, frame);
    return label;
}

QString oneLine(const QString &text)
{
    return platform::shownText(text, 30, 1);
}

} // namespace

ShyiRecordTableViewCell::ShyiRecordTableViewCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const double w = platform::Screen::main().width();
    m_backView = new QWidget(contentView());
    platform::setBackgroundColor(m_backView, Qt::white);
    platform::setFrame(m_backView, QRectF(0, 0, w, 60));
    initWithBaseUI();
}

void ShyiRecordTableViewCell::initWithBaseUI()
{
    const double w = platform::Screen::main().width();
    m_leftoneLB = rowLabel(m_backView, QRectF(20, 10, 200, 20), 17, fundsstyle::textGrey(), Qt::AlignLeft);
    m_leftTwoLB = rowLabel(m_backView, QRectF(20, 35, 200, 20), 15, fundsstyle::noteGrey(), Qt::AlignLeft);
    m_rightOneLb = rowLabel(m_backView, QRectF(100, 10, w - 120, 20), 17, style::brandBlue(), Qt::AlignRight);
    m_rightTwoLb =
        rowLabel(m_backView, QRectF(100, 35, w - 120, 20), 15, fundsstyle::noteGrey(), Qt::AlignRight);
    auto *line = new QWidget(m_backView);
    platform::setBackgroundColor(line, style::backgroundGrey());
    platform::setFrame(line, QRectF(0, 59, w, 1));
}

void ShyiRecordTableViewCell::updateDataWith(const DataModel &model)
{
    m_leftoneLB->setText(oneLine(model.nameStr()));
    m_leftTwoLB->setText(oneLine(model.cTimeStr()));
    m_rightOneLb->setText(oneLine(model.moneyStr()));
    m_rightTwoLb->setText(oneLine(model.balanceStr()));
}
