#include "ScrollView.h"

#include "InputRules.h"
#include "View.h"

#include <QApplication>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>

namespace platform {

namespace {

// A released fling loses this share of its speed every millisecond.
constexpr double kDecelerationRate = 0.998;
// Below this speed (points per millisecond) a fling has stopped.
constexpr double kRestSpeed = 0.02;
// Stiffness of the critically damped spring that pulls overscrolled content back (per millisecond).
constexpr double kSpringRate = 0.015;
constexpr double kMaxSpringSpeed = 3.0;
// How much of a pull beyond an edge the content follows, as the pull starts.
constexpr double kRubberBand = 0.55;
// Speed at which a released page drag moves on to the next page.
constexpr double kPageFlickSpeed = 0.3;
constexpr double kPageSeconds = 0.3;
constexpr double kAnimatedOffsetSeconds = 0.3;
// How far back the release speed is measured.
constexpr qint64 kVelocityWindowMs = 100;
constexpr qint64 kIndicatorFadeMs = 500;

qreal axisOf(const QPointF &p, Qt::Orientation o)
{
    return o == Qt::Horizontal ? p.x() : p.y();
}

void setAxis(QPointF &p, Qt::Orientation o, qreal v)
{
    if (o == Qt::Horizontal)
        p.setX(v);
    else
        p.setY(v);
}

// The thin bar that shows where the visible part lies while the content moves.
class ScrollIndicator final : public QWidget
{
public:
    explicit ScrollIndicator(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        const qreal radius = qMin(width(), height()) / 2.0;
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

} // namespace

// Watches every mouse event as it reaches a window, before any widget sees it, so that a drag that
// starts on a button or a row still scrolls, while a press and release without movement stays a tap.
class ScrollTouchRouter final : public QObject
{
public:
    static void ensureInstalled()
    {
        static ScrollTouchRouter *router = nullptr;
        if (router || !qApp)
            return;
        router = new ScrollTouchRouter(qApp);
        qApp->installEventFilter(router);
        // A click that the rules drop must not start a touch here either.
        installMouseRules();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every object of the process passes here, the web engine's among them: only mouse events are
        // looked at, and only then is the object asked what it is.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
        }
        if (!watched->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return pressed(static_cast<QWindow *>(watched), static_cast<QMouseEvent *>(event));
        case QEvent::MouseMove:
            return moved(static_cast<QMouseEvent *>(event));
        case QEvent::MouseButtonRelease:
            return released(static_cast<QMouseEvent *>(event));
        default:
            return false;
        }
    }

private:
    using QObject::QObject;

    static QWidget *widgetOf(QWindow *window)
    {
        const QWidgetList tops = QApplication::topLevelWidgets();
        for (QWidget *top : tops) {
            if (top->windowHandle() == window)
                return top;
        }
        return nullptr;
    }

    bool pressed(QWindow *window, QMouseEvent *event)
    {
        reset();
        if (event->button() != Qt::LeftButton)
            return false;
        QWidget *top = widgetOf(window);
        if (!top)
            return false;
        const QPoint pos = event->position().toPoint();
        QWidget *hit = top->childAt(pos);
        if (!hit)
            hit = top;
        for (QWidget *w = hit; w; w = w->parentWidget()) {
            if (auto *scroll = qobject_cast<ScrollView *>(w))
                m_chain.emplace_back(scroll);
        }
        if (m_chain.empty())
            return false;
        m_pressed = hit;
        m_pressPos = event->position();
        bool caught = false;
        for (const QPointer<ScrollView> &scroll : m_chain) {
            caught = caught || scroll->stopsOnTouch();
            scroll->touchBegan();
        }
        // A touch that stops moving content only stops it; the row under it is not tapped.
        m_pressDelivered = !caught;
        return caught;
    }

    bool moved(QMouseEvent *event)
    {
        if (m_chain.empty() || !(event->buttons() & Qt::LeftButton))
            return false;
        if (m_active) {
            m_active->dragMoved(event->position());
            return true;
        }
        const QPointF delta = event->position() - m_pressPos;
        if (qMax(qAbs(delta.x()), qAbs(delta.y())) < ScrollView::kDragThreshold)
            return false;
        const Qt::Orientation along = qAbs(delta.x()) > qAbs(delta.y()) ? Qt::Horizontal : Qt::Vertical;
        for (const QPointer<ScrollView> &scroll : m_chain) {
            if (scroll && scroll->canDragAlong(along)) {
                m_active = scroll;
                break;
            }
        }
        if (!m_active)
            return false;
        cancelPress();
        // The content follows from where the finger went down, so no part of the movement is lost.
        m_active->beginDrag(m_pressPos);
        m_active->dragMoved(event->position());
        return true;
    }

    bool released(QMouseEvent *event)
    {
        if (event->button() != Qt::LeftButton || m_chain.empty())
            return false;
        QPointer<ScrollView> active = m_active;
        std::vector<QPointer<ScrollView>> chain = std::move(m_chain);
        reset();
        for (const QPointer<ScrollView> &scroll : chain) {
            if (scroll && scroll != active)
                scroll->endTouch();
        }
        if (active) {
            active->m_tracking = false;
            active->endDrag();
        }
        // The release goes on: as the end of a tap, or after a drag to the widget under the press, which
        // was told already that its touch went away and ignores it.
        return false;
    }

    // The widget under the press has seen a press; a release far outside tells it the touch went away
    // without a click.
    void cancelPress()
    {
        if (!m_pressed || !m_pressDelivered || m_pressed == m_active)
            return;
        const QPointF far(-100000, -100000);
        QMouseEvent cancel(QEvent::MouseButtonRelease, far, m_pressed->mapToGlobal(far), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_pressed, &cancel);
    }

    void reset()
    {
        m_chain.clear();
        m_active = nullptr;
        m_pressed = nullptr;
        m_pressDelivered = false;
    }

    std::vector<QPointer<ScrollView>> m_chain; // around the pressed widget, innermost first
    QPointer<ScrollView> m_active;
    QPointer<QWidget> m_pressed;
    QPointF m_pressPos;
    bool m_pressDelivered = false;
};

ScrollView::ScrollView(QWidget *parent) : QWidget(parent)
{
    ScrollTouchRouter::ensureInstalled();
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("scrollContent"));
    m_verticalIndicator = new ScrollIndicator(this);
    m_horizontalIndicator = new ScrollIndicator(this);
    placeContent();
}

ScrollView::~ScrollView() = default;

void ScrollView::setContentSize(const QSizeF &size)
{
    if (size == m_contentSize)
        return;
    const bool wasInRange = clamped(m_offset) == m_offset;
    m_contentSize = size;
    placeContent();
    Q_EMIT contentSizeChanged(size);
    // A shorter content pulls a list that rested at its end back to the new end.
    if (wasInRange && !m_dragging && m_motion == Motion::None && clamped(m_offset) != m_offset)
        applyOffset(clamped(m_offset));
    else
        layoutContent();
}

void ScrollView::setContentOffset(const QPointF &offset, bool animated)
{
    stopMotion();
    if (animated) {
        startAnimation(offset, kAnimatedOffsetSeconds, false);
        return;
    }
    if (m_dragging && !m_wheelGesture) {
        // The finger keeps dragging from the new place.
        m_dragStartRaw = unbanded(offset);
        m_dragStartPos = m_lastDragPos;
    } else if (m_wheelGesture) {
        m_wheelRaw = unbanded(offset);
    }
    applyOffset(offset);
}

void ScrollView::setContentInset(const EdgeInsets &inset)
{
    if (inset == m_inset)
        return;
    const bool wasInRange = clamped(m_offset) == m_offset;
    m_inset = inset;
    // Content that rested in range follows a shrinking inset (the list slides back as a refresh ends);
    // content that was pulled out of range stays where it is while a finger holds it, and springs back
    // once nothing does (a refresh that stopped its bounce would leave it there for good).
    if (m_dragging || m_tracking || m_motion != Motion::None || clamped(m_offset) == m_offset)
        return;
    if (wasInRange)
        applyOffset(clamped(m_offset));
    else
        startDeceleration(QPointF());
}

QPointF ScrollView::minimumContentOffset() const
{
    return QPointF(-m_inset.left, -m_inset.top);
}

QPointF ScrollView::maximumContentOffset() const
{
    const QPointF minimum = minimumContentOffset();
    return QPointF(qMax(minimum.x(), m_contentSize.width() + m_inset.right - width()),
                   qMax(minimum.y(), m_contentSize.height() + m_inset.bottom - height()));
}

void ScrollView::scrollRectToVisible(const QRectF &rect, bool animated)
{
    QPointF target = m_offset;
    const QRectF visible(m_offset, QSizeF(size()));
    if (rect.bottom() > visible.bottom())
        target.setY(rect.bottom() - height());
    if (rect.top() < target.y())
        target.setY(rect.top());
    if (rect.right() > visible.right())
        target.setX(rect.right() - width());
    if (rect.left() < target.x())
        target.setX(rect.left());
    target = clamped(target);
    if (target != m_offset)
        setContentOffset(target, animated);
}

void ScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
}

QPointF ScrollView::clamped(const QPointF &offset) const
{
    const QPointF lo = minimumContentOffset();
    const QPointF hi = maximumContentOffset();
    return QPointF(qBound(lo.x(), offset.x(), hi.x()), qBound(lo.y(), offset.y(), hi.y()));
}

bool ScrollView::canDragAlong(Qt::Orientation orientation) const
{
    if (!m_scrollEnabled)
        return false;
    const qreal range =
        axisOf(maximumContentOffset(), orientation) - axisOf(minimumContentOffset(), orientation);
    const bool always = orientation == Qt::Horizontal ? m_alwaysBounceHorizontal : m_alwaysBounceVertical;
    return range > 0.5 || (m_bounces && always);
}

// Beyond an edge the content follows less and less of the pull, never more than the view's extent.
QPointF ScrollView::rubberBanded(const QPointF &raw) const
{
    QPointF out = raw;
    const QPointF lo = minimumContentOffset();
    const QPointF hi = maximumContentOffset();
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        const qreal v = axisOf(raw, o);
        const qreal extent = qMax<qreal>(1, o == Qt::Horizontal ? width() : height());
        auto band = [&](qreal over) {
            return m_bounces ? (1.0 - 1.0 / (over * kRubberBand / extent + 1.0)) * extent : 0.0;
        };
        if (v < axisOf(lo, o))
            setAxis(out, o, axisOf(lo, o) - band(axisOf(lo, o) - v));
        else if (v > axisOf(hi, o))
            setAxis(out, o, axisOf(hi, o) + band(v - axisOf(hi, o)));
    }
    return out;
}

QPointF ScrollView::unbanded(const QPointF &offset) const
{
    QPointF out = offset;
    const QPointF lo = minimumContentOffset();
    const QPointF hi = maximumContentOffset();
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        const qreal v = axisOf(offset, o);
        const qreal extent = qMax<qreal>(1, o == Qt::Horizontal ? width() : height());
        auto unband = [&](qreal over) {
            over = qMin(over, extent * 0.99);
            return extent / kRubberBand * (1.0 / (1.0 - over / extent) - 1.0);
        };
        if (v < axisOf(lo, o))
            setAxis(out, o, axisOf(lo, o) - unband(axisOf(lo, o) - v));
        else if (v > axisOf(hi, o))
            setAxis(out, o, axisOf(hi, o) + unband(v - axisOf(hi, o)));
    }
    return out;
}

void ScrollView::touchBegan()
{
    m_tracking = true;
    if (m_motion == Motion::Decelerating)
        stopMotion();
}

void ScrollView::endTouch()
{
    m_tracking = false;
    // A touch that caught the content beyond an edge lets it bounce back.
    if (!m_dragging && m_motion == Motion::None && clamped(m_offset) != m_offset)
        startDeceleration(QPointF());
}

void ScrollView::beginDrag(const QPointF &pos)
{
    if (m_wheelGesture) {
        m_wheelEnd.stop();
        m_wheelGesture = false;
        m_dragging = false;
    }
    stopMotion();
    m_tracking = true;
    m_dragging = true;
    m_dragStartPos = pos;
    m_lastDragPos = pos;
    m_dragStartOffset = m_offset;
    m_dragStartRaw = unbanded(m_offset);
    m_samples.clear();
    m_samples.push_back({Clock::instance().now(), m_offset});
    Q_EMIT willBeginDragging();
}

void ScrollView::dragMoved(const QPointF &pos)
{
    if (!m_dragging)
        return;
    m_lastDragPos = pos;
    QPointF raw = m_dragStartRaw - (pos - m_dragStartPos);
    if (!canDragAlong(Qt::Horizontal))
        raw.setX(m_dragStartRaw.x());
    if (!canDragAlong(Qt::Vertical))
        raw.setY(m_dragStartRaw.y());
    QPointF offset = rubberBanded(raw);
    if (!canDragAlong(Qt::Horizontal))
        offset.setX(m_offset.x());
    if (!canDragAlong(Qt::Vertical))
        offset.setY(m_offset.y());
    const qint64 now = Clock::instance().now();
    m_samples.push_back({now, offset});
    while (m_samples.size() > 2 && m_samples.front().time < now - kVelocityWindowMs)
        m_samples.erase(m_samples.begin());
    applyOffset(offset);
}

void ScrollView::endDrag(bool fromWheel)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    QPointF velocity;
    const qint64 now = Clock::instance().now();
    if (m_samples.size() >= 2) {
        const Sample &first = m_samples.front();
        const Sample &last = m_samples.back();
        const qint64 dt = last.time - first.time;
        if (dt >= 1 && now - last.time <= kVelocityWindowMs / 2)
            velocity = (last.offset - first.offset) / double(dt);
    }
    m_samples.clear();

    if (m_pagingEnabled) {
        const QPointF target = pagedTarget(velocity, fromWheel);
        if (target != m_offset)
            startAnimation(target, kPageSeconds, true);
    } else {
        startDeceleration(velocity);
    }
    // The motion is set up before the screens hear of the release, so that an offset they set from
    // their handler wins over it.
    const bool decelerates = m_motion == Motion::Decelerating;
    Q_EMIT didEndDragging(decelerates);
    if (decelerates && m_motion == Motion::Decelerating)
        Q_EMIT willBeginDecelerating();
}

QPointF ScrollView::pagedTarget(const QPointF &velocity, bool fromWheel) const
{
    QPointF target = m_offset;
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        if (!canDragAlong(o))
            continue;
        const qreal page = o == Qt::Horizontal ? width() : height();
        if (page <= 0)
            continue;
        const qreal content = o == Qt::Horizontal ? m_contentSize.width() : m_contentSize.height();
        const int lastPage = qMax(0, int(std::ceil(content / page - 0.001)) - 1);
        const qreal now = axisOf(m_offset, o);
        const int startPage = qRound(axisOf(m_dragStartOffset, o) / page);
        qreal speed = axisOf(velocity, o);
        // A wheel gesture has no speed; its direction decides.
        if (fromWheel && qAbs(now - axisOf(m_dragStartOffset, o)) > 10)
            speed = now > axisOf(m_dragStartOffset, o) ? 1.0 : -1.0;
        int wanted = qRound(now / page);
        if (speed > kPageFlickSpeed)
            wanted = int(std::floor(now / page)) + 1;
        else if (speed < -kPageFlickSpeed)
            wanted = int(std::ceil(now / page)) - 1;
        wanted = qBound(qMax(0, startPage - 1), wanted, qMin(lastPage, startPage + 1));
        setAxis(target, o, wanted * page);
    }
    return clamped(target);
}

void ScrollView::startDeceleration(const QPointF &velocity)
{
    const qint64 now = Clock::instance().now();
    const QPointF lo = minimumContentOffset();
    const QPointF hi = maximumContentOffset();
    auto setUp = [&](Axis &axis, Qt::Orientation o) {
        axis = Axis();
        axis.from = axisOf(m_offset, o);
        axis.start = now;
        const qreal v = canDragAlong(o) ? axisOf(velocity, o) : 0.0;
        const qreal min = axisOf(lo, o);
        const qreal max = axisOf(hi, o);
        if (axis.from < min || axis.from > max) {
            axis.kind = Axis::Kind::Spring;
            axis.towardMaximum = axis.from > max;
            axis.to = axis.from < min ? min : max;
            axis.velocity = qBound(-kMaxSpringSpeed, v, kMaxSpringSpeed);
        } else if (qAbs(v) >= kRestSpeed) {
            axis.kind = Axis::Kind::Glide;
            axis.velocity = v;
        }
    };
    setUp(m_axisX, Qt::Horizontal);
    setUp(m_axisY, Qt::Vertical);
    if (m_axisX.kind == Axis::Kind::Idle && m_axisY.kind == Axis::Kind::Idle)
        return;
    m_motion = Motion::Decelerating;
    m_ticker.start(
        16, true, [this] { tickMotion(); }, this);
}

void ScrollView::startAnimation(const QPointF &to, double seconds, bool counts)
{
    if (to == m_offset)
        return;
    const qint64 now = Clock::instance().now();
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        Axis &axis = o == Qt::Horizontal ? m_axisX : m_axisY;
        axis = Axis();
        axis.kind = Axis::Kind::Ease;
        axis.from = axisOf(m_offset, o);
        axis.to = axisOf(to, o);
        axis.start = now;
        axis.duration = qint64(seconds * 1000);
        axis.easeOut = counts;
    }
    m_motion = counts ? Motion::Decelerating : Motion::Animating;
    m_ticker.start(
        16, true, [this] { tickMotion(); }, this);
}

void ScrollView::stopMotion()
{
    m_ticker.stop();
    m_motion = Motion::None;
    m_axisX = Axis();
    m_axisY = Axis();
}

// Moves one axis to where its motion stands at `now`; false once it has come to rest.
bool ScrollView::stepAxis(Axis &axis, qint64 now, qreal minimum, qreal maximum, qreal &position)
{
    const double t = double(now - axis.start);
    switch (axis.kind) {
    case Axis::Kind::Idle:
        return false;
    case Axis::Kind::Ease: {
        const double p = axis.duration <= 0 ? 1.0 : qBound(0.0, t / double(axis.duration), 1.0);
        const QEasingCurve curve(axis.easeOut ? QEasingCurve::OutCubic : QEasingCurve::InOutQuad);
        position = axis.from + (axis.to - axis.from) * curve.valueForProgress(p);
        if (p >= 1.0) {
            axis.kind = Axis::Kind::Idle;
            return false;
        }
        return true;
    }
    case Axis::Kind::Glide: {
        const double lnr = std::log(kDecelerationRate);
        const double speed = axis.velocity * std::pow(kDecelerationRate, t);
        position = axis.from + axis.velocity * (std::pow(kDecelerationRate, t) - 1.0) / lnr;
        if (position < minimum || position > maximum) {
            if (!m_bounces) {
                position = qBound(minimum, position, maximum);
                axis.kind = Axis::Kind::Idle;
                return false;
            }
            // Past the edge the fling turns into a bounce that carries its speed.
            axis.kind = Axis::Kind::Spring;
            axis.towardMaximum = position > maximum;
            axis.to = position < minimum ? minimum : maximum;
            axis.from = position;
            axis.velocity = qBound(-kMaxSpringSpeed, speed, kMaxSpringSpeed);
            axis.start = now;
            return true;
        }
        if (qAbs(speed) < kRestSpeed) {
            axis.kind = Axis::Kind::Idle;
            return false;
        }
        return true;
    }
    case Axis::Kind::Spring: {
        const double edge = axis.towardMaximum ? maximum : minimum;
        if (edge != axis.to) {
            // Keep the spring's displacement from the edge; only the edge moved.
            axis.from += edge - axis.to;
            axis.to = edge;
        }
        const double a = axis.from - axis.to;
        const double b = axis.velocity + kSpringRate * a;
        const double decay = std::exp(-kSpringRate * t);
        position = axis.to + (a + b * t) * decay;
        const double speed = (b - kSpringRate * (a + b * t)) * decay;
        if (qAbs(position - axis.to) < 0.5 && qAbs(speed) < kRestSpeed) {
            position = axis.to;
            axis.kind = Axis::Kind::Idle;
            return false;
        }
        return true;
    }
    }
    return false;
}

void ScrollView::tickMotion()
{
    const qint64 now = Clock::instance().now();
    const QPointF lo = minimumContentOffset();
    const QPointF hi = maximumContentOffset();
    QPointF position = m_offset;
    qreal x = position.x();
    qreal y = position.y();
    const bool movingX = stepAxis(m_axisX, now, lo.x(), hi.x(), x);
    const bool movingY = stepAxis(m_axisY, now, lo.y(), hi.y(), y);
    const Motion motion = m_motion;
    applyOffset(QPointF(x, y));
    if (m_motion != motion)
        return; // someone reacting to the move took over
    if (!movingX && !movingY)
        finishMotion();
}

void ScrollView::finishMotion()
{
    const Motion motion = m_motion;
    stopMotion();
    if (motion == Motion::Decelerating)
        Q_EMIT didEndDecelerating();
    else if (motion == Motion::Animating)
        Q_EMIT didEndScrollingAnimation();
}

void ScrollView::applyOffset(const QPointF &offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    placeContent();
    layoutContent();
    updateIndicators();
    Q_EMIT contentOffsetChanged(offset);
    Q_EMIT didScroll();
}

// The content widget holds the content and reaches one view's extent beyond it, so that subviews a
// screen places just past the content's end still show as the list is pulled.
void ScrollView::placeContent()
{
    const int w = qRound(qMax<qreal>(m_contentSize.width(), width()) + width());
    const int h = qRound(qMax<qreal>(m_contentSize.height(), height()) + height());
    m_content->setGeometry(-qRound(m_offset.x()), -qRound(m_offset.y()), w, h);
}

void ScrollView::updateIndicators()
{
    const bool vertical = m_showsVertical && m_contentSize.height() > height();
    const bool horizontal = m_showsHorizontal && m_contentSize.width() > width();
    if (vertical) {
        const qreal track = height() - m_inset.top - m_inset.bottom - 6;
        const qreal length = qMax<qreal>(36, track * height() / m_contentSize.height());
        const qreal range = qMax<qreal>(1, m_contentSize.height() - height());
        const qreal share = qBound<qreal>(0, m_offset.y() / range, 1);
        setFrame(m_verticalIndicator,
                 QRectF(width() - 5, m_inset.top + 3 + (track - length) * share, 3, length));
        m_verticalIndicator->show();
        m_verticalIndicator->raise();
    }
    if (horizontal) {
        const qreal track = width() - m_inset.left - m_inset.right - 6;
        const qreal length = qMax<qreal>(36, track * width() / m_contentSize.width());
        const qreal range = qMax<qreal>(1, m_contentSize.width() - width());
        const qreal share = qBound<qreal>(0, m_offset.x() / range, 1);
        setFrame(m_horizontalIndicator,
                 QRectF(m_inset.left + 3 + (track - length) * share, height() - 5, length, 3));
        m_horizontalIndicator->show();
        m_horizontalIndicator->raise();
    }
    if (!vertical && !horizontal)
        return;
    // The bars go half a second after the content stops; one timer serves a whole scroll.
    m_lastScrollTime = Clock::instance().now();
    if (!m_indicatorFade.isActive())
        scheduleIndicatorFade(kIndicatorFadeMs);
}

void ScrollView::scheduleIndicatorFade(qint64 delayMs)
{
    m_indicatorFade.start(
        delayMs, false,
        [this] {
            const qint64 quiet = Clock::instance().now() - m_lastScrollTime;
            if (m_dragging || m_motion != Motion::None || quiet < kIndicatorFadeMs) {
                scheduleIndicatorFade(qMax<qint64>(1, kIndicatorFadeMs - quiet));
                return;
            }
            m_verticalIndicator->hide();
            m_horizontalIndicator->hide();
        },
        this);
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeContent();
    layoutContent();
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled || (m_dragging && !m_wheelGesture)) {
        event->ignore();
        return;
    }
    QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 120.0 * kWheelStep
                                                 : QPointF(event->pixelDelta());
    // A plain wheel turns a list that only scrolls sideways (a banner) sideways.
    if (!canDragAlong(Qt::Vertical) && canDragAlong(Qt::Horizontal) && qFuzzyIsNull(delta.x()))
        delta = QPointF(delta.y(), 0);
    if (!canDragAlong(Qt::Horizontal))
        delta.setX(0);
    if (!canDragAlong(Qt::Vertical))
        delta.setY(0);
    if (delta.isNull()) {
        event->ignore();
        return;
    }
    event->accept();
    if (!m_wheelGesture) {
        stopMotion();
        m_wheelGesture = true;
        m_dragging = true;
        m_dragStartOffset = m_offset;
        m_wheelRaw = unbanded(m_offset);
        m_samples.clear();
        Q_EMIT willBeginDragging();
    }
    m_wheelRaw -= delta;
    applyOffset(rubberBanded(m_wheelRaw));
    m_wheelEnd.start(
        kWheelGestureEndMs, false,
        [this] {
            if (!m_wheelGesture)
                return;
            m_wheelGesture = false;
            endDrag(true);
        },
        this);
}

} // namespace platform
