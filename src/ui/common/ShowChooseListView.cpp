/*
 * A drop-down chooser laid over the screen: a dimmed back view that closes the chooser when
 * tapped, and a rounded table that lists either plain strings or maps titled by one key. Load the
 * rows first with a resetWith call, then call showWithRect. That fades the back view in, then
 * grows the table from zero height to a fixed height. Choosing a row hands the item to the block
 * that matches its kind and closes the chooser. Closing runs the same animations in reverse and
 * only hides the overlay; it is not deleted.
 */
#include "ShowChooseListView.h"

#include "Tappable.h"

#include "platform/Animation.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>

namespace {

const QString kCellIdentifier = QStringLiteral("cellIdenty");
// Lets a reused cell find its title label again through viewWithTag.
constexpr int kTitleTag = 1001;
// Used both as each row's height and as the height of the title label's frame.
constexpr qreal kRowHeight = 30;

// The dimmed screen behind the list; a tap on it closes the list.
using BackView = kit::Tappable<QWidget>;

// The list with its rounded corners.
class RoundedTable final : public platform::TableView
{
public:
    using TableView::TableView;

protected:
    // The mask is rebuilt on every resize because the open and close animations change the table's
    // height from and to 0; the corner radius is 6.
    void resizeEvent(QResizeEvent *event) override
    {
        platform::TableView::resizeEvent(event);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 6, 6);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
};

} // namespace

ShowChooseListView::ShowChooseListView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("showChooseListView"));
    const platform::Screen &screen = platform::Screen::main();
    // Only the origin comes from frame; the size is always the whole screen, so the back view
    // covers everything below and to the right of that point.
    platform::setFrame(this, QRectF(frame.topLeft(), QSizeF(screen.width(), screen.height())));
    platform::setBackgroundColor(this, Qt::transparent);
    creatSubviews();
}

ShowChooseListView::~ShowChooseListView()
{
    // The table is a child and is deleted later by QWidget's destructor; unhooking it first keeps
    // it from calling back into this object once its own part is gone.
    m_showTabelView->setDataSource(nullptr);
    m_showTabelView->setDelegate(nullptr);
}

void ShowChooseListView::creatSubviews()
{
    m_backView = new BackView(this, [this] { cancel(); });
    m_backView->setObjectName(QStringLiteral("chooseListBackView"));
    platform::setBackgroundColor(m_backView, Qt::black);
    // Starts fully transparent; animateShow fades it to 0.3 and animateHiddle fades it back to 0.
    platform::setAlpha(m_backView, 0);
    platform::setFrame(m_backView, platform::bounds(this));
    m_backView->show();

    m_showTabelView = new RoundedTable(platform::TableViewStyle::Plain, this);
    m_showTabelView->setObjectName(QStringLiteral("chooseListTable"));
    m_showTabelView->setSeparatorInset({});
    m_showTabelView->setDataSource(this);
    m_showTabelView->setDelegate(this);
    // An empty frame keeps the table invisible until showWithRect gives it a width.
    platform::setFrame(m_showTabelView, QRectF());
    m_showTabelView->show();
    m_showTabelView->raise();
}

void ShowChooseListView::resetWithSourceArray(const QStringList &array)
{
    // The strings are copied into the same QVariant list that map items use. m_key is left as it
    // was; string items never read it.
    m_sourceArray.clear();
    for (const QString &item : array)
        m_sourceArray << item;
    m_showTabelView->reloadData();
}

void ShowChooseListView::resetWithDictSourceArray(const QVariantList &array, const QString &withTitleKey)
{
    m_key = withTitleKey;
    m_sourceArray = array;
    m_showTabelView->reloadData();
}

void ShowChooseListView::showWithRect(const QRectF &rect, EndChooseBlock andEndChooseBlock)
{
    // Only the top left and the width of rect are used: the list always opens to 100 points here
    // (200 for map items), so rect 20, 80, 150, 40 opens to 20, 80, 150, 100.
    m_tableRect = QRectF(rect.topLeft(), QSizeF(rect.width(), 100));
    platform::setFrame(m_showTabelView, QRectF(rect.topLeft(), QSizeF(rect.width(), 0)));
    // Each overload sets only its own block; the block of the other kind keeps whatever an earlier
    // call gave it.
    m_endChooseBlock = std::move(andEndChooseBlock);
    animateShow();
}

void ShowChooseListView::showWithRect(const QRectF &rect, EndChooseDictBlock andEndChooseDictBlock)
{
    m_tableRect = QRectF(rect.topLeft(), QSizeF(rect.width(), 200));
    platform::setFrame(m_showTabelView, QRectF(rect.topLeft(), QSizeF(rect.width(), 0)));
    m_endChooseDictData = std::move(andEndChooseDictBlock);
    animateShow();
}

void ShowChooseListView::cancel()
{
    animateHiddle();
}

void ShowChooseListView::animateShow()
{
    platform::setHidden(this, false);
    raise();
    // The guard stops the completion handler if the overlay is deleted while the animation is
    // still running.
    QPointer<ShowChooseListView> guard(this);
    platform::animateAlpha(m_backView, 0.3, 0.1, [guard](bool finished) {
        if (!guard || !finished)
            return;
        // The table grows only once the fade-in has finished.
        platform::animateFrame(guard->m_showTabelView, guard->m_tableRect, 0.2);
    });
}

void ShowChooseListView::animateHiddle()
{
    QPointer<ShowChooseListView> guard(this);
    // The target is zero height at the opened rect's origin; once it is reached, the back view
    // fades out and the overlay is hidden.
    const QRectF closed(m_tableRect.topLeft(), QSizeF(m_tableRect.width(), 0));
    platform::animateFrame(m_showTabelView, closed, 0.2, [guard](bool finished) {
        if (!guard || !finished)
            return;
        platform::animateAlpha(guard->m_backView, 0, 0.1, [guard](bool faded) {
            if (guard && faded)
                platform::setHidden(guard, true);
        });
    });
}

int ShowChooseListView::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_sourceArray.size());
}

platform::TableViewCell *ShowChooseListView::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                   const platform::IndexPath &indexPath)
{
    platform::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, kCellIdentifier);
        platform::setBackgroundColor(cell, Qt::white);
        auto *title = new QLabel(cell->contentView());
        platform::setTag(title, kTitleTag);
        title->setAlignment(Qt::AlignCenter);
        QFont font = title->font();
        font.setPixelSize(10);
        title->setFont(font);
        platform::setTextColor(title, Qt::black);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        title->show();
    }
    auto *title = static_cast<QLabel *>(platform::viewWithTag(cell->contentView(), kTitleTag));
    platform::setFrame(title, QRectF(0, 0, tableView->width(), kRowHeight));
    // value() gives an invalid QVariant for a row out of range, which shows as an empty title.
    const QVariant item = m_sourceArray.value(indexPath.row);
    // A map item shows the entry under m_key; any other item shows its string form.
    title->setText(item.typeId() == QMetaType::QVariantMap ? item.toMap().value(m_key).toString()
                                                           : item.toString());
    return cell;
}

qreal ShowChooseListView::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return kRowHeight;
}

void ShowChooseListView::willDisplayCell(platform::TableView *, platform::TableViewCell *cell,
                                         const platform::IndexPath &)
{
    // Zero insets and margins make the separators run the full width of the narrow list.
    cell->setSeparatorInset({});
    cell->setLayoutMargins({});
}

void ShowChooseListView::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                 const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const QVariant item = m_sourceArray.value(indexPath.row);
    // The item's kind chooses the block: a map goes only to the map block, so a map list shown
    // with the string overload reports nothing.
    if (item.typeId() == QMetaType::QVariantMap) {
        if (m_endChooseDictData)
            m_endChooseDictData(item.toMap());
    } else if (m_endChooseBlock) {
        m_endChooseBlock(item.toString());
    }
    // The chooser closes after every selection, even when no block was called.
    cancel();
}
