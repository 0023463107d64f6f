/*
 * Draws a spinner of twelve spokes. A timer firing every kStepMs advances m_step, and paintEvent()
 * fades each spoke by how far it trails m_step. startAnimating() and stopAnimating() run the timer
 * and show or hide the widget according to m_hidesWhenStopped.
 */
#include "ActivityIndicatorView.h"

#include <QPainter>

#include <cmath>

namespace platform {

namespace {
constexpr int kSpokes = 12;
constexpr qint64 kStepMs = 80;
} // namespace

ActivityIndicatorView::ActivityIndicatorView(Style style, QWidget *parent) : QWidget(parent), m_style(style)
{
    // Mouse events pass through to whatever lies beneath the spinner.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(sizeHint());
    hide();
}

QSize ActivityIndicatorView::sizeHint() const
{
    return m_style == Style::WhiteLarge ? QSize(37, 37) : QSize(20, 20);
}

void ActivityIndicatorView::startAnimating()
{
    // A second start neither restarts the timer nor resets the step.
    if (m_animating)
        return;
    m_animating = true;
    show();
    m_timer.start(
        kStepMs, true,
        [this] {
            m_step = (m_step + 1) % kSpokes;
            update();
        },
        this);
}

void ActivityIndicatorView::stopAnimating()
{
    m_animating = false;
    m_timer.stop();
    if (m_hidesWhenStopped)
        hide();
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // While the spinner is animating, its visibility is left alone; stopAnimating() applies the
    // setting later.
    if (!m_animating)
        setVisible(!hides);
}

void ActivityIndicatorView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = m_style == Style::Gray ? QColor(100, 100, 100) : QColor(Qt::white);
    const QPointF c = QRectF(rect()).center();
    const qreal radius = qMin(width(), height()) / 2.0;
    const qreal inner = radius * 0.45;
    QPen pen;
    pen.setWidthF(qMax(2.0, radius * 0.2));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the current step is darkest; the ones behind it fade.
        const int age = (m_step - i + kSpokes) % kSpokes;
        QColor color = base;
        color.setAlphaF(float(1.0 - 0.8 * age / double(kSpokes)));
        pen.setColor(color);
        p.setPen(pen);
        // The -π/2 offset puts spoke 0 at the top. With y pointing down, rising i runs clockwise.
        const double angle = 2 * M_PI * i / kSpokes - M_PI / 2;
        const QPointF dir(std::cos(angle), std::sin(angle));
        // The outer end is pulled in by half the pen width so the round cap stays inside the
        // widget.
        p.drawLine(c + dir * inner, c + dir * (radius - pen.widthF() / 2));
    }
}

} // namespace platform
