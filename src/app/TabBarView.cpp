/*
 * Draws the four-tab bar and keeps its selection purely in its widgets: each column is a widget
 * holding an icon and a title, with a button of the bar itself laid over the same area, and every
 * piece is found again by tag. The highlighted tab is the button whose selected flag is set,
 * column 0 from the start. A tap goes through itemClick, which first calls highlight and then the
 * delegate; tabbarDidSelectAtIndex goes the same way from code, while highlight alone changes only
 * the look.
 */
#include "TabBarView.h"

#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

namespace {

// The title is UTF-8 text; the image is the base name of the unselected icon.
struct Column
{
    const char *title;
    const char *image;
};

const Column kColumns[] = {
    {"首页", "home"},
    {"理财", "financial"},
    {"经纪人", "agent"},
    {"我", "person"},
};
// Must equal the number of rows in kColumns, since every loop indexes that table up to it.
constexpr int kColumnCount = 4;

// Index 1 gives "financial1" when selected and "financial" otherwise.
QPixmap columnImage(int index, bool selected)
{
    const QString name = QString::fromLatin1(kColumns[index].image);
    return imageNamed(selected ? name + QLatin1Char('1') : name);
}

QColor titleGrey()
{
    return platform::rgba(0.6, 0.6, 0.6);
}

} // namespace

TabBarView::TabBarView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabBar"));
    platform::setFrame(this, frame);
    // Columns are a quarter of the screen's width, not of the frame's: on a 320-wide screen c =
    // 80, so column 2 spans x = 160 to 240.
    const double c = platform::Screen::main().width() * 0.25;
    const double h = frame.height();
    for (int i = 0; i < kColumnCount; ++i) {
        auto *column = new QWidget(this);
        platform::setFrame(column, QRectF(i * c, 0, c, h));
        platform::setTag(column, 200 + i);

        auto *icon = new QLabel(column);
        icon->setScaledContents(true);
        icon->setPixmap(columnImage(i, i == 0));
        // The home icon is drawn a little wider than the others.
        const double iconWidth = i == 0 ? 20 : 18;
        // Centred in its column: with c = 80 and width 18, x = 31.
        platform::setFrame(icon, QRectF((c - iconWidth) / 2, 7, iconWidth, 19.5));
        platform::setTag(icon, 200 + i);

        QLabel *title = util::makeLabel(
            column, QRectF(0, 30, c, 15), QString::fromUtf8(kColumns[i].title),
            {.size = 12, .color = i == 0 ? style::brandBlue() : titleGrey(), .alignment = Qt::AlignCenter});
        title->setObjectName(QStringLiteral("tabTitle%1").arg(i));
        platform::setTag(title, 1000 + i);

        // Created after its column and as a child of the bar, so it stacks above the column and
        // receives the taps.
        auto *button = new CustomButton(this);
        button->setObjectName(QStringLiteral("tabButton%1").arg(i));
        platform::setFrame(button, QRectF(i * c, 0, c, h));
        platform::setTag(button, 10 + i);
        button->setSelected(i == 0);
        connect(button, &QAbstractButton::clicked, this, [this, button] { itemClick(button); });
    }
}

void TabBarView::itemClick(CustomButton *tapped)
{
    if (!tapped)
        return;
    // The tag gives the index back: tag 12 is column 2, "经纪人".
    const int selected = platform::tag(tapped) - 10;
    // The highlight changes before the delegate is told, so the delegate can move it back with
    // highlight when it does not show that tab.
    highlight(selected);
    if (m_delegate)
        m_delegate->tabBarViewDidSelectAtIndex(this, selected);
}

void TabBarView::highlight(int selected)
{
    // An index outside 0 to 3 changes nothing, leaving the current highlight.
    if (selected < 0 || selected >= kColumnCount)
        return;
    for (int i = 0; i < kColumnCount; ++i) {
        auto *button = qobject_cast<CustomButton *>(platform::viewWithTag(this, 10 + i));
        if (button)
            button->setSelected(i == selected);
        QWidget *column = platform::viewWithTag(this, 200 + i);
        if (auto *title = qobject_cast<QLabel *>(platform::viewWithTag(column, 1000 + i)))
            platform::setTextColor(title, i == selected ? style::brandBlue() : titleGrey());
        if (column) {
            // The icon is picked by its tag among the column's direct children, which tells it
            // apart from the title.
            for (auto *icon : column->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
                if (platform::tag(icon) == 200 + i)
                    icon->setPixmap(columnImage(i, i == selected));
            }
        }
    }
}

void TabBarView::tabbarDidSelectAtIndex(int index)
{
    if (index < 0 || index >= kColumnCount)
        return;
    // Going through itemClick tells the delegate as a tap would; a missing button reaches
    // itemClick as null and does nothing.
    itemClick(qobject_cast<CustomButton *>(platform::viewWithTag(this, index + 10)));
}

int TabBarView::highlightedIndex() const
{
    for (int i = 0; i < kColumnCount; ++i) {
        // viewWithTag takes a non-const widget, so the const is cast away only for this lookup.
        auto *button =
            qobject_cast<CustomButton *>(platform::viewWithTag(const_cast<TabBarView *>(this), 10 + i));
        if (button && button->isSelected())
            return i;
    }
    // No column's button is selected.
    return -1;
}
