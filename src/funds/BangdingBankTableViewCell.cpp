/*
 * Builds one row of the bank choice and keeps its texts in place. The constructor lays out fixed
 * frames once, from the screen width: a white 45-point back view holding the name label on the
 * left, the limits label on the right, an arrow and a grey separator. Each text setter stores its
 * string and runs layoutSubviews at once. layoutSubviews refills both labels from the stored
 * strings and then calls placeQuota, which moves the limits label clear of the name's drawn text
 * and shortens it when it does not fit.
 */
#include "BangdingBankTableViewCell.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/LabelText.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

// A tapped row shows no highlight.
BangdingBankTableViewCell::BangdingBankTableViewCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    initWithBaseUI();
}

void BangdingBankTableViewCell::initWithBaseUI()
{
    // Every frame comes from the screen width read here, once per cell. For example, at w = 320
    // the limits label spans 90 to 290 and the arrow 297 to 305.
    const double w = platform::Screen::main().width();
    m_backView = new QWidget(this);
    platform::setFrame(m_backView, QRectF(0, 0, w, 45));
    platform::setBackgroundColor(m_backView, Qt::white);
    m_nameLb = util::labelWithFrame(m_backView, QRectF(10, 10, 150, 25), QString(), Qt::AlignLeft);
    m_nameLb->setFont(util::systemFont(17));
    platform::setTextColor(m_nameLb, style::darkGrey());
    m_miaoshuLb = util::labelWithFrame(m_backView, QRectF(w - 230, 10, 200, 25), QString(), Qt::AlignRight);
    m_miaoshuLb->setFont(util::systemFont(13));
    platform::setTextColor(m_miaoshuLb, style::darkGrey());
    m_rightGoImageView = new QLabel(m_backView);
    platform::setFrame(m_rightGoImageView, QRectF(w - 23, 14, 8, 17));
    m_rightGoImageView->setPixmap(imageNamed(QStringLiteral("myRightT")));
    m_rightGoImageView->setScaledContents(true);
    auto *line = new QWidget(m_backView);
    // At y 44 of the 45-high back view, the separator is the row's last point.
    platform::setFrame(line, QRectF(0, 44, w, 1));
    platform::setBackgroundColor(line, style::backgroundGrey());
}

void BangdingBankTableViewCell::setCellnameStr(const QString &name)
{
    // The setter lays out at once, so a reused row shows its new text without waiting for the
    // table's next layout.
    m_cellnameStr = name;
    layoutSubviews();
}

void BangdingBankTableViewCell::setCellMoneyStr(const QString &quota)
{
    m_cellMoneyStr = quota;
    layoutSubviews();
}

void BangdingBankTableViewCell::layoutSubviews()
{
    // The back view is raised after the base layout, so its labels stay above the cell's other
    // child widgets.
    platform::TableViewCell::layoutSubviews();
    if (m_backView)
        m_backView->raise();
    if (m_nameLb)
        m_nameLb->setText(m_cellnameStr);
    if (m_miaoshuLb)
        m_miaoshuLb->setText(m_cellMoneyStr);
    // placeQuota must come after the texts are set, because it may replace the limits text with a
    // shorter one.
    placeQuota();
}

void BangdingBankTableViewCell::placeQuota()
{
    if (!m_nameLb || !m_miaoshuLb)
        return;
    // The limits, right-aligned on one line, keep clear of the bank's name. A text longer than the room
    // after the name is drawn smaller, down to 10 points; past that it keeps the limits that fit whole and
    // ends in "…", so that no figure of a limit is cut.
    const double w = platform::Screen::main().width();
    const QRectF quota(w - 230, 10, 200, 25);
    const QRectF name = platform::frame(m_nameLb);
    // The name ends at its label's right edge or at its drawn text, whichever comes first. Worked
    // example: the name label spans 10 to 160 and the text is 100 wide, so nameEnd is 110 and left
    // is max(90, 118) = 118 at w = 320. The room is then 290 − 118 = 172.
    const double nameEnd = std::min(
        name.right(), name.left() + QFontMetricsF(m_nameLb->font()).horizontalAdvance(m_cellnameStr));
    const double left = std::max(quota.left(), std::ceil(nameEnd) + 8);
    const double room = quota.right() - left;
    // The full text is set again before fitting, since an earlier layout may have left a shortened
    // one.
    m_miaoshuLb->setText(m_cellMoneyStr);
    platform::fitFontToWidth(m_miaoshuLb, 13, room, 10.0 / 13);
    const QFontMetricsF metrics(m_miaoshuLb->font());
    if (metrics.horizontalAdvance(m_cellMoneyStr) > room) {
        const QString ellipsis = QStringLiteral("…");
        QString shown;
        // Limits are cut only at full-width commas. Each longer run of whole limits is tried with
        // "…" added. For "A，B，C", where "A，B…" fits but "A，B，C…" does not, the label shows "A，B…".
        for (const QString &limit : m_cellMoneyStr.split(QStringLiteral("，"))) {
            const QString longer = shown.isEmpty() ? limit : shown + QStringLiteral("，") + limit;
            if (metrics.horizontalAdvance(longer + ellipsis) > room)
                break;
            shown = longer;
        }
        // Not even one limit fits: the label ends the text in "…" where it must.
        if (!shown.isEmpty())
            m_miaoshuLb->setText(shown + ellipsis);
    }
    // The frame always ends at the quota box's right edge, so the right-aligned limits end at w −
    // 30 however far left starts.
    platform::setFrame(m_miaoshuLb, QRectF(left, quota.top(), room, quota.height()));
}
