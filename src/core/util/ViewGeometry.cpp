/*
 * Reads view frames through the platform layer and scales lengths and rectangles from the 320 x
 * 568 design screen to the main screen. Each scaling function reads the main screen's size when
 * called, so results always follow the current screen. Below 568 points of height,
 * transformHeight, transformWidth and the frame transform leave values unscaled. heightFactor
 * instead scales against 480, and transformHeightSamePxChange scales at every height.
 */
#include "ViewGeometry.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QWidget>

namespace util {

namespace {

constexpr double kDesignWidth = 320.0;
constexpr double kDesignHeight = 568.0;
// The short screens (320 x 480) were designed on their own height.
constexpr double kShortHeight = 480.0;

bool isTallScreen()
{
    // A screen exactly 568 high counts as tall and scales by a factor of 1.
    return platform::Screen::main().height() >= kDesignHeight;
}

} // namespace

double left(const QWidget *view)
{
    return platform::frame(view).x();
}

double top(const QWidget *view)
{
    return platform::frame(view).y();
}

double right(const QWidget *view)
{
    const QRectF frame = platform::frame(view);
    return frame.x() + frame.width();
}

double bottom(const QWidget *view)
{
    const QRectF frame = platform::frame(view);
    return frame.y() + frame.height();
}

double width(const QWidget *view)
{
    return platform::frame(view).width();
}

double height(const QWidget *view)
{
    return platform::frame(view).height();
}

void removeAllSubviews(QWidget *view)
{
    if (!view)
        return;
    // The children are listed afresh on each pass. The last one is detached and scheduled for
    // deletion, and the loop ends once the view has no direct child widgets.
    for (;;) {
        const QList<QWidget *> subviews = view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        if (subviews.isEmpty())
            break;
        QWidget *last = subviews.last();
        platform::removeFromSuperview(last);
        // deleteLater defers the deletion to the event loop, so pointers to the subview elsewhere
        // stay valid until control returns there.
        last->deleteLater();
    }
}

void frameSet(QWidget *view, const QString &key, double value)
{
    if (!view)
        return;
    QRectF frame = platform::frame(view);
    // moveLeft and moveTop keep the size, and setWidth and setHeight keep the origin. For a frame
    // (10, 20, 100, 40), "x" = 30 gives (30, 20, 100, 40) and "w" = 50 gives (10, 20, 50, 40).
    if (key == QLatin1String("x"))
        frame.moveLeft(value);
    else if (key == QLatin1String("y"))
        frame.moveTop(value);
    else if (key == QLatin1String("w"))
        frame.setWidth(value);
    else if (key == QLatin1String("h"))
        frame.setHeight(value);
    else
        return;
    platform::setFrame(view, frame);
}

void frameSet(QWidget *view, const QString &key1, double value1, const QString &key2, double value2)
{
    // The keys apply in order, so when both name the same component the second value wins.
    frameSet(view, key1, value1);
    frameSet(view, key2, value2);
}

double widthFactor()
{
    return platform::Screen::main().width() / kDesignWidth;
}

double heightFactor()
{
    const double h = platform::Screen::main().height();
    // Example: a height of 480 gives 1, a height of 568 gives 1, and a height of 667 gives 667 /
    // 568 ≈ 1.174. Heights under 480 give a factor below 1.
    return h > kShortHeight ? h / kDesignHeight : h / kShortHeight;
}

double transformHeight(double height)
{
    const double screenHeight = platform::Screen::main().height();
    // Example: 44 on a screen 667 high becomes 44 × 667 / 568 ≈ 51.7.
    return isTallScreen() ? height * screenHeight / kDesignHeight : height;
}

double transformWidth(double width)
{
    return isTallScreen() ? width * platform::Screen::main().width() / kDesignWidth : width;
}

double transformHeightSamePxChange(double height)
{
    // 455 is 568 − 64 − 49, so the factor is exactly 1 on the design screen. On a screen 667 high
    // it is 554 / 455.
    return height * (platform::Screen::main().height() - 64.0 - 49.0) / 455.0;
}

void transformFrameToFitScreenWithLayoutRect(QWidget *view, const QRectF &rect)
{
    if (!view)
        return;
    // Short screens get the design rectangle unscaled.
    if (!isTallScreen()) {
        platform::setFrame(view, rect);
        return;
    }
    const double sx = platform::Screen::main().width() / kDesignWidth;
    const double sy = platform::Screen::main().height() / kDesignHeight;
    platform::setFrame(view, QRectF(rect.x() * sx, rect.y() * sy, rect.width() * sx, rect.height() * sy));
}

} // namespace util
