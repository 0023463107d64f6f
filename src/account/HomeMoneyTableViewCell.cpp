#include "HomeMoneyTableViewCell.h"

#include "core/util/Fonts.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

namespace {

QLabel *addCellLabel(QWidget *parent, const QRectF &frame)
{
    auto *label = new QLabel(parent);
    platform::setFrame(label, frame);
    return label;
}

} // namespace

HomeMoneyTableViewCell::HomeMoneyTableViewCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    const double w = platform::Screen::main().width();
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);

    m_backView = new QWidget(contentView());
    platform::setFrame(m_backView, QRectF(0, 0, w, 45));
    platform::setBackgroundColor(m_backView, Qt::white);

    m_leftImageView = addCellLabel(m_backView, QRectF(20, 10, 25, 25));
    m_leftImageView->setScaledContents(true);

    m_nameLb = addCellLabel(m_backView, QRectF(53, 10, 100, 25));
    m_nameLb->setFont(util::systemFont(17));
    platform::setTextColor(m_nameLb, style::darkGrey());

    m_showLb = addCellLabel(m_backView, QRectF(w - 138, 10, 100, 25));
    m_showLb->setObjectName(QStringLiteral("showLb"));
    m_showLb->setFont(util::systemFont(15));
    m_showLb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::setTextColor(m_showLb, defaultShowColor());

    m_rightGoImageView = addCellLabel(m_backView, QRectF(w - 23, 14, 8, 17));
    m_rightGoImageView->setScaledContents(true);
    m_rightGoImageView->setPixmap(imageNamed(QStringLiteral("myRightT")));

    auto *line = new QWidget(m_backView);
    platform::setFrame(line, QRectF(0, 44, w, 1));
    platform::setBackgroundColor(line, style::backgroundGrey());
}

QColor HomeMoneyTableViewCell::defaultShowColor()
{
    return style::lightGrey();
}

void HomeMoneyTableViewCell::setCellImageStr(const QString &name)
{
    m_cellImageStr = name;
    applyTexts();
}

void HomeMoneyTableViewCell::setCellnameStr(const QString &name)
{
    m_cellnameStr = name;
    applyTexts();
}

void HomeMoneyTableViewCell::setCellleixingStr(const QString &text)
{
    m_cellleixingStr = text;
    applyTexts();
}

void HomeMoneyTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    applyTexts();
}

void HomeMoneyTableViewCell::applyTexts()
{
    if (!m_nameLb)
        return;
    if (m_cellImageStr.isEmpty())
        m_leftImageView->clear();
    else
        m_leftImageView->setPixmap(imageNamed(m_cellImageStr));
    m_nameLb->setText(m_cellnameStr);
    m_showLb->setText(m_cellleixingStr);
}
