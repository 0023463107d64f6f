#include "GuideView.h"

#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"

#include "platform/Animation.h"
#include "platform/View.h"

#include <QLabel>
#include <QMouseEvent>

#include <cmath>

namespace {
constexpr int kPageCount = 3;
// A drag shorter than this is still a tap.
constexpr double kDragThreshold = 8;
// How far a page must be dragged before letting go turns it.
constexpr double kTurnFraction = 0.2;
constexpr double kSettleSeconds = 0.3;
} // namespace

GuideView::GuideView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("guideView"));
    platform::setFrame(this, frame);
    platform::setBackgroundColor(this, Qt::transparent);
    const double w = frame.width();
    const double h = frame.height();

    m_content = new QWidget(this);
    platform::setFrame(m_content, QRectF(0, 0, w * kPageCount, h));
    for (int i = 0; i < kPageCount; ++i) {
        auto *page = new QLabel(m_content);
        page->setObjectName(QStringLiteral("guidePage%1").arg(i + 1));
        page->setPixmap(imageNamed(QStringLiteral("guide%1").arg(i + 1)));
        page->setScaledContents(true);
        platform::setFrame(page, QRectF(i * w, 0, w, h));
        if (i == kPageCount - 1) {
            m_lastPageButton = new CustomButton(page);
            m_lastPageButton->setObjectName(QStringLiteral("guideEnterButton"));
            platform::setFrame(m_lastPageButton, QRectF(0, 0, w, h));
            connect(m_lastPageButton, &QAbstractButton::clicked, this,
                    [this] { beginClick(m_lastPageButton); });
            m_lastPageButton->installEventFilter(this);
        }
    }
    installEventFilter(this);
}

int GuideView::currentPage() const
{
    const double w = width();
    if (w <= 0)
        return 0;
    return qBound(0, int(std::lround(-m_content->x() / w)), kPageCount - 1);
}

void GuideView::scrollToPage(int page, bool animated)
{
    page = qBound(0, page, kPageCount - 1);
    const QRectF target(-page * double(width()), 0, m_content->width(), m_content->height());
    if (animated)
        platform::animateFrame(m_content, target, kSettleSeconds, {}, platform::Easing::EaseOut);
    else
        platform::setFrame(m_content, target);
}

void GuideView::beginClick(QObject *sender)
{
    Q_UNUSED(sender);
    platform::setUserInteractionEnabled(this, false);
    platform::animateAlpha(this, 0.0, 0.3, [self = QPointer<GuideView>(this)](bool) {
        if (!self)
            return;
        self->hide();
        self->deleteLater();
    });
}

void GuideView::dragTo(double x)
{
    const double w = width();
    const double offset = qBound(-w * (kPageCount - 1), m_pressOffset + x - m_pressPos.x(), 0.0);
    m_content->move(int(offset), 0);
}

void GuideView::endDrag(double dragged)
{
    const double w = width();
    const int from = qBound(0, int(std::lround(-m_pressOffset / w)), kPageCount - 1);
    int to = from;
    if (dragged < -w * kTurnFraction)
        to = from + 1;
    else if (dragged > w * kTurnFraction)
        to = from - 1;
    scrollToPage(to, true);
}

bool GuideView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this && watched != m_lastPageButton)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        platform::Animation::cancelAll(m_content, QStringLiteral("frame"));
        m_pressed = true;
        m_dragging = false;
        m_pressPos = mouse->globalPosition();
        m_pressOffset = m_content->x();
        // The press on the last page also goes to its button, which taps when no drag follows.
        return watched == this;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            break;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_dragging && std::abs(mouse->globalPosition().x() - m_pressPos.x()) < kDragThreshold)
            break;
        if (!m_dragging) {
            m_dragging = true;
            m_lastPageButton->setDown(false);
        }
        dragTo(mouse->globalPosition().x());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            break;
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressed = false;
        if (!m_dragging)
            return watched == this;
        m_dragging = false;
        endDrag(mouse->globalPosition().x() - m_pressPos.x());
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
