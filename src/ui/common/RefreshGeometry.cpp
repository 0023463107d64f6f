/*
 * Implements the frame and scroll accessors. Each getter reads one part of a whole value. Each
 * setter passes a lambda to a change helper, which reads the whole frame, inset, offset or size,
 * changes one part and writes the whole value back. Refresh views are read and written through
 * their own frame(), and other widgets through platform::frame. With a null scroll view, the
 * scroll getters return 0 and the setters do nothing.
 */
#include "RefreshGeometry.h"

#include "QVRefreshBaseView.h"

#include "platform/ScrollView.h"
#include "platform/View.h"

namespace {

QRectF frameOf(const QWidget *view)
{
    // qobject_cast returns null for widgets that are not refresh views, and those fall through to
    // the platform frame.
    if (auto *refresh = qobject_cast<const QVRefreshBaseView *>(view))
        return refresh->frame();
    return platform::frame(view);
}

void setFrameOf(QWidget *view, const QRectF &frame)
{
    if (auto *refresh = qobject_cast<QVRefreshBaseView *>(view))
        refresh->setFrame(frame);
    else
        platform::setFrame(view, frame);
}

template<class Change> void changeFrame(QWidget *view, Change change)
{
    // A null view makes every frame setter do nothing.
    if (!view)
        return;
    QRectF frame = frameOf(view);
    change(frame);
    setFrameOf(view, frame);
}

template<class Change> void changeInset(platform::ScrollView *scrollView, Change change)
{
    if (!scrollView)
        return;
    platform::EdgeInsets inset = scrollView->contentInset();
    change(inset);
    scrollView->setContentInset(inset);
}

template<class Change> void changeOffset(platform::ScrollView *scrollView, Change change)
{
    if (!scrollView)
        return;
    QPointF offset = scrollView->contentOffset();
    change(offset);
    scrollView->setContentOffset(offset);
}

template<class Change> void changeSize(platform::ScrollView *scrollView, Change change)
{
    if (!scrollView)
        return;
    QSizeF size = scrollView->contentSize();
    change(size);
    scrollView->setContentSize(size);
}

} // namespace

double qv_x(const QWidget *view)
{
    return frameOf(view).x();
}

void setQv_x(QWidget *view, double x)
{
    // moveLeft keeps the width. Example: the frame (10, 0, 100, 40) becomes (30, 0, 100, 40) with
    // x = 30, whereas setLeft would have shrunk the width to 80.
    changeFrame(view, [x](QRectF &f) { f.moveLeft(x); });
}

double qv_y(const QWidget *view)
{
    return frameOf(view).y();
}

void setQv_y(QWidget *view, double y)
{
    // moveTop keeps the height; the header relies on this to sit at minus its own height.
    changeFrame(view, [y](QRectF &f) { f.moveTop(y); });
}

double qv_width(const QWidget *view)
{
    return frameOf(view).width();
}

void setQv_width(QWidget *view, double width)
{
    // setWidth keeps x, so only the right edge moves.
    changeFrame(view, [width](QRectF &f) { f.setWidth(width); });
}

double qv_height(const QWidget *view)
{
    return frameOf(view).height();
}

void setQv_height(QWidget *view, double height)
{
    // setHeight keeps y, so only the bottom edge moves.
    changeFrame(view, [height](QRectF &f) { f.setHeight(height); });
}

QSizeF qv_size(const QWidget *view)
{
    return frameOf(view).size();
}

void setQv_size(QWidget *view, const QSizeF &size)
{
    changeFrame(view, [size](QRectF &f) { f.setSize(size); });
}

QPointF qv_origin(const QWidget *view)
{
    return frameOf(view).topLeft();
}

void setQv_origin(QWidget *view, const QPointF &origin)
{
    // moveTopLeft keeps the size, so the whole frame shifts.
    changeFrame(view, [origin](QRectF &f) { f.moveTopLeft(origin); });
}

double qv_contentInsetTop(const platform::ScrollView *scrollView)
{
    // A null scroll view reads as 0, so callers such as the header's offset check need no null
    // test of their own.
    return scrollView ? scrollView->contentInset().top : 0;
}

void setQv_contentInsetTop(platform::ScrollView *scrollView, double top)
{
    // Only the top edge changes; the other three inset edges are written back as they were read.
    changeInset(scrollView, [top](platform::EdgeInsets &i) { i.top = top; });
}

double qv_contentInsetBottom(const platform::ScrollView *scrollView)
{
    return scrollView ? scrollView->contentInset().bottom : 0;
}

void setQv_contentInsetBottom(platform::ScrollView *scrollView, double bottom)
{
    changeInset(scrollView, [bottom](platform::EdgeInsets &i) { i.bottom = bottom; });
}

double qv_contentInsetLeft(const platform::ScrollView *scrollView)
{
    return scrollView ? scrollView->contentInset().left : 0;
}

void setQv_contentInsetLeft(platform::ScrollView *scrollView, double left)
{
    changeInset(scrollView, [left](platform::EdgeInsets &i) { i.left = left; });
}

double qv_contentInsetRight(const platform::ScrollView *scrollView)
{
    return scrollView ? scrollView->contentInset().right : 0;
}

void setQv_contentInsetRight(platform::ScrollView *scrollView, double right)
{
    changeInset(scrollView, [right](platform::EdgeInsets &i) { i.right = right; });
}

double qv_contentOffsetX(const platform::ScrollView *scrollView)
{
    return scrollView ? scrollView->contentOffset().x() : 0;
}

void setQv_contentOffsetX(platform::ScrollView *scrollView, double x)
{
    changeOffset(scrollView, [x](QPointF &o) { o.setX(x); });
}

double qv_contentOffsetY(const platform::ScrollView *scrollView)
{
    return scrollView ? scrollView->contentOffset().y() : 0;
}

void setQv_contentOffsetY(platform::ScrollView *scrollView, double y)
{
    // The x offset is written back unchanged, so a vertical pull leaves any horizontal scroll as
    // it was.
    changeOffset(scrollView, [y](QPointF &o) { o.setY(y); });
}

double qv_contentSizeWidth(const platform::ScrollView *scrollView)
{
    return scrollView ? scrollView->contentSize().width() : 0;
}

void setQv_contentSizeWidth(platform::ScrollView *scrollView, double width)
{
    // The content height is written back unchanged.
    changeSize(scrollView, [width](QSizeF &s) { s.setWidth(width); });
}

double qv_contentSizeHeight(const platform::ScrollView *scrollView)
{
    return scrollView ? scrollView->contentSize().height() : 0;
}

void setQv_contentSizeHeight(platform::ScrollView *scrollView, double height)
{
    changeSize(scrollView, [height](QSizeF &s) { s.setHeight(height); });
}
