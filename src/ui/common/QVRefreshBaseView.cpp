/*
 * Builds the shared pull-to-refresh view. It holds a status label, an arrow and a spinner, each
 * made on first use, and a state machine. Its frame is kept in the scroll view's content
 * coordinates and re-placed on every offset change. Attaching to a scroll view (the ParentChange
 * event) hooks the scroll view's offset and drag-end signals and records its inset. Subclasses
 * react in observeValueForKeyPath and call followDrag, which drives setState. Entering Refreshing
 * calls tellOwner, which sends the target's action and then the callback; endRefreshing returns to
 * Normal after kEndDelayMs.
 */
#include "QVRefreshBaseView.h"

#include "RefreshGeometry.h"

#include "platform/ActivityIndicatorView.h"
#include "platform/Animation.h"
#include "platform/Clock.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The arrow beside the status text, drawn once: a shaft with an open head, pointing down.
QPixmap arrowPixmap()
{
    // The lambda runs on the first call only. The pixmap is made at the main screen's scale of
    // that moment, with the device pixel ratio set so that it lays out at 15 by 40 logical pixels.
    static const QPixmap pixmap = [] {
        const QSizeF size(15, 40);
        const qreal scale = platform::Screen::main().scale();
        QPixmap image((size * scale).toSize());
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(QVRefreshBaseView::textColor(), 2.0);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        // The shaft runs down the centre line, and the head's two strokes meet at the bottom. At
        // width 15, mid is 7.5 and the head goes (1.5, 31) to (7.5, 38) to (13.5, 31).
        const qreal mid = size.width() / 2;
        p.drawLine(QPointF(mid, 2), QPointF(mid, size.height() - 2.5));
        QPainterPath head;
        head.moveTo(1.5, size.height() - 9);
        head.lineTo(mid, size.height() - 2);
        head.lineTo(size.width() - 1.5, size.height() - 9);
        p.drawPath(head);
        return image;
    }();
    return pixmap;
}

// The arrow's image view: the image, turned about its centre.
class ArrowView final : public QLabel
{
public:
    // Sized to the pixmap's logical size, so the centre that paintEvent turns about is the image's
    // centre.
    explicit ArrowView(QWidget *parent) : QLabel(parent)
    {
        setObjectName(QStringLiteral("refreshArrow"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setPixmap(arrowPixmap());
        resize(arrowPixmap().deviceIndependentSize().toSize());
    }
    qreal angle = 0;

protected:
    // Replaces QLabel's drawing so that angle takes effect. It moves the origin to the centre and
    // converts radians to degrees (pi gives 180), then draws the image centred on the origin. The
    // source is the full device-pixel rect, so a high-scale pixmap lands in its logical size.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(angle * 180.0 / M_PI);
        const QSizeF size = pixmap().deviceIndependentSize();
        p.drawPixmap(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), pixmap(),
                     QRectF(pixmap().rect()));
    }
};

} // namespace

QColor QVRefreshBaseView::textColor()
{
    // A mid grey, 150 of 255 in each channel; the arrow is drawn in the same colour.
    return platform::rgba(150 / 255.0, 150 / 255.0, 150 / 255.0);
}

QVRefreshBaseView::QVRefreshBaseView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("refreshView"));
    // 0 matches no state, so the setState below skips its early return and its Normal branch
    // builds the arrow, spinner and label text. The qualified call runs only the base version,
    // never a subclass override.
    m_state = static_cast<QVRefreshState>(0);
    // The height is forced: a frame of (0, 0, 320, 10) becomes (0, 0, 320, 64).
    setFrame(QRectF(frame.x(), frame.y(), frame.width(), kViewHeight));
    platform::setBackgroundColor(this, Qt::transparent);
    QVRefreshBaseView::setState(QVRefreshStateNormal);
}

QVRefreshBaseView::~QVRefreshBaseView() = default;

QLabel *QVRefreshBaseView::statusLabel()
{
    // The member is assigned before layoutSubviews runs. An override that calls statusLabel()
    // again therefore gets this label instead of making another.
    if (!m_statusLabel) {
        m_statusLabel = new QLabel(this);
        m_statusLabel->setObjectName(QStringLiteral("refreshStatus"));
        QFont font = m_statusLabel->font();
        font.setPixelSize(13);
        font.setBold(true);
        m_statusLabel->setFont(font);
        platform::setTextColor(m_statusLabel, textColor());
        m_statusLabel->setAlignment(Qt::AlignCenter);
        m_statusLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_statusLabel->show();
        layoutSubviews();
    }
    return m_statusLabel;
}

QLabel *QVRefreshBaseView::arrowImage()
{
    if (!m_arrowImage) {
        m_arrowImage = new ArrowView(this);
        m_arrowImage->show();
        layoutSubviews();
    }
    return m_arrowImage;
}

platform::ActivityIndicatorView *QVRefreshBaseView::activityView()
{
    // The spinner is never shown here; layoutSubviews gives it the arrow's frame once the arrow
    // exists.
    if (!m_activityView) {
        m_activityView =
            new platform::ActivityIndicatorView(platform::ActivityIndicatorView::Style::Gray, this);
        m_activityView->setObjectName(QStringLiteral("refreshActivity"));
        layoutSubviews();
    }
    return m_activityView;
}

qreal QVRefreshBaseView::arrowRotation() const
{
    // Reads the angle without creating the arrow, and gives 0 while there is none.
    return m_arrowImage ? static_cast<ArrowView *>(m_arrowImage)->angle : 0.0;
}

void QVRefreshBaseView::turnArrow(qreal radians, double seconds)
{
    // The animation starts from the arrow's current angle, so a turn that begins mid-turn carries
    // on from where the arrow is. Each step stores the angle and repaints.
    auto *arrow = static_cast<ArrowView *>(arrowImage());
    platform::animateValue(
        this, QStringLiteral("arrow"), arrow->angle, radians, seconds,
        [arrow](double angle) {
            arrow->angle = angle;
            arrow->update();
        },
        {}, platform::Easing::EaseInOut);
}

void QVRefreshBaseView::animateScroll(double seconds, std::function<void(double)> step)
{
    // A previous animation still pending is first jumped to its end value (step(1.0)), so its
    // inset never stays halfway.
    if (m_finishScrollAnimation) {
        // The finisher is moved out and cleared before it runs, so nothing it triggers sees it
        // still pending or runs it twice.
        auto finish = std::move(m_finishScrollAnimation);
        m_finishScrollAnimation = nullptr;
        finish();
    }
    m_finishScrollAnimation = [step] { step(1.0); };
    // The stored finisher doubles as the sign, read by setState, that an inset animation is under
    // way.
    platform::Animation::start(seconds, this, QStringLiteral("scroll"), step, [this](bool finished) {
        // Only a completed run clears the finisher. A run stopped early keeps it, so the next
        // animateScroll still jumps that run to its end.
        if (finished)
            m_finishScrollAnimation = nullptr;
    });
}

void QVRefreshBaseView::setFrame(const QRectF &frame)
{
    m_frame = frame;
    place();
}

// The view stands in content coordinates; on screen it is where the content is.
void QVRefreshBaseView::place()
{
    QPointF offset;
    // The offset applies only while the parent is the tracked scroll view; otherwise the frame is
    // used as is. Example: frame y 600 with content offset y 150 puts the view at y 450.
    if (m_scrollView && parentWidget() == m_scrollView)
        offset = m_scrollView->contentOffset();
    platform::setFrame(this, m_frame.translated(-offset));
}

void QVRefreshBaseView::layoutSubviews()
{
    const qreal w = width();
    const qreal h = height();
    if (m_arrowImage) {
        // The arrow is centred vertically and 100 left of the middle; at width 320 its centre is
        // (60, 32). The spinner takes the arrow's frame, so the two share one spot.
        platform::setCenter(m_arrowImage, QPointF(w / 2 - 100, h / 2));
        if (m_activityView) {
            const QRectF arrow = platform::frame(m_arrowImage);
            platform::setFrame(m_activityView, arrow);
        }
    }
}

void QVRefreshBaseView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

bool QVRefreshBaseView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        // qobject_cast gives null when the new parent is not a ScrollView, which detaches the view
        // from the old one.
        willMoveToSuperview(qobject_cast<platform::ScrollView *>(parentWidget()));
        break;
    case QEvent::Show:
        // A refresh asked for before the list was on screen starts once it shows.
        if (m_state == QVRefreshStateWillRefreshing) {
            QPointer<QVRefreshBaseView> guard(this);
            // Queued, so the state changes after the show has been handled. The guard and the
            // second check skip it when the view is gone or its state has moved on.
            QMetaObject::invokeMethod(
                this,
                [guard] {
                    if (guard && guard->m_state == QVRefreshStateWillRefreshing)
                        guard->setState(QVRefreshStateRefreshing);
                },
                Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool QVRefreshBaseView::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the list may be halfway through its destruction when other events come, and
    // comparing with the guarded pointer would read it as a list.
    if (event->type() == QEvent::Resize && watched == m_scrollView)
        setQv_width(this, m_scrollView->width());
    // Passes the base result on, so the scroll view's own events are never swallowed.
    return QWidget::eventFilter(watched, event);
}

void QVRefreshBaseView::willMoveToSuperview(platform::ScrollView *newSuperview)
{
    // Runs on every parent change, the first included. The old scroll view's connections and
    // filter go first, so an old list no longer moves or resizes this view.
    for (const QMetaObject::Connection &connection : std::as_const(m_observations))
        disconnect(connection);
    m_observations.clear();
    if (m_scrollView)
        m_scrollView->removeEventFilter(this);
    m_scrollView = newSuperview;
    if (!newSuperview)
        return;
    // place() runs before the notice, so subclasses see the view already at its new position.
    m_observations << connect(newSuperview, &platform::ScrollView::contentOffsetChanged, this, [this] {
        place();
        observeValueForKeyPath(QStringLiteral("contentOffset"));
    });
    // The finger lifting is a change of the drag, not of the offset; it counts as the offset's notice.
    m_observations << connect(newSuperview, &platform::ScrollView::didEndDragging, this,
                              [this] { observeValueForKeyPath(QStringLiteral("contentOffset")); });
    // The filter keeps the width equal to the scroll view's on each resize; x is pinned to the
    // content's left edge.
    newSuperview->installEventFilter(this);
    setQv_width(this, newSuperview->width());
    setQv_x(this, 0);
    // This inset is only the first capture; setState captures again on later changes.
    m_scrollViewOriginalInset = newSuperview->contentInset();
}

void QVRefreshBaseView::observeValueForKeyPath(const QString &keyPath)
{
    // The base does nothing; subclasses turn these notices into frame and state changes.
    Q_UNUSED(keyPath);
}

bool QVRefreshBaseView::observesChanges() const
{
    // A view faded to alpha 0.005 counts as invisible and ignores notices.
    return platform::isUserInteractionEnabled(this) && platform::alpha(this) > 0.01 &&
           !platform::isHidden(this);
}

void QVRefreshBaseView::setPullToRefreshText(const QString &text)
{
    m_pullToRefreshText = text;
    settingLabelText();
}

void QVRefreshBaseView::setReleaseToRefreshText(const QString &text)
{
    m_releaseToRefreshText = text;
    settingLabelText();
}

void QVRefreshBaseView::setRefreshingText(const QString &text)
{
    m_refreshingText = text;
    settingLabelText();
}

void QVRefreshBaseView::settingLabelText()
{
    // WillRefreshing has no case and leaves the text as it was.
    switch (m_state) {
    case QVRefreshStatePulling:
        statusLabel()->setText(m_releaseToRefreshText);
        break;
    case QVRefreshStateNormal:
        statusLabel()->setText(m_pullToRefreshText);
        break;
    case QVRefreshStateRefreshing:
        statusLabel()->setText(m_refreshingText);
        break;
    default:
        break;
    }
}

void QVRefreshBaseView::tellOwner()
{
    QPointer<QVRefreshBaseView> guard(this);
    // The target is a guarded pointer, so the action is skipped once the target is gone. The guard
    // lets the callback run only when the action left this view alive.
    if (m_beginRefreshingTaget && m_beginRefreshingAction)
        m_beginRefreshingAction(m_beginRefreshingTaget, this);
    if (guard && m_beginRefreshingCallback) {
        // A copy: the callback may replace itself.
        const Callback callback = m_beginRefreshingCallback;
        callback();
    }
}

void QVRefreshBaseView::followDrag(bool pastThreshold)
{
    if (!m_scrollView)
        return;
    // The threshold matters only while the finger drags. Once it lifts, a view left in Pulling
    // starts the refresh, and one in Normal stays put.
    if (m_scrollView->isDragging()) {
        if (m_state == QVRefreshStateNormal && pastThreshold)
            setState(QVRefreshStatePulling);
        else if (m_state == QVRefreshStatePulling && !pastThreshold)
            setState(QVRefreshStateNormal);
    } else if (m_state == QVRefreshStatePulling) {
        setState(QVRefreshStateRefreshing);
    }
}

void QVRefreshBaseView::setState(QVRefreshState state)
{
    // While the inset slides back after a refresh it is neither the list's own nor the refresh's: a
    // pull that starts then (a wheel notch comes quickly) keeps the inset saved before.
    if (m_state != QVRefreshStateRefreshing && !m_finishScrollAnimation && m_scrollView)
        m_scrollViewOriginalInset = m_scrollView->contentInset();
    // The early return comes after the inset capture, so even a repeated state refreshes it. The
    // capture skips an old state of Refreshing, so the saved inset never holds the refresh's own
    // extra inset.
    if (state == m_state)
        return;
    const QVRefreshState old = m_state;
    m_state = state;
    // The owner's action or callback may delete this view; the guard tells the steps after it
    // whether it still exists.
    QPointer<QVRefreshBaseView> guard(this);
    switch (state) {
    case QVRefreshStateRefreshing:
        // The spinner starts and the arrow hides before the owner hears, so the view already shows
        // loading while the owner's code runs.
        activityView()->startAnimating();
        arrowImage()->hide();
        tellOwner();
        if (guard)
            settingLabelText();
        break;
    case QVRefreshStateNormal:
        if (old == QVRefreshStateRefreshing) {
            platform::ActivityIndicatorView *activity = activityView();
            // The fade ends unfinished when its spinner goes with the list (a screen popped meanwhile):
            // nothing is left to restore then.
            const QPointer<platform::ActivityIndicatorView> fading = activity;
            // 0.6 × 0.4 s = 0.24 s: the fade ends before the 0.4 s callAfter below swaps the arrow
            // and text back. Alpha returns to 1 so the spinner is visible next time.
            platform::animateAlpha(activity, 0.0, 0.6 * kSlowAnimationSeconds, [guard, fading](bool) {
                if (!guard || !fading)
                    return;
                platform::setAlpha(fading, 1.0);
                if (guard->m_state != QVRefreshStateRefreshing)
                    fading->stopAnimating();
            });
            // The refreshing text stays until the list has settled. A refresh begun again in the
            // meantime keeps its spinner.
            platform::callAfter(qint64(kSlowAnimationSeconds * 1000), this, [this] {
                if (m_state == QVRefreshStateRefreshing)
                    return;
                arrowImage()->show();
                activityView()->stopAnimating();
                settingLabelText();
            });
        } else {
            // Any other move to Normal switches at once. This covers Pulling dropping back and the
            // constructor's first call.
            arrowImage()->show();
            activityView()->stopAnimating();
            settingLabelText();
        }
        break;
    default:
        // Pulling shows the release text; WillRefreshing keeps the current one.
        settingLabelText();
        break;
    }
}

void QVRefreshBaseView::beginRefreshing()
{
    if (m_state == QVRefreshStateRefreshing) {
        // A request while already refreshing tells the owner again without changing state.
        tellOwner();
        return;
    }
    if (!isVisible()) {
        // Not on screen yet: the refresh starts when the view shows.
        m_state = QVRefreshStateWillRefreshing;
        update();
        return;
    }
    setState(QVRefreshStateRefreshing);
}

void QVRefreshBaseView::endRefreshing()
{
    // The 300 ms delay keeps the refreshing text and the extra inset while the owner's new rows
    // are laid out.
    platform::callAfter(kEndDelayMs, this, [this] { setState(QVRefreshStateNormal); });
}
