/*
 * Builds a 40-point row of the order detail: a white back view as wide as the screen holds a
 * 14-point caption label and a grey, right-aligned value label, both made once in the constructor.
 * layoutSubviews then measures the caption on every pass and moves the value label so it starts
 * just after it.
 */
#include "orderDetailCell.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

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
    m_contentLabel = util::makeLabel(m_backView, QRectF(10, 0, w - 10, 40), QString(), {.size = 14});
    m_detailLabel = util::makeLabel(m_backView, QRectF(10, 0, w - 20, 40), QString(),
                                    {.size = 14, .color = style::darkGrey(), .alignment = Qt::AlignRight});
}

void orderDetailCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // The labels are held by QPointer, so a label deleted elsewhere reads as null here and the
    // layout is skipped.
    if (!m_contentLabel || !m_detailLabel)
        return;
    // The value keeps to the right of its caption: a long one ends in "…" there, never over the caption.
    const double w = platform::Screen::main().width();
    const double captionWidth =
        std::ceil(QFontMetricsF(m_contentLabel->font()).horizontalAdvance(m_contentLabel->text()));
    // With a caption 60 points wide, the value starts at 10 + 60 + 10 = 80 and is w - 90 wide;
    // qMin caps the left edge at w - 10, so a caption that fills the row leaves the value zero
    // wide rather than negative.
    const double valueLeft = qMin(10 + captionWidth + 10, w - 10);
    platform::setFrame(m_detailLabel, QRectF(valueLeft, 0, w - 10 - valueLeft, 40));
}
