// Draws every image the client names into resources/ as PNG at twice its size in points, and writes
// resources/images.cmake, the list the client's build compiles in.
//
// To add an image: write a function that draws it in points on a canvas of its size, add one line to
// kImages below, build and run this program, and commit the new PNG with images.cmake.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

// These colours are given as fractions from 0 to 1. kBlue is the one most images below fill or
// stroke with, so changing it restyles all of them on the next run.
const QColor kBlue = QColor::fromRgbF(0.24f, 0.67f, 0.93f);
const QColor kDarkBlue = QColor::fromRgbF(0.13f, 0.47f, 0.74f);
const QColor kPaleBlue = QColor::fromRgbF(0.90f, 0.96f, 1.0f);
const QColor kTabGrey = QColor::fromRgbF(0.6f, 0.6f, 0.6f);
const QColor kTextGrey = QColor::fromRgbF(0.45f, 0.45f, 0.45f);

// Text sizes are in points of the canvas. The painter in drawOne is scaled by kScale, so a
// 15-point font comes out 30 pixels high in the PNG.
QFont font(double pixelSize, bool bold = false)
{
    // If this family is not installed, Qt's font matching picks another, and the text in the PNGs
    // can then differ from one machine to another.
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    // Pixel sizes are whole numbers, so qRound turns the 8.5 asked for by drawCornerTag into 9.
    f.setPixelSize(qRound(pixelSize));
    f.setBold(bold);
    return f;
}

// Round caps and joins keep line ends and corners soft. The width is in points, because the
// painter is already scaled when the pen is used.
QPen strokePen(const QColor &color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// ---- the bars -------------------------------------------------------------------------------------------

void drawBack(QPainter &p, const QSizeF &)
{
    // The coordinates are fixed for the 20-point canvas; the size argument is ignored.
    p.setPen(strokePen(Qt::white, 2.2));
    p.drawPolyline(QPolygonF({QPointF(13, 3), QPointF(6, 10), QPointF(13, 17)}));
}

void drawTop(QPainter &p, const QSizeF &size)
{
    // The gradient runs from the top edge to the bottom edge over the whole height, from 8%
    // lighter than kBlue down to kBlue itself.
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, kBlue.lighter(108));
    gradient.setColorAt(1, kBlue);
    p.fillRect(QRectF(QPointF(0, 0), size), gradient);
}

// The message button of the home bar: an envelope.
void drawHomexx(QPainter &p, const QSizeF &)
{
    p.setPen(strokePen(Qt::white, 1.5));
    // The envelope's outline is 15 by 11 points, starting 1.5 points in from the left of the
    // 18-point canvas.
    const QRectF body(1.5, 4.5, 15, 11);
    p.drawRoundedRect(body, 1.5, 1.5);
    // The flap is a V from just inside the two top corners down to the middle. Insetting by half a
    // point starts it inside the rounded corners rather than on their curve.
    p.drawPolyline(QPolygonF(
        {body.topLeft() + QPointF(0.5, 0.5), QPointF(9, 11), body.topRight() + QPointF(-0.5, 0.5)}));
}

// ---- the tab bar: outlines in grey, the selected tab filled in blue --------------------------------------

void drawHouse(QPainter &p, const QSizeF &size, bool selected)
{
    // The roof's apex and the door are placed from the width, so the drawing stays centred on any
    // canvas width. For the 20-point tab icon the apex lands at x 10.
    const double w = size.width();
    const QColor color = selected ? kBlue : kTabGrey;
    // The roof is an open path, so it is only ever stroked, never filled.
    QPainterPath roof;
    roof.moveTo(1, 9);
    roof.lineTo(w / 2, 1.5);
    roof.lineTo(w - 1, 9);
    QPainterPath body;
    body.addRoundedRect(QRectF(3.5, 8, w - 7, 10.5), 1, 1);
    // The selected order matters: the body is filled first and the roof stroked over it. The door
    // is painted white last, so it cuts out of the blue body.
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(body);
        p.setPen(strokePen(color, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(roof);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(w / 2 - 2.2, 12.5, 4.4, 6), 1, 1);
    } else {
        p.setPen(strokePen(color, 1.5));
        p.drawPath(roof);
        p.drawPath(body);
        p.drawRoundedRect(QRectF(w / 2 - 2.2, 12.5, 4.4, 6), 1, 1);
    }
}

// Products: a coin with the yuan sign.
void drawCoin(QPainter &p, const QSizeF &size, bool selected)
{
    const QColor color = selected ? kBlue : kTabGrey;
    // The circle is square, side width minus 2, so it stays round on the 18 by 19.5 canvas. It
    // spans y 1.5 to 17.5.
    const QRectF circle(1, 1.5, size.width() - 2, size.width() - 2);
    // The yuan sign is white when the disc is filled and grey when only the ring is drawn.
    const QColor glyph = selected ? Qt::white : color;
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(circle);
    } else {
        p.setPen(strokePen(color, 1.5));
        p.drawEllipse(circle);
    }
    const QPointF c = circle.center();
    p.setPen(strokePen(glyph, 1.4));
    // The two diagonals meet at the stem's top, just above the centre; two bars then cross the
    // stem below.
    p.drawLine(QPointF(c.x() - 3.5, c.y() - 5), QPointF(c.x(), c.y() - 0.5));
    p.drawLine(QPointF(c.x() + 3.5, c.y() - 5), QPointF(c.x(), c.y() - 0.5));
    p.drawLine(QPointF(c.x(), c.y() - 0.5), QPointF(c.x(), c.y() + 5));
    p.drawLine(QPointF(c.x() - 3.5, c.y() + 0.8), QPointF(c.x() + 3.5, c.y() + 0.8));
    p.drawLine(QPointF(c.x() - 3.5, c.y() + 3.3), QPointF(c.x() + 3.5, c.y() + 3.3));
}

// Broker: a briefcase.
void drawBriefcase(QPainter &p, const QSizeF &size, bool selected)
{
    const double w = size.width();
    const QColor color = selected ? kBlue : kTabGrey;
    const QRectF body(1, 5.5, w - 2, 12.5);
    p.setPen(strokePen(color, 1.5));
    // The handle is drawn before any brush is set. A fresh painter has no brush, so the handle
    // stays an outline in both states.
    p.drawRoundedRect(QRectF(w / 2 - 3.5, 2, 7, 3.5), 1, 1);
    if (selected) {
        p.setBrush(color);
        p.drawRoundedRect(body, 2, 2);
        // On the filled body the strap and clasp are switched to white so they show. Unselected,
        // they keep the grey pen.
        p.setPen(strokePen(Qt::white, 1.4));
    } else {
        p.drawRoundedRect(body, 2, 2);
    }
    // The strap crosses the body at y 10.5, and the clasp is a short upright at the centre.
    p.drawLine(QPointF(1.5, 10.5), QPointF(w - 1.5, 10.5));
    p.drawLine(QPointF(w / 2, 9), QPointF(w / 2, 12));
}

// "我": a person.
void drawPerson(QPainter &p, const QSizeF &size, bool selected)
{
    const double w = size.width();
    const QColor color = selected ? kBlue : kTabGrey;
    // The 8-point head is centred on the width.
    const QRectF head(w / 2 - 4, 1.5, 8, 8);
    QPainterPath shoulders;
    shoulders.moveTo(1.5, 18.5);
    // The shoulders are a curve from one lower corner to the other, closed along the bottom so the
    // selected state can fill them flat.
    shoulders.cubicTo(1.5, 12, w - 1.5, 12, w - 1.5, 18.5);
    shoulders.closeSubpath();
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(head);
        p.drawPath(shoulders);
    } else {
        p.setPen(strokePen(color, 1.5));
        p.drawEllipse(head);
        p.drawPath(shoulders);
    }
}

// kImages holds plain function pointers taking a painter and a size. Each tab state therefore gets
// its own wrapper that fixes the selected flag.
void drawHome(QPainter &p, const QSizeF &s)
{
    drawHouse(p, s, false);
}
void drawHome1(QPainter &p, const QSizeF &s)
{
    drawHouse(p, s, true);
}
void drawFinancial(QPainter &p, const QSizeF &s)
{
    drawCoin(p, s, false);
}
void drawFinancial1(QPainter &p, const QSizeF &s)
{
    drawCoin(p, s, true);
}
void drawAgent(QPainter &p, const QSizeF &s)
{
    drawBriefcase(p, s, false);
}
void drawAgent1(QPainter &p, const QSizeF &s)
{
    drawBriefcase(p, s, true);
}
void drawPersonNormal(QPainter &p, const QSizeF &s)
{
    drawPerson(p, s, false);
}
void drawPerson1(QPainter &p, const QSizeF &s)
{
    drawPerson(p, s, true);
}

// ---- the share panel: white signs on blue discs ----------------------------------------------------------

void drawDisc(QPainter &p, const QSizeF &size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // The disc is inset half a point on each side, so its antialiased edge is not cut off by the
    // canvas border.
    p.drawEllipse(QRectF(QPointF(0.5, 0.5), size - QSizeF(1, 1)));
}

// Builds a chat bubble from an ellipse and a small triangular tail. The tail sits a quarter of the
// width in from the chosen side, with its tip 3 points outward and 2.5 points below the ellipse.
QPainterPath bubble(const QRectF &rect, bool tailLeft)
{
    QPainterPath path;
    path.addEllipse(rect);
    QPainterPath tail;
    // Example for rect (8, 10, 17, 14) with the tail on the left: x = 8 + 4.25 = 12.25. The tail's
    // corners are then (9.75, 21), (9.25, 26.5) and (14.75, 22).
    const double x = tailLeft ? rect.left() + rect.width() * 0.25 : rect.right() - rect.width() * 0.25;
    const double dx = tailLeft ? -3 : 3;
    tail.moveTo(x - 2.5, rect.bottom() - 3);
    tail.lineTo(x + dx, rect.bottom() + 2.5);
    tail.lineTo(x + 2.5, rect.bottom() - 2);
    tail.closeSubpath();
    // Uniting the two shapes gives one outline, so a stroke shows no seam where the tail joins the
    // ellipse.
    return path.united(tail);
}

// WeChat friends: two chat bubbles.
void drawShareWx(QPainter &p, const QSizeF &size)
{
    drawDisc(p, size);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The back bubble is filled plain white.
    p.drawPath(bubble(QRectF(8, 10, 17, 14), true));
    p.setPen(strokePen(kBlue, 1.2));
    // The front bubble is first drawn with a blue rim, still on the white brush, which separates
    // it from the back bubble where they overlap.
    p.drawPath(bubble(QRectF(16, 16, 16, 13), false));
    p.setPen(Qt::NoPen);
    // A copy inset by 0.6 points, with no pen, repaints the front bubble's inside white up to the
    // rim.
    p.drawPath(bubble(QRectF(16.6, 16.6, 14.8, 11.8), false));
    p.setBrush(kBlue);
    // The back bubble's two eyes are in full kBlue. The front bubble's eyes, drawn next, are 10%
    // lighter.
    p.drawEllipse(QPointF(13.5, 16.5), 1.2, 1.2);
    p.drawEllipse(QPointF(19.5, 16.5), 1.2, 1.2);
    p.setBrush(QColor(kBlue).lighter(110));
    p.drawEllipse(QPointF(21.5, 22.5), 1, 1);
    p.drawEllipse(QPointF(26.5, 22.5), 1, 1);
}

// QQ friends: a bubble with the letters.
void drawShareQq(QPainter &p, const QSizeF &size)
{
    drawDisc(p, size);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(bubble(QRectF(8, 9.5, 24, 19), true));
    p.setPen(kBlue);
    p.setFont(font(10, true));
    // The letters are centred on the same rect as the ellipse, so the tail below does not pull
    // them off centre.
    p.drawText(QRectF(8, 9.5, 24, 19), Qt::AlignCenter, QStringLiteral("QQ"));
}

// Moments: a camera shutter.
void drawSharePyq(QPainter &p, const QSizeF &size)
{
    drawDisc(p, size);
    const QPointF c(size.width() / 2, size.height() / 2);
    // The shutter's ring has a fixed radius of 11, centred on the 40-point canvas.
    const double r = 11;
    p.setPen(strokePen(Qt::white, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    // Each of the six strokes runs from a point on the ring to a point 4.5 from the centre, turned
    // a further 120 degrees. For i = 0 that is from (c.x + 11, c.y) to (c.x - 2.25, c.y + 3.9).
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        const QPointF outer(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        const QPointF inner(c.x() + 4.5 * std::cos(a + 2 * M_PI / 3),
                            c.y() + 4.5 * std::sin(a + 2 * M_PI / 3));
        p.drawLine(outer, inner);
    }
}

// SMS: a phone with a message.
void drawShareSj(QPainter &p, const QSizeF &size)
{
    drawDisc(p, size);
    p.setPen(strokePen(Qt::white, 1.6));
    p.setBrush(Qt::NoBrush);
    // The phone is an outline; the short stroke below it is the home button.
    p.drawRoundedRect(QRectF(12.5, 8, 15, 24), 2.5, 2.5);
    p.drawLine(QPointF(18, 28.5), QPointF(22, 28.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The message is a filled white card on the screen, with three blue dots drawn over it
    // afterwards.
    p.drawRoundedRect(QRectF(15, 12, 10, 7), 1.5, 1.5);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(17.5, 15.5), 0.8, 0.8);
    p.drawEllipse(QPointF(20, 15.5), 0.8, 0.8);
    p.drawEllipse(QPointF(22.5, 15.5), 0.8, 0.8);
}

// ---- the first-launch guide ------------------------------------------------------------------------------

void drawGuideSign(QPainter &p, const QPointF &c, int page)
{
    // The 5-point white outline set here is the default for pages 2 and 3; page 1 replaces it. Any
    // page number other than 1 or 2 gets the phone.
    p.setPen(strokePen(Qt::white, 5));
    p.setBrush(Qt::NoBrush);
    if (page == 1) {
        // Rising bars and a trend line.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The bars are 15 points wide at steps of 22, and all their bottoms sit at c.y + 26. For i
        // = 2 the bar starts at c.x + 14 and its top is at c.y - 20.
        const double heights[] = {22, 34, 46};
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(c.x() - 30 + i * 22, c.y() + 26 - heights[i], 15, heights[i]), 3, 3);
        // The trend line is stroked over the bars at a width of 4, with the brush cleared so the
        // polyline is not filled.
        p.setPen(strokePen(Qt::white, 4));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(c.x() - 34, c.y() - 10), QPointF(c.x() - 10, c.y() - 24),
                                  QPointF(c.x() + 6, c.y() - 16), QPointF(c.x() + 32, c.y() - 36)}));
    } else if (page == 2) {
        // A shield with a tick.
        QPainterPath shield;
        // The shield is symmetric: a straight shoulder on each side, then a curve down to a point
        // 40 below the centre.
        shield.moveTo(c.x(), c.y() - 40);
        shield.lineTo(c.x() + 32, c.y() - 28);
        shield.cubicTo(c.x() + 32, c.y() + 8, c.x() + 18, c.y() + 28, c.x(), c.y() + 40);
        shield.cubicTo(c.x() - 18, c.y() + 28, c.x() - 32, c.y() + 8, c.x() - 32, c.y() - 28);
        shield.closeSubpath();
        p.drawPath(shield);
        p.drawPolyline(QPolygonF(
            {QPointF(c.x() - 14, c.y()), QPointF(c.x() - 3, c.y() + 11), QPointF(c.x() + 16, c.y() - 12)}));
    } else {
        // A phone with a coin.
        p.drawRoundedRect(QRectF(c.x() - 26, c.y() - 42, 52, 84), 8, 8);
        // The short stroke near the phone's bottom is its button.
        p.drawLine(QPointF(c.x() - 6, c.y() + 32), QPointF(c.x() + 6, c.y() + 32));
        p.setPen(strokePen(Qt::white, 3.5));
        // The coin's centre is 6 points above c. The 30-point text box on the next line is centred
        // on the same point, from c.y - 21 to c.y + 9.
        p.drawEllipse(c + QPointF(0, -6), 15, 15);
        p.setFont(font(20, true));
        p.drawText(QRectF(c.x() - 15, c.y() - 21, 30, 30), Qt::AlignCenter, QStringLiteral("¥"));
    }
}

// Every guide page shares this layout. Vertical positions are fixed for the 568-point canvas; only
// the button and the page dots are placed from the bottom edge h.
void drawGuide(QPainter &p, const QSizeF &size, int page, const QString &headline, const QString &text)
{
    const double w = size.width();
    const double h = size.height();
    QLinearGradient background(0, 0, 0, h);
    background.setColorAt(0, Qt::white);
    background.setColorAt(1, kPaleBlue);
    p.fillRect(QRectF(0, 0, w, h), background);

    // Soft circles behind the sign.
    p.setPen(Qt::NoPen);
    // Two translucent circles around the sign are drawn largest first, so the smaller one sits
    // over the larger.
    p.setBrush(QColor(kBlue.red(), kBlue.green(), kBlue.blue(), 28));
    p.drawEllipse(QPointF(w / 2, 210), 118, 118);
    p.setBrush(QColor(kBlue.red(), kBlue.green(), kBlue.blue(), 45));
    p.drawEllipse(QPointF(w / 2, 210), 92, 92);
    // The disc's gradient runs from y 140 to 280, about the disc's own extent of 210 plus or minus
    // 68, so the whole range of colours falls on the disc.
    QLinearGradient disc(0, 140, 0, 280);
    disc.setColorAt(0, kBlue.lighter(112));
    disc.setColorAt(1, kDarkBlue);
    p.setBrush(disc);
    p.drawEllipse(QPointF(w / 2, 210), 68, 68);
    drawGuideSign(p, QPointF(w / 2, 210), page);

    p.setPen(kDarkBlue);
    p.setFont(font(28, true));
    // The headline is centred across the full width in a 40-point band.
    p.drawText(QRectF(0, 352, w, 40), Qt::AlignCenter, headline);
    p.setPen(kTextGrey);
    p.setFont(font(15));
    // The body text is inset 30 points each side and wraps. Its 48-point box fits two lines at 15
    // points, and the explicit newline in each text decides where the break falls.
    p.drawText(QRectF(30, 398, w - 60, 48), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);

    // Only the last page gets the button. On a 568-point canvas it spans y 450 to 494.
    if (page == 3) {
        const QRectF button(w / 2 - 80, h - 118, 160, 44);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRoundedRect(button, 22, 22);
        p.setPen(Qt::white);
        p.setFont(font(17, true));
        p.drawText(button, Qt::AlignCenter, QStringLiteral("立即体验"));
    }

    // Three page marks are spaced 18 points apart around the centre: at x 142, 160 and 178 on a
    // 320-point canvas.
    for (int i = 1; i <= 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i == page ? kBlue : QColor(200, 214, 226));
        const double x = w / 2 + (i - 2) * 18;
        // The current page is drawn as a 16 by 6 pill in kBlue, and the other pages as 3-point
        // dots.
        if (i == page)
            p.drawRoundedRect(QRectF(x - 8, h - 40 - 3, 16, 6), 3, 3);
        else
            p.drawEllipse(QPointF(x, h - 40), 3, 3);
    }
}

// Each guide image is one call to drawGuide with its page number and texts. The number chooses
// both the sign and whether the button is drawn.
void drawGuide1(QPainter &p, const QSizeF &s)
{
    drawGuide(p, s, 1, QStringLiteral("稳健收益"),
              QStringLiteral("精选固定收益理财产品\n期限清晰，收益看得见"));
}

void drawGuide2(QPainter &p, const QSizeF &s)
{
    drawGuide(p, s, 2, QStringLiteral("安全保障"),
              QStringLiteral("资金由第三方支付机构监管\n每一笔投资都安心"));
}

void drawGuide3(QPainter &p, const QSizeF &s)
{
    drawGuide(p, s, 3, QStringLiteral("轻松投资"), QStringLiteral("随时随地一键购买\n收益每日可查"));
}

// ---- login and registration ------------------------------------------------------------------------------

const QColor kNavy = QColor::fromRgbF(0.04f, 0.20f, 0.38f);
// These constants must be declared above the functions that use them, because the drawing
// functions refer to them by name.
const QColor kOrange = QColor::fromRgbF(1.0f, 0.60f, 0.16f);
const QColor kDeepOrange = QColor::fromRgbF(0.96f, 0.47f, 0.05f);

// Behind the login form: deep blue, lighter towards the bottom, with soft rings and a rising line.
void drawLoginBackground(QPainter &p, const QSizeF &size)
{
    // The canvas is the full screen, 320 by 568, and every shape below is placed from its width
    // and height.
    const double w = size.width();
    const double h = size.height();
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setColorAt(0, kNavy);
    // Three stops: navy at the top, dark blue by 60% of the height, and brand blue at the bottom
    // edge.
    gradient.setColorAt(0.6, kDarkBlue);
    gradient.setColorAt(1, kBlue);
    p.fillRect(QRectF(0, 0, w, h), gradient);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    // Five concentric rings around (0.85w, 0.12h), which is (272, 68.16) on 320 by 568, with radii
    // 60, 94, 128, 162 and 196. Their very faint white keeps them in the background.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(w * 0.85, h * 0.12), 60.0 + i * 34, 60.0 + i * 34);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 12));
    p.drawEllipse(QPointF(w * 0.1, h * 0.95), 140, 140);

    // The line rises from 70 points above the bottom on the left to 170 points above it on the
    // right, in two curves.
    QPainterPath line;
    line.moveTo(0, h - 70);
    line.cubicTo(w * 0.3, h - 60, w * 0.45, h - 120, w * 0.65, h - 110);
    line.cubicTo(w * 0.8, h - 102, w * 0.9, h - 150, w, h - 170);
    p.setPen(strokePen(QColor(255, 255, 255, 40), 1.5));
    p.drawPath(line);
    // The area under the line copies the line's path and closes it along the bottom edge, so the
    // region beneath the curve gets a faint wash.
    QPainterPath area = line;
    area.lineTo(w, h);
    area.lineTo(0, h);
    area.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 14));
    p.drawPath(area);
}

// The mark over the login form: a disc with a rising line, the name and the line of business.
void drawLoginLogo(QPainter &p, const QSizeF &size)
{
    const double w = size.width();
    // The disc's centre is 21 points down with a radius of 20, so it spans y 1 to 41, just above
    // the name's box that starts at 43.
    const QPointF c(w / 2, 21);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 20, 20);
    p.setPen(strokePen(kDarkBlue, 2.6));
    p.setBrush(Qt::NoBrush);
    // The rising line ends at (10, -7) from the centre. The next polyline is the arrow head at
    // that same end.
    p.drawPolyline(
        QPolygonF({c + QPointF(-11, 6), c + QPointF(-4, -1), c + QPointF(1, 4), c + QPointF(10, -7)}));
    p.drawPolyline(QPolygonF({c + QPointF(4, -7.5), c + QPointF(10.5, -7.5), c + QPointF(10.5, -1)}));

    p.setPen(Qt::white);
    p.setFont(font(21, true));
    p.drawText(QRectF(0, 43, w, 24), Qt::AlignCenter, QStringLiteral("Qelux"));
    p.setPen(QColor(255, 255, 255, 200));
    p.setFont(font(11));
    // The tagline is white at alpha 200, so it reads a little softer than the name above it.
    p.drawText(QRectF(0, 66, w, 14), Qt::AlignCenter, QStringLiteral("稳健 · 透明 · 安心"));
}

// The window's icon: the login mark's disc and rising line on a rounded square of a blue dark enough for a
// light panel and light enough for a dark one, so that its shape reads on either at a panel's small size.
void drawWindowIcon(QPainter &p, const QSizeF &size)
{
    // Using the shorter side keeps the square square even on a canvas that isn't. For the 64-point
    // icon s is 64, and the corner radius is 20% of s, 12.8.
    const double s = qMin(size.width(), size.height());
    const QRectF square(1, 1, s - 2, s - 2);
    QLinearGradient gradient(0, 0, 0, s);
    gradient.setColorAt(0, QColor::fromRgbF(0.16f, 0.53f, 0.82f));
    gradient.setColorAt(1, kDarkBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(square, s * 0.2, s * 0.2);

    const QPointF c(s / 2, s / 2);
    // The login mark's disc has a radius of 20: the same drawing, scaled.
    const double k = s * 0.3 / 20;
    p.setBrush(Qt::white);
    p.drawEllipse(c, 20 * k, 20 * k);
    p.setPen(strokePen(kDarkBlue, 3.2 * k));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF(
        {c + QPointF(-11, 6) * k, c + QPointF(-4, -1) * k, c + QPointF(1, 4) * k, c + QPointF(10, -7) * k}));
    p.drawPolyline(
        QPolygonF({c + QPointF(4, -7.5) * k, c + QPointF(10.5, -7.5) * k, c + QPointF(10.5, -1) * k}));
}

// A field's frame on the dark background: a thin white outline over a faint white fill.
void drawLoginBox(QPainter &p, const QSizeF &size)
{
    // Insetting by half a point keeps the whole 1-point outline inside the canvas. Without it,
    // half the stroke would fall outside and be lost.
    const QRectF r = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(255, 255, 255, 190), 1));
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawRoundedRect(r, 6, 6);
}

void drawLoginPerson(QPainter &p, const QSizeF &size)
{
    const double w = size.width();
    p.setPen(strokePen(Qt::white, 1.6));
    p.setBrush(Qt::NoBrush);
    // The head is a 9-point ring centred on the width.
    p.drawEllipse(QRectF(w / 2 - 4.5, 2, 9, 9));
    QPainterPath shoulders;
    shoulders.moveTo(2.5, 20);
    // Unlike the tab bar's person, these shoulders are left open and only stroked.
    shoulders.cubicTo(2.5, 13.5, w - 2.5, 13.5, w - 2.5, 20);
    p.drawPath(shoulders);
}

void drawLoginLock(QPainter &p, const QSizeF &size)
{
    const double w = size.width();
    p.setPen(strokePen(Qt::white, 1.6));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(w / 2 - 5, 10);
    shackle.lineTo(w / 2 - 5, 6.5);
    // The arc starts at the left side of its 10-point box, at 180 degrees, and sweeps -180. In Qt
    // that runs clockwise on screen, over the top, so the shackle's top sits at y 1.5.
    shackle.arcTo(QRectF(w / 2 - 5, 1.5, 10, 10), 180, -180);
    shackle.lineTo(w / 2 + 5, 10);
    p.drawPath(shackle);
    // The lock's body starts at y 10, where the shackle's two legs end.
    p.drawRoundedRect(QRectF(3, 10, w - 6, 10.5), 2, 2);
    p.drawLine(QPointF(w / 2, 14), QPointF(w / 2, 16.5));
}

// The main button of the account forms.
void drawLoginButton(QPainter &p, const QSizeF &size)
{
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, kOrange);
    gradient.setColorAt(1, kDeepOrange);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), 6, 6);
}

// A white row of the registration forms with hairlines above and below.
void drawRegisterBox(QPainter &p, const QSizeF &size)
{
    // The row is filled white first; the two 0.5-point hairlines, one pixel each at twice the
    // size, are then painted over its top and bottom edges.
    p.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    p.fillRect(QRectF(0, 0, size.width(), 0.5), QColor(221, 221, 221));
    p.fillRect(QRectF(0, size.height() - 0.5, size.width(), 0.5), QColor(221, 221, 221));
}

// The code button inside a registration row.
void drawRegisterCodeButton(QPainter &p, const QSizeF &size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), 4, 4);
}

// ---- settings and the account forms ----------------------------------------------------------------------

// The arrow at the right end of a row that opens something.
void drawRowArrow(QPainter &p, const QSizeF &size)
{
    p.setPen(strokePen(QColor(190, 190, 190), 1.6));
    const double h = size.height();
    // The arrow's point is at half the height, and its ends are 5.5 points above and below it.
    p.drawPolyline(QPolygonF({QPointF(2.5, h / 2 - 5.5), QPointF(7.5, h / 2), QPointF(2.5, h / 2 + 5.5)}));
}

// The code button over the trading-password reset's code row.
void drawCodeButton(QPainter &p, const QSizeF &size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    // The button is inset 2 points at the sides and 4 at top and bottom, so on the 80 by 40 canvas
    // it is 76 by 32.
    p.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(2, 4, -2, -4), 4, 4);
}

// The confirm button of the account's small forms.
void drawModifyButton(QPainter &p, const QSizeF &size)
{
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, kBlue.lighter(108));
    gradient.setColorAt(1, kBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), 5, 5);
}

// ---- the broker screens ---------------------------------------------------------------------------------

// The header's small mark before each caption: a pale ring with a dot.
void drawAgentBh(QPainter &p, const QSizeF &size)
{
    const QColor pale = QColor::fromRgbF(0.72f, 0.92f, 0.99f);
    p.setPen(strokePen(pale, 1.2));
    p.setBrush(Qt::NoBrush);
    // The ring is inset one point so its 1.2-point stroke stays on the 11-point canvas. A 2-point
    // dot then sits at its centre.
    p.drawEllipse(QRectF(QPointF(1, 1), size - QSizeF(2, 2)));
    p.setPen(Qt::NoPen);
    p.setBrush(pale);
    p.drawEllipse(QPointF(size.width() / 2, size.height() / 2), 2, 2);
}

// The divider between the two figures: a white hairline fading at both ends.
void drawAgentLine(QPainter &p, const QSizeF &size)
{
    // The gradient runs along the height of the 1-point-wide canvas: transparent at both ends and
    // most opaque, alpha 170, at the middle.
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(255, 255, 255, 0));
    gradient.setColorAt(0.5, QColor(255, 255, 255, 170));
    gradient.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(QPointF(0, 0), size), gradient);
}

// A grey hairline: row dividers and the list rows' bottom line.
void drawAgentCellLine(QPainter &p, const QSizeF &size)
{
    p.fillRect(QRectF(QPointF(0, 0), size), QColor(221, 221, 221));
}

// ---- home and products ---------------------------------------------------------------------------------

// The shield before the home tab's note on the safety of funds.
void drawHomeaq(QPainter &p, const QSizeF &)
{
    QPainterPath shield;
    // The shield is the same shape as the guide's, scaled down to the 15-point canvas and filled
    // rather than stroked.
    shield.moveTo(7.5, 1);
    shield.lineTo(13.5, 3.2);
    shield.cubicTo(13.5, 9, 11, 12.5, 7.5, 14);
    shield.cubicTo(4, 12.5, 1.5, 9, 1.5, 3.2);
    shield.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPath(shield);
    p.setPen(strokePen(Qt::white, 1.3));
    // The white tick is drawn over the filled shield.
    p.drawPolyline(QPolygonF({QPointF(4.8, 7.6), QPointF(6.8, 9.6), QPointF(10.4, 5.6)}));
}

// The unread mark over the message button.
void drawHomedian1(QPainter &p, const QSizeF &size)
{
    // A white 1-point ring around the red dot keeps it apart from whatever it is laid over.
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(QColor(236, 48, 12));
    p.drawEllipse(QRectF(QPointF(0.5, 0.5), size - QSizeF(1, 1)));
}

// The badge behind the featured product's term.
void drawHomekuang(QPainter &p, const QSizeF &size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // A corner radius of half the height gives fully round ends whatever the badge's width.
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), size.height() / 2, size.height() / 2);
}

// The clock on the term badge.
void drawHometime(QPainter &p, const QSizeF &)
{
    p.setPen(strokePen(Qt::white, 1.1));
    p.drawEllipse(QRectF(0.8, 0.8, 8.4, 8.4));
    // The clock's hands are one polyline: up from the centre to 12, and out towards about 4.
    p.drawPolyline(QPolygonF({QPointF(5, 2.6), QPointF(5, 5), QPointF(6.8, 6.2)}));
}

// What the banner shows until an advert's picture has arrived.
void drawBanner(QPainter &p, const QSizeF &size)
{
    // The gradient runs along the diagonal, from pale blue at the top left to a much lighter kBlue
    // at the bottom right.
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, kPaleBlue);
    gradient.setColorAt(1, kBlue.lighter(140));
    p.fillRect(QRectF(QPointF(0, 0), size), gradient);
    p.setPen(Qt::white);
    p.setFont(font(28, true));
    p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, QStringLiteral("Qelux"));
}

// The hairline under the product list's strip.
void drawFinancialLine(QPainter &p, const QSizeF &size)
{
    p.fillRect(QRectF(QPointF(0, 0), size), QColor(221, 221, 221));
}

// The row icons: blue line drawings on 20 points.
void drawAgentYj(QPainter &p, const QSizeF &)
{
    // A coin with the yuan sign.
    p.setPen(strokePen(kBlue, 1.5));
    p.setBrush(Qt::NoBrush);
    // This coin shows only three strokes of the yuan sign plus a single bar, fitted to 20 points.
    p.drawEllipse(QRectF(2, 2, 16, 16));
    p.drawLine(QPointF(7, 6), QPointF(10, 10));
    p.drawLine(QPointF(13, 6), QPointF(10, 10));
    p.drawLine(QPointF(10, 10), QPointF(10, 15));
    p.drawLine(QPointF(7, 11), QPointF(13, 11));
}

void drawAgentJy(QPainter &p, const QSizeF &)
{
    // A chart rising.
    p.setPen(strokePen(kBlue, 1.5));
    // The axes are an L along the left and bottom; the next polyline is the rising line within
    // them.
    p.drawPolyline(QPolygonF({QPointF(2, 3), QPointF(2, 18), QPointF(18, 18)}));
    p.drawPolyline(QPolygonF({QPointF(5, 14), QPointF(9, 9), QPointF(12, 12), QPointF(17, 5)}));
}

void drawAgentKh(QPainter &p, const QSizeF &)
{
    // Two people.
    p.setPen(strokePen(kBlue, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 6.5), 3.5, 3.5);
    // drawArc's angles are in sixteenths of a degree. 0 to 180 times 16 is the upper half of the
    // ellipse, which reads as a pair of shoulders.
    p.drawArc(QRectF(2, 11, 12, 12), 0, 180 * 16);
    p.drawEllipse(QPointF(14.5, 7.5), 2.5, 2.5);
    p.drawArc(QRectF(11, 12, 8, 9), 0, 180 * 16);
}

// The share mark of the first row: an arrow leaving a box.
void drawAgentJx(QPainter &p, const QSizeF &)
{
    // This icon uses its own blue, not kBlue.
    const QColor blue = QColor(0, 150, 237);
    p.setPen(strokePen(blue, 1.3));
    p.setBrush(Qt::NoBrush);
    // The box is left open at the top right, where the arrow leaves it.
    p.drawPolyline(
        QPolygonF({QPointF(5, 3), QPointF(1, 3), QPointF(1, 12), QPointF(12, 12), QPointF(12, 9)}));
    // The arrow's shaft runs from inside the box up to the top-right corner, and the arrow head is
    // drawn at that corner.
    p.drawLine(QPointF(5, 9), QPointF(13.5, 1.5));
    p.drawPolyline(QPolygonF({QPointF(9, 1.5), QPointF(13.5, 1.5), QPointF(13.5, 6)}));
}

// The dimming under an open share panel.
void drawShareMb(QPainter &p, const QSizeF &size)
{
    // Black at alpha 110 darkens whatever lies under it without hiding it.
    p.fillRect(QRectF(QPointF(0, 0), size), QColor(0, 0, 0, 110));
}

// The tab strip of the two-tab lists: white with a hairline at the bottom.
void drawCommissionKuang(QPainter &p, const QSizeF &size)
{
    p.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    // The hairline is the bottom 0.5 point of the strip, one pixel at twice the size.
    p.fillRect(QRectF(0, size.height() - 0.5, size.width(), 0.5), QColor(221, 221, 221));
}

// The underline of the current tab.
// ---- investments, order detail and vouchers --------------------------------------------------------------

const QColor kRed = QColor::fromRgbF(0.91f, 0.27f, 0.24f);
const QColor kHairline = QColor(226, 226, 226);

// The white panel of an investment card, with a faint outline.
void drawMmmmbox(QPainter &p, const QSizeF &size)
{
    // The outline is inset half a point, as in drawLoginBox, so the whole line stays on the
    // canvas.
    const QRectF r = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kHairline, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 4, 4);
}

// A card's status stamp: a ribbon across its top-right corner with the status in it.
void drawStamp(QPainter &p, const QSizeF &size, const QColor &color, const QString &text)
{
    // The ribbon is the band between two diagonals cut across the top-right corner: one 18 points
    // in from the corner and the other 40 points in, along both edges.
    const double w = size.width();
    QPainterPath ribbon;
    ribbon.moveTo(w - 40, 0);
    ribbon.lineTo(w - 18, 0);
    ribbon.lineTo(w, 18);
    ribbon.lineTo(w, 40);
    ribbon.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(ribbon);
    // The translate and rotate are undone by restore, so nothing drawn after the stamp inherits
    // them.
    p.save();
    // The text's centre is at 14.5 points left and down from the corner. That is halfway between
    // the two diagonals: 14.5 + 14.5 = 29, midway between 18 and 40.
    p.translate(w - 14.5, 14.5);
    p.rotate(45);
    p.setPen(Qt::white);
    p.setFont(font(9, true));
    // The 40 by 13 text box is centred on the origin, so after the 45-degree turn the text runs
    // along the ribbon.
    p.drawText(QRectF(-20, -6.5, 40, 13), Qt::AlignCenter, text);
    p.restore();
}

// Each status stamp is drawStamp with its own colour and text, wrapped to fit the signature
// kImages needs.
void drawMmmbq01(QPainter &p, const QSizeF &s)
{
    drawStamp(p, s, kBlue, QStringLiteral("计息中"));
}
void drawHIstorybq(QPainter &p, const QSizeF &s)
{
    drawStamp(p, s, kTabGrey, QStringLiteral("历史"));
}
void drawMmmmyuyue(QPainter &p, const QSizeF &s)
{
    drawStamp(p, s, kOrange, QStringLiteral("预约中"));
}
void drawMmmyijiexi(QPainter &p, const QSizeF &s)
{
    drawStamp(p, s, QColor::fromRgbF(0.30f, 0.69f, 0.31f), QStringLiteral("已结息"));
}
void drawMmmmduifu(QPainter &p, const QSizeF &s)
{
    drawStamp(p, s, kRed, QStringLiteral("已兑付"));
}

// The frame of the order detail's status tag: a thin red outline.
void drawKuang(QPainter &p, const QSizeF &size)
{
    p.setPen(QPen(kRed, 1));
    p.setBrush(Qt::NoBrush);
    // The outline is inset half a point so the 1-point red line stays wholly on the canvas.
    p.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

// The order detail's light button: white with a blue outline.
void drawBtn01(QPainter &p, const QSizeF &size)
{
    p.setPen(QPen(kBlue, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

// The order detail's main button: filled blue.
void drawBnt(QPainter &p, const QSizeF &size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), 5, 5);
}

// The dot before a section title.
void drawDian(QPainter &p, const QSizeF &size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // The dot fills the whole 5-point canvas.
    p.drawEllipse(QRectF(QPointF(0, 0), size));
}

// A voucher: a red-orange ticket with a pale strip for the minimum amount and a stub on the right,
// perforated where the stub is torn off.
void drawVoucherYhq(QPainter &p, const QSizeF &size)
{
    // The stub's tear line is at 70 points in from the right edge.
    const double w = size.width();
    const double h = size.height();
    QLinearGradient gradient(0, 0, w, 0);
    gradient.setColorAt(0, kDeepOrange);
    gradient.setColorAt(1, kOrange);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(0, 0, w, h), 5, 5);
    p.setBrush(QColor(255, 246, 236));
    // The pale strip starts 2 points past a third of the width and ends 2 points before the tear
    // line. For w = 300 it runs from x 102, 126 wide, to x 228, at y 44 to 66.
    p.drawRoundedRect(QRectF(w / 3 + 2, 44, w - w / 3 - 74, 22), 3, 3);
    p.setBrush(Qt::white);
    // Perforation dots are placed every 8 points from y 4. On the 70-point-high voucher that gives
    // nine dots, the last at y 68.
    for (double y = 4; y < h; y += 8)
        p.drawEllipse(QPointF(w - 70, y), 1.6, 1.6);
    // The two 5-point discs are centred on the top and bottom edges, so only half of each lands on
    // the canvas, showing as white notches at the tear line.
    p.drawEllipse(QPointF(w - 70, 0), 5, 5);
    p.drawEllipse(QPointF(w - 70, h), 5, 5);
}

// The underline of the selected tab.
void drawCommissionXz(QPainter &p, const QSizeF &size)
{
    p.fillRect(QRectF(QPointF(0, 0), size), kBlue);
}

// The badge of the expected commission: a pale disc with a blue ring.
void drawCommissionQuan(QPainter &p, const QSizeF &size)
{
    p.setPen(strokePen(kBlue.lighter(130), 1.5));
    p.setBrush(kPaleBlue);
    // The disc is inset 6 points on each side: 68 points across on the 80-point canvas.
    p.drawEllipse(QRectF(QPointF(6, 6), size - QSizeF(12, 12)));
}

// The corner tags of the client trades: a ribbon across the top right corner.
void drawCornerTag(QPainter &p, const QSizeF &size, const QColor &colour, const QString &text)
{
    // The corner tag is laid out in fractions of the canvas. On 60 by 60 the band runs between
    // (18, 0)–(60, 42) and (36, 0)–(60, 24).
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(
        QPolygonF({QPointF(size.width() * 0.3, 0), QPointF(size.width() * 0.6, 0),
                   QPointF(size.width(), size.height() * 0.4), QPointF(size.width(), size.height() * 0.7)}));
    p.save();
    // The text's centre at (0.725w, 0.275h) is midway between the band's two edges. On 60 points
    // that is (43.5, 16.5), where 16.5 + 16.5 = 33 lies halfway between 24 and 42.
    p.translate(size.width() * 0.725, size.height() * 0.275);
    p.rotate(45);
    p.setPen(Qt::white);
    p.setFont(font(8.5, true));
    p.drawText(QRectF(-22, -6, 44, 12), Qt::AlignCenter, text);
    p.restore();
}

void drawClientBq(QPainter &p, const QSizeF &size)
{
    drawCornerTag(p, size, kBlue, QStringLiteral("计息中"));
}

void drawClientBq01(QPainter &p, const QSizeF &size)
{
    drawCornerTag(p, size, QColor(160, 160, 160), QStringLiteral("已结息"));
}

// The small arrow of the product list's drop-downs.
void drawFinancialTip(QPainter &p, const QSizeF &size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kTabGrey);
    // A grey triangle pointing down: the full width at the top, narrowing to the middle of the
    // bottom edge.
    p.drawPolygon(
        QPolygonF({QPointF(0, 0), QPointF(size.width(), 0), QPointF(size.width() / 2, size.height())}));
}

// The round icons of the product detail's rows.
void drawDetailIcon(QPainter &p, const QSizeF &size, const QColor &colour)
{
    // The coloured disc is drawn here. The function leaves a white 1.4-point pen and no brush, so
    // each caller draws its sign afterwards as white outlines.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(QPointF(0, 0), size));
    p.setPen(strokePen(Qt::white, 1.4));
    p.setBrush(Qt::NoBrush);
}

void drawDetailProduct(QPainter &p, const QSizeF &size)
{
    drawDetailIcon(p, size, kBlue);
    // A page with two text lines, placed for the 22-point icon.
    p.drawRect(QRectF(7, 5.5, 8, 11));
    p.drawLine(QPointF(9, 9), QPointF(13, 9));
    p.drawLine(QPointF(9, 12), QPointF(13, 12));
}

void drawDetailSafety(QPainter &p, const QSizeF &size)
{
    drawDetailIcon(p, size, QColor(61, 198, 0));
    // The shield here is only outlined, in white on the green disc.
    QPainterPath shield;
    shield.moveTo(11, 4.5);
    shield.lineTo(16, 6.5);
    shield.cubicTo(16, 12, 14, 15.5, 11, 17.5);
    shield.cubicTo(8, 15.5, 6, 12, 6, 6.5);
    shield.closeSubpath();
    p.drawPath(shield);
}

void drawDetailBuy(QPainter &p, const QSizeF &size)
{
    drawDetailIcon(p, size, QColor(237, 126, 0));
    // A head and, below it, the upper half of an ellipse for the shoulders; the arc's angles are
    // in sixteenths of a degree.
    p.drawEllipse(QRectF(8.5, 4.5, 5, 5));
    p.drawArc(QRectF(5.5, 11, 11, 10), 0, 180 * 16);
}

// ---- the broker application and the business card ------------------------------------------------------

// The application's main button, also the SMS promotion's send button: brand blue with rounded ends.
void drawJoinAgentBtn(QPainter &p, const QSizeF &size)
{
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, kBlue.lighter(110));
    gradient.setColorAt(1, kBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), 5, 5);
}

// The plus sign over the business-card area: a white plus on a soft blue disc.
void drawAgenttianjia(QPainter &p, const QSizeF &size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(0.51f, 0.61f, 0.80f));
    p.drawEllipse(QRectF(QPointF(0, 0), size));
    // The plus scales with the icon. On 25 points the pen is 2.5 wide and each arm reaches 6.75
    // from the centre.
    p.setPen(strokePen(Qt::white, size.width() / 10));
    const QPointF c(size.width() / 2, size.height() / 2);
    const double arm = size.width() * 0.27;
    p.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
    p.drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
}

// ---- top-up, withdrawal and the bank card ---------------------------------------------------------------

// The row of the card payment: white with hairlines above and below.
void drawCongboxr(QPainter &p, const QSizeF &size)
{
    // The card-payment row reuses the registration row, so both look the same and change together.
    drawRegisterBox(p, size);
}

// The failure sign of the money result page: a red disc with a white cross.
void drawCongsb(QPainter &p, const QSizeF &size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1));
    // The cross's pen is 1/11 of the width. The arms run between 33% and 67% of it: on 54 points
    // from 17.82 to 36.18.
    p.setPen(strokePen(Qt::white, size.width() / 11));
    const double a = size.width() * 0.33;
    const double b = size.width() - a;
    p.drawLine(QPointF(a, a), QPointF(b, b));
    p.drawLine(QPointF(b, a), QPointF(a, b));
}

// The bank card of "我的银行卡": a blue card with a chip and faint rings.
void drawYinhangbox(QPainter &p, const QSizeF &size)
{
    const QRectF card(QPointF(0, 0), size);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, kBlue);
    gradient.setColorAt(1, kDarkBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(card, 10, 10);
    // The clip keeps the thick ring from spilling past the card's edge. restore removes the clip
    // before the chip is drawn. The clip is the plain rectangle, not the rounded outline.
    p.save();
    p.setClipRect(card);
    p.setPen(strokePen(QColor(255, 255, 255, 30), 12));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(size.width() - 40, 30), 60, 60);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 120));
    // The chip's position is fixed for the 180-point-high card, 16 points in from the left.
    p.drawRoundedRect(QRectF(16, 154, 22, 16), 3, 3);
}

// The stripe behind a card's limits: a darker band.
void drawYinhangka(QPainter &p, const QSizeF &size)
{
    // A dark translucent fill, alpha 70, that darkens whatever the card shows under it.
    p.fillRect(QRectF(QPointF(0, 0), size), QColor(0, 40, 80, 70));
}

// The chosen payment method of a top-up: a blue disc with a white dot.
void drawChoOn(QPainter &p, const QSizeF &size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setBrush(Qt::white);
    // The white dot's radius is a fifth of the size: 2.8 points on the 14-point canvas.
    p.drawEllipse(QPointF(size.width() / 2, size.height() / 2), size.width() / 5, size.height() / 5);
}

// The top-up button of the balance screen: white with a blue outline.
void drawChongzhiBtn(QPainter &p, const QSizeF &size)
{
    p.setPen(strokePen(kBlue, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

// ---- payment and card binding -----------------------------------------------------------------------------

// The payment choice: a ring, filled in blue with a white dot when chosen, in the middle of its button.
void drawEnsureCircle(QPainter &p, const QSizeF &size, bool on)
{
    // The ring has a fixed radius of 8 at the centre of its canvas, so the wider 60 by 50 button
    // only adds empty space around it.
    const QPointF centre(size.width() / 2, size.height() / 2);
    const double radius = 8;
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(centre, radius, radius);
        p.setBrush(Qt::white);
        p.drawEllipse(centre, 3.2, 3.2);
        return;
    }
    p.setPen(strokePen(QColor(190, 190, 190), 1.2));
    p.setBrush(Qt::white);
    // The off ring's radius is 7.4, so its 1.2-point stroke ends at about the same outer edge, 8,
    // as the filled disc.
    p.drawEllipse(centre, radius - 0.6, radius - 0.6);
}

void drawEnsureCircleOn(QPainter &p, const QSizeF &size)
{
    drawEnsureCircle(p, size, true);
}

void drawEnsureCircleOff(QPainter &p, const QSizeF &size)
{
    drawEnsureCircle(p, size, false);
}

// The placeholder of a bank's logo: a grey card with a chip and the word "银行".
void drawBankImage(QPainter &p, const QSizeF &size)
{
    // The card sits 16 points in and 6 from the top and bottom. On 40 points high it is 28 tall.
    const QRectF card(16, 6, 40, size.height() - 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(205, 212, 220));
    p.drawRoundedRect(card, 3, 3);
    p.setBrush(QColor(240, 200, 90));
    p.drawRoundedRect(QRectF(card.left() + 5, card.top() + 8, 9, 7), 1.5, 1.5);
    p.setBrush(Qt::white);
    // A white stripe 9 points above the card's bottom edge.
    p.drawRect(QRectF(card.left(), card.bottom() - 9, card.width(), 2.5));
    p.setPen(kTextGrey);
    p.setFont(font(13, true));
    // The word is placed in the space right of the card, from x 60, 36 points wide on the
    // 100-point canvas, and centred vertically.
    p.drawText(QRectF(card.right() + 4, 0, size.width() - card.right() - 4, size.height()),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("银行"));
}

// The frame around the trading-password field of the payment sheets.
void drawHomePaykuang(QPainter &p, const QSizeF &size)
{
    p.setPen(strokePen(QColor(205, 205, 205), 1));
    p.setBrush(Qt::white);
    // The frame is inset half a point on each side, so its 1-point line stays on the canvas.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 4, 4);
}

// The main button of the card-binding form.
void drawTixian(QPainter &p, const QSizeF &size)
{
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, kBlue.lighter(110));
    gradient.setColorAt(1, kBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), 5, 5);
}

// ---- the purchase road -----------------------------------------------------------------------------------

// The voucher check box of the order confirmation: a rounded square, ticked in brand blue or empty grey.
void drawEnsureSelecton(QPainter &p, const QSizeF &size)
{
    const QRectF box(1, 1, size.width() - 2, size.height() - 2);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(box, 3, 3);
    p.setPen(strokePen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    // The tick's points are fractions of the size. On 20 points they are (5, 10.4), (8.6, 14) and
    // (15.2, 6.4).
    p.drawPolyline(QPolygonF({QPointF(size.width() * 0.25, size.height() * 0.52),
                              QPointF(size.width() * 0.43, size.height() * 0.70),
                              QPointF(size.width() * 0.76, size.height() * 0.32)}));
}

void drawEnsureSelectoff(QPainter &p, const QSizeF &size)
{
    p.setPen(strokePen(QColor(190, 190, 190), 1.2));
    p.setBrush(Qt::white);
    // The off box has the same rounded square as the on box, inset one point, outlined grey on
    // white.
    p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 3, 3);
}

// The purchase-success mark: a green disc with a white tick.
void drawCongcg(QPainter &p, const QSizeF &size)
{
    const QRectF disc(1, 1, size.width() - 2, size.height() - 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(76, 185, 68));
    p.drawEllipse(disc);
    // The tick's pen is 8% of the width: 4.32 points on the 54-point mark. Its points are
    // fractions of the size, so it scales with the canvas.
    p.setPen(strokePen(Qt::white, size.width() * 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(size.width() * 0.27, size.height() * 0.52),
                              QPointF(size.width() * 0.44, size.height() * 0.68),
                              QPointF(size.width() * 0.74, size.height() * 0.35)}));
}

// ---- the list --------------------------------------------------------------------------------------------

// ---- the "我" tab, "更多" and the about page ----------------------------------------------------------

const QColor kOrangeIcon = QColor(247, 152, 57);
const QColor kGreenIcon = QColor(76, 187, 120);
const QColor kRedIcon = QColor(235, 87, 87);
const QColor kPurpleIcon = QColor(140, 110, 220);
const QColor kChevronGrey = QColor(190, 190, 190);

// The header of "我": the brand blue deepening downwards, with two faint rings.
void drawHudBack(QPainter &p, const QSizeF &size)
{
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, kBlue.lighter(112));
    gradient.setColorAt(1, kDarkBlue);
    p.fillRect(QRectF(QPointF(0, 0), size), gradient);
    p.setPen(strokePen(QColor(255, 255, 255, 28), 14));
    p.setBrush(Qt::NoBrush);
    // Two faint thick rings off to the right, placed from the right edge, so they move with the
    // header's width.
    p.drawEllipse(QPointF(size.width() - 30, 40), 70, 70);
    p.drawEllipse(QPointF(size.width() - 80, 170), 45, 45);
}

// A small calendar page.
void drawYesterday(QPainter &p, const QSizeF &size)
{
    const QColor pale = QColor::fromRgbF(0.72f, 0.92f, 0.99f);
    p.setPen(strokePen(pale, 1.2));
    p.setBrush(Qt::NoBrush);
    // The page is outlined from y 2.5 to leave room above for the two binding marks at x 4 and
    // width minus 4.
    p.drawRoundedRect(QRectF(1, 2.5, size.width() - 2, size.height() - 3.5), 1.5, 1.5);
    p.drawLine(QPointF(1, 6), QPointF(size.width() - 1, 6));
    p.drawLine(QPointF(4, 1), QPointF(4, 3.5));
    p.drawLine(QPointF(size.width() - 4, 1), QPointF(size.width() - 4, 3.5));
}

void drawChevron(QPainter &p, const QSizeF &size, const QColor &color, double width)
{
    p.setPen(strokePen(color, width));
    // The chevron is inset by the pen's own width, so its round caps stay inside the canvas.
    const double inset = width;
    p.drawPolyline(QPolygonF({QPointF(inset, inset), QPointF(size.width() - inset, size.height() / 2),
                              QPointF(inset, size.height() - inset)}));
}

void drawMyRightTT(QPainter &p, const QSizeF &size)
{
    // The pale chevron is for dark headers and the grey one for white rows; both share
    // drawChevron's shape.
    drawChevron(p, size, QColor::fromRgbF(0.72f, 0.92f, 0.99f), 1.5);
}

void drawMyRightT(QPainter &p, const QSizeF &size)
{
    drawChevron(p, size, kChevronGrey, 1.4);
}

// A menu icon: a coloured rounded square with a white sign.
void drawIconBase(QPainter &p, const QSizeF &size, const QColor &color)
{
    // The corner radius is 26% of the width. The white pen left set here is sized to the icon, and
    // callers after scaleSign replace it.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(QPointF(0.5, 0.5), size - QSizeF(1, 1)), size.width() * 0.26,
                      size.width() * 0.26);
    p.setPen(strokePen(Qt::white, size.width() / 14));
    p.setBrush(Qt::NoBrush);
}

// The sign in a square of 24 points, scaled to the icon.
void scaleSign(QPainter &p, const QSizeF &size)
{
    // After this call every coordinate, and every pen width set afterwards, is in a 24-unit
    // square. On 25 points that is 1.04 points per unit, on 35 about 1.46, on 30 1.25. Nothing
    // restores the scale, since drawOne gives each image a new painter.
    p.scale(size.width() / 24, size.height() / 24);
}

void drawMyAllmoney(QPainter &p, const QSizeF &size)
{
    drawIconBase(p, size, kOrangeIcon);
    scaleSign(p, size);
    p.setPen(strokePen(Qt::white, 1.6));
    p.drawEllipse(QPointF(12, 12), 7, 7);
    p.setFont(font(9, true));
    // The 9-point font is scaled along with everything else, so the sign grows with the icon.
    p.drawText(QRectF(5, 5, 14, 14), Qt::AlignCenter, QStringLiteral("¥"));
}

void drawMyLicai(QPainter &p, const QSizeF &size)
{
    drawIconBase(p, size, kBlue);
    scaleSign(p, size);
    p.setPen(strokePen(Qt::white, 1.8));
    p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(10, 11), QPointF(13, 14), QPointF(19, 7)}));
    p.drawPolyline(QPolygonF({QPointF(15, 7), QPointF(19, 7), QPointF(19, 11)}));
}

void drawMyCount(QPainter &p, const QSizeF &size)
{
    drawIconBase(p, size, kRedIcon);
    scaleSign(p, size);
    p.setPen(strokePen(Qt::white, 1.6));
    QPainterPath ticket;
    ticket.addRoundedRect(QRectF(4, 7, 16, 10), 1.5, 1.5);
    p.drawPath(ticket);
    p.drawLine(QPointF(14, 8.5), QPointF(14, 15.5));
}

void drawMyYinHang(QPainter &p, const QSizeF &size)
{
    drawIconBase(p, size, kGreenIcon);
    scaleSign(p, size);
    p.setPen(strokePen(Qt::white, 1.6));
    p.drawRoundedRect(QRectF(4, 6.5, 16, 11), 1.5, 1.5);
    p.drawLine(QPointF(4, 10), QPointF(20, 10));
    p.drawLine(QPointF(7, 14.5), QPointF(11, 14.5));
}

void drawMyTwoweima(QPainter &p, const QSizeF &size)
{
    drawIconBase(p, size, kPurpleIcon);
    scaleSign(p, size);
    p.setPen(strokePen(Qt::white, 1.4));
    // Three outlined squares at three corners, then two small filled squares in the fourth.
    for (const QPointF &corner : {QPointF(5, 5), QPointF(13, 5), QPointF(5, 13)})
        p.drawRect(QRectF(corner, QSizeF(6, 6)));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(14, 14, 2.5, 2.5));
    p.drawRect(QRectF(17, 17, 2.5, 2.5));
}

void drawGear(QPainter &p)
{
    p.setPen(strokePen(Qt::white, 1.6));
    // Eight teeth at 45-degree steps, each a stroke from radius 5.5 to 8 around the centre of the
    // 24-unit square.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(QPointF(12 + 5.5 * std::cos(a), 12 + 5.5 * std::sin(a)),
                   QPointF(12 + 8 * std::cos(a), 12 + 8 * std::sin(a)));
    }
    p.drawEllipse(QPointF(12, 12), 5, 5);
    p.drawEllipse(QPointF(12, 12), 1.8, 1.8);
}

void drawMySetUp(QPainter &p, const QSizeF &size)
{
    drawIconBase(p, size, kTabGrey);
    scaleSign(p, size);
    drawGear(p);
}

void drawDots(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Three dots evenly across the middle of the 24-unit square.
    for (double x : {6.5, 12.0, 17.5})
        p.drawEllipse(QPointF(x, 12), 1.9, 1.9);
}

void drawMyGengDuo(QPainter &p, const QSizeF &size)
{
    drawIconBase(p, size, kOrangeIcon);
    scaleSign(p, size);
    drawDots(p);
}

void drawInfoSign(QPainter &p)
{
    p.setPen(strokePen(Qt::white, 1.6));
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.drawLine(QPointF(12, 11), QPointF(12, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 8), 1.1, 1.1);
}

void drawMoreGy(QPainter &p, const QSizeF &size)
{
    drawIconBase(p, size, kBlue);
    scaleSign(p, size);
    drawInfoSign(p);
}

void drawBuilding(QPainter &p)
{
    p.setPen(strokePen(Qt::white, 1.5));
    p.drawRect(QRectF(6, 5, 12, 15));
    for (double y : {8.5, 12.0})
        for (double x : {9.0, 13.0})
            p.drawRect(QRectF(x, y, 2, 1.5));
    p.drawLine(QPointF(11, 20), QPointF(11, 16.5));
    p.drawLine(QPointF(13, 20), QPointF(13, 16.5));
}

void drawMoreGs(QPainter &p, const QSizeF &size)
{
    drawIconBase(p, size, kGreenIcon);
    scaleSign(p, size);
    drawBuilding(p);
}

void drawMorebz(QPainter &p, const QSizeF &size)
{
    drawIconBase(p, size, kOrangeIcon);
    scaleSign(p, size);
    p.setPen(strokePen(Qt::white, 1.6));
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.setFont(font(11, true));
    // The question mark is centred on the same circle as the ring, in the 24-unit square.
    p.drawText(QRectF(4, 4, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
}

void drawShield(QPainter &p)
{
    p.setPen(strokePen(Qt::white, 1.6));
    QPainterPath shield;
    shield.moveTo(12, 4);
    shield.lineTo(19, 6.5);
    shield.cubicTo(19, 14, 16, 18, 12, 20.5);
    shield.cubicTo(8, 18, 5, 14, 5, 6.5);
    shield.closeSubpath();
    p.drawPath(shield);
    // The tick inside the shield is drawn with the same pen.
    p.drawPolyline(QPolygonF({QPointF(9, 12), QPointF(11.5, 14.5), QPointF(15.5, 10)}));
}

void drawAqBtn(QPainter &p, const QSizeF &size)
{
    drawIconBase(p, size, kRedIcon);
    scaleSign(p, size);
    drawShield(p);
}

void drawPhone(QPainter &p)
{
    p.setPen(strokePen(Qt::white, 1.6));
    p.drawRoundedRect(QRectF(8, 4, 8, 16), 1.8, 1.8);
    // The short stroke near the phone's bottom is its button.
    p.drawLine(QPointF(11, 17), QPointF(13, 17));
}

void drawMorelx(QPainter &p, const QSizeF &size)
{
    drawIconBase(p, size, kPurpleIcon);
    scaleSign(p, size);
    drawPhone(p);
}

// The logout button's background: a red rounded bar.
void drawMoreBtn(QPainter &p, const QSizeF &size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kRedIcon);
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), 6, 6);
}

// The about page's section signs: round, in the brand blue.
void drawAboutBase(QPainter &p, const QSizeF &size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(QPointF(0.5, 0.5), size - QSizeF(1, 1)));
    // The disc is drawn before scaling, so its inset is in points; everything drawn after it is in
    // the 24-unit square.
    scaleSign(p, size);
}

void drawAboutpt(QPainter &p, const QSizeF &size)
{
    drawAboutBase(p, size);
    drawBuilding(p);
}

void drawAboutyj(QPainter &p, const QSizeF &size)
{
    drawAboutBase(p, size);
    p.setPen(strokePen(Qt::white, 1.6));
    p.setBrush(Qt::NoBrush);
    QPainterPath eye;
    eye.moveTo(4, 12);
    // Two quadratic curves meeting at both ends form the eye's almond outline.
    eye.quadTo(12, 4, 20, 12);
    eye.quadTo(12, 20, 4, 12);
    p.drawPath(eye);
    p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
}

void drawAboutll(QPainter &p, const QSizeF &size)
{
    drawAboutBase(p, size);
    p.setPen(strokePen(Qt::white, 1.6));
    // The same rising line as the money-management menu icon, on the round base.
    p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(10, 11), QPointF(13, 14), QPointF(19, 7)}));
}

// ---- the list --------------------------------------------------------------------------------------------

struct Image
{
    // The name is the PNG's base name and also the entry written into images.cmake.
    const char *name;
    QSizeF size; // points
    // The drawing function is given the image's own size in points, with the painter already
    // scaled.
    void (*draw)(QPainter &, const QSizeF &);
};

// One entry per image. The order here is the order of the list in images.cmake. A repeated name
// would write its PNG twice, the later drawing winning, and appear twice in the list.
const Image kImages[] = {
    {"back", {20, 20}, drawBack},
    {"top", {320, 64}, drawTop},
    {"Homexx", {18, 20}, drawHomexx},
    {"home", {20, 19.5}, drawHome},
    {"home1", {20, 19.5}, drawHome1},
    {"financial", {18, 19.5}, drawFinancial},
    {"financial1", {18, 19.5}, drawFinancial1},
    {"agent", {18, 19.5}, drawAgent},
    {"agent1", {18, 19.5}, drawAgent1},
    {"person", {18, 19.5}, drawPersonNormal},
    {"person1", {18, 19.5}, drawPerson1},
    {"sharewx", {40, 40}, drawShareWx},
    {"shareqq", {40, 40}, drawShareQq},
    {"sharepyq", {40, 40}, drawSharePyq},
    {"sharesj", {40, 40}, drawShareSj},
    {"guide1", {320, 568}, drawGuide1},
    {"guide2", {320, 568}, drawGuide2},
    {"guide3", {320, 568}, drawGuide3},
    {"bg", {320, 568}, drawLoginBackground},
    {"Loginlogo", {144, 80}, drawLoginLogo},
    {"windowIcon", {64, 64}, drawWindowIcon},
    {"Loginkuang", {250, 44}, drawLoginBox},
    {"Loginren", {20, 22}, drawLoginPerson},
    {"Loginsuo", {20, 22}, drawLoginLock},
    {"Loginbtn", {250, 44}, drawLoginButton},
    {"Registerkuang", {320, 50}, drawRegisterBox},
    {"Registerying", {80, 30}, drawRegisterCodeButton},
    {"jt", {10, 20}, drawRowArrow},
    {"yxm", {80, 40}, drawCodeButton},
    {"ModifyLoginbtn", {240, 45}, drawModifyButton},
    {"agentBh", {11, 11}, drawAgentBh},
    {"agentLine", {1, 45}, drawAgentLine},
    {"agentCellLine", {1, 34}, drawAgentCellLine},
    {"agentYj", {20, 20}, drawAgentYj},
    {"agentJy", {20, 20}, drawAgentJy},
    {"agentKh", {20, 20}, drawAgentKh},
    {"agentJx", {15, 13}, drawAgentJx},
    {"sharemb", {320, 568}, drawShareMb},
    {"commissionXz", {80, 2}, drawCommissionXz},
    {"commissionQuan", {80, 80}, drawCommissionQuan},
    {"clientBq", {60, 60}, drawClientBq},
    {"clientBq01", {60, 60}, drawClientBq01},
    {"Mmmmbox", {300, 170}, drawMmmmbox},
    {"Mmmbq01", {55, 55}, drawMmmbq01},
    {"HIstorybq", {55, 55}, drawHIstorybq},
    {"Mmmmyuyue", {55, 55}, drawMmmmyuyue},
    {"Mmmyijiexi", {55, 55}, drawMmmyijiexi},
    {"Mmmmduifu", {55, 55}, drawMmmmduifu},
    {"kuang", {60, 25}, drawKuang},
    {"btn01", {125, 40}, drawBtn01},
    {"bnt", {125, 40}, drawBnt},
    {"dian", {5, 5}, drawDian},
    {"voucherYhq", {300, 70}, drawVoucherYhq},
    {"commissionKuang", {320, 40}, drawCommissionKuang},
    {"Homeaq", {15, 15}, drawHomeaq},
    {"Homedian1", {10, 10}, drawHomedian1},
    {"Homekuang", {120, 20}, drawHomekuang},
    {"Hometime", {10, 10}, drawHometime},
    {"banner", {320, 150}, drawBanner},
    {"financial_line", {320, 1}, drawFinancialLine},
    {"financial_tip", {10, 7}, drawFinancialTip},
    {"financialDetail_product", {22, 22}, drawDetailProduct},
    {"financialDetail_safety", {22, 22}, drawDetailSafety},
    {"financialDetail_buy", {22, 22}, drawDetailBuy},
    {"hudBack", {320, 184}, drawHudBack},
    {"yesterday", {12, 14}, drawYesterday},
    {"myRightTT", {10, 15}, drawMyRightTT},
    {"myRightT", {8, 17}, drawMyRightT},
    {"myAllmoney", {25, 25}, drawMyAllmoney},
    {"myLicai", {25, 25}, drawMyLicai},
    {"myCount", {25, 25}, drawMyCount},
    {"myYinHang", {25, 25}, drawMyYinHang},
    {"myTwoweima", {25, 25}, drawMyTwoweima},
    {"mySetUp", {25, 25}, drawMySetUp},
    {"myGengDuo", {25, 25}, drawMyGengDuo},
    {"moreGy", {35, 35}, drawMoreGy},
    {"moreGs", {35, 35}, drawMoreGs},
    {"morebz", {35, 35}, drawMorebz},
    {"aqBtn", {35, 35}, drawAqBtn},
    {"morelx", {35, 35}, drawMorelx},
    {"moreBtn", {240, 50}, drawMoreBtn},
    {"aboutpt", {30, 30}, drawAboutpt},
    {"aboutyj", {30, 30}, drawAboutyj},
    {"aboutll", {30, 30}, drawAboutll},
    {"ensure_circleon", {60, 50}, drawEnsureCircleOn},
    {"ensure_circleoff", {60, 50}, drawEnsureCircleOff},
    {"Congboxr", {320, 50}, drawCongboxr},
    {"Congsb", {54, 54}, drawCongsb},
    {"yinhangbox", {300, 180}, drawYinhangbox},
    {"yinhangka", {20, 40}, drawYinhangka},
    {"chongzhiBtn", {130, 40}, drawChongzhiBtn},
    {"cho-on", {14, 14}, drawChoOn},
    {"bankImage", {100, 40}, drawBankImage},
    {"HomePaykuang", {240, 40}, drawHomePaykuang},
    {"tixian", {250, 44}, drawTixian},
    {"ensure_selecton", {20, 20}, drawEnsureSelecton},
    {"ensure_selectoff", {20, 20}, drawEnsureSelectoff},
    {"Congcg", {54, 54}, drawCongcg},
    {"joinAgentBtn", {250, 40}, drawJoinAgentBtn},
    {"agenttianjia", {25, 25}, drawAgenttianjia},
};

// Every PNG is drawn at this many pixels per point.
constexpr double kScale = 2.0;

bool drawOne(const Image &image, const QDir &out)
{
    // Pixel sizes round up. For "home" at 20 by 19.5 points that gives 40 by 39 pixels; a size of
    // 10.25 would give 21.
    const QSize pixels(qCeil(image.size.width() * kScale), qCeil(image.size.height() * kScale));
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are not initialised, so the canvas is cleared to transparent before
    // any drawing.
    canvas.fill(Qt::transparent);
    {
        // The painter lives only in this block. Its destruction ends the painting before the image
        // is saved.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The scale is set before the drawing function runs, so all coordinates and pen widths
        // inside it are in points.
        painter.scale(kScale, kScale);
        image.draw(painter, image.size);
    }
    const QString path = out.filePath(QString::fromLatin1(image.name) + QStringLiteral(".png"));
    // A failed save is reported and returned as false. main counts it and goes on with the next
    // image.
    if (!canvas.save(path, "PNG")) {
        std::fprintf(stderr, "draw-images: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writeList(const QDir &out)
{
    // QSaveFile writes to a temporary file and replaces images.cmake only on commit, so a failed
    // run leaves the previous list in place.
    QSaveFile file(out.filePath(QStringLiteral("images.cmake")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream << "# Written by tools/draw-images: the images compiled into the client.\n";
    stream << "set(QELUX_IMAGE_FILES\n";
    // Every entry of kImages is listed, whether or not its PNG was written in this run.
    for (const Image &image : kImages)
        stream << "    " << image.name << ".png\n";
    stream << ")\n";
    stream.flush();
    // commit returns false if any write failed, and the old file is then kept.
    return file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs a QGuiApplication. Without a platform chosen by the caller, the offscreen one
    // lets this run with no display; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The output directory comes from the first argument, or else from QELUX_RESOURCES_DIR, a
    // macro defined outside this file.
    const QString target = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QELUX_RESOURCES_DIR);
    QDir out(target);
    // A missing directory is created with its parents. Only a failure to create it stops the run
    // before any drawing.
    if (!out.exists() && !QDir().mkpath(target)) {
        std::fprintf(stderr, "draw-images: cannot create %s\n", qPrintable(target));
        return 1;
    }
    int failures = 0;
    // Each image is tried even after a failure, so one bad image does not stop the rest.
    for (const Image &image : kImages)
        failures += drawOne(image, out) ? 0 : 1;
    // The list is written even when some PNGs failed. Only a failure to write the list itself ends
    // the run at once.
    if (!writeList(out)) {
        std::fprintf(stderr, "draw-images: cannot write the list\n");
        return 1;
    }
    // Reports how many images were written, out of the entries in kImages.
    std::printf("draw-images: %d images in %s\n", int(std::size(kImages)) - failures, qPrintable(out.path()));
    // Any failed image makes the exit status 1, even though the list and the other PNGs were
    // written.
    return failures == 0 ? 0 : 1;
}
