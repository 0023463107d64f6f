#pragma once

#include "platform/Clock.h"
#include "platform/ScrollView.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

// Told which picture of the banner was tapped.
class BannerTouchDelegate
{
public:
    virtual ~BannerTouchDelegate() = default;
    virtual void bannerImageTouch(int index) = 0;
};

// The advert carousel of the home tab: a paging strip of pictures loaded from URLs that moves on by itself
// every 3 seconds, wraps around in both directions (a copy of the last picture leads the strip and a copy
// of the first one ends it), shows one dot per picture and reports a tap with the picture's index.
class BannerView final : public QWidget
{
    Q_OBJECT
public:
    explicit BannerView(const QRectF &frame, QWidget *parent = nullptr);
    ~BannerView() override;

    static constexpr qint64 kAdvanceMs = 3000;
    static constexpr qint64 kJumpBackMs = 300;
    // The most pictures a banner pages through; later ones are left out. Far more than any home lists, so
    // that no ordinary answer is cut, and few enough that a hostile one costs little.
    static constexpr int kMostPictures = 50;

    platform::ScrollView *bannerScrollView() const { return m_bannerScrollView; }
    QStringList banImageArray() const { return m_banImageArray; }
    // Builds the pages (of the first kMostPictures) and starts the timer; called once.
    void setBanImageArray(const QStringList &urls);
    // The dots: the current one and how many.
    QWidget *myPageCtrl() const { return m_myPageCtrl; }
    int currentPage() const;
    int numberOfPages() const;
    bool isTimerRunning() const { return m_timer.isActive(); }

    BannerTouchDelegate *delegate() const { return m_delegate; }
    void setDelegate(BannerTouchDelegate *delegate) { m_delegate = delegate; }

    void scrollToNextPage();
    void delayMethod();
    void scrollViewDidScroll();
    void scrollViewWillBeginDragging();
    void scrollViewDidEndDragging();
    void scrollViewDidEndDecelerating();
    void bannerImageClick(int index);

private:
    void addPage(int page, int index, const QString &url);
    void showPage(int page);
    int pageUnderMiddle() const;
    void startTimer();

    QPointer<platform::ScrollView> m_bannerScrollView;
    QPointer<QWidget> m_myPageCtrl;
    QStringList m_banImageArray;
    platform::Timer m_timer;
    platform::Timer m_jumpBack;
    BannerTouchDelegate *m_delegate = nullptr;
};
