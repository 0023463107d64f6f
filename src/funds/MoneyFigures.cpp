/*
 * Shared pieces of the money screens. addMoneyHeader lays a full-width 184-point header image and
 * puts the figure label and the caption on it, then returns all three views. showFigure shows a
 * JSON figure in split sizes, and only for text or numbers.
 */
#include "MoneyFigures.h"

#include "FundsStyle.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "ui/common/Images.h"
#include "ui/common/SplitFigure.h"
#include "ui/common/Style.h"

#include "platform/ShownText.h"
#include "platform/View.h"

#include <QLabel>

namespace funds {

MoneyHeader addMoneyHeader(QWidget *parent, const QString &caption, int smallSize, const QString &initial)
{
    const double w = parent->width();
    MoneyHeader header;
    header.view = new QWidget(parent);
    header.view->setObjectName(QStringLiteral("moneyHeader"));
    platform::setFrame(header.view, QRectF(0, 0, w, 184));

    auto *image = new QLabel(header.view);
    image->setPixmap(imageNamed(QStringLiteral("hudBack")));
    image->setScaledContents(true);
    platform::setFrame(image, QRectF(0, 0, w, 184));

    // The figure label is a child of the image, and the image starts at the header's origin, so y
    // 94 is the same in both.
    header.moneyLb =
        util::makeLabel(image, QRectF(0, 94, w, 40), initial,
                        {.size = double(smallSize), .color = Qt::white, .alignment = Qt::AlignCenter});
    header.moneyLb->setObjectName(QStringLiteral("moneyLb"));

    header.caption =
        util::makeLabel(header.view, QRectF(0, 144, w, 16), caption,
                        {.size = 14, .color = style::captionBlue(), .alignment = Qt::AlignCenter});
    header.view->show();
    return header;
}

bool showFigure(QLabel *label, const QJsonValue &figure, int largeSize, int smallSize)
{
    // Anything but a string or a number leaves the label as it was.
    if (!figure.isString() && !figure.isDouble())
        return false;
    // The figure is first turned into text and clipped to 40 characters on one line, then split
    // into its large and small parts.
    kit::showSplitFigure(label, platform::shownText(json::text(figure), 40, 1), largeSize, smallSize);
    return true;
}

} // namespace funds
