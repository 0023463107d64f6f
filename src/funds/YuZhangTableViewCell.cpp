#include "YuZhangTableViewCell.h"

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

YuZhangTableViewCell::YuZhangTableViewCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const double w = platform::Screen::main().width();
    m_backView = new QWidget(contentView());
    platform::setBackgroundColor(m_backView, Qt::white);
    platform::setFrame(m_backView, QRectF(0, 0, w, 60));
    initWithBaseUI();
}

void YuZhangTableViewCell::initWithBaseUI()
{
    const double w = platform::Screen::main().width();
    m_lefQLB = rowLabel(m_backView, QRectF(20, 8, 100, 20), 17, Qt::black, Qt::AlignLeft);
    m_lefWLB = rowLabel(m_backView, QRectF(20, 34, 200, 20), 15, fundsstyle::noteGrey(), Qt::AlignLeft);
    m_centerLb = rowLabel(m_backView, QRectF(20, 0, w - 40, 60), 17, style::brandBlue(), Qt::AlignHCenter);
    m_rightLb = rowLabel(m_backView, QRectF(20, 0, w - 40, 60), 17, fundsstyle::textGrey(), Qt::AlignRight);
    auto *line = new QWidget(m_backView);
    platform::setBackgroundColor(line, style::backgroundGrey());
    platform::setFrame(line, QRectF(0, 59, w, 1));
}

void YuZhangTableViewCell::reloadDataWith(const DataModel &model)
{
    m_lefQLB->setText(oneLine(model.nameStr()));
    m_lefWLB->setText(oneLine(model.cTimeStr()));
    m_centerLb->setText(oneLine(model.moneyStr()));
    m_rightLb->setText(oneLine(model.balanceStr()));
}
