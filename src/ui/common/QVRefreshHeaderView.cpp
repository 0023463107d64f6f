/*
 * Pull-down refresh header that sits above a scroll view's content, with the status text in its
 * top half and the last-update time in its bottom half. Content-offset notices call
 * adjustStateWithContentOffset, which compares the pull with the header's height and passes the
 * result to the base view's followDrag. setState reacts to each new state by turning the arrow and
 * animating the scroll view's top inset: it grows to show the whole header while refreshing and
 * shrinks back when the refresh ends. The time of the last finished refresh is saved as UTC ISO
 * text in user defaults under dateKey or the default key, and is read back the first time the time
 * label is created.
 */
#include "QVRefreshHeaderView.h"

#include "RefreshGeometry.h"

#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"

#include <QLabel>

#include <cmath>

// The view has no parent, so whoever adds it to a widget tree takes ownership of it.
QVRefreshHeaderView *QVRefreshHeaderView::header()
{
    return new QVRefreshHeaderView(QRectF());
}

QVRefreshHeaderView::QVRefreshHeaderView(const QRectF &frame, QWidget *parent)
    : QVRefreshBaseView(frame, parent)
{
    setObjectName(QStringLiteral("refreshHeader"));
    setPullToRefreshText(QStringLiteral("下拉可以刷新"));
    setReleaseToRefreshText(QStringLiteral("松开立即刷新"));
    setRefreshingText(QStringLiteral("正在帮你刷新..."));
    // The class is final, so this call runs this class's own layout, which creates the time label
    // and shows any saved time right away.
    layoutSubviews();
}

QLabel *QVRefreshHeaderView::lastUpdateTimeLabel()
{
    if (!m_lastUpdateTimeLabel) {
        m_lastUpdateTimeLabel = new QLabel(this);
        m_lastUpdateTimeLabel->setObjectName(QStringLiteral("refreshLastUpdate"));
        QFont font = m_lastUpdateTimeLabel->font();
        font.setPixelSize(12);
        font.setBold(true);
        m_lastUpdateTimeLabel->setFont(font);
        platform::setTextColor(m_lastUpdateTimeLabel, textColor());
        m_lastUpdateTimeLabel->setAlignment(Qt::AlignCenter);
        m_lastUpdateTimeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_lastUpdateTimeLabel->show();
        const QDateTime stored = storedTime();
        // m_lastUpdateTimeLabel is already assigned at this point, so the updateTimeLabel call
        // made from inside setLastUpdateTime gets this label back instead of building another one.
        if (stored.isValid())
            setLastUpdateTime(stored);
    }
    return m_lastUpdateTimeLabel;
}

QDateTime QVRefreshHeaderView::storedTime() const
{
    const QString text = platform::UserDefaults::standard().string(storageKey());
    // An empty or malformed string parses as an invalid time, and storedTime then returns an
    // invalid QDateTime.
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    return time.isValid() ? time.toLocalTime() : QDateTime();
}

void QVRefreshHeaderView::setLastUpdateTime(const QDateTime &time)
{
    m_lastUpdateTime = time;
    platform::UserDefaults &defaults = platform::UserDefaults::standard();
    // The time is stored in UTC so the saved text does not depend on the local time zone;
    // storedTime converts it back to local time.
    if (time.isValid())
        defaults.setString(storageKey(), time.toUTC().toString(Qt::ISODateWithMs));
    else
        defaults.remove(storageKey());
    defaults.synchronize();
    // With an invalid time, updateTimeLabel returns early, so the label keeps the text it had.
    updateTimeLabel();
}

void QVRefreshHeaderView::setDateKey(const QString &key)
{
    if (key == m_dateKey)
        return;
    m_dateKey = key;
    // The label shows the time kept under the new key.
    if (m_lastUpdateTimeLabel) {
        m_lastUpdateTime = storedTime();
        // The label is cleared first because updateTimeLabel leaves the text alone when the new
        // key has no saved time, which would otherwise leave the old key's time showing.
        m_lastUpdateTimeLabel->clear();
        updateTimeLabel();
    }
}

QString QVRefreshHeaderView::lastUpdateText(const QDateTime &time, const QDateTime &now)
{
    // Both times are compared in the local zone, so "today" means the local calendar day and not
    // the UTC one.
    const QDateTime local = time.toLocalTime();
    const QDateTime today = now.toLocalTime();
    QString format;
    if (local.date() == today.date())
        format = QStringLiteral("今天 HH:mm");
    else if (local.date().year() == today.date().year())
        format = QStringLiteral("MM-dd HH:mm");
    else
        format = QStringLiteral("yyyy-MM-dd HH:mm");
    return QStringLiteral("最后更新：%1").arg(local.toString(format));
}

void QVRefreshHeaderView::updateTimeLabel()
{
    if (!m_lastUpdateTime.isValid())
        return;
    lastUpdateTimeLabel()->setText(
        lastUpdateText(m_lastUpdateTime, platform::Clock::instance().currentDateTime()));
}

void QVRefreshHeaderView::layoutSubviews()
{
    QVRefreshBaseView::layoutSubviews();
    const qreal w = width();
    const qreal h = height();
    platform::setFrame(statusLabel(), QRectF(0, 0, w, h / 2));
    platform::setFrame(lastUpdateTimeLabel(), QRectF(0, h / 2, w, h / 2));
}

void QVRefreshHeaderView::willMoveToSuperview(platform::ScrollView *newSuperview)
{
    QVRefreshBaseView::willMoveToSuperview(newSuperview);
    // The header is placed its own height above the content origin, so it stays out of view until
    // the content is pulled down.
    if (newSuperview)
        setQv_y(this, -qv_height(this));
}

void QVRefreshHeaderView::observeValueForKeyPath(const QString &keyPath)
{
    // While refreshing, offset changes are ignored so that the animated inset and offset changes
    // do not drive the state again.
    if (!observesChanges() || isRefreshing())
        return;
    if (keyPath == QLatin1String("contentOffset"))
        adjustStateWithContentOffset();
}

void QVRefreshHeaderView::adjustStateWithContentOffset()
{
    platform::ScrollView *scroll = scrollView();
    if (!scroll)
        return;
    const qreal y = qv_contentOffsetY(scroll);
    const qreal top = scrollViewOriginalInset().top;
    // Example: with a top inset of 64 and a header height of 50, the threshold is -114. An offset
    // of -80 passes false to followDrag, -120 passes true, and -60 or more returns here with no
    // call.
    if (y >= -top)
        return;
    const qreal threshold = -top - qv_height(this);
    followDrag(y < threshold);
}

void QVRefreshHeaderView::setState(QVRefreshState state)
{
    if (state == this->state())
        return;
    const QVRefreshState old = this->state();
    // The guard lets this method stop if the view was destroyed during the base class's setState.
    QPointer<QVRefreshHeaderView> guard(this);
    QVRefreshBaseView::setState(state);
    if (!guard || this->state() != state)
        return; // the owner's handler moved on already
    platform::ScrollView *scroll = scrollView();
    switch (state) {
    case QVRefreshStatePulling:
        // Turns the arrow half a turn, quickly.
        turnArrow(M_PI, kFastAnimationSeconds);
        break;
    case QVRefreshStateNormal:
        if (old == QVRefreshStateRefreshing) {
            turnArrow(0, 0);
            setLastUpdateTime(platform::Clock::instance().currentDateTime());
            if (scroll) {
                const qreal from = qv_contentInsetTop(scroll);
                const qreal to = from - qv_height(this);
                // The lambda holds the scroll view through a QPointer, so if the scroll view is
                // destroyed mid-animation, the remaining steps are skipped.
                animateScroll(kSlowAnimationSeconds, [scroll = QPointer(scroll), from, to](double p) {
                    if (scroll)
                        setQv_contentInsetTop(scroll, from + (to - from) * p);
                });
            }
        } else {
            turnArrow(0, kFastAnimationSeconds);
        }
        break;
    case QVRefreshStateRefreshing:
        if (scroll) {
            const platform::EdgeInsets saved = scrollViewOriginalInset();
            const qreal fromTop = qv_contentInsetTop(scroll);
            // Example: a saved top of 64 and a height of 50 give toTop 114. The offset is animated
            // to -114 at the same time, so the whole header shows.
            const qreal toTop = saved.top + qv_height(this);
            const qreal fromY = qv_contentOffsetY(scroll);
            // The header shows whole while the owner loads.
            animateScroll(kFastAnimationSeconds,
                          [scroll = QPointer(scroll), fromTop, toTop, fromY](double p) {
                              if (!scroll)
                                  return;
                              setQv_contentInsetTop(scroll, fromTop + (toTop - fromTop) * p);
                              setQv_contentOffsetY(scroll, fromY + (-toTop - fromY) * p);
                          });
        }
        break;
    default:
        break;
    }
}
