/*
 * Lays out a white box with a name label on its upper half and three caption labels sharing the
 * lower half, then fills them by mode. Each setter stores its value and rewrites every text
 * through layoutTexts, so setters may come in any order. The mode not in use has its labels
 * cleared, since the pay label lies on the same row as the yield and date labels.
 */
#include "EnsureView.h"

#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/Money.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/View.h"

namespace {

const QColor kFigureBlue(56, 150, 239);

// A caption in markup of our own, the figure in it escaped.
QLabel *captionLabel(QWidget *parent, const QColor &color)
{
    QLabel *label = util::makeLabel(parent, QString(), {.size = 15, .color = color});
    label->setTextFormat(Qt::RichText);
    return label;
}

// The caption in the label's own grey, the figure after it in blue when there is one. Server text is
// escaped, never read as markup.
QString captioned(const QString &caption, const QString &figure, bool coloured)
{
    // The figure is escaped in both branches; only the span around it is markup. For the caption
    // "年化收益：" and the figure "6.5%" the result is the escaped caption followed by a span in
    // kFigureBlue holding 6.5%.
    const QString escaped = figure.toHtmlEscaped();
    if (!coloured)
        return caption.toHtmlEscaped() + escaped;
    return caption.toHtmlEscaped() +
           QStringLiteral("<span style=\"color:%1\">%2</span>").arg(kFigureBlue.name(), escaped);
}

} // namespace

EnsureView::EnsureView(const QRectF &frame, QWidget *parent)
    : QWidget(parent),
      m_projectName(util::makeLabel(this, QString(), {.size = 15, .color = style::darkGrey()})),
      m_profitLabel(captionLabel(this, style::lightGrey())),
      m_dateLabel(captionLabel(this, style::lightGrey())), m_payLabel(captionLabel(this, style::lightGrey()))
{
    platform::setFrame(this, frame);
    platform::setBackgroundColor(this, Qt::white);
    const double w = frame.width();
    const double h = frame.height();

    m_projectName->setObjectName(QStringLiteral("ensureProjectName"));
    platform::setFrame(m_projectName, QRectF(15, 0, w - 30, h / 2));

    m_profitLabel->setObjectName(QStringLiteral("ensureProfit"));
    platform::setFrame(m_profitLabel, QRectF(15, h / 2, w / 2, h / 2));
    m_dateLabel->setObjectName(QStringLiteral("ensureDate"));
    // The date label starts 20 left of the middle, overlapping the yield label's right end, and
    // reaches the box's right edge: with w 320 and h 60 it spans x 140 to 320 while the yield
    // label spans 15 to 175.
    platform::setFrame(m_dateLabel, QRectF(w / 2 - 20, h / 2, w / 2 + 20, h / 2));
    m_payLabel->setObjectName(QStringLiteral("ensurePay"));
    platform::setFrame(m_payLabel, QRectF(15, h / 2, platform::Screen::main().width() - 15, h / 2));

    layoutTexts();
}

void EnsureView::setIsFirst(bool isFirst)
{
    m_isFirst = isFirst;
    layoutTexts();
}

void EnsureView::setProfitNumber(const QString &value)
{
    m_profitNumber = value;
    layoutTexts();
}

void EnsureView::setDateNumber(const QString &value)
{
    m_dateNumber = value;
    layoutTexts();
}

void EnsureView::setPayNumber(const QString &value)
{
    m_payNumber = value;
    layoutTexts();
}

void EnsureView::layoutTexts()
{
    const CMManager &manager = CMManager::sharedCMManager();
    if (m_isFirst) {
        // The "%" is added even to an empty yield; only the blue colour depends on isBlankString
        // being false for the value.
        m_profitLabel->setText(captioned(QStringLiteral("年化收益："), m_profitNumber + QStringLiteral("%"),
                                         !manager.isBlankString(m_profitNumber)));
        m_dateLabel->setText(captioned(QStringLiteral("结息日："), m_dateNumber, false));
        m_payLabel->clear();
    } else {
        // The amount to pay to the fen: a million and one cent stays that, never a round million.
        const QString figure = Money::fromServer(m_payNumber).toText();
        m_payLabel->setText(
            captioned(QStringLiteral("支付金额（元） "), figure, !manager.isBlankString(m_payNumber)));
        m_profitLabel->clear();
        m_dateLabel->clear();
    }
}
