#pragma once

#include "platform/ScrollView.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace platform {
class ActivityIndicatorView;
}

enum QVRefreshState {
    QVRefreshStatePulling = 1,        // dragged past the threshold; letting go starts a refresh
    QVRefreshStateNormal = 2,         // at rest, or dragged less than the threshold
    QVRefreshStateRefreshing = 3,     // the owner is loading
    QVRefreshStateWillRefreshing = 4, // a refresh was asked for while the view was not on screen
};

// What the pull-down header and the pull-up footer share: the arrow, the spinner, the status text, the
// states and the owner's target, action and callback. The view lives on a scroll view beside its
// content: its frame is in the scroll view's content coordinates, and it follows the content as it
// scrolls. It never loads anything itself; entering the refreshing state tells the owner, who ends it.
class QVRefreshBaseView : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;
    // Sends the action to the target; the target is alive when it runs.
    using Action = std::function<void(QObject *target, QVRefreshBaseView *view)>;

    static constexpr double kViewHeight = 64;
    static constexpr double kFastAnimationSeconds = 0.25;
    static constexpr double kSlowAnimationSeconds = 0.4;
    static constexpr qint64 kEndDelayMs = 300;
    static QColor textColor();

    // The height is always kViewHeight, whatever the frame says.
    explicit QVRefreshBaseView(const QRectF &frame = {}, QWidget *parent = nullptr);
    ~QVRefreshBaseView() override;

    QLabel *statusLabel();
    QLabel *arrowImage();
    platform::ActivityIndicatorView *activityView();

    platform::ScrollView *scrollView() const { return m_scrollView; }
    platform::EdgeInsets scrollViewOriginalInset() const { return m_scrollViewOriginalInset; }
    QVRefreshState state() const { return m_state; }
    virtual void setState(QVRefreshState state);

    QString pullToRefreshText() const { return m_pullToRefreshText; }
    void setPullToRefreshText(const QString &text);
    QString releaseToRefreshText() const { return m_releaseToRefreshText; }
    void setReleaseToRefreshText(const QString &text);
    QString refreshingText() const { return m_refreshingText; }
    void setRefreshingText(const QString &text);

    QObject *beginRefreshingTaget() const { return m_beginRefreshingTaget; }
    void setBeginRefreshingTaget(QObject *target) { m_beginRefreshingTaget = target; }
    Action beginRefreshingAction() const { return m_beginRefreshingAction; }
    void setBeginRefreshingAction(Action action) { m_beginRefreshingAction = std::move(action); }
    // The action of a member function of the target's class: sent only when the target is of that
    // class, as a target that does not respond is skipped.
    template<class T> static Action action(void (T::*method)())
    {
        return [method](QObject *target, QVRefreshBaseView *) {
            if (T *receiver = dynamic_cast<T *>(target); receiver && method)
                (receiver->*method)();
        };
    }
    template<class T> static Action action(void (T::*method)(QVRefreshBaseView *))
    {
        return [method](QObject *target, QVRefreshBaseView *view) {
            if (T *receiver = dynamic_cast<T *>(target); receiver && method)
                (receiver->*method)(view);
        };
    }
    Callback beginRefreshingCallback() const { return m_beginRefreshingCallback; }
    void setBeginRefreshingCallback(Callback callback) { m_beginRefreshingCallback = std::move(callback); }

    bool isRefreshing() const { return m_state == QVRefreshStateRefreshing; }
    void beginRefreshing();
    // Returns to normal after a short delay, so that the last rows can settle.
    void endRefreshing();
    void settingLabelText();

    // The arrow's turn in radians: 0 points it down, pi up.
    qreal arrowRotation() const;

    // In the scroll view's content coordinates.
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame);

protected:
    virtual void layoutSubviews();
    virtual void willMoveToSuperview(platform::ScrollView *newSuperview);
    // A change of the scroll view's "contentOffset" (also the finger lifting) or "contentSize".
    virtual void observeValueForKeyPath(const QString &keyPath);
    // Change notices count only while the view is interactive, visible enough and not hidden.
    bool observesChanges() const;
    void turnArrow(qreal radians, double seconds);
    // Follows the finger once the content is pulled beyond its edge: while it drags, crossing the
    // threshold moves between normal and pulling, either way; letting go while pulling starts the refresh.
    void followDrag(bool pastThreshold);
    // Animates insets and offsets of the scroll view; a newer one first completes the older.
    void animateScroll(double seconds, std::function<void(double progress)> step);

    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tellOwner();
    void place();

    QLabel *m_statusLabel = nullptr;
    QLabel *m_arrowImage = nullptr;
    platform::ActivityIndicatorView *m_activityView = nullptr;
    QPointer<platform::ScrollView> m_scrollView;
    platform::EdgeInsets m_scrollViewOriginalInset;
    QVRefreshState m_state = QVRefreshStateWillRefreshing;
    QString m_pullToRefreshText;
    QString m_releaseToRefreshText;
    QString m_refreshingText;
    QPointer<QObject> m_beginRefreshingTaget;
    Action m_beginRefreshingAction;
    Callback m_beginRefreshingCallback;
    QRectF m_frame;
    std::function<void()> m_finishScrollAnimation;
    QList<QMetaObject::Connection> m_observations;
};
