/*
 * Builds a 45-high white menu row whose views are placed from the screen width, then keeps those
 * views in step with three stored strings. Each setter stores its string and calls applyTexts, and
 * layoutSubviews calls it again. After any setter or layout pass, the views therefore show the
 * latest strings.
 */
#include "HomeMoneyTableViewCell.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

HomeMoneyTableViewCell::HomeMoneyTableViewCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    // The screen's width, not the cell's, sets the row width and the right-hand positions.
    const double w = platform::Screen::main().width();
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);

    m_backView = new QWidget(contentView());
    platform::setFrame(m_backView, QRectF(0, 0, w, 45));
    platform::setBackgroundColor(m_backView, Qt::white);

    m_leftImageView = new QLabel(m_backView);
    platform::setFrame(m_leftImageView, QRectF(20, 10, 25, 25));
    m_leftImageView->setScaledContents(true);

    m_nameLb = util::makeLabel(m_backView, QRectF(53, 10, 100, 25), QString(),
                               {.size = 17, .color = style::darkGrey()});

    // The right text ends at w - 38, clear of the arrow at w - 23.
    m_showLb = util::makeLabel(m_backView, QRectF(w - 138, 10, 100, 25), QString(),
                               {.color = defaultShowColor(), .alignment = Qt::AlignRight});
    m_showLb->setObjectName(QStringLiteral("showLb"));

    m_rightGoImageView = new QLabel(m_backView);
    platform::setFrame(m_rightGoImageView, QRectF(w - 23, 14, 8, 17));
    m_rightGoImageView->setScaledContents(true);
    m_rightGoImageView->setPixmap(imageNamed(QStringLiteral("myRightT")));

    auto *line = new QWidget(m_backView);
    // The one-unit line at y 44 forms the bottom of the 45-high row.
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
    // The views are held by QPointer; once they are gone nothing is applied.
    if (!m_nameLb)
        return;
    // An empty icon name clears the image, so a reused cell does not keep the previous row's icon.
    if (m_cellImageStr.isEmpty())
        m_leftImageView->clear();
    else
        m_leftImageView->setPixmap(imageNamed(m_cellImageStr));
    m_nameLb->setText(m_cellnameStr);
    m_showLb->setText(m_cellleixingStr);
}
