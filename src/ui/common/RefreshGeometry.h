#pragma once

#include <QPointF>
#include <QSizeF>

class QWidget;

namespace platform {
class ScrollView;
}

// Frame and scroll accessors of the pull-to-refresh views. Each setter reads the frame (or the inset,
// offset or size), replaces one part and writes it back. A refresh view's frame is the one in its scroll
// view's content coordinates.

double qv_x(const QWidget *view);
void setQv_x(QWidget *view, double x);
double qv_y(const QWidget *view);
void setQv_y(QWidget *view, double y);
double qv_width(const QWidget *view);
void setQv_width(QWidget *view, double width);
double qv_height(const QWidget *view);
void setQv_height(QWidget *view, double height);
QSizeF qv_size(const QWidget *view);
void setQv_size(QWidget *view, const QSizeF &size);
QPointF qv_origin(const QWidget *view);
void setQv_origin(QWidget *view, const QPointF &origin);

double qv_contentInsetTop(const platform::ScrollView *scrollView);
void setQv_contentInsetTop(platform::ScrollView *scrollView, double top);
double qv_contentInsetBottom(const platform::ScrollView *scrollView);
void setQv_contentInsetBottom(platform::ScrollView *scrollView, double bottom);
double qv_contentInsetLeft(const platform::ScrollView *scrollView);
void setQv_contentInsetLeft(platform::ScrollView *scrollView, double left);
double qv_contentInsetRight(const platform::ScrollView *scrollView);
void setQv_contentInsetRight(platform::ScrollView *scrollView, double right);
double qv_contentOffsetX(const platform::ScrollView *scrollView);
void setQv_contentOffsetX(platform::ScrollView *scrollView, double x);
double qv_contentOffsetY(const platform::ScrollView *scrollView);
void setQv_contentOffsetY(platform::ScrollView *scrollView, double y);
double qv_contentSizeWidth(const platform::ScrollView *scrollView);
void setQv_contentSizeWidth(platform::ScrollView *scrollView, double width);
double qv_contentSizeHeight(const platform::ScrollView *scrollView);
void setQv_contentSizeHeight(platform::ScrollView *scrollView, double height);
