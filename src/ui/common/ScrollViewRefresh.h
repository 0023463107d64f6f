#pragma once

#include "QVRefreshFooterView.h"
#include "QVRefreshHeaderView.h"

#include "platform/ScrollView.h"

// Pull to refresh on any scroll view: a header that asks the owner to reload and a footer that asks for
// the next page. The owner ends each refresh with headerEndRefreshing() / footerEndRefreshing(), from the
// success and the failure of its request alike. Each call is a quiet no-op on a scroll view without the
// header or footer it names.

QVRefreshHeaderView *header(const platform::ScrollView *scrollView);
QVRefreshFooterView *footer(const platform::ScrollView *scrollView);

// Adds the header when there is none; a second call replaces only the callback and the date key.
void addHeaderWithCallback(platform::ScrollView *scrollView, QVRefreshBaseView::Callback callback);
void addHeaderWithCallback(platform::ScrollView *scrollView, QVRefreshBaseView::Callback callback,
                           const QString &dateKey);
// Target and action are told first, then the callback, when both were given.
void addHeaderWithTarget(platform::ScrollView *scrollView, QObject *target, QVRefreshBaseView::Action action,
                         const QString &dateKey = {});
template<class T> void addHeaderWithTarget(platform::ScrollView *scrollView, T *target, void (T::*action)())
{
    addHeaderWithTarget(scrollView, target, QVRefreshBaseView::action(action));
}
void removeHeader(platform::ScrollView *scrollView);
void headerBeginRefreshing(platform::ScrollView *scrollView);
void headerEndRefreshing(platform::ScrollView *scrollView);
void setHeaderHidden(platform::ScrollView *scrollView, bool hidden);
bool isHeaderHidden(const platform::ScrollView *scrollView);
bool isHeaderRefreshing(const platform::ScrollView *scrollView);

void addFooterWithCallback(platform::ScrollView *scrollView, QVRefreshBaseView::Callback callback);
void addFooterWithTarget(platform::ScrollView *scrollView, QObject *target, QVRefreshBaseView::Action action);
template<class T> void addFooterWithTarget(platform::ScrollView *scrollView, T *target, void (T::*action)())
{
    addFooterWithTarget(scrollView, target, QVRefreshBaseView::action(action));
}
void removeFooter(platform::ScrollView *scrollView);
void footerBeginRefreshing(platform::ScrollView *scrollView);
void footerEndRefreshing(platform::ScrollView *scrollView);
void setFooterHidden(platform::ScrollView *scrollView, bool hidden);
bool isFooterHidden(const platform::ScrollView *scrollView);
bool isFooterRefreshing(const platform::ScrollView *scrollView);

QString headerPullToRefreshText(const platform::ScrollView *scrollView);
void setHeaderPullToRefreshText(platform::ScrollView *scrollView, const QString &text);
QString headerReleaseToRefreshText(const platform::ScrollView *scrollView);
void setHeaderReleaseToRefreshText(platform::ScrollView *scrollView, const QString &text);
QString headerRefreshingText(const platform::ScrollView *scrollView);
void setHeaderRefreshingText(platform::ScrollView *scrollView, const QString &text);
QString footerPullToRefreshText(const platform::ScrollView *scrollView);
void setFooterPullToRefreshText(platform::ScrollView *scrollView, const QString &text);
QString footerReleaseToRefreshText(const platform::ScrollView *scrollView);
void setFooterReleaseToRefreshText(platform::ScrollView *scrollView, const QString &text);
QString footerRefreshingText(const platform::ScrollView *scrollView);
// The lists set "没有更多数据了..." here on their last page.
void setFooterRefreshingText(platform::ScrollView *scrollView, const QString &text);
