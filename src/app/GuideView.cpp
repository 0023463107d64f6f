/*
 * Builds the first-launch guide as a paged scroll view whose three image pages sit side by side,
 * each the size of the frame. Only the last page carries a button over its whole area, whose tap
 * calls beginClick: input is turned off, the view fades to alpha 0 over 0.3 s and is then hidden
 * and deleted. currentPage works out the page shown from the horizontal offset.
 */
#include "GuideView.h"

#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"

#include "platform/Animation.h"
#include "platform/View.h"

#include <QLabel>

#include <cmath>

namespace {
constexpr int kPageCount = 3;
} // namespace

GuideView::GuideView(const QRectF &frame, QWidget *parent) : platform::ScrollView(parent)
{
    setObjectName(QStringLiteral("guideView"));
    platform::setFrame(this, frame);
    const double w = frame.width();
    const double h = frame.height();
    // A 320 × 568 frame gives content 960 × 568, with pages at x = 0, 320 and 640.
    setContentSize(QSizeF(w * kPageCount, h));
    setPagingEnabled(true);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    platform::setBackgroundColor(this, Qt::transparent);

    for (int i = 0; i < kPageCount; ++i) {
        auto *page = new QLabel;
        page->setObjectName(QStringLiteral("guidePage%1").arg(i + 1));
        page->setPixmap(imageNamed(QStringLiteral("guide%1").arg(i + 1)));
        page->setScaledContents(true);
        platform::setFrame(page, QRectF(i * w, 0, w, h));
        platform::addSubview(contentView(), page);
        if (i == kPageCount - 1) {
            auto *enter = new CustomButton(page);
            enter->setObjectName(QStringLiteral("guideEnterButton"));
            platform::setFrame(enter, QRectF(0, 0, w, h));
            connect(enter, &QAbstractButton::clicked, this, [this, enter] { beginClick(enter); });
        }
    }
}

int GuideView::currentPage() const
{
    const double w = width();
    // A view not laid out yet has width 0; answering page 0 avoids dividing by zero.
    if (w <= 0)
        return 0;
    // With width 320, offset 500 gives 1.56, rounded to page 2, and offset 150 gives page 0;
    // qBound keeps overscroll within 0 to 2.
    return qBound(0, int(std::lround(contentOffset().x() / w)), kPageCount - 1);
}

void GuideView::beginClick(QObject *sender)
{
    Q_UNUSED(sender);
    // No second tap or scroll reaches the guide while it fades.
    platform::setUserInteractionEnabled(this, false);
    // The guarded pointer lets the callback do nothing if the guide has been destroyed before the
    // fade ends; the finished flag is ignored.
    platform::animateAlpha(this, 0.0, 0.3, [self = QPointer<GuideView>(this)](bool) {
        if (!self)
            return;
        self->hide();
        // Deletion waits for the event loop instead of happening inside the animation's own
        // callback.
        self->deleteLater();
    });
}
