/*
 * Attaches a pull-to-refresh header and footer to a scroll view and finds them again for every
 * later call, so no pointer to either view is stored anywhere. The view's presence as a direct
 * child of the scroll view is the only state: ensureHeader/ensureFooter create it once, and later
 * add calls only rewire the callback or target and action (plus the header's date key). Removal
 * hides the view, detaches it, schedules its deletion and clears the matching property. Getters
 * answer false or an empty string when the view is absent or the scroll view is null.
 */
#include "ScrollViewRefresh.h"

#include "platform/View.h"

namespace {

// Observers of the scroll view hear of a new or removed header or footer as a change of these
// properties.
constexpr const char *kHeaderKey = "QVRefreshHeaderViewKey";
constexpr const char *kFooterKey = "QVRefreshFooterViewKey";

// Looks only at direct children of the requested type, so a header placed inside the content would
// not be found. A null scroll view yields null, which turns every public call below into a no-op
// for it.
template<class View> View *find(const platform::ScrollView *scrollView)
{
    return scrollView ? scrollView->findChild<View *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The views stand on the scroll view itself, beside its content, above it.
template<class View> View *attach(platform::ScrollView *scrollView, View *view, const char *key)
{
    view->setParent(scrollView);
    // In Qt a widget is left hidden after setParent(), so show() is required for the newly
    // attached view to appear.
    view->show();
    view->raise();
    // The property is stored as a QObject pointer; remove() sets a null QObject pointer under the
    // same key, so the property keeps one type.
    scrollView->setProperty(key, QVariant::fromValue<QObject *>(view));
    return view;
}

QVRefreshHeaderView *ensureHeader(platform::ScrollView *scrollView)
{
    // Reusing the existing view keeps a second add from stacking another header, which find()
    // could then return instead of the first.
    if (QVRefreshHeaderView *existing = header(scrollView))
        return existing;
    // The new view comes from the header class's own factory and is handed straight to attach().
    return attach(scrollView, QVRefreshHeaderView::header(), kHeaderKey);
}

QVRefreshFooterView *ensureFooter(platform::ScrollView *scrollView)
{
    if (QVRefreshFooterView *existing = footer(scrollView))
        return existing;
    return attach(scrollView, QVRefreshFooterView::footer(), kFooterKey);
}

void remove(platform::ScrollView *scrollView, QVRefreshBaseView *view, const char *key)
{
    // A missing view, including one missing because the scroll view is null, returns before
    // scrollView is touched.
    if (!view)
        return;
    view->hide();
    // Detaching at once means an immediate header() or footer() lookup no longer finds the view,
    // even though deletion is deferred.
    view->setParent(nullptr);
    // deleteLater waits for the event loop, so a removal made from inside the view's own callback
    // does not free the view while that callback is still running.
    view->deleteLater();
    scrollView->setProperty(key, QVariant::fromValue<QObject *>(nullptr));
}

} // namespace

QVRefreshHeaderView *header(const platform::ScrollView *scrollView)
{
    return find<QVRefreshHeaderView>(scrollView);
}

QVRefreshFooterView *footer(const platform::ScrollView *scrollView)
{
    return find<QVRefreshFooterView>(scrollView);
}

void addHeaderWithCallback(platform::ScrollView *scrollView, QVRefreshBaseView::Callback callback)
{
    // Passes an empty date key. A second call through this overload therefore replaces any key set
    // earlier with an empty one.
    addHeaderWithCallback(scrollView, std::move(callback), QString());
}

void addHeaderWithCallback(platform::ScrollView *scrollView, QVRefreshBaseView::Callback callback,
                           const QString &dateKey)
{
    // A null scroll view must stop here, because ensureHeader dereferences it.
    if (!scrollView)
        return;
    QVRefreshHeaderView *view = ensureHeader(scrollView);
    view->setBeginRefreshingCallback(std::move(callback));
    view->setDateKey(dateKey);
}

void addHeaderWithTarget(platform::ScrollView *scrollView, QObject *target, QVRefreshBaseView::Action action,
                         const QString &dateKey)
{
    if (!scrollView)
        return;
    QVRefreshHeaderView *view = ensureHeader(scrollView);
    // Target and action are set as a pair; a later call replaces both, and also the date key,
    // which defaults to empty.
    view->setBeginRefreshingTaget(target);
    view->setBeginRefreshingAction(std::move(action));
    view->setDateKey(dateKey);
}

void removeHeader(platform::ScrollView *scrollView)
{
    remove(scrollView, header(scrollView), kHeaderKey);
}

void headerBeginRefreshing(platform::ScrollView *scrollView)
{
    if (QVRefreshHeaderView *view = header(scrollView))
        view->beginRefreshing();
}

void headerEndRefreshing(platform::ScrollView *scrollView)
{
    if (QVRefreshHeaderView *view = header(scrollView))
        view->endRefreshing();
}

void setHeaderHidden(platform::ScrollView *scrollView, bool hidden)
{
    if (QVRefreshHeaderView *view = header(scrollView))
        platform::setHidden(view, hidden);
}

bool isHeaderHidden(const platform::ScrollView *scrollView)
{
    QVRefreshHeaderView *view = header(scrollView);
    // With no header this reads as not hidden rather than hidden; isHeaderRefreshing below answers
    // false in the same case.
    return view && view->isHidden();
}

bool isHeaderRefreshing(const platform::ScrollView *scrollView)
{
    QVRefreshHeaderView *view = header(scrollView);
    return view && view->isRefreshing();
}

// The footer has no date key; a second call replaces only its callback.
void addFooterWithCallback(platform::ScrollView *scrollView, QVRefreshBaseView::Callback callback)
{
    if (!scrollView)
        return;
    // Same ensure-then-configure path as the header: the footer is created on the first call only.
    ensureFooter(scrollView)->setBeginRefreshingCallback(std::move(callback));
}

void addFooterWithTarget(platform::ScrollView *scrollView, QObject *target, QVRefreshBaseView::Action action)
{
    if (!scrollView)
        return;
    QVRefreshFooterView *view = ensureFooter(scrollView);
    view->setBeginRefreshingTaget(target);
    view->setBeginRefreshingAction(std::move(action));
}

void removeFooter(platform::ScrollView *scrollView)
{
    remove(scrollView, footer(scrollView), kFooterKey);
}

void footerBeginRefreshing(platform::ScrollView *scrollView)
{
    if (QVRefreshFooterView *view = footer(scrollView))
        view->beginRefreshing();
}

void footerEndRefreshing(platform::ScrollView *scrollView)
{
    if (QVRefreshFooterView *view = footer(scrollView))
        view->endRefreshing();
}

void setFooterHidden(platform::ScrollView *scrollView, bool hidden)
{
    if (QVRefreshFooterView *view = footer(scrollView))
        platform::setHidden(view, hidden);
}

bool isFooterHidden(const platform::ScrollView *scrollView)
{
    QVRefreshFooterView *view = footer(scrollView);
    return view && view->isHidden();
}

bool isFooterRefreshing(const platform::ScrollView *scrollView)
{
    QVRefreshFooterView *view = footer(scrollView);
    return view && view->isRefreshing();
}

QString headerPullToRefreshText(const platform::ScrollView *scrollView)
{
    QVRefreshHeaderView *view = header(scrollView);
    // An absent header and an empty text both give an empty string, so a caller cannot tell them
    // apart from the result alone.
    return view ? view->pullToRefreshText() : QString();
}

void setHeaderPullToRefreshText(platform::ScrollView *scrollView, const QString &text)
{
    if (QVRefreshHeaderView *view = header(scrollView))
        view->setPullToRefreshText(text);
}

QString headerReleaseToRefreshText(const platform::ScrollView *scrollView)
{
    QVRefreshHeaderView *view = header(scrollView);
    return view ? view->releaseToRefreshText() : QString();
}

void setHeaderReleaseToRefreshText(platform::ScrollView *scrollView, const QString &text)
{
    if (QVRefreshHeaderView *view = header(scrollView))
        view->setReleaseToRefreshText(text);
}

QString headerRefreshingText(const platform::ScrollView *scrollView)
{
    QVRefreshHeaderView *view = header(scrollView);
    return view ? view->refreshingText() : QString();
}

void setHeaderRefreshingText(platform::ScrollView *scrollView, const QString &text)
{
    if (QVRefreshHeaderView *view = header(scrollView))
        view->setRefreshingText(text);
}

QString footerPullToRefreshText(const platform::ScrollView *scrollView)
{
    QVRefreshFooterView *view = footer(scrollView);
    return view ? view->pullToRefreshText() : QString();
}

void setFooterPullToRefreshText(platform::ScrollView *scrollView, const QString &text)
{
    if (QVRefreshFooterView *view = footer(scrollView))
        view->setPullToRefreshText(text);
}

QString footerReleaseToRefreshText(const platform::ScrollView *scrollView)
{
    QVRefreshFooterView *view = footer(scrollView);
    return view ? view->releaseToRefreshText() : QString();
}

void setFooterReleaseToRefreshText(platform::ScrollView *scrollView, const QString &text)
{
    if (QVRefreshFooterView *view = footer(scrollView))
        view->setReleaseToRefreshText(text);
}

QString footerRefreshingText(const platform::ScrollView *scrollView)
{
    QVRefreshFooterView *view = footer(scrollView);
    return view ? view->refreshingText() : QString();
}

// The call is ignored, not queued, when there is no footer, so the text must be set after the
// footer has been added.
void setFooterRefreshingText(platform::ScrollView *scrollView, const QString &text)
{
    if (QVRefreshFooterView *view = footer(scrollView))
        view->setRefreshingText(text);
}
