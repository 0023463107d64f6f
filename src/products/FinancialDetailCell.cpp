/*
 * Draws one row of the product detail. setContent fills the icon, the title and the grey
 * right-hand text. layoutSubviews places them at fixed points, and the right-hand text sits 5
 * points further from the right edge when the main screen reports the kLargeScreenMode pixel size.
 */
#include "FinancialDetailCell.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

namespace {

const QSize kLargeScreenMode(1242, 2208);

} // namespace

FinancialDetailCell::FinancialDetailCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    m_leftImageView = new QLabel(contentView());
    m_leftImageView->setScaledContents(true);
    m_title = util::makeLabel(contentView(), QString(), {.color = style::darkGrey()});
    // The right-hand text is a child of the cell itself, not of its content view.
    m_detailTitle =
        util::makeLabel(this, QString(), {.color = style::lightGrey(), .alignment = Qt::AlignRight});
    m_detailTitle->setObjectName(QStringLiteral("detailTitle"));
}

void FinancialDetailCell::setContent(const QString &image, const QString &title, const QString &detail)
{
    m_leftImageView->setPixmap(imageNamed(image));
    m_title->setText(title);
    m_detailTitle->setText(detail);
}

void FinancialDetailCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    platform::setFrame(m_leftImageView, QRectF(20, 10, 22, 22));
    // A round icon: the image itself is drawn as a disc.
    platform::setFrame(m_title, QRectF(50, 10, 80, 22));
    // Example: on a cell 375 wide the text starts at 245 and ends at 345, or 5 points further left
    // in the large mode.
    const bool large = platform::Screen::main().pixelMode() == kLargeScreenMode;
    platform::setFrame(m_detailTitle, QRectF(width() - (large ? 135 : 130), 10, 100, 22));
    // Raised so it stays above its sibling, the content view.
    m_detailTitle->raise();
}
