/*
 * Turns the shared view into a footer placed at the content's bottom or at the visible area's
 * bottom, whichever is lower. It moves itself on every contentSize notice. On offset notices
 * outside a refresh, it compares the offset with happenOffsetY and feeds followDrag. Its setState
 * adds the arrow turns and animates the bottom inset: wider on Refreshing so the footer stays in
 * sight, back to the saved inset on the return to Normal.
 */
#include "QVRefreshFooterView.h"

#include "RefreshGeometry.h"

#include "platform/TableView.h"
#include "platform/View.h"

#include <QLabel>

#include <cmath>

QVRefreshFooterView *QVRefreshFooterView::footer()
{
    // Made without a parent; it starts tracking once it is added to a scroll view.
    return new QVRefreshFooterView(QRectF());
}

QVRefreshFooterView::QVRefreshFooterView(const QRectF &frame, QWidget *parent)
    : QVRefreshBaseView(frame, parent)
{
    setObjectName(QStringLiteral("refreshFooter"));
    // At rest the footer's arrow points up, toward the content it loads.
    turnArrow(M_PI, 0);
    setPullToRefreshText(QStringLiteral("上拉可以加载更多数据"));
    setReleaseToRefreshText(QStringLiteral("松开立即加载更多数据"));
    setRefreshingText(kLoadingText);
    // The base constructor's layout could only reach the base version; this call gives the label
    // its frame.
    layoutSubviews();
}

void QVRefreshFooterView::layoutSubviews()
{
    QVRefreshBaseView::layoutSubviews();
    // The label fills the whole footer; the base places the arrow and spinner.
    platform::setFrame(statusLabel(), QRectF(0, 0, width(), height()));
}

void QVRefreshFooterView::willMoveToSuperview(platform::ScrollView *newSuperview)
{
    // Only the contentSize connection is the footer's own; the base drops the offset and drag
    // connections.
    disconnect(m_sizeObservation);
    QVRefreshBaseView::willMoveToSuperview(newSuperview);
    if (!newSuperview)
        return;
    m_sizeObservation = connect(newSuperview, &platform::ScrollView::contentSizeChanged, this,
                                [this] { observeValueForKeyPath(QStringLiteral("contentSize")); });
    // Places the footer at once, before any size notice arrives.
    adjustFrameWithContentSize();
}

void QVRefreshFooterView::adjustFrameWithContentSize()
{
    platform::ScrollView *scroll = scrollView();
    if (!scroll)
        return;
    const platform::EdgeInsets saved = scrollViewOriginalInset();
    // Example: height 600 and saved insets of 64 top and 0 bottom give 536 visible. Content of 400
    // puts the footer at 536; content of 1000 puts it at 1000.
    const qreal visible = scroll->height() - saved.top - saved.bottom;
    setQv_y(this, qMax(qv_contentSizeHeight(scroll), visible));
}

void QVRefreshFooterView::observeValueForKeyPath(const QString &keyPath)
{
    if (!observesChanges())
        return;
    if (keyPath == QLatin1String("contentSize"))
        adjustFrameWithContentSize();
    else if (keyPath == QLatin1String("contentOffset") && !isRefreshing())
        adjustStateWithContentOffset();
}

qreal QVRefreshFooterView::heightForContentBreakView() const
{
    platform::ScrollView *scroll = scrollView();
    if (!scroll)
        return 0;
    const platform::EdgeInsets saved = scrollViewOriginalInset();
    // Measured against the saved inset, not the current one: content 1000 with 536 visible gives
    // 464.
    return scroll->contentSize().height() - (scroll->height() - saved.bottom - saved.top);
}

qreal QVRefreshFooterView::happenOffsetY() const
{
    const qreal d = heightForContentBreakView();
    const qreal top = scrollViewOriginalInset().top;
    // With d 464 and top 64 this is 400. A shorter list (d ≤ 0) gives −64, the resting offset
    // under the top inset.
    return d > 0 ? d - top : -top;
}

int QVRefreshFooterView::totalDataCountInScrollView() const
{
    auto *table = qobject_cast<platform::TableView *>(scrollView());
    if (!table)
        return 0;
    int count = 0;
    for (int s = 0; s < table->numberOfSections(); ++s)
        count += table->numberOfRowsInSection(s);
    return count;
}

void QVRefreshFooterView::adjustStateWithContentOffset()
{
    platform::ScrollView *scroll = scrollView();
    if (!scroll)
        return;
    const qreal y = qv_contentOffsetY(scroll);
    const qreal happen = happenOffsetY();
    // At or above this offset the footer is out of sight, so the state is left untouched.
    if (y <= happen)
        return;
    // The threshold is where the footer is fully visible: with happen 400 and height 64, an offset
    // of 470 while dragging gives Pulling.
    const qreal threshold = happen + qv_height(this);
    followDrag(y > threshold);
}

void QVRefreshFooterView::setState(QVRefreshState state)
{
    // A repeated state returns before the base call, so none of the base's work runs for it.
    if (state == this->state())
        return;
    const QVRefreshState old = this->state();
    QPointer<QVRefreshFooterView> guard(this);
    QVRefreshBaseView::setState(state);
    // The base may call the owner, who can delete the footer or change the state again.
    if (!guard || this->state() != state)
        return; // the owner's handler moved on already
    platform::ScrollView *scroll = scrollView();
    switch (state) {
    case QVRefreshStatePulling:
        turnArrow(0, kFastAnimationSeconds);
        break;
    case QVRefreshStateNormal: {
        if (old == QVRefreshStateRefreshing) {
            // No animation: the arrow was hidden during the refresh, so it is simply set back to
            // point up.
            turnArrow(M_PI, 0);
            if (scroll) {
                const qreal from = qv_contentInsetBottom(scroll);
                const qreal to = scrollViewOriginalInset().bottom;
                animateScroll(kSlowAnimationSeconds, [scroll = QPointer(scroll), from, to](double p) {
                    if (scroll)
                        setQv_contentInsetBottom(scroll, from + (to - from) * p);
                });
            }
        } else {
            turnArrow(M_PI, kFastAnimationSeconds);
        }
        // New rows arrived during the refresh: the list stays where it is rather than bouncing.
        const qreal d = heightForContentBreakView();
        // m_lastRefreshCount was taken when the refresh began, so a different count means the
        // refresh changed the rows.
        if (scroll && old == QVRefreshStateRefreshing && d > 0 &&
            totalDataCountInScrollView() != m_lastRefreshCount)
            setQv_contentOffsetY(scroll, qv_contentOffsetY(scroll));
        break;
    }
    case QVRefreshStateRefreshing:
        m_lastRefreshCount = totalDataCountInScrollView();
        if (scroll) {
            const qreal d = heightForContentBreakView();
            const qreal from = qv_contentInsetBottom(scroll);
            // A list shorter than the visible area also needs the shortfall, so that the footer shows.
            const qreal to = qv_height(this) + scrollViewOriginalInset().bottom + (d < 0 ? -d : 0);
            animateScroll(kFastAnimationSeconds, [scroll = QPointer(scroll), from, to](double p) {
                if (scroll)
                    setQv_contentInsetBottom(scroll, from + (to - from) * p);
            });
        }
        break;
    default:
        break;
    }
}
