#pragma once

#include "QVRefreshBaseView.h"

#include <QDateTime>

// The pull-down header: sits just above the content; pulled down past its height and let go, it asks
// the owner to reload. It also shows when a refresh last ended, kept in user defaults.
class QVRefreshHeaderView final : public QVRefreshBaseView
{
    Q_OBJECT
public:
    // Where the time of the last refresh is kept when the header has no key of its own.
    static inline const QString kDefaultDateKey = QStringLiteral("QVRefreshHeaderView");

    static QVRefreshHeaderView *header();
    explicit QVRefreshHeaderView(const QRectF &frame = {}, QWidget *parent = nullptr);

    QLabel *lastUpdateTimeLabel();
    QDateTime lastUpdateTime() const { return m_lastUpdateTime; }
    // Stores the time (an invalid one removes it) and shows it.
    void setLastUpdateTime(const QDateTime &time);
    QString dateKey() const { return m_dateKey; }
    void setDateKey(const QString &key);
    void updateTimeLabel();
    // "最后更新：" with the time: today's as "今天 HH:mm", this year's as "MM-dd HH:mm", older with the year.
    static QString lastUpdateText(const QDateTime &time, const QDateTime &now);

    void adjustStateWithContentOffset();
    void setState(QVRefreshState state) override;

protected:
    void layoutSubviews() override;
    void willMoveToSuperview(platform::ScrollView *newSuperview) override;
    void observeValueForKeyPath(const QString &keyPath) override;

private:
    QString storageKey() const { return m_dateKey.isEmpty() ? kDefaultDateKey : m_dateKey; }
    QDateTime storedTime() const;

    QLabel *m_lastUpdateTimeLabel = nullptr;
    QDateTime m_lastUpdateTime;
    QString m_dateKey;
};
