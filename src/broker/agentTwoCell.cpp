/*
 * Builds the broker-home row once, in the constructor: a 20-point icon at the left edge, a label
 * beside it that is half the screen wide, and a hidden 1-point separator.
 */
#include "agentTwoCell.h"

#include "core/util/ControlFactory.h"
#include "ui/common/Style.h"

#include "BrokerStyle.h"

#include "platform/Screen.h"

#include <QLabel>

agentTwoCell::agentTwoCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    createUI();
}

void agentTwoCell::createUI()
{
    const double w = platform::Screen::main().width();
    m_leftImageView = new QLabel(contentView());
    m_leftImageView->setScaledContents(true);
    platform::setFrame(m_leftImageView, QRectF(20, 12, 20, 20));

    m_wordLabel = util::makeLabel(contentView(), QString(), {.size = 17, .color = style::darkGrey()});
    platform::setFrame(m_wordLabel, QRectF(40, 12, w / 2, 20));

    // The separator hangs on the cell itself rather than on its content view, at y 43, one point
    // tall and screen-wide. It starts hidden, so a caller that wants it must show it for that row.
    m_lineLabel = new QLabel(this);
    platform::setFrame(m_lineLabel, QRectF(0, 43, w, 1));
    platform::setBackgroundColor(m_lineLabel, QColor(128, 128, 128, 26));
    m_lineLabel->setAutoFillBackground(true);
    m_lineLabel->hide();
}
