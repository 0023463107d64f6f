/*
 * Draws one product of the list as a white card inside a grey cell. setDataDictionary keeps the
 * record, sets the name, the comment and the status button, hides the sold-share bar for a
 * new-user product (goods_pattern 1) and lays the card out again at once. layoutSubviews places
 * every part from the cell's size, then redraws the three figures through showFigures, which
 * shrinks each one until it fits its third. The card, the track and the fill are Rounded widgets
 * that paint themselves. The button hands the record and the weak list pointer to
 * product::openDetail.
 */
#include "FinancialCell.h"

#include "ProductRecord.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Style.h"

#include "platform/View.h"

#include <QLabel>
#include <QPainter>
#include <QTextDocument>

namespace {

// Shared by the sold-out (2) and the withdrawn (3) states; only the title tells them apart.
const QColor kSoldOutGrey(148, 148, 148);

// A fill with rounded corners (the progress track and its bar) and the white card with its hairline
// border, painted: a style sheet on every card would put each of its labels through the style-sheet style.
class Rounded final : public QWidget
{
public:
    // A default, invalid border colour paints no border. A radius of 0, as the card uses, also
    // turns antialiasing off.
    Rounded(QWidget *parent, const QColor &color, qreal radius, const QColor &border = {})
        : QWidget(parent), m_color(color), m_border(border), m_radius(radius)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, m_radius > 0);
        QRectF box(rect());
        // The whole rect is filled with the border colour, then the fill is inset by half a point
        // on each side, so only a half-point rim of the border stays visible.
        if (m_border.isValid()) {
            painter.fillRect(box, m_border);
            box.adjust(0.5, 0.5, -0.5, -0.5);
        }
        // No pen, so the rounded rect is the brush alone and adds no outline of its own.
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawRoundedRect(box, m_radius, m_radius);
    }

private:
    QColor m_color;
    QColor m_border;
    qreal m_radius = 0;
};

// The value large and coloured, its unit small and grey, as large as the label's width lets the whole text
// show: a minimum of 100000.00 yuan takes smaller figures in its third of a narrow card rather than losing
// its last digits.
void setFigure(QLabel *label, const QString &value, const QString &unit, const QColor &colour)
{
    // Sizes are tried from 25 down to 14 in steps of 1. If none fits, the loop ends with the
    // 14-point html, which is set even though it is wider than the label.
    constexpr double kLargest = 25;
    constexpr double kSmallest = 14;
    // The document takes the label's font and no margin, so idealWidth measures only the text as
    // the label will show it.
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    QString html;
    for (double size = kLargest; size >= kSmallest; --size) {
        // Rebuilt at each size: the value shrinks while the unit is asked for at the smallest size
        // in grey. Example: a label 100 wide accepts the first size whose ideal width is 88 or
        // less.
        html = product::figureHtml(value, unit, size, colour, kSmallest, style::lightGrey());
        document.setHtml(html);
        // 6 points clear of the lines between the thirds.
        if (document.idealWidth() <= label->width() - 12)
            break;
    }
    // Rich text makes the label render the html rather than show its tags.
    label->setTextFormat(Qt::RichText);
    label->setText(html);
}

} // namespace

FinancialCell::FinancialCell(const QString &reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    // The cell and its content view share the list grey, so the 10-point margin around the card
    // reads as background.
    platform::setBackgroundColor(this, style::listGrey());
    platform::setBackgroundColor(contentView(), style::listGrey());
    initUI();
}

void FinancialCell::initUI()
{
    // Square corners (radius 0) with a light grey hairline border; every other part of the card is
    // its child.
    m_backView = new Rounded(contentView(), Qt::white, 0, QColor(0xdb, 0xdb, 0xdb));
    m_backView->setObjectName(QStringLiteral("financialCard"));

    m_financialTitle = util::makeLabel(m_backView, QString(), {.size = 17, .color = style::darkGrey()});
    m_financialDescription =
        util::makeLabel(m_backView, QString(), {.size = 15, .color = QColor(135, 135, 135)});
    // Until a record arrives the button reads "投资" on plain blue; setDataDictionary recolours it
    // by status.
    m_financialButton = new CustomButton(m_backView);
    m_financialButton->setObjectName(QStringLiteral("financialButton"));
    m_financialButton->setText(QStringLiteral("投资"));
    m_financialButton->setTitleColor(Qt::white);
    m_financialButton->setTitleFont(util::systemFont(15));
    m_financialButton->setBackgroundColor(QColor(0, 0, 255), 3);
    // A tap on the button goes the same way as the row, through investButtonClick.
    connect(m_financialButton, &QAbstractButton::clicked, this, &FinancialCell::investButtonClick);

    // Track first, then fill: the later sibling is stacked above, so the blue fill covers the grey
    // track.
    m_financialBottomView = new Rounded(m_backView, QColor(213, 213, 213), 2);
    m_financialUpView = new Rounded(m_backView, style::brandBlue(), 2);
    m_financialUpView->setObjectName(QStringLiteral("financialUpView"));

    // The figure labels start empty; showFigures fills them after each layout.
    const util::LabelStyle figure{.size = 14, .color = style::lightGrey(), .alignment = Qt::AlignCenter};
    m_financialPrecent = util::makeLabel(m_backView, QString(), figure);
    m_financialDay = util::makeLabel(m_backView, QString(), figure);
    m_financialMoney = util::makeLabel(m_backView, QString(), figure);
    const util::LabelStyle caption{.size = 14, .color = QColor(167, 167, 167), .alignment = Qt::AlignCenter};
    m_financialPrecentLabel = util::makeLabel(m_backView, QStringLiteral("预期年化收益"), caption);
    m_financialDayLabel = util::makeLabel(m_backView, QStringLiteral("期限"), caption);
    m_financialMoneyLabel = util::makeLabel(m_backView, QStringLiteral("起投金额"), caption);
    // The two rules stand at the one-third and two-thirds marks of the card.
    m_financialLeftLine = new QWidget(m_backView);
    platform::setBackgroundColor(m_financialLeftLine, style::ruleGrey());
    m_financialRightLine = new QWidget(m_backView);
    platform::setBackgroundColor(m_financialRightLine, style::ruleGrey());
}

void FinancialCell::setDataDictionary(const QJsonObject &record)
{
    m_dataDictionary = record;
    m_financialTitle->setText(json::text(record, QStringLiteral("goods_name")));
    m_financialDescription->setText(json::text(record, QStringLiteral("comment")));

    // Status 1 is on sale, 2 sold out, 3 withdrawn; each sets both the title and the colour.
    switch (json::integer(record, QStringLiteral("goods_status"))) {
    case 1:
        m_financialButton->setText(QStringLiteral("投资"));
        m_financialButton->setBackgroundColor(style::brandBlue(), 3);
        break;
    case 2:
        m_financialButton->setText(QStringLiteral("售罄"));
        m_financialButton->setBackgroundColor(kSoldOutGrey, 3);
        break;
    case 3:
        m_financialButton->setText(QStringLiteral("已下架"));
        m_financialButton->setBackgroundColor(kSoldOutGrey, 3);
        break;
    default:
        // An unknown status keeps the button as it was.
        break;
    }
    // A new-user product has no sold-share bar; the track and the fill are both hidden.
    const bool newUser = json::integer(record, QStringLiteral("goods_pattern")) == 1;
    m_financialBottomView->setHidden(newUser);
    m_financialUpView->setHidden(newUser);
    // Laid out now, so the fill width and the figures follow the new record without waiting for a
    // resize.
    layoutSubviews();
}

void FinancialCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const QSizeF c = size();
    // The card is inset 10 points on the left, right and top and is flush at the bottom, so cards
    // in the list sit 10 points apart.
    platform::setFrame(m_backView, QRectF(10, 10, c.width() - 20, c.height() - 10));
    // b is the card's width. Example: a cell 375 wide gives b = 355 and puts the 60-wide button at
    // x = 285, 10 points from the card's right edge.
    const double b = c.width() - 20;
    const QRectF button(b - 70, 23, 60, 30);
    // The name ends in "…" 10 points before the button on a narrow card, never under it.
    platform::setFrame(m_financialTitle, QRectF(10, 0, qMin(250.0, button.x() - 10 - 10), 36));
    platform::setFrame(m_financialButton, button);
    const QRectF description(10, 36, button.x() - 10, 20);
    platform::setFrame(m_financialDescription, description);
    // The track runs 10 points in from both card edges, 10 below the description. Example: y = 36
    // + 20 + 10 = 66.
    const QRectF track(10, description.bottom() + 10, b - 20, 4);
    platform::setFrame(m_financialBottomView, track);
    // An oversold or negative share never draws past the track.
    const double fill = track.width() * product::clampedFraction(m_dataDictionary);
    // Example: a 335-point track with a clamped fraction of 0.4 gives a fill 134 points wide.
    platform::setFrame(m_financialUpView, QRectF(10, track.y(), fill, 4));
    // Only a visible track decides the fill's visibility. On a new-user card the fill stays hidden
    // from setDataDictionary; without this check an empty share would still show its fill.
    if (!m_financialBottomView->isHidden())
        m_financialUpView->setHidden(fill <= 0);

    // Figures start 10 below the track; their captions start 30 points lower.
    const double figureY = track.bottom() + 10;
    platform::setFrame(m_financialPrecent, QRectF(0, figureY, b / 3, 30));
    platform::setFrame(m_financialDay, QRectF(b / 3, figureY, b / 3, 30));
    platform::setFrame(m_financialMoney, QRectF(2 * b / 3, figureY, b / 3, 30));
    // Must come after the frames: setFigure measures against each label's current width.
    showFigures();
    platform::setFrame(m_financialPrecentLabel, QRectF(0, figureY + 30, b / 3, 23));
    platform::setFrame(m_financialDayLabel, QRectF(b / 3, figureY + 30, b / 3, 23));
    platform::setFrame(m_financialMoneyLabel, QRectF(2 * b / 3, figureY + 30, b / 3, 23));
    // The left rule starts 6 points lower than the right one; both are 45 tall.
    platform::setFrame(m_financialLeftLine, QRectF(b / 3, figureY + 6, 1, 45));
    platform::setFrame(m_financialRightLine, QRectF(2 * b / 3, figureY, 1, 45));
}

void FinancialCell::showFigures()
{
    // Yield in red with " %", term in orange with " 天", minimum in green with " 元".
    const QJsonObject &record = m_dataDictionary;
    setFigure(m_financialPrecent, json::text(record, QStringLiteral("yield")), QStringLiteral(" %"),
              QColor(236, 48, 12));
    setFigure(m_financialDay, json::text(record, QStringLiteral("financial_period")), QStringLiteral(" 天"),
              QColor(237, 126, 0));
    setFigure(m_financialMoney, json::text(record, QStringLiteral("low_pay")), QStringLiteral(" 元"),
              QColor(61, 198, 0));
}

void FinancialCell::investButtonClick()
{
    // The list is passed as a weak pointer, so a card never keeps its list alive.
    product::openDetail(m_dataDictionary, m_targat);
}
