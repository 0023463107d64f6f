#pragma once

#include <QRectF>
#include <QString>

class QWidget;

// Frame accessors of views, in their superview's coordinates (points), and the scaling from the 320 x 568
// design screen. A null view reads as 0.
namespace util {

double left(const QWidget *view);
double top(const QWidget *view);
double right(const QWidget *view);
double bottom(const QWidget *view);
double width(const QWidget *view);
double height(const QWidget *view);

// Removes and deletes the view's subviews, the last one first.
void removeAllSubviews(QWidget *view);
// Sets one component of the frame chosen by "x", "y", "w" or "h"; another key leaves the frame unchanged.
void frameSet(QWidget *view, const QString &key, double value);
void frameSet(QWidget *view, const QString &key1, double value1, const QString &key2, double value2);

// The main screen's width over the 320-point design width: the factor of layouts that scale with the width.
double widthFactor();
// The main screen's height over the 568-point design height, or over 480 on the short screens of 480 points
// and less: the factor of vertical lengths that scale with the height.
double heightFactor();

// h x H / 568 on a main screen at least 568 points high, else h.
double transformHeight(double height);
// w x W / 320 on a main screen at least 568 points high, else w.
double transformWidth(double width);
// h x (H - 64 - 49) / 455: the content height between the top bar and the tab bar.
double transformHeightSamePxChange(double height);
// Sets the frame scaled from the design screen (x and width by W / 320, y and height by H / 568) on a
// main screen at least 568 points high, else to the rectangle as it is.
void transformFrameToFitScreenWithLayoutRect(QWidget *view, const QRectF &rect);

} // namespace util
