#pragma once

#include "QVRefreshBaseView.h"

// The pull-up footer: sits just below the content (or below the visible area when the content is
// shorter); pulled up past its height and let go, it asks the owner for the next page.
class QVRefreshFooterView final : public QVRefreshBaseView
{
    Q_OBJECT
public:
    // What the footer says while a page loads; lists put their last-page text in its place at the end.
    static inline const QString kLoadingText = QStringLiteral("正在帮你加载数据...");

    static QVRefreshFooterView *footer();
    explicit QVRefreshFooterView(const QRectF &frame = {}, QWidget *parent = nullptr);

    void adjustFrameWithContentSize();
    void adjustStateWithContentOffset();
    void setState(QVRefreshState state) override;
    // The rows of a table on the scroll view, 0 for any other scroll view.
    int totalDataCountInScrollView() const;
    // How much taller the content is than the visible area (negative when it is shorter).
    qreal heightForContentBreakView() const;
    // The offset at which the footer starts to come into sight.
    qreal happenOffsetY() const;
    int lastRefreshCount() const { return m_lastRefreshCount; }
    void setLastRefreshCount(int count) { m_lastRefreshCount = count; }

protected:
    void layoutSubviews() override;
    void willMoveToSuperview(platform::ScrollView *newSuperview) override;
    void observeValueForKeyPath(const QString &keyPath) override;

private:
    int m_lastRefreshCount = 0;
    QMetaObject::Connection m_sizeObservation;
};
