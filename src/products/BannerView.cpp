#include "BannerView.h"

#include "core/util/ImageViewLoading.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/View.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <functional>

namespace {

constexpr int kDotDiameter = 7;
constexpr int kDotGap = 9;

// The page dots: the current one in brand blue, the others light grey. They take no touches.
class PageDots final : public QWidget
{
public:
    using QWidget::QWidget;

    int count = 0;
    int current = 0;

    void setCurrent(int page)
    {
        if (page == current)
            return;
        current = page;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (count <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const double diameter = kDotDiameter;
        const double gap = kDotGap;
        // As many dots as the row holds, the current one among them: when there are more pages than that,
        // the row shows those around the current page, and a smaller dot at an end says more lie beyond.
        const int shown = qBound(1, int((width() + gap) / (diameter + gap)), count);
        const int first = qBound(0, current - shown / 2, count - shown);
        const double total = shown * diameter + (shown - 1) * gap;
        double x = (width() - total) / 2;
        for (int i = first; i < first + shown; ++i) {
            const bool more = (i == first && first > 0) || (i == first + shown - 1 && i < count - 1);
            const double d = more && i != current ? diameter * 0.6 : diameter;
            p.setBrush(i == current ? style::brandBlue() : platform::rgba(0.77, 0.76, 0.77));
            p.drawEllipse(QRectF(x + (diameter - d) / 2, (height() - d) / 2, d, d));
            x += diameter + gap;
        }
    }
};

// One picture of the strip; a tap (a press and release that did not drag the strip) reports its index.
class BannerPage final : public QLabel
{
public:
    BannerPage(QWidget *parent, std::function<void()> tapped) : QLabel(parent), m_tapped(std::move(tapped)) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        m_pressed = event->button() == Qt::LeftButton;
        m_pressPos = event->position();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPointF moved = event->position() - m_pressPos;
        if (qMax(qAbs(moved.x()), qAbs(moved.y())) >= platform::ScrollView::kDragThreshold)
            m_pressed = false;
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A drag of the strip tells the page its touch went away (a release far outside) before the
        // real release comes: only a press and release with no drag between opens the advert.
        const bool tap = m_pressed && event->button() == Qt::LeftButton;
        m_pressed = false;
        if (tap && rect().contains(event->position().toPoint()) && m_tapped)
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
    bool m_pressed = false;
    QPointF m_pressPos;
};

PageDots *dots(QWidget *widget)
{
    return static_cast<PageDots *>(widget);
}

} // namespace

BannerView::BannerView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    platform::setFrame(this, frame);
    const double w = platform::Screen::main().width();
    const double h = frame.height();

    auto *container = new QWidget(this);
    platform::setFrame(container, QRectF(0, 0, w, h));

    m_bannerScrollView = new platform::ScrollView(container);
    platform::setFrame(m_bannerScrollView, QRectF(0, 0, w, h));
    m_bannerScrollView->setShowsHorizontalScrollIndicator(false);
    m_bannerScrollView->setShowsVerticalScrollIndicator(false);
    m_bannerScrollView->setPagingEnabled(true);
    platform::setBackgroundColor(m_bannerScrollView, QColor(170, 170, 170));
    connect(m_bannerScrollView, &platform::ScrollView::didScroll, this, &BannerView::scrollViewDidScroll);
    connect(m_bannerScrollView, &platform::ScrollView::willBeginDragging, this,
            &BannerView::scrollViewWillBeginDragging);
    connect(m_bannerScrollView, &platform::ScrollView::didEndDragging, this,
            &BannerView::scrollViewDidEndDragging);
    connect(m_bannerScrollView, &platform::ScrollView::didEndDecelerating, this,
            &BannerView::scrollViewDidEndDecelerating);

    auto *pageCtrl = new PageDots(container);
    pageCtrl->setObjectName(QStringLiteral("bannerPageControl"));
    platform::setFrame(pageCtrl, QRectF(0, 0, 78, 36));
    platform::setCenter(pageCtrl, QPointF(w / 2, h - 11));
    pageCtrl->setAttribute(Qt::WA_TransparentForMouseEvents);
    pageCtrl->hide();
    m_myPageCtrl = pageCtrl;
}

BannerView::~BannerView()
{
    m_timer.stop();
    m_jumpBack.stop();
}

void BannerView::setBanImageArray(const QStringList &urls)
{
    m_banImageArray = urls.mid(0, kMostPictures);
    const int n = int(m_banImageArray.size());
    // Without pictures there is nothing to page through: no pages, no dots and no timer.
    if (n == 0)
        return;

    addPage(0, n - 1, m_banImageArray.last());
    for (int i = 0; i < n; ++i)
        addPage(i + 1, i, m_banImageArray.at(i));
    addPage(n + 1, 0, m_banImageArray.first());

    const double w = m_bannerScrollView->width();
    const double h = m_bannerScrollView->height();
    m_bannerScrollView->setContentSize(QSizeF(w * (n + 2), h));
    showPage(1);

    PageDots *pageCtrl = dots(m_myPageCtrl);
    // Wide enough for every dot, about the same centre, as far as the banner holds them with 10 points
    // to spare at either side; the dots that do not fit are left out around the current one.
    const QRectF dotsFrame = platform::frame(pageCtrl);
    const double dotsWidth = qMin(qMax(dotsFrame.width(), double(n * kDotDiameter + (n - 1) * kDotGap)),
                                  qMax(dotsFrame.width(), w - 20));
    platform::setFrame(pageCtrl, QRectF(dotsFrame.center().x() - dotsWidth / 2, dotsFrame.top(), dotsWidth,
                                        dotsFrame.height()));
    pageCtrl->count = n;
    pageCtrl->current = 0;
    pageCtrl->setHidden(n <= 1);
    pageCtrl->raise();
    pageCtrl->update();

    startTimer();
}

void BannerView::addPage(int page, int index, const QString &url)
{
    const double w = m_bannerScrollView->width();
    const double h = m_bannerScrollView->height();
    auto *view =
        new BannerPage(m_bannerScrollView->contentView(), [this, index] { bannerImageClick(index); });
    view->setObjectName(QStringLiteral("bannerPage%1").arg(page));
    view->setScaledContents(true);
    platform::setTag(view, index);
    platform::setFrame(view, QRectF(page * w, 0, w, h));
    util::setImageURLStr(view, url, imageNamed(QStringLiteral("banner")));
    view->show();
}

int BannerView::currentPage() const
{
    return dots(m_myPageCtrl)->current;
}

int BannerView::numberOfPages() const
{
    return dots(m_myPageCtrl)->count;
}

void BannerView::showPage(int page)
{
    m_bannerScrollView->setContentOffset(QPointF(page * m_bannerScrollView->width(), 0), false);
}

void BannerView::startTimer()
{
    m_timer.start(
        kAdvanceMs, true, [this] { scrollToNextPage(); }, this);
}

void BannerView::scrollToNextPage()
{
    const int n = int(m_banImageArray.size());
    if (n == 0)
        return;
    const int p = currentPage();
    const double w = m_bannerScrollView->width();
    m_bannerScrollView->setContentOffset(QPointF((p + 2) * w, 0), true);
    // Onto the trailing copy of the first picture: once there, jump back to the real one.
    if (p + 1 == n)
        m_jumpBack.start(
            kJumpBackMs, false, [this] { delayMethod(); }, this);
}

void BannerView::delayMethod()
{
    dots(m_myPageCtrl)->setCurrent(0);
    showPage(1);
}

int BannerView::pageUnderMiddle() const
{
    const double w = m_bannerScrollView->width();
    if (w <= 0)
        return 1;
    const double x = m_bannerScrollView->contentOffset().x();
    return int(std::floor((x - w / 2) / w)) + 1;
}

void BannerView::scrollViewDidScroll()
{
    const int n = int(m_banImageArray.size());
    if (n == 0)
        return;
    const int k = pageUnderMiddle();
    if (k <= 0)
        dots(m_myPageCtrl)->setCurrent(n - 1);
    else if (k >= n + 1)
        dots(m_myPageCtrl)->setCurrent(0);
    else
        dots(m_myPageCtrl)->setCurrent(k - 1);
}

void BannerView::scrollViewWillBeginDragging()
{
    m_timer.stop();
}

void BannerView::scrollViewDidEndDragging()
{
    if (!m_banImageArray.isEmpty())
        startTimer();
}

void BannerView::scrollViewDidEndDecelerating()
{
    const int n = int(m_banImageArray.size());
    if (n == 0)
        return;
    const int k = pageUnderMiddle();
    if (k <= 0) {
        showPage(n);
        dots(m_myPageCtrl)->setCurrent(n - 1);
    } else if (k >= n + 1) {
        showPage(1);
        dots(m_myPageCtrl)->setCurrent(0);
    } else {
        dots(m_myPageCtrl)->setCurrent(k - 1);
    }
}

void BannerView::bannerImageClick(int index)
{
    if (m_delegate)
        m_delegate->bannerImageTouch(index);
}
