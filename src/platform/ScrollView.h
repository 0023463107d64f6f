#pragma once

#include "Clock.h"

#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

namespace platform {

// Space around the content, in points, in the order the screens give it.
struct EdgeInsets
{
    qreal top = 0;
    qreal left = 0;
    qreal bottom = 0;
    qreal right = 0;
    bool operator==(const EdgeInsets &other) const = default;
};

// A view that shows a larger content through its bounds. Subviews go into contentView(), whose
// coordinates are content coordinates; the scroll view moves it by the content offset. The mouse drags
// it (a press and release without movement still reaches the widget under it as a tap), the wheel
// scrolls it, a released drag decelerates, bounces back from the edges or snaps to a page, all on the
// platform clock.
class ScrollView : public QWidget
{
    Q_OBJECT
public:
    explicit ScrollView(QWidget *parent = nullptr);
    ~ScrollView() override;

    QWidget *contentView() const { return m_content; }

    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF &size);
    QPointF contentOffset() const { return m_offset; }
    // A change from code stops any deceleration or bounce; animated, it slides over 0.3 s and ends with
    // didEndScrollingAnimation().
    void setContentOffset(const QPointF &offset, bool animated = false);
    EdgeInsets contentInset() const { return m_inset; }
    // At rest, an offset the new inset no longer allows is brought back into range.
    void setContentInset(const EdgeInsets &inset);

    // The offsets the content rests between (the top-left of the content under its inset, and the end).
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;
    void scrollRectToVisible(const QRectF &rect, bool animated);

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    // Bounce along an axis even when the content does not fill it (lists with few rows).
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool on) { m_alwaysBounceVertical = on; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool on) { m_alwaysBounceHorizontal = on; }
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool on) { m_showsVertical = on; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool on) { m_showsHorizontal = on; }

    // A finger (the mouse button) is down on the content.
    bool isTracking() const { return m_tracking; }
    // The content follows the finger (or the wheel).
    bool isDragging() const { return m_dragging; }
    // The content moves on after a drag: deceleration, bounce back or a page snap.
    bool isDecelerating() const { return m_motion == Motion::Decelerating; }

    // How far the mouse must move before a press becomes a drag instead of a tap.
    static constexpr qreal kDragThreshold = 8;
    // Points a wheel notch scrolls; a pause this long ends a wheel gesture.
    static constexpr qreal kWheelStep = 40;
    static constexpr qint64 kWheelGestureEndMs = 120;

Q_SIGNALS:
    void contentOffsetChanged(QPointF offset);
    void contentSizeChanged(QSizeF size);
    void didScroll();
    void willBeginDragging();
    void didEndDragging(bool willDecelerate);
    void willBeginDecelerating();
    void didEndDecelerating();
    void didEndScrollingAnimation();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Subclasses lay out what depends on the visible part (the table places its rows here).
    virtual void layoutContent() {}

private:
    friend class ScrollTouchRouter;
    enum class Motion { None, Decelerating, Animating };

    // Driven by the touch router with positions in the window's coordinates.
    bool canDragAlong(Qt::Orientation orientation) const;
    void touchBegan();
    void endTouch();
    void beginDrag(const QPointF &pos);
    void dragMoved(const QPointF &pos);
    void endDrag(bool fromWheel = false);
    bool stopsOnTouch() const { return m_motion == Motion::Decelerating; }

    void applyOffset(const QPointF &offset);
    void placeContent();
    QPointF clamped(const QPointF &offset) const;
    QPointF rubberBanded(const QPointF &raw) const;
    QPointF unbanded(const QPointF &offset) const;
    QPointF pagedTarget(const QPointF &velocity, bool fromWheel) const;
    void startDeceleration(const QPointF &velocity);
    // counts: a page snap, which is part of the deceleration after a drag.
    void startAnimation(const QPointF &to, double seconds, bool counts);
    void stopMotion();
    void tickMotion();
    void finishMotion();
    void updateIndicators();
    void scheduleIndicatorFade(qint64 delayMs);

    QWidget *m_content = nullptr;
    QWidget *m_verticalIndicator = nullptr;
    QWidget *m_horizontalIndicator = nullptr;
    QSizeF m_contentSize;
    QPointF m_offset;
    EdgeInsets m_inset;

    bool m_scrollEnabled = true;
    bool m_pagingEnabled = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;

    bool m_tracking = false;
    bool m_dragging = false;
    bool m_wheelGesture = false;
    QPointF m_dragStartPos;
    QPointF m_lastDragPos;
    QPointF m_dragStartRaw;
    QPointF m_dragStartOffset;
    QPointF m_wheelRaw;
    struct Sample
    {
        qint64 time;
        QPointF offset;
    };
    std::vector<Sample> m_samples;
    Timer m_wheelEnd;

    // Motion after a drag, or an animated offset change: a function of the clock per axis.
    struct Axis
    {
        enum class Kind { Idle, Glide, Spring, Ease } kind = Kind::Idle;
        qreal from = 0;
        qreal velocity = 0; // points per millisecond, at start
        qreal to = 0;
        qint64 start = 0;
        qint64 duration = 0;
        bool easeOut = false;
        // A spring pulls toward the edge it started beyond, wherever that edge moves meanwhile (an
        // inset that grows as a refresh begins).
        bool towardMaximum = false;
    };
    bool stepAxis(Axis &axis, qint64 now, qreal minimum, qreal maximum, qreal &position);
    Motion m_motion = Motion::None;
    Axis m_axisX;
    Axis m_axisY;
    Timer m_ticker;
    Timer m_indicatorFade;
    qint64 m_lastScrollTime = 0;
};

} // namespace platform
