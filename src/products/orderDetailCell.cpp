#include "orderDetailCell.h"

#include "core/util/Fonts.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

orderDetailCell::orderDetailCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    const double w = platform::Screen::main().width();
    m_backView = new QWidget;
    platform::setBackgroundColor(m_backView, Qt::white);
    platform::setFrame(m_backView, QRectF(0, 0, w, 40));
    platform::addSubview(contentView(), m_backView);
    initWithBaseUI();
}

void orderDetailCell::initWithBaseUI()
{
    const double w = platform::Screen::main().width();
    m_contentLabel = new QLabel;
    m_contentLabel->setFont(util::systemFont(14));
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    platform::setFrame(m_contentLabel, QRectF(10, 0, w - 10, 40));
    platform::addSubview(m_backView, m_contentLabel);

    m_detailLabel = new QLabel;
    m_detailLabel->setFont(util::systemFont(14));
    m_detailLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::setTextColor(m_detailLabel, style::darkGrey());
    platform::setFrame(m_detailLabel, QRectF(10, 0, w - 20, 40));
    platform::addSubview(m_backView, m_detailLabel);
}
