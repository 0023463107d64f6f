/*
 * Draws a product gauge. paintEvent draws a fixed grey 240-degree arc and, over it, a thicker blue
 * arc for the sold share, while child labels carry the figures. The owner sets the properties,
 * calls initData once to build and place the labels, and later calls getData when the product
 * arrives. m_hasProduct, which only getData sets, decides whether any blue arc appears. initData
 * converts the angle properties to radians in place, so after it runs they no longer hold degrees.
 */
#include "PCCircle.h"

#include "core/model/UserModel.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/View.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The arc runs clockwise from 150° to 390°, that is 30°. With y pointing down, its 120° gap spans
// 30° to 150° through 90°, straight below the centre.
constexpr double kArcStart = 150;
constexpr double kArcSpan = 240;

// An arc clockwise on screen from `from` over `sweep` degrees, angles measured from the positive x axis.
void strokeArc(QPainter &p, const QPointF &centre, double radius, double from, double sweep, double width,
               const QColor &color)
{
    // Round caps give both arc ends rounded tips.
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The box is the square around the centre, so the arc is circular even in a non-square widget.
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Qt counts counter-clockwise in sixteenths of a degree.
    p.drawArc(box, qRound(-from * 16), qRound(-sweep * 16));
}

} // namespace

PCCircle::PCCircle(const QRectF &frame, QWidget *parent)
    : QWidget(parent), m_fillColor(style::brandBlue()), m_unfillColor(style::lightGrey())
{
    platform::setFrame(this, frame);
    // The widget paints no background of its own, so the parent shows around the arcs and labels.
    setAttribute(Qt::WA_TranslucentBackground);
}

void PCCircle::initData()
{
    const double w = width();
    const double h = height();
    // m is the half-side of the largest centred square, and it sizes the centre label.
    const double m = std::min(w, h) / 2;
    const double lw = m_lineWith;
    const double s = util::widthFactor();

    m_centerLable = util::makeLabel(this, QRectF(0, 0, 2 * m - 5, 2 * m - 20), QString(),
                                    {.color = style::brandBlue(), .alignment = Qt::AlignCenter});
    m_centerLable->setObjectName(QStringLiteral("gaugeCenter"));

    // The clamp keeps m_endAngle below inside the arc: a fraction of 1.4 becomes 1.
    m_percentage = std::clamp(m_percentage, 0.0f, 1.0f);
    // The radius keeps a stroke of width lw inside the widget. Example: at 300 by 300 with lw 15,
    // r = 150 - 7.5 = 142.5, and the centre font is 71.25.
    m_radius = float(std::min(h / 2 - lw / 2, w / 2 - lw / 2));
    const double r = m_radius;
    m_centerLable->setFont(util::systemFont(r / 2));
    // No figure shows until the product arrives (getData): a gauge still waiting, or whose product never
    // came, must not read as a product at 0% for 0 days.

    const double start = double(m_startAngle) * std::numbers::pi / 180;
    const double end = double(m_endInnerAngle) * std::numbers::pi / 180;
    // The fields are stored back as radians, so a second initData would convert them again.
    // Example: 150° and 390° become about 2.618 and 6.807.
    m_startAngle = float(start);
    m_endInnerAngle = float(end);
    // The end lies at the same fraction of the way between start and end: at 0.5 it is about 4.712
    // radians, which is 270°.
    m_endAngle = float(m_percentage * (end - start) + start);

    const util::LabelStyle small{
        .size = r / 7.5, .bold = true, .color = style::mediumGrey(), .alignment = Qt::AlignCenter};
    // The "0" label sits at the arc's left end. At 150° and r 142.5: x = 142.5 × (1 - 0.866) ≈
    // 19.1, and y = 71.25 + 142.5 + 15 = 228.75, just under the end and one line width lower.
    m_zeroPercentLable = util::makeLabel(
        this,
        QRectF(r + r * std::cos(start), r * std::sin(start) + (start > std::numbers::pi ? -r : r) + lw,
               2.1 * r / 7.5, 25),
        QString(), small);
    m_zeroPercentLable->setText(QStringLiteral("0"));
    // At 390°, sin is 0.5 and end > π, so labelsY is also 228.75: both end labels and the buyers
    // line share one line.
    const double labelsY = r * std::sin(end) + (end < std::numbers::pi ? -r : r) + lw;
    // The label keeps inside the gauge, which clips its children, and is as wide as "100%" in its bold
    // font where that is more than its design width, so that the "%" shows.
    const double hundredWidth = std::max(
        2.9 * r / 7.5,
        std::ceil(QFontMetricsF(util::boldSystemFont(small.size)).horizontalAdvance(QStringLiteral("100%"))) +
            1);
    // The right edge wins when the label would spill over it. At r 142.5 and w 300: 142.5 + 123.4
    // - 8 = 257.9 against 300 - 55.1 = 244.9, so x is 244.9.
    const double hundredX = std::min(r + r * std::cos(end) - 8, w - hundredWidth);
    m_hundredPercentLable =
        util::makeLabel(this, QRectF(hundredX, labelsY, hundredWidth, 25), QString(), small);
    m_hundredPercentLable->setText(QStringLiteral("100%"));
    // The buyers label spans the full width and is centred, so it lies under the gap, between the
    // two end labels.
    m_peoplePercentLable = util::makeLabel(
        this, QRectF(0, labelsY, w, 25), QString(),
        {.size = r / 7.5, .bold = true, .color = style::darkGrey(), .alignment = Qt::AlignCenter});
    m_peoplePercentLable->setObjectName(QStringLiteral("gaugePeople"));

    const QSizeF badge(120 * s, 20 * s);
    m_timeView = new QWidget(this);
    m_timeView->setObjectName(QStringLiteral("gaugeBadge"));
    // The badge is centred horizontally, with its bottom 15 points above the labels' line.
    platform::setFrame(m_timeView, QRectF((w - badge.width()) / 2, labelsY - 15 - badge.height(),
                                          badge.width(), badge.height()));
    auto *back = new QLabel(m_timeView);
    back->setPixmap(imageNamed(QStringLiteral("Homekuang")));
    back->setScaledContents(true);
    platform::setFrame(back, QRectF(QPointF(0, 0), badge));
    auto *clock = new QLabel(m_timeView);
    clock->setPixmap(imageNamed(QStringLiteral("Hometime")));
    clock->setScaledContents(true);
    const double icon = 10 * s;
    platform::setFrame(clock, QRectF(10, (badge.height() - icon) / 2, icon, icon));
    // The text starts after a 10-point margin, the icon and another 10 points.
    const double textX = 10 + icon + 10;
    m_timeLable = util::makeLabel(m_timeView, QRectF(textX, 0, badge.width() - textX, badge.height()),
                                  QString(), {.size = 14 * s, .color = Qt::white});
    m_timeLable->setObjectName(QStringLiteral("gaugeTerm"));
    m_timeLable->setText(QStringLiteral("期限：%1天").arg(m_dayStr));
    // The badge stays hidden until getData shows it.
    m_timeView->hide();

    // The name label starts 0 wide; placeName gives it its width and x.
    m_thingLable = util::makeLabel(this, QRectF(0, 45 * s, 0, 24), QString(),
                                   {.size = 20, .color = Qt::black, .alignment = Qt::AlignCenter});
    m_thingLable->setObjectName(QStringLiteral("gaugeName"));
    m_markLable = util::makeLabel(this, QRectF(0, 0, 30, 15), QString(),
                                  {.size = 14, .color = Qt::red, .alignment = Qt::AlignCenter});
    m_markLable->setText(QStringLiteral("推荐"));
    m_markLable->hide();
    // placeName runs now so the name and mark already have frames before any product arrives.
    placeName();
}

void PCCircle::placeName()
{
    if (!m_thingLable || !m_timeView || !m_timeLable)
        return;
    // The name stands centred 20 points left of the term text's centre, the mark just after it.
    const QRectF term = platform::frame(m_timeLable).translated(platform::frame(m_timeView).topLeft());
    const double nameWidth = QFontMetricsF(m_thingLable->font()).horizontalAdvance(m_thingLable->text()) + 2;
    QRectF name = platform::frame(m_thingLable);
    name.setWidth(nameWidth);
    // With a term centre of 165, the name is centred on 145.
    name.moveLeft(term.center().x() - 20 - nameWidth / 2);
    platform::setFrame(m_thingLable, name);
    const double markWidth = QFontMetricsF(m_markLable->font()).horizontalAdvance(m_markLable->text()) + 2;
    // The mark starts 5 after the name and shares the name's bottom edge.
    platform::setFrame(m_markLable, QRectF(name.right() + 5, name.bottom() - 15, markWidth, 15));
}

void PCCircle::getData()
{
    // Names up to 6 characters show whole. Longer ones keep their first 6 characters and gain
    // "..": an 8-character name shows as 6 characters plus "..".
    if (m_titleStr.size() < 7) {
        m_thingLable->setText(m_titleStr);
    } else {
        // The stored title itself is shortened, so titleStr() returns the cut form afterwards.
        m_titleStr = m_titleStr.left(6);
        m_thingLable->setText(m_titleStr + QStringLiteral(".."));
    }
    m_timeLable->setText(QStringLiteral("期限：%1天").arg(m_dayStr));
    m_peoplePercentLable->setText(m_peopleStr);
    m_timeView->show();
    m_markLable->show();
    // Set before update, so the repaint that follows already draws the blue arc.
    m_hasProduct = true;
    placeName();
    // The repaint is requested at the end, after the labels have changed.
    update();
}

double PCCircle::drawnFraction() const
{
    if (!m_hasProduct)
        return 0;
    // A percentage of exactly 0 falls back to the user model's share.
    const double q = m_percentage != 0 ? double(m_percentage) : double(UserModel::sharedModel().use_scale());
    // A non-finite share draws no blue arc.
    if (!std::isfinite(q))
        return 0;
    // Example: 1.3 becomes 1, a full 240-degree sweep; -0.2 becomes 0, and no arc is drawn.
    return std::clamp(q, 0.0, 1.0);
}

void PCCircle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Grey is painted first, so blue lies over it.
    drawMiddlecircle(p);
    drawOutCCircle(p);
}

void PCCircle::drawMiddlecircle(QPainter &p) const
{
    const double m = std::min(width(), height()) / 2.0;
    // The grey arc uses the fixed 150° start and 240° span. At 300 by 300 its radius is (300 - 4)
    // / 2 - 5 = 143.
    strokeArc(p, QPointF(m, m), (height() - 4) / 2.0 - 5, kArcStart, kArcSpan, 11, style::lightGrey());
}

void PCCircle::drawOutCCircle(QPainter &p) const
{
    const double m = std::min(width(), height()) / 2.0;
    const double sweep = blueArcSweep();
    // No sweep means no blue stroke at all.
    if (sweep <= 0)
        return;
    // At 300 by 300 this radius is also 143, so the 15-wide blue stroke covers the 11-wide grey
    // one along its length.
    strokeArc(p, QPointF(m, m), std::min(width() / 2.0 - 7, height() / 2.0 - 7), kArcStart, sweep, 15,
              style::brandBlue());
}
