/*
 * Builds and lays out the investment card shared by the current and past order lists. The
 * constructor makes every label once on a white panel, and layoutSubviews places them from the
 * cell's size. getDataWithDict fills the texts, picks the stamp from the order status and lays the
 * card out again. Subclasses pass only the first stamp and the caption under the earnings. The
 * panel keeps 10 points of margin at the top, left and right, where the grey cell background
 * shows.
 */
#include "InvestmentCardCell.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/LabelText.h"
#include "platform/View.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

// A grey divider line; layoutSubviews gives it its size and direction.
QWidget *makeRule(QWidget *parent)
{
    auto *rule = new QWidget(parent);
    platform::setBackgroundColor(rule, style::backgroundGrey());
    rule->show();
    return rule;
}

// A label as large as its text, its top-left corner at x, y.
void placeSized(QLabel *label, double x, double y)
{
    const QSize size = label->sizeHint();
    platform::setFrame(label, QRectF(x, y, size.width(), size.height()));
}

} // namespace

InvestmentCardCell::InvestmentCardCell(const QString &reuseIdentifier, const QString &firstStamp,
                                       const QString &predictText)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    // The views have to exist before setStatusImage writes to the stamp view.
    initWithBaseUI(predictText);
    setStatusImage(firstStamp);
    // The grey shows in the margins around the panel.
    platform::setBackgroundColor(this, style::backgroundGrey());
}

InvestmentCardCell::~InvestmentCardCell() = default;

void InvestmentCardCell::initWithBaseUI(const QString &predictText)
{
    m_backView = new QWidget(contentView());
    platform::setBackgroundColor(m_backView, Qt::white);
    m_backView->show();

    m_backImageView = new QLabel(m_backView);
    m_backImageView->setPixmap(imageNamed(QStringLiteral("Mmmmbox")));
    m_backImageView->setScaledContents(true);
    m_backImageView->show();

    m_statusImageView = new QLabel(m_backView);
    m_statusImageView->setScaledContents(true);
    m_statusImageView->show();

    m_titleLable = util::makeLabel(m_backView, QStringLiteral("理财产品"), {.size = 17, .color = Qt::black});
    m_menoryLable = util::makeLabel(m_backView, QStringLiteral("投资金额       0.00元"),
                                    {.size = 15, .color = style::lightGrey()});
    m_timeLable = util::makeLabel(m_backView, QStringLiteral("结息日   0000-00-00"),
                                  {.size = 15, .color = style::lightGrey()});
    // The first rule becomes the horizontal line under the order's details; the second becomes the
    // vertical line between the two figures.
    m_lineView = makeRule(m_backView);
    m_shulineView = makeRule(m_backView);
    m_earningLable = util::makeLabel(m_backView, QStringLiteral("0.00"), {.size = 26, .color = Qt::red});
    m_predictLable = util::makeLabel(m_backView, predictText, {.size = 15, .color = style::lightGrey()});
    m_yearEarningLable = util::makeLabel(m_backView, QStringLiteral("0.0"), {.size = 26, .color = Qt::red});
    m_yearLable = util::makeLabel(m_backView, QStringLiteral("年化收益率(%)"),
                                  {.size = 15, .color = style::lightGrey()});
    // The stamp lies over the end of a long title.
    m_statusImageView->raise();
}

void InvestmentCardCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // Nothing is placed until the panel exists.
    if (!m_backView)
        return;
    const QRectF content = platform::bounds(contentView());
    // For example, a 320 by 180 content view gives a 300 by 170 panel at 10, 10.
    const QRectF panel(10, 10, content.width() - 20, content.height() - 10);
    platform::setFrame(m_backView, panel);
    const double w = panel.width();
    const double h = panel.height();

    platform::setFrame(m_backImageView, QRectF(0, 0, w, h));
    // The stamp is a 55-point square in the panel's top-right corner.
    platform::setFrame(m_statusImageView, QRectF(w - 55, 0, 55, 55));

    // One line, cut where it would run under the stamp's last ten points.
    const double titleHeight = m_titleLable->sizeHint().height();
    platform::setFrame(m_titleLable, QRectF(20, 10, w - 65, titleHeight));
    placeSized(m_menoryLable, 20, 10 + titleHeight + 10);
    placeSized(m_timeLable, 20, platform::frame(m_menoryLable).bottom() + 10);

    platform::setFrame(m_lineView, QRectF(5, 95, w - 10, 1));
    const double figuresTop = 95 + 1 + 15;
    // The vertical rule runs from y 110 to 15 points above the panel's bottom; with h = 170, it is
    // 45 points long.
    platform::setFrame(m_shulineView, QRectF(w / 2, 95 + 15, 1, h - 15 - (95 + 15)));

    // Each figure keeps to its half, 10 points clear of the line between them: a figure too wide for its
    // half is drawn smaller, never cut and never run into the other.
    const double half = w / 2 - 20 - 10;
    platform::fitFontToWidth(m_earningLable, 26, half);
    platform::fitFontToWidth(m_yearEarningLable, 26, half);
    // A smaller figure keeps the line of the full-size one, so the captions stay level.
    const double figureHeight = QFontMetrics(util::systemFont(26)).height();
    const auto placeFigure = [figureHeight](QLabel *label, double x, double y) {
        platform::setFrame(label, QRectF(x, y, label->sizeHint().width(), figureHeight));
    };
    placeFigure(m_earningLable, 20, figuresTop);
    // The caption sits right under the figure's fixed-height frame, so both captions share one
    // line.
    placeSized(m_predictLable, 20, platform::frame(m_earningLable).bottom());
    // The right column starts 20 points past the vertical rule; with w = 300, that is x 171.
    const double right = w / 2 + 1 + 20;
    placeFigure(m_yearEarningLable, right, figuresTop);
    placeSized(m_yearLable, right, platform::frame(m_yearEarningLable).bottom());
}

void InvestmentCardCell::getDataWithDict(const QJsonObject &dict)
{
    m_titleLable->setText(json::text(dict, QStringLiteral("goods_name")));
    m_menoryLable->setText(
        QStringLiteral("投资金额       %1元").arg(json::text(dict, QStringLiteral("buy_money"))));
    m_timeLable->setText(QStringLiteral("结息日   %1").arg(json::text(dict, QStringLiteral("end_time"))));
    m_earningLable->setText(json::text(dict, QStringLiteral("bts_yield")));
    m_yearEarningLable->setText(json::text(dict, QStringLiteral("yield")));
    // The status is stored before the stamp is chosen from it.
    setStatus(json::text(dict, QStringLiteral("order_status")));

    if (m_status == QLatin1String("1"))
        setStatusImage(QStringLiteral("Mmmmyuyue"));
    else if (m_status == QLatin1String("2"))
        setStatusImage(QStringLiteral("Mmmbq01"));
    else if (m_status == QLatin1String("3"))
        setStatusImage(QStringLiteral("Mmmyijiexi"));
    else if (m_status == QLatin1String("4"))
        setStatusImage(QStringLiteral("Mmmmduifu"));
    // Laid out at once, because the new texts change the sizeHints that placeSized and the font
    // fitting read.
    layoutSubviews();
}

void InvestmentCardCell::setStatusImage(const QString &name)
{
    // Kept so that statusImageName reports the stamp on show.
    m_statusImageName = name;
    m_statusImageView->setPixmap(imageNamed(name));
}
